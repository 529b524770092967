/*
 * Takes the logical DPI of a widget's screen, or 96 without any screen, where 1440 twips make 96
 * pixels.
 */
#include "layout/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace corvane::app {

TwipScale TwipScale::of(const QWidget& widget) {
    const QScreen* screen = widget.screen() ? widget.screen() : QGuiApplication::primaryScreen();
    return TwipScale(screen ? screen->logicalDotsPerInch() : 96.0);
}

} // namespace corvane::app
