#pragma once

#include "import/import_events.h"

#include <cstdint>
#include <string>
#include <vector>

namespace corvane::test_support {

// Keeps what an import run reports, so that a test can look at it afterwards.
class RecordingImportEvents : public ImportEvents {
  public:
    void phase(ImportPhase phase, std::int32_t stopcount) override {
        phases.push_back(phase);
        if (phase == ImportPhase::Parsing)
            stopcounts.push_back(stopcount);
        if (phase == ImportPhase::Finished)
            finished_count = stopcount;
    }
    void progress(double percent) override { percents.push_back(percent); }
    void problem(const std::string& message) override { problems.push_back(message); }
    void left_out(const std::string& line) override { left_out_lines.push_back(line); }
    bool keep_going() override {
        ++pumps;
        return pumps <= pumps_allowed;
    }

    // The run got to its end: the list is complete and nothing is busy any more.
    bool finished() const { return !phases.empty() && phases.back() == ImportPhase::Finished; }

    std::vector<ImportPhase> phases;
    std::vector<std::string> problems;
    std::vector<double> percents;
    std::vector<std::int32_t> stopcounts; // the count each Parsing phase came with
    std::int32_t finished_count = -2;     // the count the Finished phase came with
    std::vector<std::string> left_out_lines;
    int pumps = 0;
    int pumps_allowed = 1 << 30; // keep_going answers false after this many calls
};

} // namespace corvane::test_support
