#pragma once

#include "mapbuild/create_img.h"

#include <cstdio>

namespace corvane::cli {

// Create IMG on a terminal: messages on standard error, questions answered by --yes.
class TerminalBuildView : public CreateImgView {
  public:
    TerminalBuildView(std::FILE* out, bool answer_yes) : out_(out), answer_yes_(answer_yes) {}

    void inform(const std::string& message) override;
    Answer ask(const std::string& question) override;
    void report_failure(const std::string& message, const std::string& details) override;
    void stage(CreateImgStage) override {}
    void pump_events() override {}

  private:
    std::FILE* out_;
    bool answer_yes_;
};

} // namespace corvane::cli
