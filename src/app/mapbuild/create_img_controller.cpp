/*
 * Runs one map build at a time on its own thread and keeps the window's part on the window's
 * thread. The session's compile step gets two helpers: ThreadView, which carries messages,
 * questions and stages across, and the controller itself, which starts the compiler from the
 * build's thread. When the compile step returns, a last posted call joins the thread, records the
 * result and tells the caller. Closing and cancelling both stop the compiler, but only closing
 * also stops the calls that wait for the window.
 */
#include "mapbuild/create_img_controller.h"

#include "seams/busy_pointer.h"

#include <QString>

namespace corvane::app {

// The controller's view as the build's thread sees it: messages and questions wait for the
// window's answer, stages are posted. The calls hold the controller, never this view, which
// ends with the build's thread.
class CreateImgController::ThreadView : public corvane::CreateImgView {
  public:
    ThreadView(CreateImgController& window_side, WindowThreadCalls& calls)
        : window_side_(window_side), calls_(calls) {}
    void inform(const std::string& message) override {
        calls_.call_and_wait([side = &window_side_, message] { side->inform(message); });
    }
    corvane::Answer ask(const std::string& question) override {
        // Shared with the call, which outlives this wait when the window closes meanwhile.
        auto answer = std::make_shared<corvane::Answer>(corvane::Answer::Cancel);
        calls_.call_and_wait(
            [side = &window_side_, question, answer] { *answer = side->ask(question); });
        return *answer;
    }
    void report_failure(const std::string& message, const std::string& details) override {
        calls_.call_and_wait(
            [side = &window_side_, message, details] { side->report_failure(message, details); });
    }
    void stage(corvane::CreateImgStage stage) override {
        // The window shows a build as started before the build goes on; the rest is posted.
        if (stage == corvane::CreateImgStage::Started)
            calls_.call_and_wait([side = &window_side_, stage] { side->stage(stage); });
        else
            calls_.post([side = &window_side_, stage] { side->stage(stage); });
    }
    // Nothing to do on this thread, as the window's own event loop keeps running during the build.
    void pump_events() override {}

  private:
    CreateImgController& window_side_;
    WindowThreadCalls& calls_;
};

CreateImgController::CreateImgController(QWidget* window, Seams& seams,
                                         std::function<void(bool)> set_create_enabled,
                                         std::function<void()> refresh_img_list)
    : window_(window), seams_(seams), set_create_enabled_(std::move(set_create_enabled)),
      refresh_img_list_(std::move(refresh_img_list)) {}

CreateImgController::~CreateImgController() {
    // Comes before the join, because the build's thread may be waiting for an answer from this
    // very thread.
    window_closing();
    if (thread_.joinable())
        thread_.join();
}

void CreateImgController::run(const corvane::CreateImgRequest& request, corvane::Session& session,
                              Finished finished) {
    // The flags and the runner are reset before the thread starts, so that a stop left from the
    // last build does not end this one and a new cancel is not wiped out.
    window_closing_ = false;
    cancelled_ = false;
    runner_.rearm();
    runner_.set_timeout(session.compiler_timeout());
    calls_ = std::make_unique<WindowThreadCalls>(context_);
    // The request is copied, but the session is held by reference and must outlive the build and
    // the call posted at its end.
    thread_ = std::thread([this, request, &session, finished = std::move(finished)] {
        ThreadView view(*this, *calls_);
        const corvane::CreateImgResult result = session.compile(request, view, *this);
        // The session's settings and last map are the window's thread's to change.
        calls_->post([this, &session, finished, result] {
            // Posting this call is the thread's last step, so the join is short. It is needed
            // before another build, since assigning to a std::thread that is still joinable ends
            // the program.
            thread_.join();
            session.record_build(result);
            finished(result);
        });
    });
}

// Called on the build's thread. A build closed or cancelled before this point gets a failed result
// with exit code -1, and no compiler is started.
corvane::CompilerRun CreateImgController::run(const std::string& program,
                                              const std::vector<std::string>& arguments,
                                              const std::string& working_folder) {
    if (window_closing_)
        return {false, -1, "The map compiler was not started: the window is closing."};
    if (cancelled_)
        return {false, -1, "The map compiler was not started: the build was cancelled."};
    // Waits, so the window shows the compiler as started before it runs; its end is only posted,
    // as nothing here depends on it.
    if (show_compiler_)
        calls_->call_and_wait([this] { show_compiler_(Compiler::Started); });
    corvane::CompilerRun ran = runner_.run(program, arguments, working_folder);
    // Read after the runner returns, so that a cancel during the run is seen.
    const Compiler ended = cancelled_ ? Compiler::Cancelled : Compiler::Ended;
    if (show_compiler_)
        calls_->post([this, ended] { show_compiler_(ended); });
    return ran;
}

// The flag comes first, so that a build released from a waiting call finds it set and starts no
// compiler. Stopping the calls frees a build that waits for the window, and stopping the runner
// frees one that waits for the compiler.
void CreateImgController::window_closing() {
    window_closing_ = true;
    if (calls_)
        calls_->stop();
    runner_.stop();
}

// The calls go on, so the window still receives the remaining stages and the finished callback.
void CreateImgController::cancel() {
    cancelled_ = true;
    runner_.stop();
}

void CreateImgController::inform(const std::string& message) {
    if (!window_closing_)
        seams_.messages.inform(window_, QString::fromStdString(message));
}

corvane::Answer CreateImgController::ask(const std::string& question) {
    // A call already queued when the window began to close opens no box and answers as if
    // cancelled.
    if (window_closing_)
        return corvane::Answer::Cancel;
    return seams_.messages.ask(window_, QString::fromStdString(question));
}

void CreateImgController::report_failure(const std::string& message, const std::string& details) {
    // A build the user ended has not failed.
    if (!window_closing_ && !cancelled_)
        seams_.messages.inform(window_, QString::fromStdString(message),
                               QString::fromStdString(details));
}

// Runs on the window's thread. Create is disabled from Started to Finished, which keeps a second
// build from being started there meanwhile; the list is refreshed before it is enabled again.
// Either callback may be empty.
void CreateImgController::stage(corvane::CreateImgStage stage) {
    switch (stage) {
    case corvane::CreateImgStage::Started:
        started_at_ = seams_.clock.seconds();
        busyon();
        if (set_create_enabled_)
            set_create_enabled_(false);
        break;
    case corvane::CreateImgStage::Compiled:
        busyoff();
        break;
    case corvane::CreateImgStage::Finished:
        if (refresh_img_list_)
            refresh_img_list_();
        busyoff();
        if (set_create_enabled_)
            set_create_enabled_(true);
        break;
    }
}

} // namespace corvane::app
