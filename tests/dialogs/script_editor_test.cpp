/*
 * Tests the script editor dialog in two ways. Captions, key handling and tab order are checked on
 * a dialog built directly, while the ways of closing it go through edit_scripts, which runs the
 * dialog modally and changes its argument in place. That call does not return until the dialog
 * closes, so the steps to take inside it are handed to when_modal_shows beforehand.
 */
#include "layout/access_keys.h"
#include "settings/script_editor_dialog.h"

#include "support/modal.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace corvane::app;
using corvane::app::testing::modal_as;
using corvane::app::testing::when_modal_shows;

namespace {
using Scripts = std::array<std::string, 3>;
// The empty middle script makes sure that a box with nothing in it is covered too.
const Scripts before{"poi script", "", "polygon script"};
} // namespace

// Lets QFETCH and addColumn carry Scripts as a column type. The macro specialises a Qt template,
// so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Scripts)

class ScriptEditorTest : public QObject {
    Q_OBJECT
  private slots:
    void shows_the_three_scripts_under_their_labels();
    void closing_data();
    void closing();
    void enter_presses_nothing_and_escape_cancels();
    void tab_runs_through_the_boxes_then_ok_then_cancel();
};

void ScriptEditorTest::shows_the_three_scripts_under_their_labels() {
    ScriptEditorDialog dialog(before);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit Script"));
    const QStringList captions{QStringLiteral("POIS"), QStringLiteral("POLYLINES"),
                               QStringLiteral("POLYGONS")};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(shown_text(dialog.findChild<QLabel*>(QStringLiteral("Label1_%1").arg(i))->text()),
                 captions[i]);
        QCOMPARE(dialog.box(i)->text().toStdString(), before[static_cast<std::size_t>(i)]);
    }
    QCOMPARE(shown_text(dialog.ok_button()->text()), QStringLiteral("OK"));
    QCOMPARE(shown_text(dialog.cancel_button()->text()), QStringLiteral("Cancel"));
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
}

void ScriptEditorTest::closing_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<Scripts>("after");
    QTest::newRow("OK without changes") << "ok unchanged" << before;
    QTest::newRow("OK stores the edited box and the others")
        << "ok" << Scripts{"poi script", "new lines", "polygon script"};
    QTest::newRow("OK stores empty boxes as empty") << "ok emptied" << Scripts{"", "", ""};
    QTest::newRow("Cancel discards") << "cancel" << before;
    QTest::newRow("close box discards") << "close box" << before;
}

void ScriptEditorTest::closing() {
    QFETCH(QString, how);
    QFETCH(Scripts, after);
    // A copy, because edit_scripts writes to its argument and the rows share before.
    Scripts scripts = before;
    when_modal_shows([how](QWidget* modal) {
        ScriptEditorDialog* dialog = modal_as<ScriptEditorDialog>(modal);
        // The two discarding rows also type into box 1; without an edit, Cancel and the close box
        // would have nothing to drop and the rows would prove nothing.
        if (how == QLatin1String("ok emptied")) {
            for (int i = 0; i < 3; ++i)
                dialog->box(i)->clear();
        } else if (how != QLatin1String("ok unchanged")) {
            dialog->box(1)->setText(QStringLiteral("new lines"));
        }
        // The prefix catches ok, ok unchanged and ok emptied, so all three click OK; close box
        // falls through to close().
        if (how.startsWith(QLatin1String("ok")))
            QTest::mouseClick(dialog->ok_button(), Qt::LeftButton);
        else if (how == QLatin1String("cancel"))
            QTest::mouseClick(dialog->cancel_button(), Qt::LeftButton);
        else
            dialog->close();
    });
    edit_scripts(nullptr, scripts);
    QCOMPARE(scripts, after);
}

void ScriptEditorTest::enter_presses_nothing_and_escape_cancels() {
    ScriptEditorDialog dialog(before);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.box(1)->setText(QStringLiteral("edited"));
    // Return and keypad Enter are separate key codes, and a QDialog can pass either on to a
    // default button, so both are tried from a box and from each button.
    for (QWidget* focus :
         {static_cast<QWidget*>(dialog.box(0)), static_cast<QWidget*>(dialog.ok_button()),
          static_cast<QWidget*>(dialog.cancel_button())}) {
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Return);
        QTest::keyClick(focus, Qt::Key_Enter, Qt::KeypadModifier);
    }
    QVERIFY(dialog.isVisible());
    QCOMPARE(finished.count(), 0);
    // Escape stands for the close box: the edit is dropped.
    QTest::keyClick(dialog.box(1), Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void ScriptEditorTest::tab_runs_through_the_boxes_then_ok_then_cancel() {
    ScriptEditorDialog dialog(before);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.activateWindow();
    dialog.box(0)->setFocus();
    // Starting from box 0, five Tabs visit the other four controls and wrap round to box 0.
    const QList<QWidget*> expected{dialog.box(1), dialog.box(2), dialog.ok_button(),
                                   dialog.cancel_button(), dialog.box(0)};
    for (QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
}

QTEST_MAIN(ScriptEditorTest)
#include "script_editor_test.moc"
