/*
 * Turns mouse, wheel and key input into changes of one view and one scene, which paintEvent
 * renders afresh. A press records its pixel and the view of that moment; the moves and the release
 * work from those two until the drag ends. While follows_fit_ holds, a resize fits again; a pan,
 * zoom or centring clears it.
 */
#include "preview_canvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace corvane::app {

namespace {
constexpr int fit_margin = 16;
constexpr int pick_distance = 6;   // pixels around a dot that still pick it
constexpr int click_tolerance = 3; // pixels a click may move before it is a drag
constexpr double key_zoom = 2;
} // namespace

PreviewCanvas::PreviewCanvas(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("preview_canvas"));
    // Without tracking, Qt sends moves only while a button is down, and stop_hovered would not
    // come for a bare pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 150);
    view_.width = width();
    view_.height = height();
}

void PreviewCanvas::fit() {
    const WorldBox bounds = scene_.index ? scene_.index->bounds() : WorldBox{1, 1, 0, 0};
    // With no bounds to fit, the view takes latitudes 49.8 to 60.9 and longitudes -8.7 to 1.8.
    view_ = fit_view(bounds.empty() ? project(GeoBox{49.8, -8.7, 60.9, 1.8}) : bounds, width(),
                     height(), fit_margin);
    follows_fit_ = true;
    update();
}

void PreviewCanvas::zoom_by(double factor) {
    view_ = zoomed_view(view_, factor, width() / 2.0, height() / 2.0);
    follows_fit_ = false;
    update();
}

void PreviewCanvas::centre_on(WorldPoint point) {
    view_ = centred_view(view_, point);
    follows_fit_ = false;
    update();
}

std::int32_t PreviewCanvas::stop_at(QPoint pixel) const {
    if (!scene_.index)
        return 0;
    const WorldPoint at = view_.world_at(pixel.x() + 0.5, pixel.y() + 0.5);
    // The division turns pixels into world units: at scale 2, 6 pixels reach 3 units, so the reach
    // on screen is the same at every zoom.
    return scene_.index->nearest(at, pick_distance / view_.scale).value_or(0);
}

void PreviewCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, picture());
}

void PreviewCanvas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    view_.width = width();
    view_.height = height();
    if (follows_fit_)
        fit();
}

WorldBox PreviewCanvas::dragged_box(QPoint to) const {
    const WorldPoint a = view_.world_at(press_at_.x(), press_at_.y());
    const WorldPoint b = view_.world_at(to.x(), to.y());
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

void PreviewCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    press_at_ = event->position().toPoint();
    // A pan starts from this view at each move, so offsets never add up and dragging back restores
    // it.
    view_at_press_ = view_;
    moved_ = false;
    drag_ = drawing_region_ || (event->modifiers() & Qt::ShiftModifier) ? Drag::Box : Drag::Pan;
}

void PreviewCanvas::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (drag_ == Drag::None) {
        const std::int32_t stop = stop_at(at);
        if (stop != hovered_) {
            hovered_ = stop;
            emit stop_hovered(stop);
        }
        return;
    }
    // An offset of (2, 1) sums to 3 and is still a click; (2, 2) is a drag. Once set, moved_ stays
    // set until the next press, even if the pointer returns.
    if ((at - press_at_).manhattanLength() > click_tolerance)
        moved_ = true;
    if (!moved_)
        return;
    if (drag_ == Drag::Pan) {
        view_ = panned_view(view_at_press_, at.x() - press_at_.x(), at.y() - press_at_.y());
        follows_fit_ = false;
    } else {
        scene_.drawing = dragged_box(at);
    }
    update();
}

void PreviewCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || drag_ == Drag::None)
        return;
    const Drag ended = drag_;
    // Cleared before the signals go out, so a slot finds no drag in progress.
    drag_ = Drag::None;
    const QPoint at = event->position().toPoint();
    if (!moved_) {
        if (const std::int32_t stop = stop_at(at))
            emit stop_clicked(stop);
        return;
    }
    if (ended == Drag::Box) {
        const WorldBox box = dragged_box(at);
        scene_.drawing.reset();
        update();
        emit box_drawn(box);
    }
}

void PreviewCanvas::wheelEvent(QWheelEvent* event) {
    // One wheel notch is 120: a delta of 240 gives 2 steps and a factor of 1.5625, and -120 gives
    // 0.8.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0)
        return;
    const QPointF at = event->position();
    view_ = zoomed_view(view_, std::pow(1.25, steps), at.x(), at.y());
    follows_fit_ = false;
    update();
    event->accept();
}

void PreviewCanvas::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        zoom_by(key_zoom);
        return;
    case Qt::Key_Minus:
        zoom_by(1 / key_zoom);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace corvane::app
