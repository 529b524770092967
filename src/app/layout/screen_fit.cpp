/*
 * Finds the factor that shrinks a fixed layout to the screen, and applies such a factor to the
 * fonts of a widget tree.
 */
#include "layout/screen_fit.h"

#include <QFont>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace corvane::app {

double fit_scale(QSize available, QSize layout) {
    if (available.width() <= 0 || available.height() <= 0 || layout.width() <= 0 ||
        layout.height() <= 0)
        return 1.0;
    const double across = static_cast<double>(available.width()) / layout.width();
    const double down = static_cast<double>(available.height()) / layout.height();
    // A 1250 by 800 layout in 1000 by 600 gives 0.8 across and 0.75 down, so 0.75 is used.
    return std::min({1.0, across, down});
}

QFont scaled_font(const QFont& font, double factor) {
    QFont result(font);
    // A font sized in pixels reports a point size of -1.
    if (font.pointSizeF() > 0)
        result.setPointSizeF(font.pointSizeF() * factor);
    else if (font.pixelSize() > 0)
        result.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * factor))));
    return result;
}

void scale_fonts(QWidget& root, double factor) {
    if (factor == 1.0)
        return;
    const QList<QWidget*> below = root.findChildren<QWidget*>();
    for (QWidget* widget : below) {
        if (widget->testAttribute(Qt::WA_SetFont))
            widget->setFont(scaled_font(widget->font(), factor));
    }
    // Root goes last: its new size would otherwise pass to a child that sets only a bold face, and
    // be scaled twice there.
    root.setFont(scaled_font(root.font(), factor));
}

} // namespace corvane::app
