#pragma once

#include "mapbuild/create_img.h"
#include "mapbuild/qprocess_compiler_runner.h"
#include "seams/seams.h"

#include <functional>

class QWidget;

namespace corvane::app {

// Create IMG inside the window: the engine's create_img does the checks, the questions, the
// map source, run1.bat and the compiler run; this class shows its messages and questions
// through the message boxes, drives the busy pointer, lets window events run while it
// waits, and tells the window when to enable the Create IMG button and refresh the IMG list.
class CreateImgController : public corvane::CreateImgView, private corvane::CompilerRunner {
  public:
    CreateImgController(QWidget* window, Seams& seams, std::function<void(bool)> set_create_enabled,
                        std::function<void()> refresh_img_list);

    // One click of Create IMG. Returns when the compiler has ended (or a check stopped it).
    corvane::CreateImgResult run(const corvane::CreateImgRequest& request,
                                 const corvane::StopTable& table);

    bool compiler_running() const { return runner_.running(); }
    qint64 compiler_pid() const { return runner_.child_pid(); }
    // The main window is closing during a build: ends a running compiler, starts none for
    // the rest of this run, and shows no further message or question.
    void window_closing();

    void inform(const std::string& message) override;
    corvane::Answer ask(const std::string& question) override;
    // "Attempt not successful." with what the compiler printed as the message's details.
    void report_failure(const std::string& message, const std::string& details) override;
    // The busy pointer and the Create IMG button while it runs; the IMG list once it is over.
    void stage(corvane::CreateImgStage stage) override;
    void pump_events() override;

  private:
    // Every compiler run of the engine passes here, so none starts once the window closes.
    corvane::CompilerRun run(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& working_folder) override;

    QWidget* window_;
    Seams& seams_;
    std::function<void(bool)> set_create_enabled_;
    std::function<void()> refresh_img_list_;
    QProcessCompilerRunner runner_;
    bool window_closing_ = false;
};

} // namespace corvane::app
