#pragma once

#include "model/stop_details.h"
#include "model/stop_table.h"
#include "naptan/stop_point_reader.h"

#include <cstdint>
#include <string>
#include <vector>

namespace corvane {

// Fills the stop table, with its stop type and indicator columns, one entry per kept
// StopPoint in file order, from 1 up. Each stop's label is stop_label(street, common name) of
// its own Descriptor: a StopPoint without a common name has an empty one, never the previous
// stop's. With indicator_in_label the stop's indicator follows (label_with_indicator).
class StopTableFiller : public StopPointSink {
  public:
    // Empties both tables (stopcount 0, entry 0 empty).
    StopTableFiller(StopTable& table, StopDetails& details, bool indicator_in_label = false);

    void stop(const StopPointRecord& stop) override;

  private:
    StopTable& table_;
    StopDetails& details_;
    bool indicator_in_label_;
};

// Reads a StopPoint file straight into the tables; other sink events are not needed.
StopPointReadSummary read_stop_points_into(const std::string& path,
                                           const StopPointReadOptions& options, StopTable& table,
                                           StopDetails& details);

} // namespace corvane
