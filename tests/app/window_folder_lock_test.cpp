// One import or build at a time in a program folder, between the window and another program.
#include "window_fixture.h"

#include "installed_mkgmap.h"
#include "processes.h"
#include "progress_frame.h"
#include "stand_in_java.h"

#include "common/folder_lock.h"
#include "under_ci.h"

#include <QDir>
#include <QProcess>
#include <QTimer>

#include <unistd.h>

using namespace corvane::app;
using namespace corvane::app::testing;

namespace {

// Puts the window, which runs in this process, and corvane-cli, run as a second process, on the
// same home folder and checks that whichever holds it keeps the other out. In the first test the
// other program's build holds the folder and the window is refused; in the next two the window is
// at work and a timer callback starts the other program from inside the window's event loop. The
// last three plant the files a killed build leaves, then check that they are put right when the
// folder can be taken and left alone when it is held.
const QString cli = QStringLiteral(CORVANE_CLI);
const QString sample = QStringLiteral(CORVANE_SAMPLE);

// The expected text comes from the library's own function, so the tests check which process id the
// refusal names and do not fix its wording.
QString busy_message(qint64 pid) {
    return QString::fromStdString(corvane::folder_busy_message(static_cast<long>(pid)));
}

// What the other program's build has in the folder: none of it may change.
QMap<QString, QByteArray> folder_content(const QString& folder) {
    // QMap orders its keys, so two snapshots are equal whenever names and bytes are equal,
    // whatever order the folder was listed in. Subfolders are not looked into.
    QMap<QString, QByteArray> content;
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        QFile file(QDir(folder).filePath(name));
        // A file that cannot be opened still counts by its name, with empty content.
        content.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    return content;
}

// corvane-cli import in the folder, run to its end; gives its exit code and standard error.
QPair<int, QString> cli_import(const QString& home) {
    QProcess program;
    program.start(cli, {QStringLiteral("import"), sample, QStringLiteral("--home"), home});
    // This blocks the calling thread for up to 30 s, so the window handles no event while the
    // other program runs from a timer callback. On a timeout the code is -1, which matches neither
    // the 1 expected of a refusal nor the 0 of a success.
    if (!program.waitForFinished(30000))
        return {-1, QStringLiteral("did not end")};
    return {program.exitCode(), QString::fromLocal8Bit(program.readAllStandardError()).trimmed()};
}

} // namespace

class WindowFolderLockTest : public QObject {
    Q_OBJECT

  private slots:
    void a_build_of_another_program_refuses_open_and_create_img();
    void the_window_holds_the_folder_while_it_imports();
    void the_window_holds_the_folder_while_it_builds();
    void taking_the_folder_puts_right_what_a_killed_build_left();
    void starting_puts_right_what_a_killed_build_left();
    void starting_leaves_a_folder_another_run_holds_alone();
};

// The window loads three stops before the other build starts, because afterwards the folder is
// taken. Those three stops are the state that each refusal must leave as it was.
void WindowFolderLockTest::a_build_of_another_program_refuses_open_and_create_img() {
    WindowFixture fixture;
    fixture.start();
    const QString first =
        fixture.write_file(QStringLiteral("first.xml"), naptan_xml(numbered_stops(3)));
    const QString other =
        fixture.write_file(QStringLiteral("other.xml"), naptan_xml(numbered_stops(7)));
    fixture.open_through_dialog(first);
    QCOMPARE(fixture.window->stop_list_model().rowCount(), 3);
    fixture.window->settings().mkgmappath = debian_mkgmap.toStdString();
    fixture.write_file(QStringLiteral("mkgmap.jar"), "");

    // A command-line build in the same folder whose compiler hangs.
    StandInJava java;
    QVERIFY(java.ready());
    QProcess build;
    build.start(cli, {QStringLiteral("build"), sample, QStringLiteral("--id"),
                      QStringLiteral("11110001"), QStringLiteral("--mkgmap"),
                      fixture.path(QStringLiteral("mkgmap.jar")), QStringLiteral("--home"),
                      fixture.home.path()});
    QVERIFY(build.waitForStarted());
    // The pid file shows that the other build has reached its compiler and is in the middle of its
    // run. Without this wait the window could get to the folder first.
    const qint64 java_pid = wait_for_pid_file(fixture.path(QStringLiteral("java.pid")));
    QVERIFY2(java_pid > 0, "the compiler of the other build did not start");
    // The two checks that follow make sure the snapshot holds files of the unfinished build;
    // otherwise the later comparison could pass without covering them.
    const QMap<QString, QByteArray> before = folder_content(fixture.home.path());
    QVERIFY(before.contains(QStringLiteral("temp.mp")));
    QVERIFY(before.contains(QStringLiteral("run1.bat")));
    const QString refused = busy_message(build.processId());

    fixture.open_through_dialog(other);
    QCOMPARE(fixture.seams.messages.shown, QStringList{refused});
    // The refused file was not added to the recent list, so the first entry is still first.xml.
    // Even reading that file again needs the folder, hence a second refusal.
    fixture.window->menu().mf(MainMenu::first_recent)->trigger();
    QCOMPARE(fixture.seams.messages.shown, (QStringList{refused, refused}));
    QTest::mouseClick(fixture.controls().command1, Qt::LeftButton);
    fixture.finish_build();
    QCOMPARE(fixture.seams.messages.shown, (QStringList{refused, refused, refused}));

    QVERIFY(fixture.seams.messages.asked.isEmpty());
    QCOMPARE(folder_content(fixture.home.path()), before);
    // Refusing must not end the other program's compiler either.
    QVERIFY(process_alive(java_pid));
    // Had other.xml been taken in part, there would be seven rows or a new source name or recent
    // entry.
    QCOMPARE(fixture.window->stop_list_model().rowCount(), 3);
    QCOMPARE(fixture.window->srcfile(), first.toStdString());
    QCOMPARE(fixture.recent_captions().first(), first);
    QVERIFY(fixture.controls().command1->isEnabled());

    // Once the other build has ended, the folder is free again.
    build.terminate();
    QVERIFY(build.waitForFinished(30000));
    QVERIFY(wait_until_gone(java_pid));
    // The three refusals are cleared so that the next check sees only what the retry shows.
    fixture.seams.messages.shown.clear();
    fixture.open_through_dialog(other);
    QVERIFY(fixture.seams.messages.shown.isEmpty());
    QCOMPARE(fixture.window->stop_list_model().rowCount(), 7);
}

void WindowFolderLockTest::the_window_holds_the_folder_while_it_imports() {
    WindowFixture fixture;
    fixture.start();
    QPair<int, QString> during;
    bool tried = false;
    // A zero timer fires once the event loop runs, and here that happens inside
    // open_through_dialog, while the import is under way.
    QTimer::singleShot(0, fixture.window.get(), [&] {
        // Recording the state here makes the test fail if the callback ran outside the import,
        // when a refusal would prove nothing.
        tried = fixture.window->import_running();
        during = cli_import(fixture.home.path());
    });
    fixture.open_through_dialog(
        fixture.write_file(QStringLiteral("stops.xml"), naptan_xml(numbered_stops(120))));
    QVERIFY(tried);
    QCOMPARE(during.first, 1);
    // The window lives in the test process, so the holder named is this process's own id.
    QCOMPARE(during.second, QStringLiteral("corvane-cli: ") + busy_message(::getpid()));
    QCOMPARE(fixture.window->stop_list_model().rowCount(), 120);
    // The same command now succeeds, which shows that the end of the import gave the folder back.
    QCOMPARE(cli_import(fixture.home.path()).first, 0);
}

void WindowFolderLockTest::the_window_holds_the_folder_while_it_builds() {
    if (!QFile::exists(debian_mkgmap))
        CORVANE_QSKIP_UNLESS_CI(
            "needs Debian's mkgmap.jar (the checks before a build look for it)");
    WindowFixture fixture;
    fixture.load_for_a_build(5);
    // A failed check inside a helper returns only from the helper, so the test has to stop itself
    // here.
    if (QTest::currentTestFailed())
        return;
    StandInJava java;
    QVERIFY(java.ready());
    QPair<int, QString> during;
    qint64 java_pid = 0;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (java_pid || !fixture.window->compiler_running() ||
            !QFile::exists(fixture.path(QStringLiteral("java.pid"))))
            return;
        java_pid = fixture.window->compiler_pid();
        during = cli_import(fixture.home.path());
        QTest::mouseClick(fixture.controls().frm1->cancel_button(), Qt::LeftButton);
    });
    watcher.start(5);
    // If the compiler is never seen, this click after 60 s still lets finish_build come back;
    // java_pid is then 0 and the check below reports it. The window is the timer's context, so the
    // callback cannot run after the window is gone.
    QTimer::singleShot(60000, fixture.window.get(), [&] {
        QTest::mouseClick(fixture.controls().frm1->cancel_button(), Qt::LeftButton);
    });
    QTest::mouseClick(fixture.controls().command1, Qt::LeftButton);
    fixture.finish_build();
    watcher.stop();

    QVERIFY2(java_pid > 0, "mkgmap did not start");
    QCOMPARE(during.first, 1);
    QCOMPARE(during.second, QStringLiteral("corvane-cli: ") + busy_message(::getpid()));
    QVERIFY(wait_until_gone(java_pid));
    QCOMPARE(cli_import(fixture.home.path()).first, 0);
}

void WindowFolderLockTest::taking_the_folder_puts_right_what_a_killed_build_left() {
    WindowFixture fixture;
    fixture.start();
    // The leftovers are written after start(), so it is the import, not the start, that has to
    // deal with them.
    fixture.write_file(QStringLiteral("11110001.img.previous"), "the old map");
    fixture.write_file(QStringLiteral("temp.mp.Ab3dE9"), "half a map source");
    const QString stops =
        fixture.write_file(QStringLiteral("stops.xml"), naptan_xml(numbered_stops(3)));
    fixture.open_through_dialog(stops);
    QCOMPARE(fixture.window->stop_list_model().rowCount(), 3);
    // The kept map goes back under its own name with its bytes unchanged, while the half-written
    // map source is deleted.
    QCOMPARE(fixture.read_file(QStringLiteral("11110001.img")), QByteArray("the old map"));
    QVERIFY(!QFile::exists(fixture.path(QStringLiteral("11110001.img.previous"))));
    QVERIFY(!QFile::exists(fixture.path(QStringLiteral("temp.mp.Ab3dE9"))));
    QVERIFY(fixture.controls().file1->names().contains(QStringLiteral("11110001.img")));
}

// The window's start is the next run in the folder: the map is listed before any import.
void WindowFolderLockTest::starting_puts_right_what_a_killed_build_left() {
    WindowFixture fixture;
    // Here an empty map already has the final name, so the kept one must replace it and not merely
    // fill a gap.
    fixture.write_file(QStringLiteral("11110001.img"), "");
    fixture.write_file(QStringLiteral("11110001.img.previous"), "the old map");
    fixture.start();
    QCOMPARE(fixture.read_file(QStringLiteral("11110001.img")), QByteArray("the old map"));
    QVERIFY(!QFile::exists(fixture.path(QStringLiteral("11110001.img.previous"))));
    QVERIFY(fixture.controls().file1->names().contains(QStringLiteral("11110001.img")));
    // The start gives the folder back and leaves no lock file behind.
    QVERIFY(!QFile::exists(fixture.path(QStringLiteral("corvane.lock"))));
    QCOMPARE(fixture.seams.messages.shown.size(), 0);
}

// While another run holds the folder, its files are that run's: the window's start touches
// none of them and says nothing.
void WindowFolderLockTest::starting_leaves_a_folder_another_run_holds_alone() {
    WindowFixture fixture;
    fixture.write_file(QStringLiteral("11110001.img.previous"), "the old map");
    // The lock is taken in the test's own process, so it must also keep out a second taker in the
    // same process. It stays in scope until the checks are done.
    auto held = corvane::FolderLock::take(fixture.home.path().toStdString());
    QVERIFY(held && held.value().held());
    fixture.start();
    QVERIFY(QFile::exists(fixture.path(QStringLiteral("11110001.img.previous"))));
    QVERIFY(!QFile::exists(fixture.path(QStringLiteral("11110001.img"))));
    QCOMPARE(fixture.seams.messages.shown.size(), 0);
}

QTEST_MAIN(WindowFolderLockTest)
#include "window_folder_lock_test.moc"
