/*
 * Drives the main window through its menus and dialogs and checks what it stores in naptan.dat,
 * one setting per line, and in corvane-road.dat, which holds key=value lines. Each test builds its
 * own WindowFixture, whose home folder holds the files and whose seams answer for the file dialog
 * and collect the messages. A restart is played by a second fixture whose window is built on the
 * first one's folder, so what the first window wrote is what the second reads. A settings file
 * prepared by a test has to be there before start(), and the handler for a modal dialog before its
 * menu entry is triggered.
 */
#include "layout/access_keys.h"
#include "modal.h"
#include "window_fixture.h"

#include "installed_mkgmap.h"
#include "settings/script_editor_dialog.h"
#include "settings/settings_dialog.h"
#include "under_ci.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalSpy>

using namespace corvane::app;
using namespace corvane::app::testing;

namespace {

// Ends every line with CRLF, the last one too, which is also how the window ends its file. An
// empty list gives an empty file.
QByteArray settings_file(const QStringList& lines) {
    QByteArray text;
    for (const QString& line : lines)
        text += line.toUtf8() + "\r\n";
    return text;
}

QStringList settings_lines(const QByteArray& text) {
    // The CRLF after the last line makes split() return an empty string behind it: "a\r\nb\r\n"
    // gives a, b and an empty one.
    QStringList lines = QString::fromUtf8(text).split(QStringLiteral("\r\n"));
    // At most one empty string is dropped, so blank settings at the end still count: "a\r\n\r\n"
    // gives a and one blank line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot named like another with
// _data behind it fills the rows, and the other then runs once per row. The class has no members,
// so no test leans on what an earlier one left behind.
class WindowSettingsTest : public QObject {
    Q_OBJECT

  private slots:
    void recent_files_keep_the_newest_first();
    void paths_that_cannot_be_opened_change_nothing_data();
    void paths_that_cannot_be_opened_change_nothing();
    void cancelled_dialog_changes_nothing();
    void a_full_list_drops_the_oldest();
    void close_writes_the_settings_and_the_next_start_reads_them();
    void close_writes_the_settings_without_changes();
    void settings_set_through_the_dialogs_are_read_by_the_next_window();
    void exit_writes_the_settings_and_ends();
    void priority_from_the_file_data();
    void priority_from_the_file();
    void version_from_the_file_is_not_kept();
    void file_ending_early_keeps_what_was_read();
    void the_tile_choice_is_a_road_setting_of_the_dialog();
    void mixed_case_labels_round_trip_through_the_dialog_and_a_restart();
    void the_search_index_is_a_road_setting_of_the_dialog();
    void a_settings_file_of_an_earlier_version_has_mixed_case_labels_off();
};

// The list has five places, newest first, and an unused place reads as an empty string. File
// entries 11 to 15 are these places, so mf(11) is the newest file and mf(12) the one before it.
void WindowSettingsTest::recent_files_keep_the_newest_first() {
    WindowFixture fixture;
    fixture.start();
    QStringList paths;
    for (const char* name : {"a.xml", "b.xml", "c.xml"})
        paths.append(fixture.write_file(QString::fromLatin1(name), naptan_xml(numbered_stops(1))));
    for (const QString& path : paths)
        fixture.open_through_dialog(path);
    QCOMPARE(fixture.recent_captions(),
             (QStringList{paths[2], paths[1], paths[0], QString(), QString()}));

    // Reopening b from its entry moves it up; the entries below it stay.
    fixture.window->menu().mf(12)->trigger();
    // The list and the title are compared once the import has ended, so the entry must have opened
    // its file and not just moved up.
    fixture.finish_import();
    QCOMPARE(fixture.recent_captions(),
             (QStringList{paths[1], paths[2], paths[0], QString(), QString()}));
    // The title takes the full path straight after the colon, with no blank between them.
    QCOMPARE(fixture.window->windowTitle(), QStringLiteral("Corvane 0.13 :") + paths[1]);

    // The newest one opened again leaves the list as it is.
    fixture.window->menu().mf(11)->trigger();
    fixture.finish_import();
    QCOMPARE(fixture.recent_captions(),
             (QStringList{paths[1], paths[2], paths[0], QString(), QString()}));

    // Letter case makes another file.
    const QString upper =
        fixture.write_file(QStringLiteral("B.xml"), naptan_xml(numbered_stops(1)));
    // Paths are compared with their letter case, so B.xml takes a place of its own and b.xml stays
    // in the list one place lower. This needs a file system that keeps the two names apart.
    fixture.open_through_dialog(upper);
    QCOMPARE(fixture.recent_captions(),
             (QStringList{upper, paths[1], paths[2], paths[0], QString()}));
}

// %1 marks the fixture's folder. That folder is not known until the test itself runs, so the rows
// carry the marker and the test fills it in.
void WindowSettingsTest::paths_that_cannot_be_opened_change_nothing_data() {
    QTest::addColumn<QString>("chosen");
    QTest::newRow("untouched initial name") << "*.xml";
    QTest::newRow("star in a folder") << "%1/*.xml";
    QTest::newRow("missing file") << "%1/missing.xml";
    QTest::newRow("folder") << "%1";
}

void WindowSettingsTest::paths_that_cannot_be_opened_change_nothing() {
    QFETCH(QString, chosen);
    WindowFixture fixture;
    fixture.start();
    const QString first =
        fixture.write_file(QStringLiteral("first.xml"), naptan_xml(numbered_stops(2)));
    fixture.open_through_dialog(first);
    // The bytes that the import of first.xml left in temp.mp. If the second choice started an
    // import after all, the comparison at the end would show it.
    const QByteArray map_source = fixture.read_file(QStringLiteral("temp.mp"));

    // arg() is called just for texts with the marker, since Qt prints a warning when there is
    // nothing to replace, and "*.xml" has to reach the window unchanged.
    fixture.open_through_dialog(
        chosen.contains(QLatin1String("%1")) ? chosen.arg(fixture.home.path()) : chosen);
    // One call for first.xml and one for the bad choice: the window did receive the path, so the
    // unchanged state below comes from its turning the path down.
    QCOMPARE(fixture.seams.files.calls, 2);
    QCOMPARE(fixture.recent_captions().first(), first);
    QCOMPARE(fixture.recent_captions().at(1), QString());
    QCOMPARE(fixture.window->windowTitle(), QStringLiteral("Corvane 0.13 :") + first);
    QCOMPARE(fixture.read_file(QStringLiteral("temp.mp")), map_source);
    // The path is turned down silently, without a message box.
    QVERIFY(fixture.seams.messages.shown.isEmpty());
}

void WindowSettingsTest::cancelled_dialog_changes_nothing() {
    WindowFixture fixture;
    fixture.start();
    // nullopt is how the file seam reports a cancelled dialog. It is queued before the trigger,
    // because the window asks for a path while the entry is handled.
    fixture.seams.files.choices.push_back(std::nullopt);
    fixture.window->menu().mf(2)->trigger();
    QCOMPARE(fixture.seams.files.calls, 1);
    QCOMPARE(fixture.window->windowTitle(), QStringLiteral("Corvane 0.13 :"));
    QCOMPARE(fixture.recent_captions(), QStringList(5, QString()));
    QVERIFY(!QFile::exists(fixture.path(QStringLiteral("temp.mp"))));
}

void WindowSettingsTest::a_full_list_drops_the_oldest() {
    WindowFixture fixture;
    fixture.start();
    QStringList paths;
    // Six files for five places. prepend() keeps paths in the order of the menu, so after the loop
    // it reads f6, f5, f4, f3, f2, f1, and its first five leave out f1, the oldest.
    for (int k = 1; k <= 6; ++k) {
        paths.prepend(
            fixture.write_file(QStringLiteral("f%1.xml").arg(k), naptan_xml(numbered_stops(1))));
        fixture.open_through_dialog(paths.first());
    }
    QCOMPARE(fixture.recent_captions(), paths.mid(0, 5));
}

void WindowSettingsTest::close_writes_the_settings_and_the_next_start_reads_them() {
    WindowFixture fixture;
    fixture.start();
    const QString a = fixture.write_file(QStringLiteral("a.xml"), naptan_xml(numbered_stops(1)));
    const QString b = fixture.write_file(QStringLiteral("b.xml"), naptan_xml(numbered_stops(1)));
    fixture.open_through_dialog(a);
    fixture.open_through_dialog(b);
    // The text goes into the edit field without an entry being picked, so the saved value has to
    // come from what the field shows.
    fixture.controls().combo1->setEditText(QStringLiteral("12"));
    fixture.window->close();

    const QStringList lines = settings_lines(fixture.read_file(QStringLiteral("naptan.dat")));
    // Counted from 0, the lines hold the version at 0, the recent files at 1 to 5, the path of
    // mkgmap.jar at 9, the priority at 10, the scripts at 12 to 14 and the mixed-case switch at
    // 19. Other tests here index the file by these places.
    QCOMPARE(lines.size(), 20);
    QCOMPARE(lines.mid(0, 7), (QStringList{" .13", b, a, "", "", "", ""}));
    // Numbers are written with a blank on either side, so 12 becomes " 12 ". The blanks are part
    // of the line and have to be in the expected text.
    QCOMPARE(lines.at(10), QStringLiteral(" 12 "));
    QCOMPARE(lines.mid(15), (QStringList{" 0 ", " 0 ", " 0 ", " 0 ", " 0 "}));

    WindowFixture next;
    next.seams.files.choices.clear();
    // The window is built by hand and not by start(), so that it works in the folder of the first
    // fixture while its seams are those of the second. File checks after a restart therefore still
    // go through the first fixture.
    next.window = std::make_unique<MainWindow>(next.seams.seams(), fixture.home.path());
    QCOMPARE(next.recent_captions(), (QStringList{b, a, QString(), QString(), QString()}));
    QCOMPARE(next.controls().combo1->currentText(), QStringLiteral("12"));
    // The entries are still 0 to 31: the loaded 12 is shown in the box without being added as
    // another entry.
    QCOMPARE(next.controls().combo1->count(), 32);
    // The earlier files are listed again, but none is opened by the start itself, so the title
    // ends at the colon.
    QCOMPARE(next.window->windowTitle(), QStringLiteral("Corvane 0.13 :"));

    // The recent entry of the earlier run opens its file.
    next.window->menu().mf(12)->trigger();
    next.finish_import();
    QCOMPARE(next.window->windowTitle(), QStringLiteral("Corvane 0.13 :") + a);
    // Opening a from the second place puts it above b, the same move as within one run.
    QCOMPARE(next.recent_captions().mid(0, 2), (QStringList{a, b}));
}

void WindowSettingsTest::close_writes_the_settings_without_changes() {
    WindowFixture fixture;
    fixture.start();
    fixture.window->close();
    const QByteArray first = fixture.read_file(QStringLiteral("naptan.dat"));
    // The classic nineteen lines, then mixed-case labels off.
    QCOMPARE(settings_lines(first),
             (QStringList{" .13", "", "", "", "", "",    "",    "",    "",    "",
                          " 31 ", "", "", "", "", " 0 ", " 0 ", " 0 ", " 0 ", " 0 "}));
    QVERIFY(first.endsWith("\r\n"));

    // Loading the file and closing again must give the same bytes. A blank, line end or default
    // that changed on the way through would show up here.
    WindowFixture again;
    again.window = std::make_unique<MainWindow>(again.seams.seams(), fixture.home.path());
    again.window->close();
    QCOMPARE(fixture.read_file(QStringLiteral("naptan.dat")), first);
}

void WindowSettingsTest::settings_set_through_the_dialogs_are_read_by_the_next_window() {
    // Commas, quotes and blanks at either end: each needs the writer's quoting to come back.
    const QString jar = QStringLiteral("/opt/maps, tools/mkgmap \"7\".jar ");
    const QStringList scripts{QStringLiteral("[POI] Type=0x2f08"), QStringLiteral("a, b"),
                              QStringLiteral("  padded  ")};
    WindowFixture fixture;
    fixture.start();
    // The handler is set before the trigger, because trigger() does not return until the dialog is
    // closed. That is also why the lambda may hold locals by reference and why they can be read
    // right after the trigger.
    when_modal_shows([&](QWidget* modal) {
        auto* dialog = modal_as<SettingsDialog>(modal);
        dialog->path_box()->setText(jar);
        QTest::mouseClick(dialog->ok_button(), Qt::LeftButton);
    });
    // The numbers are not places in the menu: mtl(2) opens the dialog of the first Settings entry,
    // and mtl(4) below opens the script editor.
    fixture.window->menu().mtl(2)->trigger();
    when_modal_shows([&](QWidget* modal) {
        auto* dialog = modal_as<ScriptEditorDialog>(modal);
        for (int k = 0; k < 3; ++k)
            dialog->box(k)->setText(scripts.at(k));
        QTest::mouseClick(dialog->ok_button(), Qt::LeftButton);
    });
    fixture.window->menu().mtl(4)->trigger();
    fixture.window->close();

    WindowFixture next;
    next.window = std::make_unique<MainWindow>(next.seams.seams(), fixture.home.path());
    next.window->show();
    // The path is checked in the loaded settings and again in the dialog, which tells a reading
    // error from one in filling the box.
    QCOMPARE(QString::fromStdString(next.window->settings().mkgmappath), jar);
    QString shown_jar;
    when_modal_shows([&](QWidget* modal) {
        auto* dialog = modal_as<SettingsDialog>(modal);
        shown_jar = dialog->path_text();
        // Rejecting keeps this look at the dialog from storing anything. The script editor below
        // is left through Cancel for the same reason.
        dialog->reject();
    });
    next.window->menu().mtl(2)->trigger();
    QCOMPARE(shown_jar, jar);
    QStringList shown_scripts;
    when_modal_shows([&](QWidget* modal) {
        auto* dialog = modal_as<ScriptEditorDialog>(modal);
        for (int k = 0; k < 3; ++k)
            shown_scripts.append(dialog->box(k)->text());
        QTest::mouseClick(dialog->cancel_button(), Qt::LeftButton);
    });
    next.window->menu().mtl(4)->trigger();
    QCOMPARE(shown_scripts, scripts);
    QVERIFY(next.seams.messages.shown.isEmpty());
}

void WindowSettingsTest::exit_writes_the_settings_and_ends() {
    WindowFixture fixture;
    fixture.start();
    // The spy must be connected before Exit is triggered, or it would miss the signal. The count
    // of one also shows that Exit does not report the end twice.
    QSignalSpy unloaded(fixture.window.get(), &MainWindow::unloaded);
    fixture.controls().combo1->setEditText(QStringLiteral("7"));
    fixture.window->menu().mf(9)->trigger();
    QVERIFY(!fixture.window->isVisible());
    QCOMPARE(unloaded.count(), 1);
    QCOMPARE(settings_lines(fixture.read_file(QStringLiteral("naptan.dat"))).at(10),
             QStringLiteral(" 7 "));
}

// A number outside 0 to 31 becomes 31 on either side of the range, so 40 and -1 give the same
// result. Text without a number reads as 0, which is in range and stays 0.
void WindowSettingsTest::priority_from_the_file_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("box");
    QTest::newRow("in range") << " 5 "
                              << "5";
    QTest::newRow("zero") << " 0 "
                          << "0";
    QTest::newRow("above 31") << " 40 "
                              << "31";
    QTest::newRow("negative") << "-1 "
                              << "31";
    QTest::newRow("no number") << "high"
                               << "0";
}

void WindowSettingsTest::priority_from_the_file() {
    QFETCH(QString, line);
    QFETCH(QString, box);
    WindowFixture fixture;
    // Written ahead of start(), which reads it. The file has nineteen lines and puts the row's
    // text at place 10. The values around it are checked as well, since a bad priority must not
    // shift or stop the reading of the lines after it: G at place 14 has to arrive as the third
    // script.
    fixture.write_file(
        QStringLiteral("naptan.dat"),
        settings_file({" .13", "/data/a.xml", "", "", "", "", "", "/usr/bin/ed", "",
                       "/opt/mkgmap.jar", line, "", "P", "L", "G", " 0 ", " 0 ", " 0 ", " 0 "}));
    fixture.start();
    QCOMPARE(fixture.controls().combo1->currentText(), box);
    QCOMPARE(fixture.recent_captions().first(), QStringLiteral("/data/a.xml"));
    QCOMPARE(fixture.window->settings().mkgmappath, std::string("/opt/mkgmap.jar"));
    QCOMPARE(fixture.window->settings().scripts[2], std::string("G"));
}

void WindowSettingsTest::version_from_the_file_is_not_kept() {
    WindowFixture fixture;
    // The version line is read past and not taken over: with 2.5 in the file the title still shows
    // 0.13, and closing writes the program's own " .13" back.
    fixture.write_file(QStringLiteral("naptan.dat"),
                       settings_file({" 2.5", "", "", "", "", "", "", "", "", "", " 31 ", "", "",
                                      "", "", " 0 ", " 0 ", " 0 ", " 0 "}));
    fixture.start();
    QCOMPARE(fixture.window->windowTitle(), QStringLiteral("Corvane 0.13 :"));
    fixture.window->close();
    QCOMPARE(settings_lines(fixture.read_file(QStringLiteral("naptan.dat"))).first(),
             QStringLiteral(" .13"));
}

void WindowSettingsTest::file_ending_early_keeps_what_was_read() {
    WindowFixture fixture;
    // Ten lines, ending with the path of mkgmap.jar at place 9. The priority would come next, so
    // it is the first value that has to fall back to its default, 31.
    fixture.write_file(QStringLiteral("naptan.dat"),
                       settings_file({" .13", "/data/new.xml", "/data/old.xml", "", "", "", "", "",
                                      "", "/opt/mkgmap.jar"}));
    fixture.start();
    QCOMPARE(fixture.recent_captions().mid(0, 2), (QStringList{"/data/new.xml", "/data/old.xml"}));
    QCOMPARE(fixture.window->settings().mkgmappath, std::string("/opt/mkgmap.jar"));
    QCOMPARE(fixture.controls().combo1->currentText(), QStringLiteral("31"));
}

namespace {

// Settings > Locate mkgmap.jar: notes the check box as the dialog shows it, sets it to tick and
// closes the dialog with OK (confirm) or with its close box.
bool set_mixed_case_in_the_dialog(WindowFixture& fixture, bool tick, bool confirm) {
    bool shown_ticked = false;
    // The checks stand inside the lambda because QVERIFY and QCOMPARE leave through a plain
    // return, which does not compile in a function that returns bool.
    when_modal_shows([&](QWidget* modal) {
        auto* dialog = modal_as<SettingsDialog>(modal);
        QCheckBox* box = dialog->findChild<QCheckBox*>(QStringLiteral("Check1"));
        QVERIFY(box);
        QCOMPARE(shown_text(box->text()), QStringLiteral("Mixed-case labels"));
        QVERIFY(box->isVisible());
        // Read before the click below, so the result tells what was stored before this call and
        // not what the call sets.
        shown_ticked = box->isChecked();
        // click() toggles, so it is left out when the box already has the wanted state. Asking for
        // tick on a ticked box would otherwise clear it.
        if (box->isChecked() != tick)
            box->click();
        QCOMPARE(box->isChecked(), tick);
        if (confirm)
            dialog->ok_button()->click();
        else
            dialog->close();
    });
    fixture.window->menu().mtl(2)->trigger();
    return shown_ticked;
}

// The same for "Searchable on the device (index)".
bool set_index_in_the_dialog(WindowFixture& fixture, bool tick, bool confirm) {
    bool shown_ticked = false;
    when_modal_shows([&](QWidget* modal) {
        auto* dialog = modal_as<SettingsDialog>(modal);
        QCheckBox* box = dialog->findChild<QCheckBox*>(QStringLiteral("Check2"));
        QVERIFY(box);
        QCOMPARE(shown_text(box->text()), QStringLiteral("Searchable on the device (index)"));
        QVERIFY(box->isVisible());
        // This helper also checks the layout: each text that is cut off in the dialog is listed in
        // the failure message.
        QVERIFY2(texts_that_do_not_fit(*dialog).isEmpty(),
                 qPrintable(texts_that_do_not_fit(*dialog).join(QLatin1Char('\n'))));
        shown_ticked = box->isChecked();
        if (box->isChecked() != tick)
            box->click();
        if (confirm)
            dialog->ok_button()->click();
        else
            dialog->close();
    });
    fixture.window->menu().mtl(2)->trigger();
    return shown_ticked;
}

} // namespace

void WindowSettingsTest::the_search_index_is_a_road_setting_of_the_dialog() {
    WindowFixture fixture;
    fixture.start();
    QVERIFY(!fixture.window->road_settings().search_index);
    // Ticked but closed by the close box: not stored, and no road settings file written.
    QVERIFY(!set_index_in_the_dialog(fixture, true, false));
    QVERIFY(!fixture.window->road_settings().search_index);
    QVERIFY(!QFile::exists(fixture.path(QStringLiteral("corvane-road.dat"))));
    // Ticked and OK: stored in corvane-road.dat, naptan.dat keeps its layout.
    QVERIFY(!set_index_in_the_dialog(fixture, true, true));
    QVERIFY(fixture.window->road_settings().search_index);
    // The CRLFs on both sides make this a match for the whole line and not for a longer key that
    // ends in index.
    QVERIFY(fixture.read_file(QStringLiteral("corvane-road.dat")).contains("\r\nindex=1\r\n"));
    QVERIFY(!fixture.read_file(QStringLiteral("naptan.dat")).contains("index"));
    fixture.window->close();

    WindowFixture next;
    next.window = std::make_unique<MainWindow>(next.seams.seams(), fixture.home.path());
    next.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(next.window.get()));
    QVERIFY(next.window->road_settings().search_index);
    // The result is true because the restarted dialog shows the stored tick, before the call takes
    // it away.
    QVERIFY(set_index_in_the_dialog(next, false, true));
    QVERIFY(!next.window->road_settings().search_index);
    // The indicator line shows that the file is still there and was written; without it, the next
    // check would also pass on an empty file. The two keys do not clash, as "indicator=0" does not
    // contain "index=".
    QVERIFY(fixture.read_file(QStringLiteral("corvane-road.dat")).contains("indicator=0"));
    QVERIFY(!fixture.read_file(QStringLiteral("corvane-road.dat")).contains("index="));
}

void WindowSettingsTest::the_tile_choice_is_a_road_setting_of_the_dialog() {
    WindowFixture fixture;
    fixture.start();
    // Shows the choice, stores another on OK in corvane-road.dat, keeps it through a restart.
    const auto choose = [](WindowFixture& in, const QString& choice, QString* shown) {
        // Copies choice and the pointer into the handler. The handler writes through the pointer
        // while trigger() is still running, so the caller can compare shown as soon as choose()
        // returns.
        when_modal_shows([=](QWidget* modal) {
            auto* dialog = modal_as<SettingsDialog>(modal);
            QComboBox* box = dialog->tiles_box();
            QVERIFY(box && box->isVisible());
            QCOMPARE(shown_text(dialog->tiles_label()->text()), QStringLiteral("Tiles"));
            QVERIFY2(texts_that_do_not_fit(*dialog).isEmpty(),
                     qPrintable(texts_that_do_not_fit(*dialog).join(QLatin1Char('\n'))));
            *shown = box->currentText();
            box->setCurrentText(choice);
            dialog->ok_button()->click();
        });
        in.window->menu().mtl(2)->trigger();
    };
    QString shown;
    choose(fixture, QStringLiteral("off"), &shown);
    QCOMPARE(shown, QStringLiteral("auto"));
    // The count is part of the comparison, and it is 0 when the mode is Off. The extra brackets
    // keep the macro from splitting the braces at their comma.
    QVERIFY((fixture.window->road_settings().tiles ==
             corvane::TileChoice{corvane::TileChoice::Mode::Off, 0}));
    QVERIFY(fixture.read_file(QStringLiteral("corvane-road.dat")).contains("\r\ntiles=off\r\n"));
    choose(fixture, QStringLiteral("16"), &shown);
    // The dialog shows the off stored by the call before, so each call checks the previous choice
    // and sets the next: auto, off, 16 and, after the restart, auto again.
    QCOMPARE(shown, QStringLiteral("off"));
    fixture.window->close();

    WindowFixture next;
    next.window = std::make_unique<MainWindow>(next.seams.seams(), fixture.home.path());
    next.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(next.window.get()));
    QVERIFY((next.window->road_settings().tiles ==
             corvane::TileChoice{corvane::TileChoice::Mode::Count, 16}));
    choose(next, QStringLiteral("auto"), &shown);
    QCOMPARE(shown, QStringLiteral("16"));
    // auto is the default and is stored by leaving the line out, so going back to it removes the
    // tiles line.
    QVERIFY(!fixture.read_file(QStringLiteral("corvane-road.dat")).contains("tiles="));
}

void WindowSettingsTest::mixed_case_labels_round_trip_through_the_dialog_and_a_restart() {
    WindowFixture fixture;
    fixture.start();
    QVERIFY(!fixture.window->settings().mixed_case_labels);
    // Ticked but closed by the close box: not stored.
    QVERIFY(!set_mixed_case_in_the_dialog(fixture, true, false));
    QVERIFY(!fixture.window->settings().mixed_case_labels);
    // Ticked and OK: stored, and naptan.dat is written at once.
    QVERIFY(!set_mixed_case_in_the_dialog(fixture, true, true));
    QVERIFY(fixture.window->settings().mixed_case_labels);
    // value() gives an empty string when the file has fewer than twenty lines, so a missing line
    // fails the comparison, where at() would stop the whole program.
    QCOMPARE(settings_lines(fixture.read_file(QStringLiteral("naptan.dat"))).value(19),
             QStringLiteral(" 1 "));
    fixture.window->close();

    WindowFixture next;
    next.window = std::make_unique<MainWindow>(next.seams.seams(), fixture.home.path());
    next.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(next.window.get()));
    QVERIFY(next.window->settings().mixed_case_labels);

    // Without mkgmap the build is left out, except under CI, where mkgmap must be there.
    if (!mkgmap_available() && corvane::test_support::under_ci())
        QFAIL("needs Debian's mkgmap and java, under CI too");
    if (mkgmap_available()) {
        // Create IMG of the restarted window has mkgmap keep the letter case.
        next.open_through_dialog(next.write_file(
            QStringLiteral("stops.xml"),
            naptan_xml({{"Caf\u00e9 Lane", "Cr\u00e8me &amp; Co", "51.48", "-3.17"}})));
        // Set directly in the live settings, since the build takes the path of mkgmap.jar from
        // there and the earlier steps stored none.
        next.window->settings().mkgmappath = debian_mkgmap.toStdString();
        QTest::mouseClick(next.controls().command1, Qt::LeftButton);
        next.finish_build();
        QVERIFY2(next.seams.messages.shown.isEmpty(),
                 qPrintable(next.seams.messages.shown.join(QLatin1Char('\n'))));
        // The batch file is looked up through the first fixture, whose folder next works in. The
        // blanks at both ends of the text make sure that whole options are matched, in this order.
        QVERIFY(fixture.read_file(QStringLiteral("run1.bat"))
                    .contains(" --code-page=1252 --lower-case --remove-short-arcs "));
        // The name of the image is the start value of the ID box with .img behind it.
        QVERIFY(QFile::exists(fixture.path(QStringLiteral("11110001.img"))));
    }

    // The dialog shows the stored setting; unticked and OK turns it off for the next start.
    QVERIFY(set_mixed_case_in_the_dialog(next, false, true));
    QVERIFY(!next.window->settings().mixed_case_labels);
    next.window->close();
    // Reads the file without a window, so the result rests on the bytes written at closing and not
    // on state kept by next.
    corvane::Settings on_disk;
    QVERIFY(
        corvane::loaddata(fixture.path(QStringLiteral("naptan.dat")).toStdString(), on_disk).ok());
    QVERIFY(!on_disk.mixed_case_labels);
}

void WindowSettingsTest::a_settings_file_of_an_earlier_version_has_mixed_case_labels_off() {
    WindowFixture fixture;
    // Nineteen lines, with the scripts at 12 to 14 and nothing at place 19, where the mixed-case
    // switch would be. Its absence must read as off and must not bring up a message.
    const QStringList classic = {
        " .13", "/data/a.xml", "",  "",  "",    "",    "",    "",   "", "/opt/mkgmap.jar", " 25 ",
        "",     "P",           "L", "G", " 0 ", " 0 ", " 0 ", " 0 "};
    fixture.write_file(QStringLiteral("naptan.dat"), settings_file(classic));
    fixture.start();
    QVERIFY(!fixture.window->settings().mixed_case_labels);
    QCOMPARE(fixture.controls().combo1->currentText(), QStringLiteral("25"));
    QCOMPARE(fixture.window->settings().scripts[2], std::string("G"));
    QVERIFY(fixture.seams.messages.shown.isEmpty());
    // The box is already clear, so nothing is clicked; OK alone writes the file, and the missing
    // line is added as " 0 ".
    QVERIFY(!set_mixed_case_in_the_dialog(fixture, false, true));
    // Written back, the classic lines stay as they were and the setting follows them.
    QCOMPARE(settings_lines(fixture.read_file(QStringLiteral("naptan.dat"))),
             classic + QStringList{" 0 "});
}

// Q_OBJECT is used in a .cpp here, so the moc output has to be included below, after the class it
// refers to.
QTEST_MAIN(WindowSettingsTest)
#include "window_settings_test.moc"
