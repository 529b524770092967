/*
 * Runs real programs such as echo, sh and sleep through QProcessCompilerRunner and checks what
 * run() hands back: whether the child started, its exit status, its merged output and how it
 * ended. run() returns only after the child is done, but it keeps events going meanwhile. The
 * tests rely on that: timers set up before the call fire during it and ask running() or call
 * stop(). Upper bounds on the clock prove that a child was ended and did not just finish.
 */
#include "mapbuild/qprocess_compiler_runner.h"
#include "support/processes.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <unistd.h>

using corvane::app::QProcessCompilerRunner;
using namespace corvane::app::testing;

// Qt Test calls the private slots in the order of their declaration. A slot whose name ends in
// _data fills the table for the slot of the same name without it, which then runs once for each
// row.
class CompilerRunnerTest : public QObject {
    Q_OBJECT
  private slots:
    void runs_in_the_folder_without_a_shell();
    void merges_output_and_reports_the_exit_status();
    void a_missing_program_is_not_started();
    void a_crashed_child_gives_128_and_its_signal_data();
    void a_crashed_child_gives_128_and_its_signal();
    void a_child_that_runs_past_the_time_limit_is_stopped();
    void the_child_is_to_be_killed_with_the_program();
    void window_events_run_while_it_waits();
    void stop_ends_the_running_child();
    void stop_ends_what_the_child_started_data();
    void stop_ends_what_the_child_started();
    // Last: leaving the application's loops marks every later loop as finished too.
    void a_quitting_application_ends_the_child();
};

void CompilerRunnerTest::runs_in_the_folder_without_a_shell() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QProcessCompilerRunner runner;
    // A shell would expand the star and the variable; an argument list keeps them.
    const corvane::CompilerRun run =
        runner.run("/bin/echo", {"*", "$HOME", "a b"}, folder.path().toStdString());
    QVERIFY(run.started);
    QCOMPARE(run.exit_status, 0);
    // echo joins its arguments with single spaces, so the star and the variable name must appear
    // here just as they were passed.
    QCOMPARE(QString::fromStdString(run.output), QStringLiteral("* $HOME a b\n"));

    const corvane::CompilerRun where = runner.run("/bin/pwd", {}, folder.path().toStdString());
    // Both sides are made canonical because the temporary folder may be reached through a symbolic
    // link, while pwd may print the resolved path.
    QCOMPARE(QDir(QString::fromStdString(where.output).trimmed()).canonicalPath(),
             QDir(folder.path()).canonicalPath());
    QVERIFY(!runner.running());
}

void CompilerRunnerTest::merges_output_and_reports_the_exit_status() {
    QProcessCompilerRunner runner;
    const corvane::CompilerRun run =
        runner.run("/bin/sh", {"-c", "echo to-out; echo to-err >&2; exit 3"}, "/");
    QVERIFY(run.started);
    QCOMPARE(run.exit_status, 3);
    // Each stream is looked for on its own, so the test does not depend on the order in which the
    // two arrive.
    QVERIFY(run.output.find("to-out") != std::string::npos);
    QVERIFY(run.output.find("to-err") != std::string::npos);
}

// The signal the kernel sends the child when the program ends, as the child itself reads it.
void CompilerRunnerTest::the_child_is_to_be_killed_with_the_program() {
    QProcessCompilerRunner runner;
    // The variable starts at -1, so a prctl call that fails prints -1, and a child with no such
    // signal set prints 0. Both differ from SIGKILL.
    const corvane::CompilerRun run =
        runner.run("python3",
                   {"-c", "import ctypes; libc = ctypes.CDLL(None); signal = ctypes.c_int(-1); "
                          "libc.prctl(2, ctypes.byref(signal), 0, 0, 0); print(signal.value)"},
                   "/");
    QVERIFY(run.started);
    QCOMPARE(run.exit_status, 0);
    QCOMPARE(QString::fromStdString(run.output).trimmed(), QString::number(SIGKILL));
}

void CompilerRunnerTest::a_missing_program_is_not_started() {
    QProcessCompilerRunner runner;
    const corvane::CompilerRun run = runner.run("/nonexistent/java", {"-jar", "x.jar"}, "/");
    QVERIFY(!run.started);
    // The status must not be 0 even though nothing ran, so a caller that looks only at the status
    // still sees a failure.
    QVERIFY(run.exit_status != 0);
    QVERIFY(run.output.find("/nonexistent/java") != std::string::npos);
    QVERIFY(!runner.running());
}

void CompilerRunnerTest::a_crashed_child_gives_128_and_its_signal_data() {
    QTest::addColumn<QString>("signal_name");
    QTest::addColumn<int>("signal_number");
    QTest::newRow("SIGKILL") << "KILL" << SIGKILL;
    QTest::newRow("SIGSEGV") << "SEGV" << SIGSEGV;
}

// As the command line's runner and a shell give it, so that both front ends tell the same.
void CompilerRunnerTest::a_crashed_child_gives_128_and_its_signal() {
    QFETCH(QString, signal_name);
    QFETCH(int, signal_number);
    QProcessCompilerRunner runner;
    // $$ is the shell's own process ID, so the shell kills itself: KILL is signal 9 and gives 137,
    // SEGV is 11 and gives 139.
    const corvane::CompilerRun run =
        runner.run("/bin/sh", {"-c", "kill -" + signal_name.toStdString() + " $$"}, "/");
    QVERIFY(run.started);
    QCOMPARE(run.exit_status, 128 + signal_number);
    // A signal that did not come from the runner still counts as Exited; TimedOut and Interrupted
    // are for the ends the runner brings about.
    QVERIFY(run.end == corvane::CompilerEnd::Exited);
    QVERIFY(run.output.find("The map compiler crashed.") != std::string::npos);
}

void CompilerRunnerTest::a_child_that_runs_past_the_time_limit_is_stopped() {
    QProcessCompilerRunner runner;
    runner.set_timeout(std::chrono::seconds(1));
    QElapsedTimer clock;
    clock.start();
    const corvane::CompilerRun run = runner.run("/bin/sleep", {"300"}, "/");
    // Far above the limit of one second to allow for a slow machine, yet far below the 300 seconds
    // of the sleep.
    QVERIFY(clock.elapsed() < 60000);
    QVERIFY(run.started);
    QVERIFY(run.end == corvane::CompilerEnd::TimedOut);
    // SIGTERM is 15, so the status is 143: sleep does not catch the signal and dies of it.
    QCOMPARE(run.exit_status, 128 + SIGTERM);
    QVERIFY(run.output.find("The map compiler ran longer than 1 s and was stopped.") !=
            std::string::npos);
    QVERIFY(!runner.running());
}

void CompilerRunnerTest::window_events_run_while_it_waits() {
    QProcessCompilerRunner runner;
    // Declared before the timer, so the counter outlives the timer whose lambda writes to it.
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(20);
    const corvane::CompilerRun run = runner.run("/bin/sleep", {"0.5"}, "/");
    QCOMPARE(run.exit_status, 0);
    // Half a second holds about 25 ticks of 20 ms. Five leave room for a busy machine, while a
    // wait that blocks the event loop would give none.
    QVERIFY2(ticks >= 5, qPrintable(QStringLiteral("%1 timer ticks").arg(ticks)));
}

void CompilerRunnerTest::stop_ends_the_running_child() {
    QProcessCompilerRunner runner;
    bool was_running = false;
    // The shot fires inside run(), which is the only time running() can be true here; the result
    // is kept in a variable and checked after the call.
    QTimer::singleShot(100, [&] {
        was_running = runner.running();
        runner.stop();
    });
    QElapsedTimer clock;
    clock.start();
    const corvane::CompilerRun run = runner.run("/bin/sleep", {"30"}, "/");
    QVERIFY(was_running);
    QVERIFY(clock.elapsed() < 10000);
    QVERIFY(run.started);
    QVERIFY(run.exit_status != 0);
    QVERIFY(run.end == corvane::CompilerEnd::Interrupted);
    QVERIFY(!runner.running());
}

void CompilerRunnerTest::stop_ends_what_the_child_started_data() {
    QTest::addColumn<QString>("script");
    // As java starts threads and tools start helpers: the child is not all there is to end.
    QTest::newRow("a shell waiting for its command")
        << "sleep 300 & echo $! > started.pid; echo $$ > child.pid; wait";
    // An ignored signal stays ignored in the programs a shell starts, so the sleep ignores SIGTERM
    // as well and only a stronger signal ends the two. The endless loop keeps the shell from
    // leaving when wait returns.
    QTest::newRow("a child and a helper that ignore SIGTERM")
        << "trap '' TERM; (trap '' TERM; sleep 300) & echo $! > started.pid; echo $$ > child.pid;"
           " while :; do wait; done";
}

void CompilerRunnerTest::stop_ends_what_the_child_started() {
    QFETCH(QString, script);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QProcessCompilerRunner runner(std::chrono::milliseconds(300));
    qint64 child = 0;
    qint64 started = 0;
    bool own_group = false;
    QTimer watcher;
    // Looks every 5 ms whether both files are there, and stops the runner only then; an earlier
    // stop could come before the helper exists and prove nothing.
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (!QFile::exists(folder.filePath(QStringLiteral("child.pid"))) ||
            !QFile::exists(folder.filePath(QStringLiteral("started.pid"))))
            return;
        watcher.stop();
        // The shell creates the file before echo fills it, so a file that exists may still be
        // empty.
        child = wait_for_pid_file(folder.filePath(QStringLiteral("child.pid")));
        started = wait_for_pid_file(folder.filePath(QStringLiteral("started.pid")));
        // Has to be read before the stop, while the child lives. A child that leads its own group
        // can be signalled together with what it started, without the signal reaching the test
        // program's group.
        own_group = ::getpgid(static_cast<pid_t>(child)) == child &&
                    ::getpgid(static_cast<pid_t>(child)) != ::getpgrp();
        runner.stop();
    });
    watcher.start(5);
    QDeadlineTimer deadline(60000);
    QTimer::singleShot(60000, [&] { runner.stop(); });
    const corvane::CompilerRun run =
        runner.run("/bin/sh", {"-c", script.toStdString()}, folder.path().toStdString());
    // Checked first, because a stop at the deadline would also end as Interrupted and hide the
    // real cause.
    QVERIFY2(!deadline.hasExpired(), "the child never wrote its process IDs");
    QVERIFY(child > 0 && started > 0);
    QVERIFY(own_group);
    QVERIFY(run.end == corvane::CompilerEnd::Interrupted);
    QVERIFY(run.exit_status != 0);
    QVERIFY(wait_until_gone(child));
    // The helper is not a child of the test program, so the end of run() alone says nothing about
    // it.
    QVERIFY2(wait_until_gone(started), "what the child started still runs");
}

void CompilerRunnerTest::a_quitting_application_ends_the_child() {
    QProcessCompilerRunner runner;
    // Leaves the event loop that runs inside run(). The runner has to end the child then, or the
    // call would last the full 30 seconds.
    QTimer::singleShot(100, [] { QCoreApplication::exit(0); });
    QElapsedTimer clock;
    clock.start();
    const corvane::CompilerRun run = runner.run("/bin/sleep", {"30"}, "/");
    QVERIFY(clock.elapsed() < 10000);
    QVERIFY(run.exit_status != 0);
}

// The class with Q_OBJECT is declared in a source file and not in a header, so the code moc
// generates for it has to be included below.
QTEST_MAIN(CompilerRunnerTest)
#include "compiler_runner_test.moc"
