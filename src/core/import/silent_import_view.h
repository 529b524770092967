#pragma once

#include "import/import_run.h"

namespace corvane {

// An import view that shows nothing; views that show only some things override those.
class SilentImportView : public ImportView {
  public:
    void report(const std::string&) override {}
    void clear_list() override {}
    void set_list_visible(bool) override {}
    void set_progress_frame_visible(bool) override {}
    void set_phase(const std::string&) override {}
    void set_bar_visible(bool) override {}
    void start_timing() override {}
    void progress(double) override {}
    void set_count(std::int32_t) override {}
    void set_busy(bool) override {}
    void pump_events() override {}
};

} // namespace corvane
