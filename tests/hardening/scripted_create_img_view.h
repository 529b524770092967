/*
 * Lets create_img() run without a user or a compiler. The view gives one preset answer to each
 * question and stores messages, questions and failures in order, while flags keep their latest
 * value. The runner starts nothing and counts its calls, so a check can demand that the count
 * stays 0.
 */
#pragma once

#include "mapbuild/create_img.h"

#include <string>
#include <vector>

namespace corvane::hardening {

// Answers every question with one fixed answer and keeps every message.
class ScriptedCreateImgView : public CreateImgView {
  public:
    // The default answer is No; a test that wants questions agreed to must pass Yes.
    explicit ScriptedCreateImgView(Answer answer = Answer::No) : answer_(answer) {}

    void inform(const std::string& message) override { messages.push_back(message); }
    Answer ask(const std::string& question) override {
        questions.push_back(question);
        return answer_;
    }
    void report_failure(const std::string& message, const std::string& details) override {
        failures.push_back(message);
        // Holds the details of the latest failure only, unlike the list above.
        failure_details = details;
    }
    void set_busy(bool value) override { busy = value; }
    void set_create_enabled(bool value) override { create_enabled = value; }
    void pump_events() override {}
    void refresh_img_list() override { ++refreshes; }

    std::vector<std::string> messages;
    std::vector<std::string> questions;
    std::vector<std::string> failures;
    std::string failure_details;
    bool busy = false;
    bool create_enabled = true;
    int refreshes = 0;

  private:
    Answer answer_;
};

// A compiler runner for the checks that must stop before any compiler starts.
class RefusingRunner : public CompilerRunner {
  public:
    CompilerRun run(const std::string&, const std::vector<std::string>&,
                    const std::string&) override {
        ++calls;
        // An empty result, with each field at its default.
        return {};
    }
    int calls = 0;
};

} // namespace corvane::hardening
