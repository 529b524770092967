#include "mapbuild/create_img_controller.h"

#include "seams/busy_pointer.h"

#include <QString>

namespace corvane::app {

CreateImgController::CreateImgController(QWidget* window, Seams& seams,
                                         std::function<void(bool)> set_create_enabled,
                                         std::function<void()> refresh_img_list)
    : window_(window), seams_(seams), set_create_enabled_(std::move(set_create_enabled)),
      refresh_img_list_(std::move(refresh_img_list)) {}

corvane::CreateImgResult CreateImgController::run(const corvane::CreateImgRequest& request,
                                                  corvane::Session& session) {
    window_closing_ = false;
    cancelled_ = false;
    runner_.set_timeout(session.compiler_timeout());
    return session.build(request, *this, *this);
}

corvane::CompilerRun CreateImgController::run(const std::string& program,
                                              const std::vector<std::string>& arguments,
                                              const std::string& working_folder) {
    if (window_closing_)
        return {false, -1, "The map compiler was not started: the window is closing."};
    if (cancelled_)
        return {false, -1, "The map compiler was not started: the build was cancelled."};
    if (show_compiler_)
        show_compiler_(Compiler::Started);
    corvane::CompilerRun ran = runner_.run(program, arguments, working_folder);
    if (show_compiler_)
        show_compiler_(cancelled_ ? Compiler::Cancelled : Compiler::Ended);
    return ran;
}

void CreateImgController::window_closing() {
    window_closing_ = true;
    runner_.stop();
}

void CreateImgController::cancel() {
    cancelled_ = true;
    runner_.stop();
}

void CreateImgController::inform(const std::string& message) {
    if (!window_closing_)
        seams_.messages.inform(window_, QString::fromStdString(message));
}

corvane::Answer CreateImgController::ask(const std::string& question) {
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

void CreateImgController::stage(corvane::CreateImgStage stage) {
    switch (stage) {
    case corvane::CreateImgStage::Started:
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

void CreateImgController::pump_events() {
    seams_.events.pump();
}

} // namespace corvane::app
