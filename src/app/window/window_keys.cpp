/*
 * Connects keys to buttons the main window already has, so that a key press runs the same code as
 * a mouse click, and sets the focus order. The controls must exist before the call, since it
 * connects to them directly.
 */
#include "window_keys.h"

#include "window_controls.h"

#include "mapbuild/img_file_list.h"

#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTreeView>
#include <QWidget>

#include <initializer_list>

namespace corvane::app {

void bind_window_keys(WindowControls& controls) {
    auto* delete_key = new QShortcut(QKeySequence(Qt::Key_Delete), controls.file1);
    // The key fires only while file1 itself has the focus; Qt's default, window-wide context would
    // also claim Delete while the user edits a text box.
    delete_key->setContext(Qt::WidgetShortcut);
    QPushButton* delete_img = controls.command3;
    QObject::connect(delete_key, &QShortcut::activated, delete_img, [delete_img] {
        if (delete_img->isEnabled())
            delete_img->click();
    });

    QPushButton* create_img = controls.command1;
    QObject::connect(controls.text2, &QLineEdit::returnPressed, create_img, [create_img] {
        if (create_img->isEnabled())
            create_img->click();
    });

    // The placeholder beneath the stop list is never seen, so never focused.
    controls.lv1_1->setFocusPolicy(Qt::NoFocus);
    const std::initializer_list<QWidget*> order = {
        controls.file1, controls.command3, controls.combo1, controls.text1,
        controls.text2, controls.command1, controls.lv1_0};
    QWidget* previous = nullptr;
    // setTabOrder() takes pairs, so each control is chained to the one before it: file1 to
    // command3, then command3 to combo1, and so on up to lv1_0.
    for (QWidget* next : order) {
        if (previous)
            QWidget::setTabOrder(previous, next);
        previous = next;
    }
}

} // namespace corvane::app
