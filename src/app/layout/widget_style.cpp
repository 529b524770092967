/*
 * Small helpers that set fonts, palette colours and button behaviour through Qt's own properties.
 */
#include "layout/widget_style.h"

#include <QApplication>
#include <QColor>
#include <QPushButton>
#include <QWidget>

namespace corvane::app {

QFont design_font(const QString& family, qreal points, bool bold, QFont::StyleHint hint) {
    QFont font(family);
    font.setStyleHint(hint);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QFont control_font() {
    QFont font = QApplication::font();
    font.setPointSize(8);
    return font;
}

void set_colour(QWidget& widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(role, colour);
    widget.setPalette(palette);
}

void fill_background(QWidget& widget, const QColor& colour) {
    set_colour(widget, QPalette::Window, colour);
    // Without this a child widget does not fill itself, and its parent's background shows through.
    widget.setAutoFillBackground(true);
}

void press_only_by_click(QPushButton& button) {
    // Buttons in a QDialog start out auto-default, so clearing the default flag alone would still
    // let Enter press them.
    button.setAutoDefault(false);
    button.setDefault(false);
}

} // namespace corvane::app
