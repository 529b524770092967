#pragma once

#include "mapbuild/create_img.h"

#include <string>
#include <vector>

namespace corvane::test_support {

// Answers every question with one fixed answer and keeps, in order, everything Create IMG
// tells: "inform:", "ask:" and "fail:" with their texts, and the stages by name.
class ScriptedCreateImgView : public CreateImgView {
  public:
    explicit ScriptedCreateImgView(Answer answer = Answer::No) : answer(answer) {}

    void inform(const std::string& message) override {
        log.push_back("inform:" + message);
        messages.push_back(message);
    }
    Answer ask(const std::string& question) override {
        log.push_back("ask:" + question);
        questions.push_back(question);
        return answer;
    }
    void report_failure(const std::string& message, const std::string& details) override {
        log.push_back("fail:" + message);
        failures.push_back(message);
        failure_details = details;
    }
    void stage(CreateImgStage stage) override {
        stages.push_back(stage);
        switch (stage) {
        case CreateImgStage::Started:
            log.push_back("started");
            break;
        case CreateImgStage::Compiled:
            log.push_back("compiled");
            break;
        case CreateImgStage::Finished:
            log.push_back("finished");
            break;
        }
    }
    void pump_events() override {}

    // No build is under way: none started, or the last one finished.
    bool idle() const { return stages.empty() || stages.back() == CreateImgStage::Finished; }

    Answer answer;
    std::vector<std::string> log;
    std::vector<std::string> messages;
    std::vector<std::string> questions;
    std::vector<std::string> failures;
    std::string failure_details;
    std::vector<CreateImgStage> stages;
};

// A compiler runner for the checks that must stop before any compiler starts.
class RefusingRunner : public CompilerRunner {
  public:
    CompilerRun run(const std::string&, const std::vector<std::string>&,
                    const std::string&) override {
        ++calls;
        return {};
    }
    int calls = 0;
};

} // namespace corvane::test_support
