#pragma once

#include "jobs/window_thread_calls.h"
#include "mapbuild/create_img.h"
#include "mapbuild/qprocess_compiler_runner.h"
#include "seams/seams.h"
#include "session/session.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class QWidget;

namespace corvane::app {

// Create IMG inside the window: the engine's create_img does the checks, the questions, the
// map source, run1.bat and the compiler run, on a thread of its own so that the window goes
// on meanwhile; this class shows its messages and questions through the message boxes (the
// build waits for each), drives the busy pointer, and tells the window when to enable the
// Create IMG button and refresh the IMG list. Its CreateImgView calls run on the window's
// thread.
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

    using Finished = std::function<void(const corvane::CreateImgResult&)>;

    // Stops a build still going and waits for its thread (the program is ending).
    ~CreateImgController() override;
    CreateImgController(const CreateImgController&) = delete;
    CreateImgController& operator=(const CreateImgController&) = delete;

    // One click of Create IMG: starts the build and returns; finished comes on the window's
    // thread when the compiler has ended (or a check stopped the build).
    void run(const corvane::CreateImgRequest& request, corvane::Session& session,
             Finished finished);
    bool running() const { return thread_.joinable(); }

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
    // The seconds on the program's clock since the build passed its checks and began.
    double seconds_since_start() const { return seams_.clock.seconds() - started_at_; }

    void inform(const std::string& message) override;
    corvane::Answer ask(const std::string& question) override;
    // "Attempt not successful." with what the compiler printed as the message's details.
    void report_failure(const std::string& message, const std::string& details) override;
    // The busy pointer and the Create IMG button while it runs; the IMG list once it is over.
    void stage(corvane::CreateImgStage stage) override;
    void pump_events() override {} // the window's event loop runs on its own

  private:
    class ThreadView;

    // Every compiler run of the engine passes here, so none starts once the window closes.
    corvane::CompilerRun run(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& working_folder) override;

    QWidget* window_;
    Seams& seams_;
    std::function<void(bool)> set_create_enabled_;
    std::function<void()> refresh_img_list_;
    std::function<void(Compiler)> show_compiler_;
    QProcessCompilerRunner runner_;
    std::atomic<bool> window_closing_{false};
    std::atomic<bool> cancelled_{false};
    double started_at_ = 0; // the clock when the build began, read on the window's thread
    // The window's end of the build's calls; what is posted to it goes with the controller.
    QObject context_;
    std::unique_ptr<WindowThreadCalls> calls_;
    std::thread thread_;
};

} // namespace corvane::app
