#pragma once

#include "model/stop_details.h"
#include "model/stop_point_record.h"
#include "model/stop_record.h"
#include "model/stop_table.h"
#include "naptan/stop_point_reader.h"

#include <cstdint>
#include <string>
#include <vector>

namespace corvane {

// A StopPoint becomes a StopRecord as every stop point does (to_stop_record, model/).

// The StopPoint reader behind the reader interface of every format: its stops, its lines for
// the stops it leaves out, its progress in bytes and its keep_going go on to a StopSink.
class StopPointForwarder : public StopPointSink {
  public:
    explicit StopPointForwarder(StopSink& sink, bool indicator_in_label = false)
        : sink_(sink), indicator_in_label_(indicator_in_label) {}

    void stop(const StopPointRecord& stop) override;
    void left_out(const StopPointRecord& stop, LeftOutReason reason,
                  const std::string& detail) override;
    void progress(std::uint64_t bytes_read, std::uint64_t file_size) override {
        sink_.progress(bytes_read, file_size);
    }
    bool keep_going() override { return sink_.keep_going(); }

  private:
    StopSink& sink_;
    bool indicator_in_label_;
    StopRecord record_; // one for all stops: its strings keep their room
};

// The StopPoint reader with the same shape as every reader: the file's stops go to the sink as
// records, labelled as the options say.
StopPointReadSummary read_stop_points_to(const std::string& path,
                                         const StopPointReadOptions& options, StopSink& sink);
StopPointReadSummary read_stop_points_to(ChunkInput& input, const StopPointReadOptions& options,
                                         StopSink& sink);

// Fills the stop table, with its stop type and indicator columns, and the details, one entry
// per kept StopPoint in file order, from 1 up.
class StopTableFiller : public StopPointSink {
  public:
    // Empties both tables (stopcount 0, entry 0 empty).
    StopTableFiller(StopTable& table, StopDetails& details, bool indicator_in_label = false);

    void stop(const StopPointRecord& stop) override;

  private:
    StopTable& table_;
    StopDetails& details_;
    bool indicator_in_label_;
    StopRecord record_;
};

// Empties the tables for the stops of a StopPoint document: stopcount 0, entry 0 empty.
void start_stop_point_tables(StopTable& table, StopDetails& details);

// Reads a StopPoint file straight into the tables; other sink events are not needed.
StopPointReadSummary read_stop_points_into(const std::string& path,
                                           const StopPointReadOptions& options, StopTable& table,
                                           StopDetails& details);

} // namespace corvane
