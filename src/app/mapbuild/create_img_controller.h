#pragma once

#include "mapbuild/create_img.h"
#include "mapbuild/qprocess_compiler_runner.h"
#include "seams/seams.h"
#include "session/session.h"

#include <functional>

class QWidget;

namespace corvane::app {

// Create IMG inside the window: the engine's create_img does the checks, the questions, the
// map source, run1.bat and the compiler run; this class shows its messages and questions
// through the message boxes, drives the busy pointer, lets window events run while it
// waits, and tells the window when to enable the Create IMG button and refresh the IMG list.
class CreateImgController : public corvane::CreateImgView, private corvane::CompilerRunner {
  public:
    // Where the map compiler stands, for a display of the build.
    enum class Compiler { Started, Ended, Cancelled };

    CreateImgController(QWidget* window, Seams& seams, std::function<void(bool)> set_create_enabled,
                        std::function<void()> refresh_img_list);

    // Told when the compiler starts and when it has ended.
    void show_compiler_with(std::function<void(Compiler)> show) {
        show_compiler_ = std::move(show);
    }

    // One click of Create IMG. Returns when the compiler has ended (or a check stopped it).
    corvane::CreateImgResult run(const corvane::CreateImgRequest& request,
                                 corvane::Session& session);

    bool compiler_running() const { return runner_.running(); }
    qint64 compiler_pid() const { return runner_.child_pid(); }
    // The main window is closing during a build: ends a running compiler, starts none for
    // the rest of this run, and shows no further message or question.
    void window_closing();
    // The user ends the build: a running compiler is stopped, none is started for the rest of
    // this run, and the failure that follows is not reported. The engine then puts a replaced
    // map back.
    void cancel();
    bool cancelled() const { return cancelled_; }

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
    std::function<void(Compiler)> show_compiler_;
    QProcessCompilerRunner runner_;
    bool window_closing_ = false;
    bool cancelled_ = false;
};

} // namespace corvane::app
