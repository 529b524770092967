/*
 * Converts twips to pixels, taking horizontal values by the widget's logical X DPI and vertical
 * ones by its Y DPI, and applies the results to child and window geometry.
 */
#include "dialogs/twips.h"

#include <QWidget>

#include <cmath>

namespace corvane::app::twips {

int to_pixels(int twips, int dots_per_inch) {
    // Multiplying as double avoids int overflow; 100 twips at 96 DPI are 6.67, rounded to 7.
    return static_cast<int>(std::lround(twips * static_cast<double>(dots_per_inch) / 1440.0));
}

QSize size(const QWidget& widget, int width, int height) {
    return {to_pixels(width, widget.logicalDpiX()), to_pixels(height, widget.logicalDpiY())};
}

QRect rect(const QWidget& widget, int left, int top, int width, int height) {
    return {QPoint(to_pixels(left, widget.logicalDpiX()), to_pixels(top, widget.logicalDpiY())),
            size(widget, width, height)};
}

void place(QWidget& child, int left, int top, int width, int height) {
    child.setGeometry(rect(child, left, top, width, height));
}

void fix_client_size(QWidget& window, int width, int height) {
    window.setFixedSize(size(window, width, height));
}

} // namespace corvane::app::twips
