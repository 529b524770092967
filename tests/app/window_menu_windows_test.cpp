/*
 * Triggers entries of the main window's menus and checks the windows they open, the settings these
 * leave behind and the addresses handed to the shell. A modal window holds up trigger() until it
 * closes, so a callback is registered with when_modal_shows() beforehand. It runs while the window
 * is open, copies what is needed into locals and closes the window; the checks follow after
 * trigger() returns. Settings are checked in two places, in the memory of the main window and in
 * naptan.dat, because the two change at different times.
 */
#include "window_fixture.h"

#include "build_info.h"
#include "info/about_window.h"
#include "info/updates_window.h"
#include "install/installed_layout.h"
#include "modal.h"
#include "settings/script_editor_dialog.h"
#include "settings/settings.h"
#include "settings/settings_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace corvane::app;
using namespace corvane::app::testing;

namespace {

// The data rows are made before a window exists, so they name an entry by menu and index, and this
// turns the pair into the action of the current window. A group other than "mf" or "mtl" is looked
// up in the help menu.
QAction* entry(const MainMenu& menu, const QString& group, int index) {
    if (group == QLatin1String("mf"))
        return menu.mf(index);
    if (group == QLatin1String("mtl"))
        return menu.mtl(index);
    return menu.mhlp(index);
}

// naptan.dat as the next start would read it.
corvane::Settings settings_on_disk(const WindowFixture& fixture) {
    corvane::Settings read;
    (void)corvane::loaddata(fixture.path(QStringLiteral("naptan.dat")).toStdString(), read);
    return read;
}

} // namespace

class WindowMenuWindowsTest : public QObject {
    Q_OBJECT

  private slots:
    void entries_open_their_windows_over_the_main_window_data();
    void entries_open_their_windows_over_the_main_window();
    void locate_mkgmap_writes_the_settings_after_the_dialog_closes_data();
    void locate_mkgmap_writes_the_settings_after_the_dialog_closes();
    void edited_scripts_reach_the_settings_file_when_the_window_closes();
    void about_shows_the_title_version_and_the_program_icon();
    void updates_download_opens_the_project_page();
    void load_manual_opens_the_manual();
};

// Group and index pick the entry. The window name and the closing button are Qt object names,
// which lets one test handle four different window classes.
void WindowMenuWindowsTest::entries_open_their_windows_over_the_main_window_data() {
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("window_name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("closing_button");
    QTest::newRow("About") << "mf" << 6 << "Info"
                           << "Information"
                           << "Command1";
    QTest::newRow("Locate mkgmap.jar") << "mtl" << 2 << "settings"
                                       << "Settings"
                                       << "Command3";
    QTest::newRow("Edit Script") << "mtl" << 4 << "codes"
                                 << "Edit Script"
                                 << "Command1_1";
    QTest::newRow("Updates") << "mhlp" << 2 << "updat"
                             << "Updates"
                             << "Command2";
}

void WindowMenuWindowsTest::entries_open_their_windows_over_the_main_window() {
    QFETCH(QString, group);
    QFETCH(int, index);
    QFETCH(QString, window_name);
    QFETCH(QString, title);
    QFETCH(QString, closing_button);
    WindowFixture fixture;
    fixture.start();
    QString shown_name;
    QString shown_title;
    // Stays null if no window appears, so the comparison with the main window then fails.
    QWidget* shown_over = nullptr;
    bool closed_by_its_button = false;
    QStringList cut;
    when_modal_shows([&](QWidget* modal) {
        // Measured while the window is on screen with its final layout; it is closed before the
        // callback ends.
        cut = texts_that_do_not_fit(*modal);
        shown_name = modal->objectName();
        shown_title = modal->windowTitle();
        shown_over = modal->parentWidget();
        if (auto* button = modal->findChild<QPushButton*>(closing_button)) {
            button->click();
            // Read straight after the click, while the callback still holds the window. It shows
            // that this button closed it and nothing later did.
            closed_by_its_button = !modal->isVisible();
        }
    });

    // Puts the focus in another box and the caret at 1, so the state checked at the end must come
    // from the return to the main window.
    fixture.controls().text1->setFocus();
    fixture.controls().text2->setCursorPosition(1);
    entry(fixture.window->menu(), group, index)->trigger();

    QCOMPARE(shown_name, window_name);
    QCOMPARE(shown_title, title);
    QCOMPARE(shown_over, fixture.window.get());
    QVERIFY(closed_by_its_button);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    // The window must be gone, and opening it may have caused neither a message nor a call to the
    // shell.
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(fixture.seams.messages.shown.isEmpty());
    QVERIFY(fixture.seams.shell.opened.isEmpty());
    // Back in the main window, the ID box has the focus with the caret after its text.
    QTRY_VERIFY(fixture.controls().text2->hasFocus());
    // The ID has eight characters, as in 11110001, so 8 is the position after the last one.
    QCOMPARE(fixture.controls().text2->cursorPosition(), 8);
}

void WindowMenuWindowsTest::locate_mkgmap_writes_the_settings_after_the_dialog_closes_data() {
    QTest::addColumn<bool>("browse");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("mkgmappath");
    QTest::addColumn<QString>("editorpath");
    // "%1" is the program folder.
    QTest::newRow("typed path and OK") << false << true << "/opt/maps/mkgmap.jar"
                                       << "";
    QTest::newRow("picked file and OK") << true << true << "%1/picked.jar"
                                        << "%1/picked.jar";
    // Picking a file sets editorpath at once, while mkgmappath waits for OK. Closing the dialog
    // therefore keeps the first and leaves the second empty.
    QTest::newRow("picked file and close box") << true << false << ""
                                               << "%1/picked.jar";
}

void WindowMenuWindowsTest::locate_mkgmap_writes_the_settings_after_the_dialog_closes() {
    QFETCH(bool, browse);
    QFETCH(bool, confirm);
    QFETCH(QString, mkgmappath);
    QFETCH(QString, editorpath);
    WindowFixture fixture;
    fixture.start();
    const QString picked = fixture.write_file(QStringLiteral("picked.jar"), "a jar");
    // The program folder is different for each fixture, so the placeholder can be filled in only
    // now. A text without "%1" stays as it is.
    mkgmappath.replace(QStringLiteral("%1"), fixture.home.path());
    editorpath.replace(QStringLiteral("%1"), fixture.home.path());
    // The answer of the file dialog for the rows that browse. The row with a typed path does not
    // open that dialog.
    fixture.seams.files.choices.push_back(picked);
    fixture.controls().combo1->setEditText(QStringLiteral("24"));
    // Starts as true, so a callback that does not run makes the check below fail.
    bool written_while_open = true;
    when_modal_shows([&](QWidget* modal) {
        auto* dialog = modal_as<SettingsDialog>(modal);
        // Looked at before the dialog is used, at a moment when the settings file must not exist
        // yet.
        written_while_open = QFile::exists(fixture.path(QStringLiteral("naptan.dat")));
        if (browse)
            dialog->browse_button()->click();
        else
            dialog->path_box()->setText(mkgmappath);
        if (confirm)
            dialog->ok_button()->click();
        else
            dialog->close();
    });

    fixture.window->menu().mtl(2)->trigger();

    QVERIFY(!written_while_open);
    // First the settings in memory, then the same two values read back from the file.
    QCOMPARE(QString::fromStdString(fixture.window->settings().mkgmappath), mkgmappath);
    QCOMPARE(QString::fromStdString(fixture.window->settings().editorpath), editorpath);
    const corvane::Settings on_disk = settings_on_disk(fixture);
    QCOMPARE(QString::fromStdString(on_disk.mkgmappath), mkgmappath);
    QCOMPARE(QString::fromStdString(on_disk.editorpath), editorpath);
    // The write also takes in the boxes of the main window: the 24 typed before the dialog opened
    // is in the file although the window is still open.
    QCOMPARE(on_disk.priority_box, std::string("24"));
}

void WindowMenuWindowsTest::edited_scripts_reach_the_settings_file_when_the_window_closes() {
    WindowFixture fixture;
    fixture.start();
    when_modal_shows([](QWidget* modal) {
        auto* editor = modal_as<ScriptEditorDialog>(modal);
        // Boxes count from 0, so this is the middle one of three. The expected array has the text
        // at the same index and empty scripts around it.
        editor->box(1)->setText(QStringLiteral("line script"));
        editor->ok_button()->click();
    });

    fixture.window->menu().mtl(4)->trigger();

    const std::array<std::string, 3> expected{"", "line script", ""};
    // OK has already passed the scripts to the window, so they are in memory before anything is on
    // disk.
    QCOMPARE(fixture.window->settings().scripts, expected);
    // The editor itself writes nothing; the close of the window does.
    QVERIFY(!QFile::exists(fixture.path(QStringLiteral("naptan.dat"))));
    fixture.window->close();
    QCOMPARE(settings_on_disk(fixture).scripts, expected);
}

void WindowMenuWindowsTest::about_shows_the_title_version_and_the_program_icon() {
    WindowFixture fixture;
    fixture.start();
    QString version_line;
    QString folder_shown;
    QImage picture;
    when_modal_shows([&](QWidget* modal) {
        auto* about = modal_as<AboutWindow>(modal);
        version_line = about->version_label()->text();
        // The folder is taken from the tool tip, and must equal the program folder in full.
        folder_shown = about->folder_label()->toolTip();
        const auto* picture_label = about->findChild<QLabel*>(QStringLiteral("Picture1"));
        QVERIFY(picture_label);
        // Copied into an image that the test owns, because the label belongs to a window that is
        // closed before the comparison.
        picture = picture_label->pixmap().toImage();
        about->ok_button()->click();
    });

    fixture.window->menu().mf(6)->trigger();

    // The space after the number is part of the check: it keeps a version such as 0.130 or 0.13.1
    // from matching.
    QVERIFY2(version_line.startsWith(QStringLiteral("Version 0.13 ")), qPrintable(version_line));
    QVERIFY(fixture.window->windowTitle().startsWith(QStringLiteral("Corvane 0.13 ")));
    // Two null images compare equal, so the picture must be shown to exist before it is compared
    // with the icon.
    QVERIFY(!picture.isNull());
    QCOMPARE(picture, fixture.window->windowIcon().pixmap(32, 32).toImage());
    QCOMPARE(folder_shown, fixture.home.path());
}

void WindowMenuWindowsTest::updates_download_opens_the_project_page() {
    WindowFixture fixture;
    fixture.start();
    QString version_line;
    when_modal_shows([&](QWidget* modal) {
        auto* updates = modal_as<UpdatesWindow>(modal);
        version_line = updates->version_label()->text();
        // The one action taken in this window. It must open the page and also close the window, or
        // trigger() below would not return.
        updates->download_button()->click();
    });

    fixture.window->menu().mhlp(2)->trigger();

    // This window writes the version without the leading zero, unlike the About window and the
    // main title.
    QCOMPARE(version_line, QStringLiteral("Current Version: .13"));
    // Comparing the whole list also shows that the address was opened once and nothing else was.
    QCOMPARE(fixture.seams.shell.opened, QStringList{QString::fromUtf8(project_url)});
    QVERIFY(!QApplication::activeModalWidget());
}

void WindowMenuWindowsTest::load_manual_opens_the_manual() {
    WindowFixture fixture;
    fixture.start();
    // This entry opens no modal window, so no callback is needed.
    fixture.window->menu().mhlp(0)->trigger();
    // The expected address comes from manual_address() itself. The test thus covers that the entry
    // passes this result to the shell, not how the address is formed.
    QCOMPARE(fixture.seams.shell.opened,
             QStringList{manual_address(QString::fromUtf8(manual_url),
                                        QCoreApplication::applicationDirPath())});
}

QTEST_MAIN(WindowMenuWindowsTest)
#include "window_menu_windows_test.moc"
