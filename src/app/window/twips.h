#pragma once

#include <QRect>
#include <QSize>

#include <cmath>

namespace corvane::app {

// Design positions are in twips (1440 to the inch); the screen's logical DPI turns them into
// pixels so the window keeps its proportions on any display.
class TwipScale {
  public:
    explicit TwipScale(double logical_dpi) : pixels_per_twip_(logical_dpi / 1440.0) {}

    int pixels(int twips) const { return static_cast<int>(std::lround(twips * pixels_per_twip_)); }
    QRect rect(int left, int top, int width, int height) const {
        return {pixels(left), pixels(top), pixels(width), pixels(height)};
    }
    QSize size(int width, int height) const { return {pixels(width), pixels(height)}; }

  private:
    double pixels_per_twip_;
};

} // namespace corvane::app
