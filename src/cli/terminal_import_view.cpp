#include "terminal_import_view.h"

#include "import/time_left.h"

#include <string>

namespace corvane::cli {

TerminalImportView::TerminalImportView(std::FILE* out, bool show_bar)
    : out_(out), show_bar_(show_bar) {}

void TerminalImportView::report(const std::string& message) {
    erase();
    std::fprintf(out_, "%s\n", message.c_str());
    draw();
}

void TerminalImportView::set_progress_frame_visible(bool visible) {
    if (!visible)
        erase();
}

void TerminalImportView::set_phase(const std::string& text) {
    phase_ = text;
    draw();
}

void TerminalImportView::progress(double percent) {
    percent_ = percent;
    draw();
}

void TerminalImportView::draw() {
    if (!show_bar_)
        return;
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    const TimeLeft left = time_left(elapsed, percent_);
    constexpr int width = 30;
    const int filled = static_cast<int>(percent_ / 100 * width);
    std::string bar(static_cast<std::size_t>(std::max(0, std::min(width, filled))), '#');
    bar.resize(width, ' ');
    std::fprintf(out_, "\r%-16s [%s] %3d%%  Time Left: %s\033[K", phase_.c_str(), bar.c_str(),
                 static_cast<int>(percent_), left.text.c_str());
    std::fflush(out_);
    bar_drawn_ = true;
}

void TerminalImportView::erase() {
    if (bar_drawn_) {
        std::fprintf(out_, "\r\033[K");
        bar_drawn_ = false;
    }
}

} // namespace corvane::cli
