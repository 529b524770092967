#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <cmath>

class QWidget;

namespace corvane::app {

// Window layouts are given in twips (1440 to the inch); the screen's logical DPI turns them
// into pixels, so every window keeps its proportions on any display.
class TwipScale {
  public:
    explicit TwipScale(double logical_dpi) : pixels_per_twip_(logical_dpi / 1440.0) {}

    // The same layout drawn smaller (factor below 1) or larger, its proportions kept.
    TwipScale scaled(double factor) const {
        TwipScale result(*this);
        result.pixels_per_twip_ *= factor;
        return result;
    }

    // The scale of the screen the widget is on, or of the primary screen before it has one.
    static TwipScale of(const QWidget& widget);

    int pixels(int twips) const { return static_cast<int>(std::lround(twips * pixels_per_twip_)); }
    QPoint point(int left, int top) const { return {pixels(left), pixels(top)}; }
    QSize size(int width, int height) const { return {pixels(width), pixels(height)}; }
    QRect rect(int left, int top, int width, int height) const {
        return {point(left, top), size(width, height)};
    }

  private:
    double pixels_per_twip_;
};

} // namespace corvane::app
