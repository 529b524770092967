#pragma once

#include <QFont>
#include <QPalette>

class QColor;
class QPushButton;
class QWidget;

namespace corvane::app {

// A font of the window designs: family and size as designed, with a hint so that a desktop
// without the family picks a similar one.
QFont design_font(const QString& family, qreal points, bool bold = false,
                  QFont::StyleHint hint = QFont::SansSerif);

// The desktop's font at the classic 8 points the window designs were laid out for; the larger
// default of today's desktops would not fit the captions and texts into their places.
QFont control_font();

// One colour of a widget's palette; its children inherit it unless they set their own.
void set_colour(QWidget& widget, QPalette::ColorRole role, const QColor& colour);
// A solid background in the given colour.
void fill_background(QWidget& widget, const QColor& colour);
// A button that only a click presses: Enter in a box of its dialog does not.
void press_only_by_click(QPushButton& button);

} // namespace corvane::app
