/*
 * Sets up a program folder with an imported sample and plays Create IMG clicks on it, for tests
 * that share this setup. prepare() must run first, since run() and request() use the folder,
 * session and seams it creates. run() builds a controller, starts the request and processes events
 * until the controller hands over its result.
 */
#include "create_img_fixture.h"

#include "import/import_run.h"
#include "session/session.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTimer>
#include <QtTest>

#include <optional>

namespace corvane::app::testing {

void write_file(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray read_file(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces all state, so it can be called again before each test. The import has to finish before
// temp.mp is read as the reference copy.
void CreateImgFixture::prepare() {
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    xml = path(QStringLiteral("stops.xml"));
    QVERIFY(QFile::copy(QStringLiteral(CORVANE_EXAMPLES "/sample.xml"), xml));
    session = std::make_unique<corvane::Session>(folder->path().toStdString());
    corvane::SilentImportEvents view;
    const corvane::ImportSummary summary = session->open(xml.toStdString(), "0200", view);
    QCOMPARE(summary.outcome, corvane::ImportOutcome::Completed);
    QCOMPARE(session->table().stopcount, 5);
    imported_mp = read_file(path(QStringLiteral("temp.mp")));
    QVERIFY(!imported_mp.isEmpty());
    write_file(path(QStringLiteral("mkgmap.jar")), "an existing file, not a jar");
    scripted = std::make_unique<ScriptedSeams>();
    list = std::make_unique<ImgFileList>();
    list->set_folder(folder->path());
    enabled.clear();
    refreshes = 0;
    // An old function could refer to local variables of a test that has ended.
    while_running = nullptr;
}

corvane::CreateImgRequest CreateImgFixture::request(const QString& jar, const QString& id,
                                                    const QString& priority) const {
    corvane::CreateImgRequest request;
    request.srcfile = xml.toStdString();
    request.mkgmappath = jar.toStdString();
    request.apppath = folder->path().toStdString();
    request.map_id_box = id.toStdString();
    request.priority_box = priority.toStdString();
    request.type_box = "0200";
    return request;
}

// The callbacks write into the fixture, so the records stay readable after the controller is
// destroyed on return.
corvane::CreateImgResult CreateImgFixture::run(const corvane::CreateImgRequest& request) {
    Seams seams = scripted->seams();
    CreateImgController controller(
        nullptr, seams, [this](bool on) { enabled.append(on); },
        [this] {
            ++refreshes;
            list->refresh();
        });
    QTimer watcher;
    if (while_running) {
        QObject::connect(&watcher, &QTimer::timeout, [&] { while_running(controller); });
        watcher.start(5);
    }
    // The build runs on a thread of its own: its end comes through the event loop.
    std::optional<corvane::CreateImgResult> result;
    // A result that is handed over before run() returns is fine too: the loop below is then never
    // entered.
    controller.run(request, *session,
                   [&](const corvane::CreateImgResult& ended) { result = ended; });
    const QDeadlineTimer deadline(build_deadline_ms);
    // Each round is limited to 100 ms, so that the result and the deadline are looked at again and
    // again.
    while (!result && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    // qFail() only records the failure and does not leave the function, so the caller still gets a
    // default result.
    if (!result)
        QTest::qFail("the build did not end in time", __FILE__, __LINE__);
    return result.value_or(corvane::CreateImgResult{});
}

} // namespace corvane::app::testing
