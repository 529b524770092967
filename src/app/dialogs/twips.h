#pragma once

#include <QRect>
#include <QSize>

class QWidget;

// Window layouts are given in twips (1440 to the inch) and become pixels through the
// logical DPI of the screen the widget is on.
namespace corvane::app::twips {

int to_pixels(int twips, int dots_per_inch);
QSize size(const QWidget& widget, int width, int height);
QRect rect(const QWidget& widget, int left, int top, int width, int height);

// Places a child at a rectangle given in twips.
void place(QWidget& child, int left, int top, int width, int height);
// Gives a window a fixed client area given in twips.
void fix_client_size(QWidget& window, int width, int height);

} // namespace corvane::app::twips
