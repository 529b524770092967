/*
 * Picks black or white text for a background by comparing contrast ratios, which rest on the
 * relative luminance of both colours, and writes the choice into a widget's palette. The shared
 * compact style is created on first use.
 */
#include "layout/readable_colours.h"

#include <QCoreApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace corvane::app {

namespace {

double channel_luminance(int value) {
    const double c = value / 255.0;
    // Undoes the sRGB curve, as the luminance weights apply to linear light; near black the curve
    // is a straight line.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double relative_luminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel_luminance(rgb.red()) + 0.7152 * channel_luminance(rgb.green()) +
           0.0722 * channel_luminance(rgb.blue());
}

} // namespace

double contrast_ratio(const QColor& first, const QColor& second) {
    const double a = relative_luminance(first);
    const double b = relative_luminance(second);
    // The lighter colour goes on top, so the order of the arguments does not matter.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor text_colour_on(const QColor& background) {
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    // On grey 128 black reaches about 5.3 and white about 3.9, so black is taken; a tie goes to
    // black too.
    return contrast_ratio(black, background) >= contrast_ratio(white, background) ? black : white;
}

void keep_text_readable_on(QWidget& control, const QColor& background) {
    const QColor text = text_colour_on(background);
    QPalette palette = control.palette();
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (const QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(group, role, text);
        for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
            palette.setColor(group, role, background);
    }
    // Greyed, still on the background's side of the text.
    const QColor faint((text.red() * 3 + background.red() * 2) / 5,
                       (text.green() * 3 + background.green() * 2) / 5,
                       (text.blue() * 3 + background.blue() * 2) / 5);
    // Must follow the loop above, which gave the disabled group the full text colour. On white the
    // faint grey is 102, on black 153.
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, faint);
    palette.setColor(QPalette::PlaceholderText, faint);
    control.setPalette(palette);
}

QStyle* compact_style() {
    static QStyle* const style = [] {
        QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"));
        // The application owns the style and deletes it, so callers must not. Without Fusion the
        // result is null, and stays so.
        if (fusion)
            fusion->setParent(QCoreApplication::instance());
        return fusion;
    }();
    return style;
}

} // namespace corvane::app
