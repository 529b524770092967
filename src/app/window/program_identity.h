#pragma once

#include <QString>

namespace corvane::app {

// The name of the desktop entry, without ".desktop": Wayland's app_id, and what docks and
// task bars match the window against.
QString desktop_file_name();

// The names the desktop knows the program by: the application name (the class of WM_CLASS on
// X11, which the entry's StartupWMClass names), the version and the desktop file name. Set
// before the application object is made.
void set_program_identity();

} // namespace corvane::app
