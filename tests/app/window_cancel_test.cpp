// The progress frame of a build, and its Cancel button during a build and an import.
#include "window_fixture.h"

#include "installed_mkgmap.h"
#include "processes.h"
#include "progress_frame.h"
#include "stand_in_java.h"

#include "seams/busy_pointer.h"
#include "under_ci.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QTimer>
#include <QTreeView>

using namespace corvane::app;
using namespace corvane::app::testing;

class WindowCancelTest : public QObject {
    Q_OBJECT

  private slots:
    void cancel_ends_a_build_data();
    void cancel_ends_a_build();
    void cancel_ends_an_import();
    void closing_the_window_during_an_import_leaves_no_map_source();
};

void WindowCancelTest::cancel_ends_a_build_data() {
    QTest::addColumn<bool>("replacing"); // the build replaces a map of its ID
    QTest::newRow("new map") << false;
    QTest::newRow("replacing a map") << true;
}

void WindowCancelTest::cancel_ends_a_build() {
    QFETCH(bool, replacing);
    if (!QFile::exists(debian_mkgmap))
        CORVANE_QSKIP_UNLESS_CI(
            "needs Debian's mkgmap.jar (the checks before a build look for it)");
    WindowFixture fixture;
    fixture.load_for_a_build(5);
    if (QTest::currentTestFailed())
        return;
    // The length is given because the text holds a zero byte, where a plain C string would end. It
    // counts 12 characters, the three escaped bytes and the literal's own closing zero: 16.
    const QByteArray old_map("the old map \xE9\0\xFF", 16);
    if (replacing) {
        fixture.write_file(QStringLiteral("11110001.img"), old_map);
        // Answers the question whether the map of this ID may be replaced.
        fixture.seams.messages.answers.push_back(corvane::Answer::Yes);
    }
    // Made before the click on Create IMG, so that the build finds this java when it starts its
    // compiler.
    StandInJava java;
    QVERIFY(java.ready());
    const ProgressFrame& frame = *fixture.controls().frm1;

    // First what the frame shows as mkgmap starts, then the time a minute later, then Cancel.
    int step = 0;
    // Stays 0 if the compiler is never caught running, which the first check after the build
    // reports.
    qint64 compiler_pid = 0;
    bool shown_at_start = false;
    QString phase_at_start, time_at_start, time_later;
    bool create_enabled_meanwhile = true;
    // A limit in real time, apart from the program's scripted clock, so that a build that hangs
    // still ends.
    QDeadlineTimer deadline(60000);
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (step == 0 && fixture.window->compiler_running() &&
            QFile::exists(fixture.path(QStringLiteral("java.pid")))) {
            // Kept now, because once the build has ended the window has no process to ask about.
            compiler_pid = fixture.window->compiler_pid();
            shown_at_start = frame.isVisible() && frame.cancel_button()->isEnabled();
            phase_at_start = frame.phase_label()->text();
            time_at_start = frame.time_left_label()->text();
            create_enabled_meanwhile = fixture.controls().command1->isEnabled();
            // Moves the program's clock, not real time: the label goes from 0:00 to 1:05, as 65 s
            // is one minute and five seconds.
            fixture.seams.clock.now += 65;
            // Each step is taken once. Without this the clock would jump by 65 s at every tick.
            step = 1;
        } else if (step == 1 && frame.time_left_label()->text() != time_at_start) {
            // The step waits for the label to change, as the frame redraws the time on its own
            // schedule after the clock has moved.
            time_later = frame.time_left_label()->text();
            step = 2;
            QTest::mouseClick(frame.cancel_button(), Qt::LeftButton);
        } else if (step < 2 && deadline.hasExpired()) {
            // Out of time: cancelling anyway lets finish_build() return, and the values not
            // gathered fail the checks below.
            step = 2;
            QTest::mouseClick(frame.cancel_button(), Qt::LeftButton);
        }
    });
    watcher.start(5);
    QTest::mouseClick(fixture.controls().command1, Qt::LeftButton);
    fixture.finish_build();
    watcher.stop();

    QVERIFY2(compiler_pid > 0, "mkgmap did not start");
    QVERIFY(shown_at_start);
    QCOMPARE(phase_at_start, QStringLiteral("Building map..."));
    QCOMPARE(time_at_start, QStringLiteral("0:00"));
    QCOMPARE(time_later, QStringLiteral("1:05"));
    QVERIFY(!create_enabled_meanwhile);
    // The process itself must end, not just the window's record of it.
    QVERIFY(wait_until_gone(compiler_pid));
    // The user asked for the cancel, so it is told in the frame and not in a message box.
    QVERIFY2(fixture.seams.messages.shown.isEmpty(),
             qPrintable(fixture.seams.messages.shown.join(QLatin1Char('\n'))));
    QCOMPARE(frame.phase_label()->text(), QStringLiteral("Build cancelled."));
    QVERIFY(fixture.controls().command1->isEnabled());
    QVERIFY(!fixture.window->map_build_running());
    QVERIFY(!is_busy());
    // A cancelled replacement leaves the old map byte for byte; a cancelled new map leaves no file
    // at all.
    if (replacing)
        QCOMPARE(fixture.read_file(QStringLiteral("11110001.img")), old_map);
    else
        QVERIFY(!QFile::exists(fixture.path(QStringLiteral("11110001.img"))));
    // The old map must not linger under its set-aside name either.
    QVERIFY(!QFile::exists(fixture.path(QStringLiteral("11110001.img.previous"))));
    // The file list has to agree with the folder: the map is listed just when there was one
    // before.
    QCOMPARE(fixture.controls().file1->names().contains(QStringLiteral("11110001.img")), replacing);
}

void WindowCancelTest::cancel_ends_an_import() {
    WindowFixture fixture;
    fixture.start();
    const QString first =
        fixture.write_file(QStringLiteral("first.xml"), naptan_xml(numbered_stops(3)));
    fixture.open_through_dialog(first);
    // These rows give the cancel something to clear. Later the table must be empty, not back at
    // three stops.
    QCOMPARE(fixture.window->stop_list_model().rowCount(), 3);
    // Stop 400 has no number for its latitude: while its message shows, the user cancels,
    // with 399 stops already in the table and some rows of the map source written.
    QList<StopSpec> specs = numbered_stops(1000);
    // Indexes start at 0, so 399 is the stop the message calls 400.
    specs[399].lat = QStringLiteral("north");
    const QString big = fixture.write_file(QStringLiteral("big.xml"), naptan_xml(specs));
    const ProgressFrame& frame = *fixture.controls().frm1;
    bool cancelled = false;
    bool frame_shown = false;
    bool stops_read = false;
    fixture.seams.messages.on_inform = [&](const QString&) {
        // Messages after the first are let through, so Cancel is clicked once.
        if (cancelled)
            return;
        cancelled = true;
        const corvane::StopTable& table = fixture.window->stop_table();
        // The names of all 1000 stops are in the table although the message is about stop 400: the
        // positions are gone through after the names have been read.
        stops_read = table.stopcount == 1000 && table.stopname.at(399) == "Street 399,Stop 399";
        frame_shown = frame.isVisible() && frame.cancel_button()->isEnabled();
        QTest::mouseClick(frame.cancel_button(), Qt::LeftButton);
    };
    fixture.open_through_dialog(big);
    // The hook refers to local variables of this test and is taken off once the import is over.
    fixture.seams.messages.on_inform = nullptr;

    QCOMPARE(fixture.seams.messages.shown.size(), 1);
    QVERIFY(fixture.seams.messages.shown.first().startsWith(QStringLiteral("Stop 400:")));
    // Cleared so that the later checks see just what comes after the cancel.
    fixture.seams.messages.shown.clear();
    QVERIFY2(cancelled, "the import ended before the test could cancel it");
    QVERIFY(frame_shown);
    QVERIFY(stops_read);
    QVERIFY(!fixture.window->import_running());
    QCOMPARE(fixture.window->stop_list_model().rowCount(), 0);
    QCOMPARE(fixture.window->stop_table().stopcount, 0);
    QVERIFY(!QFile::exists(fixture.path(QStringLiteral("temp.mp"))));
    QVERIFY(!frame.isVisible());
    QVERIFY(fixture.controls().lv1_0->isVisible());
    QCOMPARE(fixture.controls().label1_0->text(), QStringLiteral("0"));
    QCOMPARE(fixture.window->windowTitle(), QStringLiteral("Corvane 0.13 :"));
    // A cancelled file does not enter the recent list; the last one imported whole stays on top.
    QCOMPARE(fixture.recent_captions().first(), first);
    QVERIFY(fixture.seams.messages.shown.isEmpty());
    QVERIFY(fixture.controls().command1->isEnabled());
    QVERIFY(!is_busy());

    // Nothing is left for a build to take for the file's stops.
    fixture.window->settings().mkgmappath = debian_mkgmap.toStdString();
    QTest::mouseClick(fixture.controls().command1, Qt::LeftButton);
    fixture.finish_build();
    // With the table empty and temp.mp gone, the build is refused as if no file had been opened.
    QCOMPARE(fixture.seams.messages.shown, QStringList{"Please load NaPTAN xml file."});
}

void WindowCancelTest::closing_the_window_during_an_import_leaves_no_map_source() {
    WindowFixture fixture;
    fixture.start();
    // As for Cancel: the window closes while the message about stop 400 shows.
    QList<StopSpec> specs = numbered_stops(1000);
    specs[399].lat = QStringLiteral("north");
    const QString big = fixture.write_file(QStringLiteral("big.xml"), naptan_xml(specs));
    bool closed = false;
    fixture.seams.messages.on_inform = [&](const QString&) {
        if (closed)
            return;
        closed = true;
        // Closes from inside the import's own message, so the import has to wind up while its
        // window is going away.
        fixture.window->close();
    };
    fixture.open_through_dialog(big);
    fixture.seams.messages.on_inform = nullptr;
    QVERIFY2(closed, "the import ended before the test could close the window");
    QVERIFY(fixture.window->closed());
    QVERIFY(!fixture.window->import_running());
    // The pattern also catches names that begin with temp.mp and carry a further ending.
    const QStringList left = QDir(fixture.home.path()).entryList({QStringLiteral("temp.mp*")});
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
}

QTEST_MAIN(WindowCancelTest)
#include "window_cancel_test.moc"
