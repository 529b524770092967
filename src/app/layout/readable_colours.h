#pragma once

#include <QColor>

class QStyle;
class QWidget;

namespace corvane::app {

// The contrast ratio of two colours as the Web Content Accessibility Guidelines define it:
// from 1 (the same) to 21 (black on white); body text wants 4.5 at least.
double contrast_ratio(const QColor& first, const QColor& second);

// Black or white, whichever reads better on the background.
QColor text_colour_on(const QColor& background);

// A control drawn over a panel of a fixed colour, or given one itself: its text roles are set
// to the colour that reads on it, so that a dark desktop palette (light text) leaves it
// readable. The background roles are set too, for a control that fills its own background.
void keep_text_readable_on(QWidget& control, const QColor& background);

// The compact style (Qt's Fusion) for a box whose designed size leaves no room for a desktop
// style's wider frames and padding; one for the program, whatever the desktop style.
QStyle* compact_style();

} // namespace corvane::app
