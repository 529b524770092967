#pragma once

#include <QApplication>
#include <QDeadlineTimer>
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
// that a command shows with exec(). A check that fails inside the action still ends the
// dialog, so the command under test returns. When no modal window shows within the limit the
// test program ends: a command that showed its dialog later would wait for ever in exec().
inline void when_modal_shows(std::function<void(QWidget*)> action,
                             QDeadlineTimer deadline = QDeadlineTimer(30000)) {
    QTimer::singleShot(10, qApp, [action = std::move(action), deadline]() mutable {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
            action(modal);
            auto* dialog = qobject_cast<QDialog*>(modal);
            if (dialog && dialog->isVisible() && QTest::currentTestFailed())
                dialog->done(QDialog::Rejected);
            return;
        }
        if (deadline.hasExpired())
            qFatal("no modal window showed within the time allowed");
        when_modal_shows(std::move(action), deadline);
    });
}

} // namespace corvane::app::testing
