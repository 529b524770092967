#include "program_icon.h"

#include <QPainter>

namespace corvane::app {

QPixmap program_picture(int side) {
    QPixmap picture(side, side);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal unit = side / 16.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(64, 64, 64));
    painter.drawRect(QRectF(7 * unit, 7 * unit, 2 * unit, 9 * unit));
    painter.setBrush(QColor(0, 90, 170));
    painter.drawEllipse(QRectF(1 * unit, 0, 14 * unit, 9 * unit));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(4.5 * unit, 2 * unit, 7 * unit, 5 * unit), unit, unit);
    painter.setBrush(QColor(0, 90, 170));
    painter.drawRect(QRectF(5.5 * unit, 3 * unit, 5 * unit, 1.6 * unit));
    return picture;
}

QIcon program_icon() {
    QIcon icon;
    for (int side : {16, 32, 48, 64})
        icon.addPixmap(program_picture(side));
    return icon;
}

} // namespace corvane::app
