#pragma once

#include <QIcon>
#include <QPixmap>

namespace corvane::app {

// A bus-stop sign drawn at run time, so the program needs no image files.
QPixmap program_picture(int side);
QIcon program_icon();

} // namespace corvane::app
