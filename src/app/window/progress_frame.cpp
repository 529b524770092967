#include "progress_frame.h"

#include "twips.h"

#include <QLabel>
#include <QPushButton>

#include <cmath>

namespace corvane::app {

namespace {

void paint_background(QWidget& widget, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

void set_text_colour(QLabel& label, const QColor& colour) {
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, colour);
    label.setPalette(palette);
}

QFont arial_9(bool bold = false) {
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(9);
    font.setBold(bold);
    return font;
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
    paint_background(*this, QColor(128, 128, 255));
    setGeometry(twips.rect(6210, 4455, 2115, 1485));

    auto* outline = new QFrame(this);
    outline->setObjectName(QStringLiteral("Shape2_0"));
    outline->setFrameShape(QFrame::Box);
    outline->setGeometry(twips.rect(45, 300, 2030, 1110));

    backprog_ = new QFrame(this);
    backprog_->setObjectName(QStringLiteral("backprog"));
    backprog_->setFrameShape(QFrame::Box);
    paint_background(*backprog_, QColor(224, 224, 240));
    backprog_->setGeometry(twips.rect(150, 45, 1785, 180));

    progimage_ = new QFrame(this);
    progimage_->setObjectName(QStringLiteral("progimage"));
    paint_background(*progimage_, QColor(0, 0, 160));
    progimage_->setGeometry(twips.rect(175, 75, 435, 135));

    auto* label7 = make_label(QStringLiteral("Time Left:"), twips.rect(225, 390, 855, 345), this,
                              QStringLiteral("Label7"));
    set_text_colour(*label7, Qt::white);

    label6_ = make_label(QStringLiteral("0"), twips.rect(1200, 375, 495, 225), this,
                         QStringLiteral("Label6"));
    label6_->setAlignment(Qt::AlignCenter);
    paint_background(*label6_, QColor(192, 192, 255));
    set_text_colour(*label6_, QColor(0, 0, 64));

    label9_ = make_label(QStringLiteral("Loading..."), twips.rect(150, 660, 1860, 345), this,
                         QStringLiteral("Label9"));
    label9_->setFont(arial_9(true));
    label9_->setAlignment(Qt::AlignCenter);
    set_text_colour(*label9_, QColor(0, 0, 128));

    // The import cannot be interrupted: the button is there, but nothing is bound to it.
    command2_ = new QPushButton(QStringLiteral("Cancel"), this);
    command2_->setObjectName(QStringLiteral("Command2"));
    command2_->setGeometry(twips.rect(390, 960, 1335, 360));
    QPalette button_palette = command2_->palette();
    button_palette.setColor(QPalette::Button, QColor(255, 192, 128));
    command2_->setPalette(button_palette);

    hide();
}

void ProgressFrame::show_bar(double percent) {
    if (!(percent > 0))
        return;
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
