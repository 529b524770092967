#pragma once

#include "import/import_events.h"

#include <chrono>
#include <cstdio>
#include <functional>

namespace corvane::cli {

// A message as one terminal line: control bytes are written as \xNN.
std::string printable_line(const std::string& message);

// Import problems as lines on standard error, with a progress line when that is a terminal.
class TerminalImportView : public ImportEvents {
  public:
    // stop_requested: true once the import is to end where it stands (a signal came).
    TerminalImportView(std::FILE* out, bool show_bar, std::function<bool()> stop_requested = {});

    void phase(ImportPhase phase, std::int32_t stopcount) override;
    void progress(double percent) override;
    void problem(const std::string& message) override;
    void left_out(const std::string& line) override { problem(line); }
    bool keep_going() override { return !(stop_requested_ && stop_requested_()); }

  private:
    void draw();
    void erase();
    std::FILE* out_;
    bool show_bar_;
    std::function<bool()> stop_requested_;
    bool bar_drawn_ = false;
    std::string phase_;
    double percent_ = 0;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

} // namespace corvane::cli
