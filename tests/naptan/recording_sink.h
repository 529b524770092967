/*
 * Records what a StopPoint reading hands to its sink, so that a test can look at it afterwards.
 * Stops, left-out stops and progress reports go into separate lists, each in order of arrival, and
 * keep_going decides from the number of reports recorded so far.
 */
#pragma once

#include "naptan/stop_point_reader.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace corvane::testing {

// Keeps every event of a reading; stop_after ends it once that many progress reports came.
class RecordingSink : public StopPointSink {
  public:
    std::vector<StopPointRecord> stops;
    std::vector<std::pair<std::string, LeftOutReason>> left;
    std::vector<std::string> left_messages;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> reports;
    // Below zero there is no limit; 0 ends the reading at the first question.
    int stop_after = -1;
    bool throw_on_stop = false;

    void stop(const StopPointRecord& stop) override {
        // Thrown before the stop is stored, so the list stays as it was.
        if (throw_on_stop)
            throw std::runtime_error("sink failed");
        stops.push_back(stop);
    }
    void left_out(const StopPointRecord& stop, LeftOutReason reason,
                  const std::string& detail) override {
        left.emplace_back(stop.atco_code, reason);
        left_messages.push_back(stop_left_out_message(stop, reason, detail));
    }
    void progress(std::uint64_t bytes_read, std::uint64_t file_size) override {
        reports.emplace_back(bytes_read, file_size);
    }
    bool keep_going() override {
        return stop_after < 0 || static_cast<int>(reports.size()) < stop_after;
    }
};

} // namespace corvane::testing
