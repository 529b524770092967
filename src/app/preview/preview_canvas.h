#pragma once

#include "preview_picture.h"

#include <QPoint>
#include <QWidget>

#include <optional>

namespace corvane::app {

// The picture of the stops with the mouse on it: drag to pan, the wheel to zoom about the
// pointer, + and - to zoom about the middle; a click picks the stop under the pointer, and a
// drag with Shift held (or while drawing a region) draws a box.
class PreviewCanvas : public QWidget {
    Q_OBJECT

  public:
    explicit PreviewCanvas(QWidget* parent = nullptr);

    // What is drawn; the canvas keeps the pointers and the caller keeps what they point to.
    PreviewScene& scene() { return scene_; }
    const PreviewScene& scene() const { return scene_; }
    // The scene changed: draw it again.
    void scene_changed() { update(); }

    const PreviewView& view() const { return view_; }
    // The whole index in view (as at the start); the UK fills the view. Until the view is
    // moved or zoomed, a resized canvas fits again.
    void fit();
    void zoom_by(double factor);
    void centre_on(WorldPoint point);
    // While on, a plain drag draws a box instead of panning.
    void set_drawing_region(bool on) { drawing_region_ = on; }
    bool drawing_region() const { return drawing_region_; }

    // The picture as the canvas shows it now.
    QImage picture() const { return render_preview(view_, scene_); }
    // The stop drawn nearest to the pixel, within a few pixels; 0 for none.
    std::int32_t stop_at(QPoint pixel) const;

    QSize sizeHint() const override { return {900, 650}; }

  signals:
    void stop_clicked(std::int32_t stop);
    // The stop under the pointer changed; 0 when it left every stop.
    void stop_hovered(std::int32_t stop);
    // A box was drawn with the mouse, in world units.
    void box_drawn(const WorldBox& box);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    enum class Drag { None, Pan, Box };
    WorldBox dragged_box(QPoint to) const;

    PreviewScene scene_;
    PreviewView view_;
    bool follows_fit_ = true;
    bool drawing_region_ = false;
    Drag drag_ = Drag::None;
    QPoint press_at_;
    PreviewView view_at_press_;
    bool moved_ = false;
    std::int32_t hovered_ = 0;
};

} // namespace corvane::app
