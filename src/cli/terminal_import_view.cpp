/*
 * Shows import problems as lines and, if asked to, a progress bar redrawn in place on the same
 * stream. Phase changes set the caption and the start time, and progress stores the percentage;
 * draw reads all three. Because the bar has no line end, problem erases it before printing and
 * draws it again below.
 */
#include "terminal_import_view.h"

#include "numtext/time_left.h"

#include <string>

namespace corvane::cli {

TerminalImportView::TerminalImportView(std::FILE* out, bool show_bar,
                                       std::function<bool()> stop_requested)
    : out_(out), show_bar_(show_bar), stop_requested_(std::move(stop_requested)) {}

std::string printable_line(const std::string& message) {
    std::string line;
    line.reserve(message.size());
    for (const char c : message) {
        const auto byte = static_cast<unsigned char>(c);
        // Control bytes from a file would end the line early or drive the terminal.
        if ((byte < 0x20 && c != '\t') || byte == 0x7f) {
            // Room for the backslash, "x", two hex digits and the final NUL: byte 0x1b becomes
            // \x1b.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            line += escaped;
        } else {
            line += c;
        }
    }
    return line;
}

void TerminalImportView::phase(ImportPhase phase, std::int32_t) {
    switch (phase) {
    case ImportPhase::Cleaning:
        break;
    case ImportPhase::Loading:
        start_ = std::chrono::steady_clock::now();
        phase_ = phase_caption(phase);
        break;
    // The clock starts again here, so the time left is reckoned from the start of reading, without
    // the loading before it.
    case ImportPhase::Reading:
        start_ = std::chrono::steady_clock::now();
        break;
    case ImportPhase::Parsing:
        phase_ = phase_caption(phase);
        draw();
        break;
    case ImportPhase::Finished:
        erase();
        break;
    }
}

void TerminalImportView::progress(double percent) {
    percent_ = percent;
    draw();
}

void TerminalImportView::problem(const std::string& message) {
    erase();
    const std::string line = printable_line(message) + "\n";
    std::fwrite(line.data(), 1, line.size(), out_);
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
    // 50 percent gives 15 of 30 marks; clamping keeps a percentage below 0 or above 100 from
    // giving a bad string length.
    std::string bar(static_cast<std::size_t>(std::max(0, std::min(width, filled))), '#');
    bar.resize(width, ' ');
    // The carriage return goes back over the old bar, and the escape sequence clears what a longer
    // one left behind.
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
