#pragma once

#include "build/create_img.h"
#include "dialogs/qprocess_compiler_runner.h"
#include "seams/seams.h"

#include <functional>

class QWidget;

namespace corvane::app {

// Create IMG inside the window: the engine's create_img does the checks, the questions, the
// map source, run1.bat and the compiler run; this class shows its messages and questions
// through the message boxes, drives the busy pointer, lets window events run while it
// waits, and tells the window when to enable the Create IMG button and refresh the IMG list.
class CreateImgController : public corvane::CreateImgView {
  public:
    CreateImgController(QWidget* window, Seams& seams, std::function<void(bool)> set_create_enabled,
                        std::function<void()> refresh_img_list);

    // One click of Create IMG. Returns when the compiler has ended (or a check stopped it).
    corvane::CreateImgResult run(const corvane::CreateImgRequest& request,
                                 const corvane::StopTable& table);

    bool compiler_running() const { return runner_.running(); }
    // Ends a running compiler, for instance when the main window closes during a build.
    void kill_compiler() { runner_.kill(); }

    void inform(const std::string& message) override;
    corvane::Answer ask(const std::string& question) override;
    // "Attempt not successful." with what the compiler printed as the message's details.
    void report_failure(const std::string& message, const std::string& details) override;
    void set_busy(bool busy) override;
    void set_create_enabled(bool enabled) override;
    void pump_events() override;
    void refresh_img_list() override;

  private:
    QWidget* window_;
    Seams& seams_;
    std::function<void(bool)> set_create_enabled_;
    std::function<void()> refresh_img_list_;
    QProcessCompilerRunner runner_;
};

} // namespace corvane::app
