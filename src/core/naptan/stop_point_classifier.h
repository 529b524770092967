#pragma once

#include "geo/grid_converter.h"
#include "model/stop_point_sorter.h"
#include "naptan/stop_point_parser.h"
#include "naptan/stop_point_reader.h"

namespace corvane {

// Applies the stop point rule (model/stop_point_sorter.h: the status filter, the grid
// conversion and the region) to each stop the parser completes, counts it in the summary and
// passes it on to the sink. A StopPoint is active when its Status is "active" or it has none.
class StopPointClassifier : public StopPointHandler, private StopPointReceiver {
  public:
    StopPointClassifier(const StopPointReadOptions& options, StopPointSink& sink,
                        StopPointReadSummary& summary)
        : sink_(sink),
          sorter_(options.all_stops, options.region,
                  options.grid_converter != nullptr ? *options.grid_converter : own_grid_, summary,
                  *this) {}

    // False once the sink has thrown: the reading ends as stopped.
    bool stop_point(StopPointRecord& stop) override;
    bool sink_failed() const { return sink_failed_; }

  private:
    void kept(const StopPointRecord& stop) override { sink_.stop(stop); }
    void left_out(const StopPointRecord& stop, LeftOutReason reason,
                  const std::string& detail) override {
        sink_.left_out(stop, reason, detail);
    }

    StopPointSink& sink_;
    GridConverter own_grid_;
    StopPointSorter sorter_;
    bool sink_failed_ = false;
};

} // namespace corvane
