#pragma once

#include "mapbuild/create_img.h"

#include <chrono>
#include <cstdio>

namespace corvane::cli {

// Create IMG on a terminal: messages on standard error, questions answered by --yes.
class TerminalBuildView : public CreateImgView {
  public:
    TerminalBuildView(std::FILE* out, bool answer_yes) : out_(out), answer_yes_(answer_yes) {}

    void inform(const std::string& message) override;
    Answer ask(const std::string& question) override;
    void report_failure(const std::string& message, const std::string& details) override;
    void stage(CreateImgStage stage) override;
    void pump_events() override {}

    // How long the build has been going since its checks passed: the build's time.
    double seconds_since_start() const;

  private:
    std::FILE* out_;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    bool answer_yes_;
};

} // namespace corvane::cli
