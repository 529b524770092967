#pragma once

#include "import/silent_import_view.h"

#include <chrono>
#include <cstdio>

namespace corvane::cli {

// A message as one terminal line: control bytes are written as \xNN.
std::string printable_line(const std::string& message);

// Import messages as lines on standard error, with a progress bar when that is a terminal.
class TerminalImportView : public SilentImportView {
  public:
    explicit TerminalImportView(std::FILE* out, bool show_bar);

    void report(const std::string& message) override;
    void set_progress_frame_visible(bool visible) override;
    void set_phase(const std::string& text) override;
    void start_timing() override { start_ = std::chrono::steady_clock::now(); }
    void progress(double percent) override;

  private:
    void draw();
    void erase();
    std::FILE* out_;
    bool show_bar_;
    bool bar_drawn_ = false;
    std::string phase_;
    double percent_ = 0;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

} // namespace corvane::cli
