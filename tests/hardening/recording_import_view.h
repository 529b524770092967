/*
 * Stands in for the import's display and records what it is told. Messages pile up in order, while
 * the count, the visibility flags and the busy flag keep just their latest value, so after an
 * import they show the state it left behind. Phases, timing, progress and event pumping are
 * accepted and dropped.
 */
#pragma once

#include "import/import_run.h"

#include <string>
#include <vector>

namespace corvane::hardening {

// Keeps what an import shows, so that a test can look at it afterwards.
class RecordingImportView : public ImportView {
  public:
    void report(const std::string& message) override { reports.push_back(message); }
    void clear_list() override {}
    void set_list_visible(bool visible) override { list_visible = visible; }
    void set_progress_frame_visible(bool visible) override { frame_visible = visible; }
    void set_phase(const std::string&) override {}
    void set_bar_visible(bool) override {}
    void start_timing() override {}
    void progress(double) override {}
    void set_count(std::int32_t value) override { count = value; }
    void set_busy(bool value) override { busy = value; }
    void pump_events() override {}

    std::vector<std::string> reports;
    std::int32_t count = -2; // not set
    bool list_visible = true;
    bool frame_visible = false;
    bool busy = false;
};

} // namespace corvane::hardening
