#include "program_icon.h"

namespace corvane::app {

namespace {
// Rendered from data/corvane.svg at build time, the same files as the menus show.
const int icon_sizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
} // namespace

QIcon program_icon() {
    QIcon icon;
    for (int side : icon_sizes)
        icon.addFile(QStringLiteral(":/icons/hicolor/%1x%1/apps/corvane.png").arg(side),
                     QSize(side, side));
    return icon;
}

QPixmap program_picture(int side) {
    return program_icon().pixmap(side, side);
}

} // namespace corvane::app
