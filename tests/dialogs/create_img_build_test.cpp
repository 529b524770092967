/*
 * Runs Create IMG builds through the controller and checks what they leave behind: the result, the
 * messages, the files in the folder, the IMG list, the button and the busy pointer. A test
 * prepares its request, the scripted answers and the while_running hook first, as run starts the
 * build and returns only at its end. Two tests use the installed mkgmap; the others put a missing
 * program, a broken jar or a small shell script in the place of java or the compiler to bring
 * about failures, a time-out and a closing window.
 */
#include "create_img_fixture.h"

#include "mapbuild/mkgmap_command.h"
#include "mapbuild/tiled_build.h"
#include "seams/busy_pointer.h"
#include "support/under_ci.h"

#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

#include <chrono>
#include <csignal>

using namespace corvane::app;
using namespace corvane::app::testing;

class CreateImgBuildTest : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test calls this before each test function and each data row, so the one fixture object is
    // set up anew every time. When a check in it fails, the test itself is not run.
    void init() { fixture_.prepare(); }

    void builds_a_map_that_ends_in_the_list();
    void a_failing_compiler_is_reported_with_its_output_data();
    void a_failing_compiler_is_reported_with_its_output();
    void the_sessions_time_limit_stops_a_compiler_that_runs_on();
    void yes_to_replace_moves_the_old_map_aside_while_building();
    void yes_to_replace_puts_the_new_map_in_its_place();
    void a_closing_window_ends_the_compiler_quietly();

  private:
    CreateImgFixture fixture_;
};

void CreateImgBuildTest::builds_a_map_that_ends_in_the_list() {
    if (!mkgmap_available())
        CORVANE_QSKIP_UNLESS_CI("needs Debian's mkgmap and java");
    // The list has to start empty, or finding the map in it later would not show that the build
    // put it there.
    QVERIFY(fixture_.list->names().isEmpty());
    // Two flags, because busy_while_compiling alone could not tell a pointer that was not busy
    // from a hook that never ran during the compilation.
    bool busy_while_compiling = false;
    bool window_events_ran = false;
    // The hook captures the two flags by reference and runs inside the run call below, while they
    // are still alive.
    fixture_.while_running = [&](CreateImgController& controller) {
        if (controller.compiler_running()) {
            busy_while_compiling = is_busy();
            window_events_ran = true;
        }
    };
    const corvane::CreateImgResult result = fixture_.run(fixture_.request(debian_mkgmap));

    QCOMPARE(result.outcome, corvane::CreateImgOutcome::Built);
    QVERIFY2(fixture_.scripted->messages.shown.isEmpty(),
             qPrintable(fixture_.scripted->messages.shown.join('\n') +
                        fixture_.scripted->messages.last_details));
    QCOMPARE(QString::fromStdString(result.map_path),
             fixture_.path(QStringLiteral("12345678.img")));
    QVERIFY(fixture_.list->names().contains(QStringLiteral("12345678.img")));
    // The record holds every call in order: disabled once at the start, enabled once at the end,
    // and nothing between or after.
    QCOMPARE(fixture_.enabled, (QList<bool>{false, true}));
    QCOMPARE(fixture_.refreshes, 1);
    QVERIFY(!is_busy());
    QVERIFY(window_events_ran);
    QVERIFY(busy_while_compiling);
    // The build runs beside the window's event loop: nothing pumps it.
    QCOMPARE(fixture_.scripted->events.count, 0);

    // The same job as the request made above, put together by hand; 31 is the fixture's default
    // priority. The command line expected in run1.bat is made from it, so a path, number or name
    // that got lost on the way to the compiler shows as a difference.
    corvane::MkgmapJob job{debian_mkgmap.toStdString(),
                           "12345678",
                           31,
                           fixture_.path(QStringLiteral("temp.mp")).toStdString(),
                           false,
                           fixture_.path(QStringLiteral("corvane-stops.txt")).toStdString()};
    job.naming =
        corvane::map_naming("12345678", fixture_.path(QStringLiteral("build")).toStdString());
    QCOMPARE(read_file(fixture_.path(QStringLiteral("run1.bat"))),
             QByteArray::fromStdString(corvane::mkgmap_command_line(job) + "\r\n"));
    QVERIFY(read_file(fixture_.path(QStringLiteral("temp.mp"))).contains("Church"));
}

// The two rows fail at different points: in the first java starts and rejects the jar, in the
// second no process starts at all. Both must end in the same message, with the cause in its
// details.
void CreateImgBuildTest::a_failing_compiler_is_reported_with_its_output_data() {
    QTest::addColumn<QString>("java");
    QTest::addColumn<QString>("jar_content");
    QTest::addColumn<QString>("in_details");
    QTest::newRow("a jar path that is not a jar") << "java"
                                                  << "plain text"
                                                  << "jarfile";
    QTest::newRow("no java to run it") << "/nonexistent/java"
                                       << "plain text"
                                       << "Cannot start";
}

void CreateImgBuildTest::a_failing_compiler_is_reported_with_its_output() {
    QFETCH(QString, java);
    QFETCH(QString, jar_content);
    QFETCH(QString, in_details);
    // Only the row that runs the real java needs one; the other works on any machine.
    if (java == QLatin1String("java") && !java_available())
        CORVANE_QSKIP_UNLESS_CI("needs java");
    const QString jar = fixture_.path(QStringLiteral("broken-mkgmap.jar"));
    write_file(jar, jar_content.toUtf8());
    corvane::CreateImgRequest failing = fixture_.request(jar);
    failing.java = java.toStdString();

    const corvane::CreateImgResult result = fixture_.run(failing);

    QCOMPARE(result.outcome, corvane::CreateImgOutcome::Failed);
    QCOMPARE(fixture_.scripted->messages.shown, QStringList{"Attempt not successful."});
    QVERIFY2(fixture_.scripted->messages.last_details.contains(in_details),
             qPrintable(fixture_.scripted->messages.last_details));
    QVERIFY(!fixture_.list->names().contains(QStringLiteral("12345678.img")));
    // A failure must give the button back just as a success does, or the user could not try again.
    QCOMPARE(fixture_.enabled, (QList<bool>{false, true}));
    QCOMPARE(fixture_.refreshes, 1);
    QVERIFY(!is_busy());
}

// The window stops the compiler at the session's time limit as the command line does, and
// tells the same.
void CreateImgBuildTest::the_sessions_time_limit_stops_a_compiler_that_runs_on() {
    const QString java = fixture_.path(QStringLiteral("slow-java"));
    // With exec the sleep replaces the shell, so the signal that ends the compiler's process
    // reaches the sleep itself and no child runs on.
    write_file(java, "#!/bin/sh\nexec sleep 300\n");
    // A file just written cannot be executed. setPermissions replaces the whole set, so reading
    // and writing are named again.
    QVERIFY(QFile::setPermissions(java, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    fixture_.session->set_compiler_timeout(std::chrono::seconds(1));
    corvane::CreateImgRequest slow = fixture_.request(fixture_.path(QStringLiteral("mkgmap.jar")));
    slow.java = java.toStdString();
    QElapsedTimer clock;
    clock.start();

    const corvane::CreateImgResult result = fixture_.run(slow);

    // Far below the 300 seconds of the sleep and the fixture's own deadline of 120, so passing
    // means that the limit of 1 second took effect, with ample room for a slow machine.
    QVERIFY(clock.elapsed() < 60000);
    QCOMPARE(result.outcome, corvane::CreateImgOutcome::Failed);
    QVERIFY(result.compiler.end == corvane::CompilerEnd::TimedOut);
    // The shell's way of telling an end by a signal: 128 + 15 = 143 for SIGTERM on Linux.
    QCOMPARE(result.compiler.exit_status, 128 + SIGTERM);
    QVERIFY2(fixture_.scripted->messages.last_details.contains(
                 QStringLiteral("The map compiler ran longer than 1 s and was stopped.")),
             qPrintable(fixture_.scripted->messages.last_details));
}

void CreateImgBuildTest::yes_to_replace_moves_the_old_map_aside_while_building() {
    write_file(fixture_.path(QStringLiteral("12345678.img")), "old map");
    // Stands in for java: notes whether the old map is still there when it starts, then fails.
    const QString fake_java = fixture_.path(QStringLiteral("fake-java"));
    // The script uses bare file names, so it looks for the map and writes its note in the folder
    // the compiler is started in.
    write_file(fake_java, "#!/bin/sh\n"
                          "if [ -e 12345678.img ]; then echo present; else echo absent; fi > seen\n"
                          "echo not a map compiler; exit 1\n");
    QVERIFY(
        QFile::setPermissions(fake_java, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    corvane::CreateImgRequest replacing =
        fixture_.request(fixture_.path(QStringLiteral("mkgmap.jar")));
    replacing.java = fake_java.toStdString();
    // Queued before the run, as the question comes up in the middle of it.
    fixture_.scripted->messages.answers.push_back(corvane::Answer::Yes);

    const corvane::CreateImgResult result = fixture_.run(replacing);

    QCOMPARE(fixture_.scripted->messages.asked.size(), 1);
    // "absent" shows that the old map was moved before the compiler started, not after it had
    // ended.
    QCOMPARE(read_file(fixture_.path(QStringLiteral("seen"))), QByteArray("absent\n"));
    // The old map no longer passes for a new one.
    QCOMPARE(result.outcome, corvane::CreateImgOutcome::Failed);
    QCOMPARE(fixture_.scripted->messages.shown, QStringList{"Attempt not successful."});
    QVERIFY(
        fixture_.scripted->messages.last_details.contains(QStringLiteral("not a map compiler")));
    // The failed build does not cost the map it was to replace.
    QCOMPARE(read_file(fixture_.path(QStringLiteral("12345678.img"))), QByteArray("old map"));
    // Exactly one name: the map is back under its own, and the list shows no second file from the
    // move.
    QCOMPARE(fixture_.list->names(), QStringList{"12345678.img"});
}

void CreateImgBuildTest::yes_to_replace_puts_the_new_map_in_its_place() {
    if (!mkgmap_available())
        CORVANE_QSKIP_UNLESS_CI("needs Debian's mkgmap and java");
    write_file(fixture_.path(QStringLiteral("12345678.img")), "old map");
    // Brings the old map into the list before the build, as in a window that already shows it.
    fixture_.list->refresh();
    fixture_.scripted->messages.answers.push_back(corvane::Answer::Yes);

    const corvane::CreateImgResult result = fixture_.run(fixture_.request(debian_mkgmap));

    QCOMPARE(result.outcome, corvane::CreateImgOutcome::Built);
    QVERIFY(fixture_.scripted->messages.shown.isEmpty());
    const QByteArray map = read_file(fixture_.path(QStringLiteral("12345678.img")));
    // The old content is 7 bytes long, so the size is enough to tell that a new map took its
    // place.
    QVERIFY(map.size() > 1000);
    QVERIFY(fixture_.list->names().contains(QStringLiteral("12345678.img")));
}

void CreateImgBuildTest::a_closing_window_ends_the_compiler_quietly() {
    // A compiler that would not end by itself: a shell script standing in for java.
    const QString slow_java = fixture_.path(QStringLiteral("slow-java"));
    write_file(slow_java, "#!/bin/sh\nexec sleep 30\n");
    QVERIFY(
        QFile::setPermissions(slow_java, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    corvane::CreateImgRequest slow = fixture_.request(fixture_.path(QStringLiteral("mkgmap.jar")));
    slow.java = slow_java.toStdString();
    bool closed = false;
    fixture_.while_running = [&](CreateImgController& controller) {
        // The hook runs again every few milliseconds, so the flag makes sure the window closes
        // only once, and only when there is a compiler to end.
        if (!closed && controller.compiler_running()) {
            closed = true;
            controller.window_closing();
        }
    };
    QElapsedTimer clock;
    clock.start();

    const corvane::CreateImgResult result = fixture_.run(slow);

    QVERIFY(closed);
    // The sleep would take 30 seconds, so an end within 10 comes from the closing.
    QVERIFY(clock.elapsed() < 10000);
    QCOMPARE(result.outcome, corvane::CreateImgOutcome::Failed);
    QVERIFY(result.compiler.exit_status != 0);
    // The outcome is Failed as for any other broken build; what sets the closing apart is that no
    // message is shown.
    QVERIFY(fixture_.scripted->messages.shown.isEmpty());
    QCOMPARE(fixture_.enabled, (QList<bool>{false, true}));
    QVERIFY(!is_busy());
}

QTEST_MAIN(CreateImgBuildTest)
#include "create_img_build_test.moc"
