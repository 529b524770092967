#pragma once

#include <QSize>

class QFont;
class QWidget;

namespace corvane::app {

// The factor a fixed layout is drawn at so that it fits into the screen's available area:
// 1 when it fits as designed, else the largest factor at which it fits both ways (the same
// across and down, so the layout keeps its proportions). A layout is never drawn larger
// than designed, and an area of no size (a screen not known yet) leaves the layout as it is.
double fit_scale(QSize available, QSize layout);

// The font at factor times its size.
QFont scaled_font(const QFont& font, double factor);
// The fonts of root and of every widget below it that sets its own, at factor times their
// size; widgets that take their parent's font follow it.
void scale_fonts(QWidget& root, double factor);

} // namespace corvane::app
