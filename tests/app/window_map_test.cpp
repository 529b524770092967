/*
 * Drives the window's map building and map deleting as a user would, by clicks and menu triggers,
 * and checks the message texts, the files left in the program folder and the state of the
 * controls. Each test builds its own WindowFixture, whose scripted seams stand in for message
 * boxes and file dialogs, so answers and choices are queued before the click that needs them. A
 * click starts a build and finish_build sees it through; what must be seen in between is sampled
 * by a timer that calls back while events are processed. Tests that need the compiler skip
 * themselves where it is not installed.
 */
#include "window_fixture.h"

#include "installed_mkgmap.h"
#include "processes.h"
#include "stand_in_java.h"

#include "seams/busy_pointer.h"
#include "termination_signals.h"
#include "under_ci.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>
#include <unistd.h>

// Lets an Answer travel through QVariant, which addColumn and QFETCH use for the rows of
// delete_img_asks_first. The macro has to stand at global scope, outside the namespaces below.
Q_DECLARE_METATYPE(corvane::Answer)

using namespace corvane::app;
using namespace corvane::app::testing;

namespace {

// Goes through press and release events at the widget, as a user's click does, where
// QPushButton::click would call the button directly.
void click(QPushButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

// QTest runs the private slots in the order of declaration, and runs a slot once per row when a
// namesake ending in _data supplies rows. The class has no fields, so no state passes from one
// test to the next through it.
class WindowMapTest : public QObject {
    Q_OBJECT

  private slots:
    void img_list_shows_the_maps_of_the_program_folder_at_start();
    void create_img_without_a_loaded_file_asks_for_one();
    void open_and_create_img_put_the_map_in_the_list();
    void create_img_on_a_fresh_install_uses_debians_mkgmap();
    void delete_img_asks_first_data();
    void delete_img_asks_first();
    void delete_img_without_a_selection_asks_for_one();
    void create_img_is_off_while_an_import_runs();
    void closing_during_a_build_ends_the_compiler_data();
    void closing_during_a_build_ends_the_compiler();
    void open_during_a_build_does_nothing();
};

// The files are written before start, since the list is read then, and in descending order, so a
// list that kept the order of creation would fail. The text file, the hidden file and the folder
// whose name ends in .img must all be left out.
void WindowMapTest::img_list_shows_the_maps_of_the_program_folder_at_start() {
    WindowFixture fixture;
    fixture.write_file(QStringLiteral("22220002.img"), "map");
    fixture.write_file(QStringLiteral("11110001.img"), "map");
    fixture.write_file(QStringLiteral("notes.txt"), "not a map");
    fixture.write_file(QStringLiteral(".hidden.img"), "hidden");
    QVERIFY(QDir(fixture.home.path()).mkdir(QStringLiteral("folder.img")));
    fixture.start();
    const ImgFileList& list = *fixture.controls().file1;
    QCOMPARE(list.folder(), fixture.home.path());
    QCOMPARE(list.names(), (QStringList{"11110001.img", "22220002.img"}));
}

void WindowMapTest::create_img_without_a_loaded_file_asks_for_one() {
    WindowFixture fixture;
    fixture.start();
    // This test has no skip, so the request for a file must come whether or not a mkgmap.jar
    // exists at this path.
    fixture.window->settings().mkgmappath = debian_mkgmap.toStdString();

    click(fixture.controls().command1);
    // No build should have begun here, so this call must also return when there is nothing to wait
    // for.
    fixture.finish_build();

    QCOMPARE(fixture.seams.messages.shown, QStringList{"Please load NaPTAN xml file."});
    QVERIFY(fixture.seams.messages.asked.isEmpty());
    QVERIFY(fixture.controls().command1->isEnabled());
    // Neither the script nor the map source may be written: the refusal has to come before the
    // first file is touched.
    QVERIFY(!QFile::exists(fixture.path(QStringLiteral("run1.bat"))));
    QVERIFY(!QFile::exists(fixture.path(QStringLiteral("temp.mp"))));
    QVERIFY(!is_busy());
}

void WindowMapTest::open_and_create_img_put_the_map_in_the_list() {
    if (!mkgmap_available())
        CORVANE_QSKIP_UNLESS_CI("needs Debian's mkgmap and java");
    WindowFixture fixture;
    fixture.load_for_a_build(5);
    // A failed check inside a helper returns from the helper only, so the caller has to look for
    // the failure and stop by itself.
    if (QTest::currentTestFailed())
        return;
    // 24 is followed to its end below: typed in the box, kept in settings as drawprio, and written
    // to run1.bat as --draw-priority=24.
    fixture.controls().combo1->setEditText(QStringLiteral("24"));
    QVERIFY(fixture.controls().file1->names().isEmpty());

    // Watches the window while the compiler runs.
    bool compiler_seen = false;
    bool button_enabled_meanwhile = false;
    bool busy_meanwhile = false;
    QTimer watcher;
    // Ticks before the compiler starts and after it ends are ignored, so the flags speak only of
    // the time it runs.
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (!fixture.window->compiler_running())
            return;
        compiler_seen = true;
        // Collected with |= so that a single tick with the button enabled fails the test, even if
        // later ticks find it disabled.
        button_enabled_meanwhile |= fixture.controls().command1->isEnabled();
        busy_meanwhile = is_busy();
    });
    watcher.start(5);

    click(fixture.controls().command1);
    fixture.finish_build();
    watcher.stop();

    QVERIFY2(fixture.seams.messages.shown.isEmpty(),
             qPrintable(fixture.seams.messages.shown.join(QLatin1Char('\n')) +
                        fixture.seams.messages.last_details));
    // Without this check the next one would pass even if no tick ever met the compiler.
    QVERIFY(compiler_seen);
    QVERIFY(!button_enabled_meanwhile);
    QVERIFY(busy_meanwhile);
    QVERIFY(!fixture.window->map_build_running());
    // mkgmap writes its overview map osmmap.img beside the map.
    QVERIFY(fixture.controls().file1->names().contains(QStringLiteral("11110001.img")));
    // The name check alone would accept an empty file.
    QVERIFY(QFileInfo(fixture.path(QStringLiteral("11110001.img"))).size() > 1000);
    QVERIFY(fixture.controls().command1->isEnabled());
    QVERIFY(!is_busy());
    QCOMPARE(fixture.window->settings().drawprio, std::int16_t{24});
    QVERIFY(fixture.read_file(QStringLiteral("run1.bat")).contains("--draw-priority=24"));
}

void WindowMapTest::create_img_on_a_fresh_install_uses_debians_mkgmap() {
    if (!mkgmap_available())
        CORVANE_QSKIP_UNLESS_CI("needs Debian's mkgmap and java");
    WindowFixture fixture;
    fixture.load_for_a_build(3);
    if (QTest::currentTestFailed())
        return;
    // No mkgmap.jar was ever set: the one Debian installs builds the map.
    fixture.window->settings().mkgmappath.clear();
    // The path was cleared after load_for_a_build, so nothing that helper sets can supply the jar.
    click(fixture.controls().command1);
    fixture.finish_build();
    QVERIFY2(fixture.seams.messages.shown.isEmpty(),
             qPrintable(fixture.seams.messages.shown.join(QLatin1Char('\n'))));
    QVERIFY(fixture.controls().file1->names().contains(QStringLiteral("11110001.img")));
    QVERIFY(fixture.read_file(QStringLiteral("run1.bat")).startsWith(debian_mkgmap.toLatin1()));
    // The jar that was found is used for this build but must not be stored as if the user had
    // chosen it.
    QVERIFY(fixture.window->settings().mkgmappath.empty());
}

// Only Yes deletes; No and Cancel must both leave the file and its entry alone.
void WindowMapTest::delete_img_asks_first_data() {
    QTest::addColumn<corvane::Answer>("answer");
    QTest::addColumn<bool>("removed");
    QTest::newRow("Yes") << corvane::Answer::Yes << true;
    QTest::newRow("No") << corvane::Answer::No << false;
    QTest::newRow("Cancel") << corvane::Answer::Cancel << false;
}

void WindowMapTest::delete_img_asks_first() {
    QFETCH(corvane::Answer, answer);
    QFETCH(bool, removed);
    WindowFixture fixture;
    fixture.write_file(QStringLiteral("11110001.img"), "map");
    fixture.write_file(QStringLiteral("22220002.img"), "map");
    fixture.start();
    ImgFileList& list = *fixture.controls().file1;
    // Row 0 is 11110001.img because the list is sorted by name; the question checked below names
    // the same file.
    list.setCurrentRow(0);
    fixture.seams.messages.answers.push_back(answer);

    click(fixture.controls().command3);

    QCOMPARE(fixture.seams.messages.asked,
             QStringList{"Are you sure you want to delete:11110001.img?"});
    QVERIFY(fixture.seams.messages.shown.isEmpty());
    // File and entry must agree: for Yes, removed is true and both must be gone, otherwise both
    // must remain. The second map must survive every answer.
    QCOMPARE(QFile::exists(fixture.path(QStringLiteral("11110001.img"))), !removed);
    QCOMPARE(list.names().contains(QStringLiteral("11110001.img")), !removed);
    QVERIFY(QFile::exists(fixture.path(QStringLiteral("22220002.img"))));
    QVERIFY(list.names().contains(QStringLiteral("22220002.img")));
}

void WindowMapTest::delete_img_without_a_selection_asks_for_one() {
    WindowFixture fixture;
    fixture.write_file(QStringLiteral("11110001.img"), "map");
    fixture.start();

    // No row was made current, so the request to select one must come in place of the question,
    // and the only map must stay.
    click(fixture.controls().command3);

    QCOMPARE(fixture.seams.messages.shown, QStringList{"Please select IMG."});
    QVERIFY(fixture.seams.messages.asked.isEmpty());
    QVERIFY(QFile::exists(fixture.path(QStringLiteral("11110001.img"))));
}

void WindowMapTest::create_img_is_off_while_an_import_runs() {
    WindowFixture fixture;
    fixture.start();
    fixture.window->settings().mkgmappath = debian_mkgmap.toStdString();
    fixture.open_through_dialog(
        fixture.write_file(QStringLiteral("first.xml"), naptan_xml(numbered_stops(2))));
    // Kept to show later that the second import really rewrote temp.mp.
    const QByteArray first_map_source = fixture.read_file(QStringLiteral("temp.mp"));

    // Create IMG is clicked while the second file is read: its records would land in the
    // middle of the map source that the import is writing.
    bool tried = false;
    bool enabled_during_import = true;
    // Queued before the import because open_through_dialog returns only when the import is over;
    // the shot fires when the import lets events run.
    QTimer::singleShot(0, fixture.window.get(), [&] {
        // Records whether an import was really under way, so a shot that came too early or too
        // late fails the test instead of proving nothing.
        tried = fixture.window->import_running();
        enabled_during_import = fixture.controls().command1->isEnabled();
        // QPushButton::click does nothing on a disabled button; if the button were enabled, the
        // build would leave run1.bat behind.
        fixture.controls().command1->click();
    });
    fixture.open_through_dialog(
        fixture.write_file(QStringLiteral("second.xml"), naptan_xml(numbered_stops(120))));

    QVERIFY(tried);
    QVERIFY(!enabled_during_import);
    QVERIFY(fixture.controls().command1->isEnabled());
    QVERIFY(fixture.seams.messages.shown.isEmpty());
    QVERIFY(fixture.seams.messages.asked.isEmpty());
    QVERIFY(!QFile::exists(fixture.path(QStringLiteral("run1.bat"))));
    QCOMPARE(fixture.window->stop_list_model().rowCount(), 120);
    QVERIFY(fixture.read_file(QStringLiteral("temp.mp")) != first_map_source);
    // 120 stops give three [POI] records each, so 360; lost, doubled or foreign records would
    // change the count.
    QCOMPARE(fixture.read_file(QStringLiteral("temp.mp")).count("[POI]"), 360);
}

void WindowMapTest::closing_during_a_build_ends_the_compiler_data() {
    QTest::addColumn<int>("signal_number"); // 0: the close box
    QTest::addColumn<bool>("replacing");    // the build replaces a map of its ID
    QTest::newRow("close box") << 0 << false;
    QTest::newRow("close box, replacing") << 0 << true;
    QTest::newRow("SIGTERM, replacing") << int(SIGTERM) << true;
    QTest::newRow("SIGHUP") << int(SIGHUP) << false;
    QTest::newRow("SIGHUP, replacing") << int(SIGHUP) << true;
}

// The watcher waits until the compiler has reported its process ID, then closes the window or
// signals the test process, all while finish_build is waiting. The checks afterwards cover the
// process, the files and the messages.
void WindowMapTest::closing_during_a_build_ends_the_compiler() {
    QFETCH(int, signal_number);
    QFETCH(bool, replacing);
    if (!mkgmap_available())
        CORVANE_QSKIP_UNLESS_CI(
            "needs Debian's mkgmap.jar (the checks before a build look for it)");
    WindowFixture fixture;
    fixture.load_for_a_build(5);
    if (QTest::currentTestFailed())
        return;
    // As the program connects them: a termination request closes the window.
    TerminationSignals signals_;
    // Must hold before a signal is sent: without a handler, SIGTERM or SIGHUP would end the test
    // program itself.
    QVERIFY(signals_.installed());
    QObject::connect(&signals_, &TerminationSignals::termination_requested, fixture.window.get(),
                     &MainWindow::close);
    // A map that the build replaces must be back, byte for byte.
    const QByteArray old_map("the old map \xE9\0\xFF", 16);
    if (replacing) {
        fixture.write_file(QStringLiteral("11110001.img"), old_map);
        fixture.seams.messages.answers.push_back(corvane::Answer::Yes);
    }
    // The close path does not depend on how long the real compiler takes to start or where
    // it works meanwhile.
    StandInJava java;
    QVERIFY(java.ready());
    const QString pid_file = fixture.path(QStringLiteral("java.pid"));

    QSignalSpy unloaded(fixture.window.get(), &MainWindow::unloaded);
    bool closed = false;
    qint64 compiler_pid = 0;
    QString pid_written;
    // If the compiler never appears, the first tick after 30 s closes the window all the same.
    // finish_build can then return, and compiler_pid, still 0, gives the failure a clear message.
    QDeadlineTimer deadline(30000);
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (closed)
            return;
        if (!deadline.hasExpired()) {
            // Both are needed: the process can be running a moment before it has written its ID.
            if (!fixture.window->compiler_running() || !QFile::exists(pid_file))
                return;
            compiler_pid = fixture.window->compiler_pid();
            pid_written =
                QString::fromLatin1(fixture.read_file(QStringLiteral("java.pid"))).trimmed();
        }
        // Set before closing, since closing may process events and let the timer enter this
        // function again.
        closed = true;
        if (signal_number == 0)
            fixture.window->close();
        else
            ::kill(::getpid(), signal_number);
    });
    watcher.start(5);

    click(fixture.controls().command1);
    fixture.finish_build();
    watcher.stop();

    QVERIFY(closed);
    QVERIFY2(compiler_pid > 0, "the compiler did not start within 30 s");
    // Shows that the window knows the very process that wrote the file; otherwise wait_until_gone
    // could be watching another one.
    QCOMPARE(pid_written, QString::number(compiler_pid));
    // One close must announce itself exactly once, even though it also has to end a build.
    QCOMPARE(unloaded.count(), 1);
    QVERIFY(QFile::exists(fixture.path(QStringLiteral("naptan.dat"))));
    QVERIFY(!fixture.window->compiler_running());
    QVERIFY(wait_until_gone(compiler_pid));
    if (replacing)
        QCOMPARE(fixture.read_file(QStringLiteral("11110001.img")), old_map);
    else
        QVERIFY(!QFile::exists(fixture.path(QStringLiteral("11110001.img"))));
    // No copy under this name may remain, whether a map was replaced or not.
    QVERIFY(!QFile::exists(fixture.path(QStringLiteral("11110001.img.previous"))));
    // The program is ending: no failure message for the build it ended.
    QVERIFY2(fixture.seams.messages.shown.isEmpty(),
             qPrintable(fixture.seams.messages.shown.join(QLatin1Char('\n'))));
    QVERIFY(!is_busy());
}

void WindowMapTest::open_during_a_build_does_nothing() {
    if (!mkgmap_available())
        CORVANE_QSKIP_UNLESS_CI("needs Debian's mkgmap and java");
    WindowFixture fixture;
    fixture.load_for_a_build(20000);
    if (QTest::currentTestFailed())
        return;
    const QString other =
        fixture.write_file(QStringLiteral("other.xml"), naptan_xml(numbered_stops(3)));
    // Loading the first file may have used the dialog already, so the count is compared with this
    // value and not with zero.
    const int dialogs_before = fixture.seams.files.calls;
    bool tried = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (tried || !fixture.window->compiler_running())
            return;
        tried = true;
        // An import now would rewrite the map source that mkgmap is reading.
        fixture.seams.files.choices.push_back(other);
        // Two ways into an import are tried, the dialog and the recent files. The dialog has a
        // file waiting, so if it did open, the calls would rise and the rows would fall from 20000
        // to 3.
        fixture.window->menu().mf(2)->trigger();
        fixture.window->menu().mf(MainMenu::first_recent)->trigger();
    });
    watcher.start(5);

    click(fixture.controls().command1);
    fixture.finish_build();
    watcher.stop();

    QVERIFY(tried);
    QCOMPARE(fixture.seams.files.calls, dialogs_before);
    QCOMPARE(fixture.window->stop_list_model().rowCount(), 20000);
    QVERIFY(QFile::exists(fixture.path(QStringLiteral("11110001.img"))));
    QVERIFY(fixture.seams.messages.shown.isEmpty());
}

QTEST_MAIN(WindowMapTest)
#include "window_map_test.moc"
