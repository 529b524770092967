/*
 * Builds a modal Qt message box for each call, titled with the application's name, and maps the
 * pressed button to an Answer.
 */
#include "seams/message_boxes.h"

#include <QApplication>
#include <QMessageBox>

namespace corvane::app {

namespace {
QString display_text(QString text) {
    // "a\r\nb" becomes "a\nb"; a CR without LF stays.
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
} // namespace

void QtMessageBoxes::inform(QWidget* parent, const QString& text, const QString& details) {
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), display_text(text),
                    QMessageBox::Ok, parent);
    // Without details the box gets no button to unfold them. They are passed on with their line
    // ends unchanged.
    if (!details.isEmpty())
        box.setDetailedText(details);
    box.exec();
}

Answer QtMessageBoxes::ask(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), display_text(text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    // Also reached when the box is closed with Escape, so dismissing a question never counts as
    // Yes or No.
    default:
        return Answer::Cancel;
    }
}

} // namespace corvane::app
