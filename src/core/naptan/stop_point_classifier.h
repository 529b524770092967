#pragma once

#include "geo/grid_converter.h"
#include "naptan/stop_point_parser.h"
#include "naptan/stop_point_reader.h"

namespace corvane {

// Applies the status filter, the grid conversion and the region to each stop the parser
// completes, counts it in the summary and passes it on to the sink.
class StopPointClassifier : public StopPointHandler {
  public:
    StopPointClassifier(const StopPointReadOptions& options, StopPointSink& sink,
                        StopPointReadSummary& summary)
        : options_(options), sink_(sink), summary_(summary),
          grid_(options.grid_converter != nullptr ? *options.grid_converter : own_grid_) {}

    // False once the sink has thrown: the reading ends as stopped.
    bool stop_point(StopPointRecord& stop) override;
    bool sink_failed() const { return sink_failed_; }

  private:
    bool leave_out(const StopPointRecord& stop, LeftOutReason reason, const std::string& detail);
    bool outside_region(const StopPointRecord& stop) const;

    const StopPointReadOptions& options_;
    StopPointSink& sink_;
    StopPointReadSummary& summary_;
    GridConverter own_grid_;
    GridConverter& grid_;
    bool sink_failed_ = false;
};

} // namespace corvane
