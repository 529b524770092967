// The import job: what a run on its own thread tells the window, and in which order.
#include "jobs/import_job.h"

#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>

using namespace corvane;
using namespace corvane::app;

namespace {

// Notes each call on the window's side as a line, with the thread it came on.
class NotingEvents : public ImportEvents {
  public:
    void phase(ImportPhase phase, std::int32_t stopcount) override {
        note(QStringLiteral("phase %1 %2").arg(static_cast<int>(phase)).arg(stopcount));
    }
    void progress(double percent) override { note(QStringLiteral("progress %1").arg(percent)); }
    void problem(const std::string& message) override {
        note(QStringLiteral("problem ") + QString::fromStdString(message));
        if (while_shown)
            while_shown();
    }
    void left_out(const std::string& line) override {
        note(QStringLiteral("left out ") + QString::fromStdString(line));
    }
    bool keep_going() override { return true; }

    void note(const QString& line) {
        lines.append(line);
        on_window_thread = on_window_thread && QThread::currentThread() == qApp->thread();
    }
    QStringList lines;
    bool on_window_thread = true;
    std::function<void()> while_shown;
};

// The folder lock a job holds; the folder goes at the end of the test.
struct LockedFolder {
    FolderLock take() {
        return FolderLock::take(QFile::encodeName(dir.path()).toStdString()).value();
    }
    QTemporaryDir dir;
};

} // namespace

class ImportJobTest : public QObject {
    Q_OBJECT

  private slots:
    void the_window_hears_the_run_in_order_and_its_end_last();
    void a_problem_holds_the_run_until_it_is_shown();
    void stop_ends_the_run_and_a_wait_for_the_window();
};

void ImportJobTest::the_window_hears_the_run_in_order_and_its_end_last() {
    NotingEvents events;
    LockedFolder folder;
    QObject owner;
    QStringList ended;
    ImportJob job(
        events, folder.take(),
        [](ImportEvents& run) {
            run.phase(ImportPhase::Cleaning, 0);
            run.phase(ImportPhase::Loading, 0);
            for (int k = 0; k <= 1000; ++k)
                run.progress(k / 10.0);
            run.left_out("stop 7");
            run.problem("one");
            run.phase(ImportPhase::Finished, 3);
            ImportSummary summary;
            summary.outcome = ImportOutcome::Completed;
            summary.left_out = 4;
            return summary;
        },
        owner,
        [&](const ImportSummary& summary) {
            events.note(QStringLiteral("finished %1").arg(summary.left_out));
            ended = events.lines;
        });
    job.start();
    QTRY_VERIFY_WITH_TIMEOUT(!ended.isEmpty(), 30000);

    // Progress may come in fewer calls than the run made, but the last figure is never lost.
    QStringList progress = ended.filter(QStringLiteral("progress"));
    QVERIFY(!progress.isEmpty());
    QCOMPARE(progress.last(), QStringLiteral("progress 100"));
    QStringList others = ended;
    others.removeIf(
        [](const QString& line) { return line.startsWith(QStringLiteral("progress")); });
    QCOMPARE(others, (QStringList{"phase 0 0", "phase 1 0", "left out stop 7", "problem one",
                                  "phase 4 3", "finished 4"}));
    QVERIFY(ended.indexOf(QStringLiteral("progress 100")) < ended.indexOf("problem one"));
    QVERIFY(events.on_window_thread);
}

void ImportJobTest::a_problem_holds_the_run_until_it_is_shown() {
    NotingEvents events;
    LockedFolder folder;
    QObject owner;
    std::atomic<bool> past_problem{false};
    bool held_while_shown = false;
    events.while_shown = [&] { held_while_shown = !past_problem.load(); };
    bool ended = false;
    ImportJob job(
        events, folder.take(),
        [&](ImportEvents& run) {
            run.problem("wait for me");
            past_problem = true;
            return ImportSummary{};
        },
        owner, [&](const ImportSummary&) { ended = true; });
    job.start();
    QTRY_VERIFY_WITH_TIMEOUT(ended, 30000);
    QVERIFY(held_while_shown);
}

void ImportJobTest::stop_ends_the_run_and_a_wait_for_the_window() {
    // The window never runs its event loop again (the program is ending): the problem the run
    // waits on is never shown, and stop() must still let the run go on to its end.
    NotingEvents events;
    LockedFolder folder;
    QObject owner;
    std::atomic<bool> asked{false};
    std::atomic<bool> kept_going{true};
    ImportJob job(
        events, folder.take(),
        [&](ImportEvents& run) {
            asked = true;
            run.problem("never shown");
            kept_going = run.keep_going();
            ImportSummary summary;
            summary.outcome = ImportOutcome::Abandoned;
            return summary;
        },
        owner, [](const ImportSummary&) {});
    job.start();
    while (!asked.load())
        QThread::yieldCurrentThread();
    job.stop();
    QCOMPARE(job.wait().outcome, ImportOutcome::Abandoned);
    QVERIFY(!kept_going.load());
    QVERIFY(job.stopped());
    QCoreApplication::processEvents();
    QVERIFY(events.lines.isEmpty());
}

QTEST_MAIN(ImportJobTest)
#include "import_job_test.moc"
