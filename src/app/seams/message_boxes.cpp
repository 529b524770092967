/*
 * Shows the program's modal messages and questions with QMessageBox, titled with the application's
 * name. Main texts pass through display_text first; details go in as they are and are widened by
 * set_readable_details. Both methods return after the user has closed the box.
 */
#include "seams/message_boxes.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QTextEdit>

namespace corvane::app {

namespace {
// Turns "a\r\nb" into "a\nb"; a CR without LF stays.
QString display_text(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
constexpr int details_columns = 90;
} // namespace

// setDetailedText creates the text area, so the search for it has to come afterwards. If none is
// found, the box keeps Qt's own width.
void set_readable_details(QMessageBox& box, const QString& details) {
    box.setDetailedText(details);
    auto* text = box.findChild<QTextEdit*>();
    if (!text)
        return;
    // Frame and document margin take room on both sides: with characters 7 wide, a frame of 1 and
    // a margin of 4, this is 630 + 2 + 8 = 640 pixels.
    const int width = text->fontMetrics().averageCharWidth() * details_columns +
                      2 * text->frameWidth() +
                      static_cast<int>(2 * text->document()->documentMargin());
    text->setMinimumWidth(width);
    // The box's own text is short ("Attempt not successful."): without this the box stays
    // narrow and the log wraps after a few words.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

void QtMessageBoxes::inform(QWidget* parent, const QString& text, const QString& details) {
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), display_text(text),
                    QMessageBox::Ok, parent);
    if (!details.isEmpty())
        set_readable_details(box, details);
    box.exec();
}

Answer QtMessageBoxes::ask(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), display_text(text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    // Escape or closing the box counts as Cancel, so a caller must keep that answer apart from No.
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

} // namespace corvane::app
