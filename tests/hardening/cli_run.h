#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace corvane::hardening {

struct CliRun {
    int exit_status = -1; // 128 + signal for a program that a signal ended
    bool timed_out = false;
    std::string out;
    std::string err;
};

// Runs the built corvane-cli with an argument list in a working folder and waits for it,
// at most for the timeout (then it is killed).
CliRun run_cli(const std::vector<std::string>& arguments, const std::string& working_folder,
               std::chrono::seconds timeout = std::chrono::seconds(120));

// The lines of a text, each without its line feed.
std::vector<std::string> lines_of(const std::string& text);

} // namespace corvane::hardening
