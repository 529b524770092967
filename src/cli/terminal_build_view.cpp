/*
 * Writes the messages of Create IMG as lines to one stream and answers its questions from a
 * setting fixed at construction, so no question waits for input.
 */
#include "terminal_build_view.h"

#include <string>

namespace corvane::cli {

namespace {
// Messages use CR LF between their lines; a terminal wants LF.
std::string terminal_text(std::string text) {
    // Only the CR of each pair goes: "a\r\nb" becomes "a\nb", and a CR without LF stays.
    for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;)
        text.erase(at, 1);
    return text;
}
} // namespace

void TerminalBuildView::inform(const std::string& message) {
    std::fprintf(out_, "%s\n", terminal_text(message).c_str());
}

Answer TerminalBuildView::ask(const std::string& question) {
    std::fprintf(out_, "%s %s\n", terminal_text(question).c_str(),
                 answer_yes_ ? "Yes (--yes)" : "No (give --yes to answer Yes)");
    return answer_yes_ ? Answer::Yes : Answer::No;
}

void TerminalBuildView::report_failure(const std::string& message, const std::string& details) {
    std::fprintf(out_, "%s\n", message.c_str());
    if (!details.empty())
        std::fprintf(out_, "%s%s", details.c_str(), details.back() == '\n' ? "" : "\n");
}

void TerminalBuildView::stage(CreateImgStage stage) {
    // Restarts the clock that construction set going, so seconds_since_start() leaves out the time
    // before this stage; other stages change nothing.
    if (stage == CreateImgStage::Started)
        started_ = std::chrono::steady_clock::now();
}

double TerminalBuildView::seconds_since_start() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
}

} // namespace corvane::cli
