/*
 * Keeps a search box hidden over the client area until it is opened, and moves an attached list's
 * selection from match to match. Until attach() has run, find_next() has no list or model and
 * returns false. The search itself is the model's find_row(), which goes round past the last row,
 * so repeated Enter cycles through the matches in the order shown.
 */
#include "stop_find_bar.h"

#include "stop_list_model.h"

#include "layout/access_keys.h"
#include "layout/readable_colours.h"
#include "seams/message_boxes.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QTreeView>

namespace corvane::app {

StopFindBar::StopFindBar(QWidget& client, const QRect& place) : QWidget(&client) {
    setObjectName(QStringLiteral("FindBar"));
    setGeometry(place);
    auto* caption = new QLabel(QStringLiteral("&Find stop:"), this);
    caption->setObjectName(QStringLiteral("FindCaption"));
    // The band across the top is white whatever the palette.
    keep_text_readable_on(*caption, QColor(255, 255, 255));
    box_ = new QLineEdit(this);
    box_->setObjectName(QStringLiteral("FindBox"));
    box_->setPlaceholderText(QStringLiteral("name, common name or code"));
    label_for(*caption, *box_);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(caption);
    row->addWidget(box_, 1);
    box_->installEventFilter(this);
    hide();
}

// Call this once: a second call would add a rival shortcut for the same key and run find_next()
// twice for each Enter. The list, model and message boxes are kept by address, so they must
// outlive their use here.
void StopFindBar::attach(QWidget& window, QTreeView& list, const StopListModel& model,
                         MessageBoxes& messages) {
    list_ = &list;
    model_ = &model;
    messages_ = &messages;
    // The window is the parent because a shortcut does not fire while its parent widget is hidden,
    // as the bar is at first.
    auto* find_key = new QShortcut(QKeySequence::Find, &window);
    find_key->setContext(Qt::WindowShortcut);
    connect(find_key, &QShortcut::activated, this, &StopFindBar::open);
    connect(box_, &QLineEdit::returnPressed, this, [this] { (void)find_next(); });
}

void StopFindBar::open() {
    show();
    raise();
    box_->setFocus(Qt::ShortcutFocusReason);
    box_->selectAll();
}

QString StopFindBar::no_match_message(const QString& text) {
    return QStringLiteral("No stop matches \"%1\".").arg(text);
}

bool StopFindBar::find_next() {
    const QString text = box_->text().trimmed();
    if (!list_ || !model_ || text.isEmpty())
        return false;
    const QModelIndex current = list_->currentIndex();
    const int row = model_->find_row(text, current.isValid() ? current.row() : -1);
    if (row < 0) {
        messages_->inform(window(), no_match_message(text));
        return false;
    }
    // The index comes from model_, so the list must be showing that same model for its selection
    // to accept it.
    const QModelIndex found = model_->index(row, 0);
    list_->selectionModel()->setCurrentIndex(found, QItemSelectionModel::ClearAndSelect |
                                                        QItemSelectionModel::Rows);
    list_->scrollTo(found);
    return true;
}

bool StopFindBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == box_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        hide();
        if (list_)
            list_->setFocus(Qt::OtherFocusReason);
        // True stops the Escape here, so neither the box nor the window acts on it as well.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace corvane::app
