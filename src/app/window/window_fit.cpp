#include "window_fit.h"

#include "window_controls.h"

#include "layout/screen_fit.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>

#include <algorithm>

namespace corvane::app {

double main_window_scale(const QMainWindow& window, QSize client) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return 1.0;
    // The window manager's frame is not known before the window shows: a title bar is
    // allowed for.
    const int title_bar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    const int menu_bar = window.menuBar() ? window.menuBar()->sizeHint().height() : 0;
    const QSize layout(client.width(), client.height() + menu_bar + title_bar);
    return fit_scale(screen->availableGeometry().size(), layout);
}

namespace {

// The width a one-line box leaves its text: its contents less the two pixels kept free on
// either side.
int text_room(const QLineEdit& box) {
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.lineWidth =
        box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
    return box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box).width() - 4;
}

// The width an editable combo box leaves its text, from its own size: its line edit is not
// placed before the box first shows.
int text_room(const QComboBox& box) {
    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.editable = true;
    option.frame = box.hasFrame();
    return box.style()
               ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box)
               .width() -
           4;
}

void fit_font(QWidget& box, const QString& sample, int room) {
    QFont font = box.font();
    constexpr qreal smallest = 4.0;
    while (QFontMetrics(font).horizontalAdvance(sample) > room && font.pointSizeF() > smallest)
        font.setPointSizeF(std::max(smallest, font.pointSizeF() - 0.25));
    if (font != box.font())
        box.setFont(font);
}

} // namespace

void fit_box_texts(WindowControls& controls) {
    fit_font(*controls.combo1, QStringLiteral("31"), text_room(*controls.combo1));
    if (QLineEdit* edit = controls.combo1->lineEdit())
        edit->setFont(controls.combo1->font());
    fit_font(*controls.text1, QStringLiteral("0200"), text_room(*controls.text1));
    fit_font(*controls.text2, QStringLiteral("88888888"), text_room(*controls.text2));
}

} // namespace corvane::app
