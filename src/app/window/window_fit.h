#pragma once

#include <QSize>

class QMainWindow;

namespace corvane::app {

// The factor the main window's fixed layout is drawn at on the screen it opens on: the
// client area, the menu bar above it and a title bar must fit into the screen's available
// area, or the layout is drawn smaller (fit_scale).
double main_window_scale(const QMainWindow& window, QSize client);

struct WindowControls;

// The priority, type and ID boxes keep their places; a font too large for the room they give
// their text (a small screen's smaller layout, a wide desktop font) is made smaller until
// the widest text each is meant for fits: "31", "0200", "88888888".
void fit_box_texts(WindowControls& controls);

} // namespace corvane::app
