// The main window's keys: the menus' shortcuts, the access keys of its captions, Enter in the
// ID box, Delete in the IMG list and the order Tab takes through the controls.
#include "window_fixture.h"

#include "layout/access_keys.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeView>

#include <utility>

using namespace corvane::app;
using namespace corvane::app::testing;

// The keys are sent straight to a widget with QTest. Shortcuts and focus need an active window, so
// each test relies on start() having waited for that.
class WindowKeysTest : public QObject {
    Q_OBJECT

  private slots:
    void menu_shortcuts_data();
    void menu_shortcuts();
    void access_keys_focus_the_box_their_caption_names_data();
    void access_keys_focus_the_box_their_caption_names();
    void access_keys_press_the_buttons();
    void enter_in_the_id_box_presses_create_img();
    void delete_in_the_img_list_presses_delete_img();
    void tab_follows_the_screen();
};

// Keys and modifiers travel as int and are cast back in the test. The command column says which
// one of the three effects must occur.
void WindowKeysTest::menu_shortcuts_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("command");
    QTest::newRow("Ctrl+O") << int(Qt::Key_O) << int(Qt::ControlModifier) << "Open";
    QTest::newRow("Ctrl+Q") << int(Qt::Key_Q) << int(Qt::ControlModifier) << "Exit";
    QTest::newRow("F1") << int(Qt::Key_F1) << int(Qt::NoModifier) << "Load Manual";
}

// Each row checks the effects of all three commands: one must happen once and the others not at
// all, so a key tied to the wrong command fails as well.
void WindowKeysTest::menu_shortcuts() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, command);
    WindowFixture fixture;
    fixture.start();
    // The spy must exist before the key is sent, or the signal of Ctrl+Q would be missed. The
    // fixture owns the window, so its controls can still be read after Exit.
    QSignalSpy unloaded(fixture.window.get(), &MainWindow::unloaded);
    // Pressed while the focus is in the ID box, as it is after the start.
    QTest::keyClick(fixture.controls().text2, static_cast<Qt::Key>(key),
                    static_cast<Qt::KeyboardModifiers>(modifiers));
    QCOMPARE(fixture.seams.files.calls, command == QLatin1String("Open") ? 1 : 0);
    QCOMPARE(unloaded.count(), command == QLatin1String("Exit") ? 1 : 0);
    QCOMPARE(fixture.seams.shell.opened.size(), command == QLatin1String("Load Manual") ? 1 : 0);
    // The ID box took none of them as typing.
    QCOMPARE(fixture.controls().text2->text(), QStringLiteral("11110001"));
}

void WindowKeysTest::access_keys_focus_the_box_their_caption_names_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("box");
    QTest::newRow("Priority") << "Label4"
                              << "Priority" << int(Qt::Key_P) << "Combo1";
    // The blank at the end belongs to the caption and is compared too.
    QTest::newRow("Type") << "Label2"
                          << "Type: 0 x " << int(Qt::Key_T) << "Text1";
    QTest::newRow("ID") << "Label3"
                        << "ID" << int(Qt::Key_I) << "Text2";
}

void WindowKeysTest::access_keys_focus_the_box_their_caption_names() {
    QFETCH(QString, label);
    QFETCH(QString, caption);
    QFETCH(int, key);
    QFETCH(QString, box);
    WindowFixture fixture;
    fixture.start();
    auto* shown = fixture.window->findChild<QLabel*>(label);
    // Stops the test when no label has that object name, before the pointer is used.
    QVERIFY(shown);
    // The caption reads as designed; the key's letter is only underlined.
    QCOMPARE(shown_text(shown->text()), caption);
    // The focus starts out in the ID box, so without this move the ID row would pass even if its
    // key did nothing.
    fixture.controls().file1->setFocus();
    QTest::keyClick(fixture.controls().file1, static_cast<Qt::Key>(key), Qt::AltModifier);
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    // The priority box's text is a box of its own inside it.
    const QWidget* owner =
        qobject_cast<QComboBox*>(focus->parentWidget()) ? focus->parentWidget() : focus;
    // For the priority box the focus lies on its inner edit, so the name is taken from the parent;
    // other boxes answer for themselves.
    QCOMPARE(owner->objectName(), box);
}

void WindowKeysTest::access_keys_press_the_buttons() {
    WindowFixture fixture;
    fixture.start();
    QCOMPARE(shown_text(fixture.controls().command1->text()), QStringLiteral("Create IMG"));
    QCOMPARE(shown_text(fixture.controls().command3->text()), QStringLiteral("Delete IMG"));
    // Delete IMG with nothing selected, then Create IMG with no file open: each says why not.
    // An access key presses its button as a click does, shown pressed for a moment first.
    for (auto [key, button] : {std::pair{Qt::Key_D, fixture.controls().command3},
                               std::pair{Qt::Key_C, fixture.controls().command1}}) {
        // The click comes a moment after the key, so the spy is set up first and then waited on;
        // checking straight after the key would find nothing.
        QSignalSpy clicked(button, &QPushButton::clicked);
        QTest::keyClick(fixture.controls().text2, key, Qt::AltModifier);
        QVERIFY(clicked.wait(5000));
        // Returns at once unless a build is running, so it does no harm after Delete IMG.
        fixture.finish_build();
    }
    // The order of the messages also shows which key pressed which button: Alt+D came first, then
    // Alt+C.
    QCOMPARE(fixture.seams.messages.shown,
             QStringList({QStringLiteral("Please select IMG."),
                          QStringLiteral("Please load NaPTAN xml file.")}));
}

void WindowKeysTest::enter_in_the_id_box_presses_create_img() {
    WindowFixture fixture;
    fixture.start();
    QLineEdit* id_box = fixture.controls().text2;
    QTest::keyClick(id_box, Qt::Key_Return);
    fixture.finish_build();
    // The keypad's Enter is a different key code from Return, so each is tried.
    QTest::keyClick(id_box, Qt::Key_Enter, Qt::KeypadModifier);
    fixture.finish_build();
    // Two equal entries, one for each key press.
    QCOMPARE(fixture.seams.messages.shown,
             QStringList(2, QStringLiteral("Please load NaPTAN xml file.")));
    // Enter in the type box is no Create IMG.
    QTest::keyClick(fixture.controls().text1, Qt::Key_Return);
    fixture.finish_build();
    // Still 2, so the third press added no message.
    QCOMPARE(fixture.seams.messages.shown.size(), 2);
}

void WindowKeysTest::delete_in_the_img_list_presses_delete_img() {
    WindowFixture fixture;
    // Written before start(), so that the list already holds the file when the window opens.
    QVERIFY(!fixture.write_file(QStringLiteral("11110001.img"), "map").isEmpty());
    fixture.start();
    ImgFileList* list = fixture.controls().file1;
    QCOMPARE(list->names(), QStringList{QStringLiteral("11110001.img")});
    list->setFocus();
    // A row must be selected, otherwise the command only asks for an IMG to be selected.
    list->setCurrentRow(0);
    // Queued before the key, because the question is asked and answered while keyClick() runs.
    fixture.seams.messages.answers.push_back(corvane::Answer::Yes);
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(fixture.seams.messages.asked,
             QStringList{QStringLiteral("Are you sure you want to delete:11110001.img?")});
    QVERIFY(!QFile::exists(fixture.path(QStringLiteral("11110001.img"))));
    // The file is gone from the folder and the list has been brought up to date with it.
    QVERIFY(list->names().isEmpty());
    // Delete elsewhere is the box's own key.
    QTest::keyClick(fixture.controls().text2, Qt::Key_Home);
    // Home has put the cursor at the front, so Delete takes the first digit: 11110001 becomes
    // 1110001.
    QTest::keyClick(fixture.controls().text2, Qt::Key_Delete);
    QCOMPARE(fixture.controls().text2->text(), QStringLiteral("1110001"));
    // Still the one question from before, so this Delete did not reach the IMG list's command.
    QCOMPARE(fixture.seams.messages.asked.size(), 1);
    QVERIFY(fixture.seams.messages.shown.isEmpty());
}

void WindowKeysTest::tab_follows_the_screen() {
    WindowFixture fixture;
    fixture.start();
    const WindowControls& c = fixture.controls();
    // Gives the walk a fixed start, as the focus is in the ID box after start().
    c.file1->setFocus();
    QStringList order{c.file1->objectName()};
    for (int k = 0; k < 6; ++k) {
        // Sent to whichever widget has the focus now, so each step goes on from where the last one
        // ended.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        const QWidget* owner =
            qobject_cast<QComboBox*>(focus->parentWidget()) ? focus->parentWidget() : focus;
        order.append(owner->objectName());
    }
    // Six steps from the IMG list give seven names, ending in the stop list.
    QCOMPARE(order, QStringList({c.file1->objectName(), QStringLiteral("Command3"),
                                 QStringLiteral("Combo1"), QStringLiteral("Text1"),
                                 QStringLiteral("Text2"), QStringLiteral("Command1"),
                                 QStringLiteral("lv1_0")}));
}

QTEST_MAIN(WindowKeysTest)
#include "window_keys_test.moc"
