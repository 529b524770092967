// An import runs beside the window: a read that does not come back leaves the window usable.
#include "window_fixture.h"

#include "installed_mkgmap.h"
#include "processes.h"
#include "progress_frame.h"
#include "stand_in_java.h"

#include "seams/busy_pointer.h"
#include "under_ci.h"

#include <QDir>
#include <QTreeView>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

using namespace corvane::app;
using namespace corvane::app::testing;

namespace {

// A write lease on a file: whoever opens the file meanwhile waits in open() until the lease
// goes (or the kernel's lease-break time, 45 s by default, has passed). That stands in for a
// slow disk or a network file system that does not answer.
class HeldFile {
  public:
    explicit HeldFile(const QString& path) {
        // The kernel tells the holder with SIGIO that someone waits; that must not end the test.
        std::signal(SIGIO, SIG_IGN);
        fd_ = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
        if (fd_ >= 0 && ::fcntl(fd_, F_SETLEASE, F_WRLCK) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~HeldFile() { release(); }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    bool held() const { return fd_ >= 0; }
    void release() {
        if (fd_ < 0)
            return;
        ::fcntl(fd_, F_SETLEASE, F_UNLCK);
        ::close(fd_);
        fd_ = -1;
    }

  private:
    int fd_ = -1;
};

} // namespace

class WindowJobsTest : public QObject {
    Q_OBJECT

  private slots:
    void a_stuck_read_leaves_the_window_usable_data();
    void a_stuck_read_leaves_the_window_usable();
    void create_img_returns_to_the_window_while_the_compiler_runs();
};

void WindowJobsTest::a_stuck_read_leaves_the_window_usable_data() {
    QTest::addColumn<bool>("cancel"); // Cancel is clicked while the read is stuck
    QTest::newRow("the read comes back") << false;
    QTest::newRow("cancelled meanwhile") << true;
}

void WindowJobsTest::a_stuck_read_leaves_the_window_usable() {
    QFETCH(bool, cancel);
    WindowFixture fixture;
    fixture.start();
    const QString source =
        fixture.write_file(QStringLiteral("stops.xml"), naptan_xml(numbered_stops(5)));
    HeldFile stuck(source);
    if (!stuck.held())
        CORVANE_QSKIP_UNLESS_CI("this file system gives no write lease on the export");

    fixture.seams.files.choices.push_back(source);
    fixture.window->menu().mf(2)->trigger();
    // The command has returned to the window's event loop while the read waits.
    QVERIFY(fixture.window->import_running());
    const ProgressFrame& frame = *fixture.controls().frm1;
    QTRY_VERIFY_WITH_TIMEOUT(frame.isVisible(), WindowFixture::import_deadline_ms);
    QVERIFY(frame.cancel_button()->isEnabled());
    QVERIFY(!fixture.controls().command1->isEnabled());
    if (cancel)
        QTest::mouseClick(frame.cancel_button(), Qt::LeftButton);
    QVERIFY(fixture.window->import_running());

    stuck.release();
    fixture.finish_import();
    QVERIFY(!fixture.window->import_running());
    QVERIFY(!frame.isVisible());
    QVERIFY(fixture.controls().command1->isEnabled());
    QVERIFY(fixture.seams.messages.shown.isEmpty());
    QCOMPARE(fixture.window->stop_list_model().rowCount(), cancel ? 0 : 5);
    QCOMPARE(QFile::exists(fixture.path(QStringLiteral("temp.mp"))), !cancel);
    QCOMPARE(fixture.window->windowTitle(),
             QStringLiteral("Corvane 0.13 :") + (cancel ? QString() : source));
}

void WindowJobsTest::create_img_returns_to_the_window_while_the_compiler_runs() {
    if (!QFile::exists(debian_mkgmap))
        CORVANE_QSKIP_UNLESS_CI(
            "needs Debian's mkgmap.jar (the checks before a build look for it)");
    WindowFixture fixture;
    fixture.load_for_a_build(3);
    if (QTest::currentTestFailed())
        return;
    StandInJava java; // a compiler that never ends by itself
    QVERIFY(java.ready());
    QTest::mouseClick(fixture.controls().command1, Qt::LeftButton);
    // The click has returned to the window's event loop; the build goes on beside it.
    QVERIFY(fixture.window->map_build_running());
    QTRY_VERIFY_WITH_TIMEOUT(fixture.window->compiler_running() &&
                                 QFile::exists(fixture.path(QStringLiteral("java.pid"))),
                             WindowFixture::build_deadline_ms);
    const qint64 compiler = fixture.window->compiler_pid();
    const ProgressFrame& frame = *fixture.controls().frm1;
    QVERIFY(frame.isVisible());
    QCOMPARE(frame.phase_label()->text(), QStringLiteral("Building map..."));
    QVERIFY(!fixture.controls().command1->isEnabled());
    QTest::mouseClick(frame.cancel_button(), Qt::LeftButton);
    fixture.finish_build();

    QVERIFY(wait_until_gone(compiler));
    QVERIFY(!fixture.window->map_build_running());
    QVERIFY(fixture.controls().command1->isEnabled());
    QCOMPARE(frame.phase_label()->text(), QStringLiteral("Build cancelled."));
    QVERIFY(fixture.seams.messages.shown.isEmpty());
    QVERIFY(!is_busy());
}

QTEST_MAIN(WindowJobsTest)
#include "window_jobs_test.moc"
