/*
 * Builds a small panel with a progress bar, a time, a phase text and a Cancel button, and lets its
 * owner drive it. The constructor lays out the children once and leaves the panel hidden; start()
 * brings it up, and the setters then change single parts. No timer or run lives here: the panel
 * shows what it is told and passes the Cancel click on.
 */
#include "progress_frame.h"

#include "layout/readable_colours.h"
#include "layout/twips.h"
#include "layout/widget_style.h"

#include <QLabel>
#include <QPushButton>

#include <cmath>

namespace corvane::app {

namespace {

QFont arial_9(bool bold = false) {
    return design_font(QStringLiteral("Arial"), 9, bold);
}

QLabel* make_label(const QString& caption, const QRect& place, QWidget* parent,
                   const QString& name) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setFont(arial_9());
    return label;
}

} // namespace

ProgressFrame::ProgressFrame(const TwipScale& twips, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("frm1"));
    setFrameShape(QFrame::NoFrame);
    fill_background(*this, QColor(128, 128, 255));
    // In the parent's coordinates; the children's rectangles below count from this frame's own
    // corner.
    setGeometry(twips.rect(6210, 4455, 2115, 1485));

    auto* outline = new QFrame(this);
    outline->setObjectName(QStringLiteral("Shape2_0"));
    outline->setFrameShape(QFrame::Box);
    outline->setGeometry(twips.rect(45, 300, 2030, 1110));

    backprog_ = new QFrame(this);
    backprog_->setObjectName(QStringLiteral("backprog"));
    backprog_->setFrameShape(QFrame::Box);
    fill_background(*backprog_, QColor(224, 224, 240));
    backprog_->setGeometry(twips.rect(150, 45, 1785, 180));

    // Made after backprog_, so it is drawn on top of it: siblings stack in the order they are
    // created.
    progimage_ = new QFrame(this);
    progimage_->setObjectName(QStringLiteral("progimage"));
    fill_background(*progimage_, QColor(0, 0, 160));
    progimage_->setGeometry(twips.rect(175, 75, 435, 135));

    label7_ = make_label(QStringLiteral("Time Left:"), twips.rect(225, 390, 855, 345), this,
                         QStringLiteral("Label7"));
    set_colour(*label7_, QPalette::WindowText, Qt::white);

    label6_ = make_label(QStringLiteral("0"), twips.rect(1200, 375, 495, 225), this,
                         QStringLiteral("Label6"));
    label6_->setAlignment(Qt::AlignCenter);
    fill_background(*label6_, QColor(192, 192, 255));
    set_colour(*label6_, QPalette::WindowText, QColor(0, 0, 64));

    label9_ = make_label(QStringLiteral("Loading..."), twips.rect(150, 660, 1860, 345), this,
                         QStringLiteral("Label9"));
    // Replaces the plain font that make_label() has set.
    label9_->setFont(arial_9(true));
    label9_->setAlignment(Qt::AlignCenter);
    set_colour(*label9_, QPalette::WindowText, QColor(0, 0, 128));

    command2_ = new QPushButton(QStringLiteral("&Cancel"), this);
    command2_->setObjectName(QStringLiteral("Command2"));
    command2_->setGeometry(twips.rect(390, 960, 1335, 360));
    keep_text_readable_on(*command2_, QColor(255, 192, 128));
    connect(command2_, &QPushButton::clicked, this, &ProgressFrame::cancel_clicked);

    // Without this the frame would appear together with its parent, before any run.
    hide();
}

// Bar, time and phase keep what they last showed; only the caption and the button are set anew.
void ProgressFrame::start(Clock clock) {
    label7_->setText(clock == Clock::TimeLeft ? QStringLiteral("Time Left:")
                                              : QStringLiteral("Elapsed:"));
    // An earlier run may have left the button disabled.
    command2_->setEnabled(true);
    setVisible(true);
    // Siblings made after this frame would otherwise cover it.
    raise();
}

void ProgressFrame::set_cancel_enabled(bool enabled) {
    command2_->setEnabled(enabled);
}

bool ProgressFrame::cancel_enabled() const {
    return command2_->isEnabled();
}

void ProgressFrame::show_bar(double percent) {
    // Written as a negation so that NaN is turned away too; zero or less leaves the bar as it was.
    if (!(percent > 0))
        return;
    // The full width is that of backprog_, read at each call: at 119 pixels, 50 percent gives
    // 59.5, rounded to 60.
    const auto width = static_cast<float>(backprog_->width()) * static_cast<float>(percent / 100);
    progimage_->resize(static_cast<int>(std::lround(width)), progimage_->height());
}

void ProgressFrame::show_time_left(const QString& text) {
    label6_->setText(text);
}

void ProgressFrame::barvis(bool visible) {
    progimage_->setVisible(visible);
}

void ProgressFrame::set_phase(const QString& text) {
    label9_->setText(text);
}

} // namespace corvane::app
