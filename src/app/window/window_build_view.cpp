/*
 * Drives the progress frame through one map build, from its start to its end or cancellation. Each
 * reported compiler state sets the frame and its timers: a repeating one rewrites the elapsed
 * time, and a single shot takes the cancelled message away. Elapsed time is counted from t0_,
 * which Started sets, so that state has to come before the others.
 */
#include "window_build_view.h"

#include "progress_frame.h"

#include "numtext/time_left.h"

#include <QLabel>

#include <cmath>

namespace corvane::app {

namespace {
const QString building_caption = QStringLiteral("Building map...");
const QString cancelled_caption = QStringLiteral("Build cancelled.");
} // namespace

WindowBuildView::WindowBuildView(ProgressFrame& frame, Clock& clock, QObject* parent)
    : QObject(parent), frame_(frame), clock_(clock) {
    ticks_.setInterval(tick_ms);
    connect(&ticks_, &QTimer::timeout, this, &WindowBuildView::show_time_so_far);
    hide_cancelled_.setSingleShot(true);
    hide_cancelled_.setInterval(cancelled_shown_ms);
    connect(&hide_cancelled_, &QTimer::timeout, this, [this] {
        // An import started meanwhile has the frame now.
        if (!frame_.cancel_enabled() && frame_.phase_label()->text() == cancelled_caption)
            frame_.setVisible(false);
    });
}

void WindowBuildView::show(CreateImgController::Compiler compiler) {
    using Compiler = CreateImgController::Compiler;
    switch (compiler) {
    case Compiler::Started:
        // A hide still pending from an earlier cancelled build must not run into this one.
        hide_cancelled_.stop();
        t0_ = clock_.seconds();
        frame_.start(ProgressFrame::Clock::TimeSoFar);
        // How far mkgmap is cannot be told: no bar, only the time.
        frame_.barvis(false);
        frame_.set_phase(building_caption);
        show_time_so_far();
        ticks_.start();
        break;
    case Compiler::Ended:
        ticks_.stop();
        frame_.setVisible(false);
        break;
    case Compiler::Cancelled:
        ticks_.stop();
        // One last update, as the ticks have just stopped: the frame keeps the time of the
        // cancellation.
        show_time_so_far();
        frame_.set_phase(cancelled_caption);
        frame_.set_cancel_enabled(false);
        hide_cancelled_.start();
        break;
    }
}

void WindowBuildView::show_time_so_far() {
    // Counts full seconds only, and a clock that steps back gives zero: 61.9 s after the start is
    // passed on as 61.
    const double seconds = std::floor(std::max(0.0, clock_.seconds() - t0_));
    frame_.show_time_left(QString::fromStdString(minutes_seconds_text(static_cast<long>(seconds))));
}

} // namespace corvane::app
