#pragma once

#include "import/import_events.h"
#include "model/stop_details.h"
#include "model/stop_record.h"
#include "model/stop_table.h"
#include "mp/map_source_writer.h"
#include "naptan/stop_point_reader.h"

#include <cstdint>
#include <string>

namespace corvane {

// How a run tells the user about the stops of its format.
enum class StopReporting {
    // Block files: each problem of a stop (a missing field, no place on the map) is a message
    // of its own, and so is a failing map source, at once.
    EachStop,
    // StopPoint documents: a stop left out or off the map is one line of the run's log; the
    // run sums them up in one message at its end.
    SummedUp,
};

// The one import pipeline behind every reader: each stop the reader keeps goes into the stop
// table (and its details) and, when it can go on the map (stop_is_mappable), into the map
// source as it is read. The progress follows the reader, and the run's keep_going decides
// whether the reading goes on.
class StopImport : public StopSink {
  public:
    // The tables start as the reader's format needs them: sized by counted(), or holding
    // entry 0 only (with the StopPoint columns for a StopPoint document); the writer has its
    // header written.
    StopImport(StopTable& table, StopDetails& details, MapSourceWriter& map_source,
               ImportEvents& events, StopReporting reporting);

    void counted(std::int32_t stops) override;
    void stop(StopRecord& stop) override;
    void left_out(const std::string& line) override { events_.left_out(line); }
    void progress(std::uint64_t done, std::uint64_t total) override;
    bool keep_going() override { return events_.keep_going(); }

    // Once the reading is over: a table sized for the count keeps only the stops that came.
    void finish();
    // The map source's failure, said once.
    void report_write_failure();
    // A message to the user that counts as a problem of the run.
    void report(const std::string& message);

    std::int32_t entries() const { return entries_; }
    std::int32_t mapped() const { return mapped_; }
    std::int32_t off_the_map() const { return off_the_map_; } // kept, but not mappable
    std::int32_t failures() const { return failures_; }

  private:
    StopTable& table_;
    StopDetails& details_;
    MapSourceWriter& map_source_;
    ImportEvents& events_;
    StopReporting reporting_;
    bool counted_ = false;
    std::int32_t entries_ = 0;
    std::int32_t mapped_ = 0;
    std::int32_t off_the_map_ = 0;
    std::int32_t failures_ = 0;
    bool write_failure_reported_ = false;
};

// The one message at the end of a StopPoint import: the reader's summary, whose counts leave
// out the stops outside the region (told apart as for block files, outside_region_message), and the
// stops that were kept but left off the map.
std::string stop_point_import_message(const StopPointReadSummary& summary,
                                      std::int32_t off_the_map);
// The words after the summary for the stops kept but left off the map, with a blank before
// them; empty when there are none.
std::string off_the_map_message(std::int32_t off_the_map);

} // namespace corvane
