#pragma once

#include "mapbuild/create_img_controller.h"
#include "seams/clock.h"

#include <QObject>
#include <QTimer>

namespace corvane::app {

class ProgressFrame;

// What a map build shows in the main window while mkgmap runs: the progress frame with
// "Building map..." and the time so far, and after a Cancel "Build cancelled." for a while.
class WindowBuildView : public QObject {
    Q_OBJECT

  public:
    static constexpr int tick_ms = 1000;
    // How long "Build cancelled." stays before the frame goes.
    static constexpr int cancelled_shown_ms = 4000;

    WindowBuildView(ProgressFrame& frame, Clock& clock, QObject* parent = nullptr);

    void show(CreateImgController::Compiler compiler);

  private:
    void show_time_so_far();

    ProgressFrame& frame_;
    Clock& clock_;
    double t0_ = 0;
    QTimer ticks_;
    QTimer hide_cancelled_;
};

} // namespace corvane::app
