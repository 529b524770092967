#pragma once

#include <QIcon>
#include <QPixmap>

namespace corvane::app {

// The program icon: a map pin holding a bus-stop sign.
QPixmap program_picture(int side);
QIcon program_icon();

} // namespace corvane::app
