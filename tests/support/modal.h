#pragma once

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace corvane::app::testing {

// The modal window as the dialog the test expects. Another window ends the test program: the
// command under test would wait for ever on a window that the test cannot answer.
template <class Dialog> Dialog* modal_as(QWidget* modal) {
    auto* dialog = qobject_cast<Dialog*>(modal);
    if (!dialog)
        qFatal("the modal window is not a %s", Dialog::staticMetaObject.className());
    return dialog;
}

// Runs an action on the next modal window once it is shown, so a test can answer a dialog
// that a command shows with exec(). Gives up after about two seconds. A check that fails
// inside the action still ends the dialog, so the command under test returns.
inline void when_modal_shows(std::function<void(QWidget*)> action, int tries_left = 200) {
    QTimer::singleShot(10, qApp, [action = std::move(action), tries_left]() mutable {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
            action(modal);
            auto* dialog = qobject_cast<QDialog*>(modal);
            if (dialog && dialog->isVisible() && QTest::currentTestFailed())
                dialog->done(QDialog::Rejected);
            return;
        }
        if (tries_left > 0)
            when_modal_shows(std::move(action), tries_left - 1);
    });
}

} // namespace corvane::app::testing
