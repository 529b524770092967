/*
 * Runs CreateImgController in a temporary program folder and checks its result, the messages it
 * shows, the questions it asks and the files it leaves. init() imports the sample XML into table_,
 * which also puts temp.mp in the folder, and run() hands that table to a new controller whose
 * callbacks record into enabled_ and refreshes_. Answers have to be queued in scripted_ before
 * run(), because the controller asks for them while it runs. One group of cases stops at a check
 * before anything is built; the others start real java, a shell script in its place, or a path
 * that cannot be started.
 */
#include "dialogs/create_img_controller.h"
#include "dialogs/img_file_list.h"

#include "build/mkgmap_command.h"
#include "import/import_run.h"
#include "seams/busy_pointer.h"
#include "support/scripted_seams.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace corvane::app;
using corvane::app::testing::ScriptedSeams;

namespace {
const QString debian_mkgmap = QStringLiteral("/usr/share/mkgmap/mkgmap.jar");

// Lets get_busdata() run without a window: messages are kept in reports and the other callbacks do
// nothing.
class QuietImportView : public corvane::ImportView {
  public:
    void report(const std::string& message) override { reports.push_back(message); }
    void clear_list() override {}
    void set_list_visible(bool) override {}
    void set_progress_frame_visible(bool) override {}
    void set_phase(const std::string&) override {}
    void set_bar_visible(bool) override {}
    void start_timing() override {}
    void progress(double) override {}
    void set_count(std::int32_t) override {}
    void set_busy(bool) override {}
    void pump_events() override {}
    std::vector<std::string> reports;
};

// QVERIFY returns from this helper only, so a failed open is recorded as a failure while the
// calling test carries on. The file is closed when the QFile goes out of scope, so callers can
// read or execute it right afterwards.
void write_file(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A file that cannot be opened gives the same empty array as an empty file. Where the difference
// matters, the tests check existence or size as well.
QByteArray read_file(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Any name other than "Yes" and "No" becomes Cancel, so a misspelt answer in a data row acts as
// Cancel.
corvane::Answer answer_named(const QString& name) {
    return name == QLatin1String("Yes")  ? corvane::Answer::Yes
           : name == QLatin1String("No") ? corvane::Answer::No
                                         : corvane::Answer::Cancel;
}
} // namespace

// Qt Test calls init() before each test function and before each data row, on this one object. The
// members therefore outlive a single test, and init() has to replace or reset them.
class CreateImgControllerTest : public QObject {
    Q_OBJECT
  private slots:
    void init();

    void each_check_stops_with_its_message_data();
    void each_check_stops_with_its_message();
    void builds_a_map_that_ends_in_the_list();
    void a_failing_compiler_is_reported_with_its_output_data();
    void a_failing_compiler_is_reported_with_its_output();
    void yes_to_replace_removes_the_old_map_before_building();
    void yes_to_replace_puts_the_new_map_in_its_place();
    void a_closing_window_ends_the_compiler_quietly();

  private:
    bool mkgmap_available() const;
    corvane::CreateImgRequest request(const QString& jar, const QString& id = "12345678",
                                      const QString& priority = "31") const;
    corvane::CreateImgResult run(const corvane::CreateImgRequest& request);
    QString path(const QString& name) const { return folder_->filePath(name); }

    std::unique_ptr<QTemporaryDir> folder_;
    QString xml_;
    // Filled by the import in init() and read by run(); the controller gets the stops from here,
    // while the request only names the XML file.
    corvane::StopTable table_;
    QByteArray imported_mp_;
    std::unique_ptr<ScriptedSeams> scripted_;
    std::unique_ptr<ImgFileList> list_;
    // Arguments of the controller's enable callback, in order. A build that started leaves {false,
    // true}; a request stopped by a check leaves the list empty.
    QList<bool> enabled_;
    int refreshes_ = 0;
    // Called by the timer in run() while the controller works. Empty means that no timer is
    // started.
    std::function<void(CreateImgController&)> while_running_;
};

// Order matters here: the folder must exist before the XML is copied into it, and the import must
// finish before temp.mp is read.
void CreateImgControllerTest::init() {
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    xml_ = path(QStringLiteral("stops.xml"));
    QVERIFY(QFile::copy(QStringLiteral(CORVANE_EXAMPLES "/sample.xml"), xml_));
    // The previous test's stops would otherwise still be in the table when the import starts.
    table_ = {};
    QuietImportView view;
    const corvane::ImportSummary summary =
        corvane::get_busdata({xml_.toStdString(), folder_->path().toStdString(), "0200"}, table_, view);
    QCOMPARE(summary.outcome, corvane::ImportOutcome::Completed);
    QCOMPARE(table_.stopcount, 5);
    // Kept so that the stopped cases can show that temp.mp is still, byte for byte, what the
    // import wrote.
    imported_mp_ = read_file(path(QStringLiteral("temp.mp")));
    QVERIFY(!imported_mp_.isEmpty());
    // The jar check wants an existing file; its content does not matter to the cases that end
    // before java starts or that replace java.
    write_file(path(QStringLiteral("mkgmap.jar")), "not run by the checks");
    scripted_ = std::make_unique<ScriptedSeams>();
    list_ = std::make_unique<ImgFileList>();
    // The folder has no IMG file yet, so the list starts empty. Maps that a test writes later show
    // up only after a refresh.
    list_->set_folder(folder_->path());
    enabled_.clear();
    refreshes_ = 0;
    // A function left over from the previous test would hold references to that test's local
    // variables, which are gone by now.
    while_running_ = nullptr;
}

// Both parts are needed for a real build: the jar at its Debian path and a java that is found
// through PATH.
bool CreateImgControllerTest::mkgmap_available() const {
    return QFile::exists(debian_mkgmap) && !QStandardPaths::findExecutable("java").isEmpty();
}

// Fills the request as the window would, with ID and priority as raw text. The jar goes in
// unchanged, so callers pass a full path, and tests that need another java set that field
// afterwards.
corvane::CreateImgRequest CreateImgControllerTest::request(const QString& jar, const QString& id,
                                                           const QString& priority) const {
    corvane::CreateImgRequest request;
    request.srcfile = xml_.toStdString();
    request.mkgmappath = jar.toStdString();
    request.apppath = folder_->path().toStdString();
    request.map_id_box = id.toStdString();
    request.priority_box = priority.toStdString();
    request.type_box = "0200";
    return request;
}

// Plays one click on Create IMG and returns when the controller is done. The controller is new
// each time, but the seams, the list and the records belong to the test, so they can be examined
// after it is gone.
corvane::CreateImgResult CreateImgControllerTest::run(const corvane::CreateImgRequest& request) {
    Seams seams = scripted_->seams();
    CreateImgController controller(
        nullptr, seams, [this](bool enabled) { enabled_.append(enabled); },
        [this] {
            ++refreshes_;
            list_->refresh();
        });
    // Declared after the controller, so it is destroyed first and cannot fire into a controller
    // that no longer exists.
    QTimer watcher;
    // Calling an empty std::function throws, hence the test before the timer is connected.
    if (while_running_) {
        QObject::connect(&watcher, &QTimer::timeout, [&] { while_running_(controller); });
        // The ticks arrive only when events are processed inside controller.run(), so a tick is
        // itself proof that the window would have stayed alive.
        watcher.start(5);
    }
    return controller.run(request, table_);
}

// Each row is one request that must not reach the compiler, with the answers to give and the exact
// messages and questions expected. Texts are compared letter for letter, including the \r\n inside
// the questions.
void CreateImgControllerTest::each_check_stops_with_its_message_data() {
    QTest::addColumn<QString>("srcfile"); // "loaded" for the imported file
    QTest::addColumn<QString>("jar");     // a name in the program folder, or an absolute path
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("priority");
    QTest::addColumn<QString>("existing_map");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("asked"); // MAP stands for the existing map's full path

    const QString jar = QStringLiteral("mkgmap.jar");
    const QStringList none;
    const QString load = QStringLiteral("Please load NaPTAN xml file.");
    const QString locate = QStringLiteral("Please locate mkgmap.jar in Settings.");
    const QString id_length = QStringLiteral("ID needs to be 8 digits long");
    const QString replace = QStringLiteral("File :MAP exists.\r\nReplace this file?");
    const QString low = QStringLiteral("Priority is lower then 20.\r\nDo you want to continue?");

    QTest::newRow("no xml loaded") << "" << jar << "12345678" << "31" << "" << none
                                   << QStringList{load} << none;
    QTest::newRow("loaded file without xml in its path")
        << "/data/stops.naptan" << jar << "12345678" << "31" << "" << none << QStringList{load}
        << none;
    // Being stopped by the jar message shows that the file check was passed, so the ".xml" test
    // ignores case.
    QTest::newRow("XML in capitals passes the first check")
        << "/DATA/STOPS.XML" << "missing/mkgmap.jar" << "12345678" << "31" << "" << none
        << QStringList{locate} << none;
    QTest::newRow("jar path names no file") << "loaded" << "missing/mkgmap.jar" << "12345678"
                                            << "31" << "" << none << QStringList{locate} << none;
    QTest::newRow("jar path empty") << "loaded" << "" << "12345678" << "31" << "" << none
                                    << QStringList{locate} << none;
    // The test writes compiler.jar into the folder, so the file does exist and only its name can
    // be the reason for the message.
    QTest::newRow("existing jar without map.jar in its name")
        << "loaded" << "compiler.jar" << "12345678" << "31" << "" << none << QStringList{locate}
        << none;
    // The map's name is the ID plus ".img": 12345678 gives 12345678.img, which is why the existing
    // file has that name.
    QTest::newRow("existing map and No") << "loaded" << jar << "12345678" << "31"
                                         << "12345678.img" << QStringList{"No"} << none
                                         << QStringList{replace};
    QTest::newRow("existing map and Cancel") << "loaded" << jar << "12345678" << "31"
                                             << "12345678.img" << QStringList{"Cancel"} << none
                                             << QStringList{replace};
    QTest::newRow("7-character ID") << "loaded" << jar << "1234567" << "31" << "" << none
                                    << QStringList{id_length} << none;
    // Yes is given, then the ID is refused. The test also finds the old map's content unchanged,
    // so a Yes alone must not delete it; the remaining checks come first.
    QTest::newRow("7-character ID whose map exists: the question comes first")
        << "loaded" << jar << "1234567" << "31" << "1234567.img" << QStringList{"Yes"}
        << QStringList{id_length} << QStringList{replace};
    // Eight characters long, so a check of the length alone would let it through.
    QTest::newRow("pasted non-digit ID") << "loaded" << jar << "1234567a" << "31" << "" << none
                                         << QStringList{id_length} << none;
    // Nine characters with the blanks and seven without, so the ID is wrong either way and the
    // blanks must not count as digits.
    QTest::newRow("blanks around a 7-digit ID") << "loaded" << jar << " 1234567 " << "31" << ""
                                                << none << QStringList{id_length} << none;
    QTest::newRow("low priority and No") << "loaded" << jar << "12345678" << "19" << "" << QStringList{"No"}
                                         << none << QStringList{low};
    // Rounding 19.6 would give 20 and skip the question, so the value has to be compared with its
    // fraction or cut down to 19.
    QTest::newRow("19.6 is below 20, and Cancel")
        << "loaded" << jar << "12345678" << "19.6" << "" << QStringList{"Cancel"} << none
        << QStringList{low};
    // Text that is no number is handled like a low priority: it brings the same question and no
    // message of its own.
    QTest::newRow("priority that is no number, and No")
        << "loaded" << jar << "12345678" << "abc" << "" << QStringList{"No"} << none
        << QStringList{low};
}

// Runs one row and checks that a stopped request has no side effects: same files, same button
// state, no refresh and no busy pointer.
void CreateImgControllerTest::each_check_stops_with_its_message() {
    QFETCH(QString, srcfile);
    QFETCH(QString, jar);
    QFETCH(QString, id);
    QFETCH(QString, priority);
    QFETCH(QString, existing_map);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, asked);

    if (!existing_map.isEmpty())
        write_file(path(existing_map), "old map");
    write_file(path(QStringLiteral("compiler.jar")), "not a jar");
    for (const QString& answer : answers)
        scripted_->messages.answers.push_back(answer_named(answer));
    // An empty jar has to stay empty, since path() would turn it into the folder itself. Absolute
    // paths are kept too, because QTemporaryDir::filePath() is meant for relative names.
    corvane::CreateImgRequest checked =
        request(jar.isEmpty() || jar.startsWith('/') ? jar : path(jar), id, priority);
    if (srcfile != QLatin1String("loaded"))
        checked.srcfile = srcfile.toStdString();

    const corvane::CreateImgResult result = run(checked);

    QCOMPARE(result.outcome, corvane::CreateImgOutcome::Stopped);
    QCOMPARE(scripted_->messages.shown, shown);
    // The temporary folder has a new name on each run, so the full path can be filled in only
    // here. Rows without the MAP mark are left as they are.
    asked.replaceInStrings(QStringLiteral("MAP"), path(existing_map));
    QCOMPARE(scripted_->messages.asked, asked);
    // Stopped before anything was written; the button was never disabled.
    QCOMPARE(read_file(path(QStringLiteral("temp.mp"))), imported_mp_);
    QVERIFY(!QFile::exists(path(QStringLiteral("run1.bat"))));
    // Holds for No and Cancel, and also for the row that answers Yes and then fails on its ID.
    if (!existing_map.isEmpty())
        QCOMPARE(read_file(path(existing_map)), QByteArray("old map"));
    QVERIFY(enabled_.isEmpty());
    QCOMPARE(refreshes_, 0);
    QVERIFY(!is_busy());
}

// Goes through a whole build with the real compiler. It is skipped, not failed, on machines
// without mkgmap or java.
void CreateImgControllerTest::builds_a_map_that_ends_in_the_list() {
    if (!mkgmap_available())
        QSKIP("needs Debian's mkgmap and java");
    QVERIFY(list_->names().isEmpty());
    bool busy_while_compiling = false;
    bool window_events_ran = false;
    // Only notes what it sees, and the checks follow after run(). The compiler_running() test
    // leaves out ticks that come before the compiler starts or after it ends.
    while_running_ = [&](CreateImgController& controller) {
        if (controller.compiler_running()) {
            busy_while_compiling = is_busy();
            window_events_ran = true;
        }
    };
    const corvane::CreateImgResult result = run(request(debian_mkgmap));

    QCOMPARE(result.outcome, corvane::CreateImgOutcome::Built);
    // On failure this prints the messages together with the details, which is where the compiler's
    // own output is found.
    QVERIFY2(scripted_->messages.shown.isEmpty(),
             qPrintable(scripted_->messages.shown.join('\n') + scripted_->messages.last_details));
    QCOMPARE(QString::fromStdString(result.map_path), path(QStringLiteral("12345678.img")));
    QVERIFY(list_->names().contains(QStringLiteral("12345678.img")));
    // Disabled once at the start and enabled once at the end, with no extra calls between.
    QCOMPARE(enabled_, (QList<bool>{false, true}));
    QCOMPARE(refreshes_, 1);
    QVERIFY(!is_busy());
    QVERIFY(window_events_ran);
    QVERIFY(busy_while_compiling);
    QVERIFY(scripted_->events.count > 0);

    // The expected command is built from the same values as the request, with the priority "31"
    // now as the number 31.
    const corvane::MkgmapJob job{debian_mkgmap.toStdString(), "12345678", 31,
                                 path(QStringLiteral("temp.mp")).toStdString()};
    // run1.bat must hold exactly the command line for this job, ended by \r\n.
    QCOMPARE(read_file(path(QStringLiteral("run1.bat"))),
             QByteArray::fromStdString(corvane::mkgmap_command_line(job) + "\r\n"));
    QVERIFY(read_file(path(QStringLiteral("temp.mp"))).contains("Church"));
}

// Two ways to fail: java starts but refuses the file, or java itself cannot be started. Both must
// end in the same message and differ only in the details.
void CreateImgControllerTest::a_failing_compiler_is_reported_with_its_output_data() {
    QTest::addColumn<QString>("java");
    QTest::addColumn<QString>("jar_content");
    QTest::addColumn<QString>("in_details");
    // Java names a "jarfile" in its complaint about a file that is no archive; only that word is
    // looked for, not the whole text.
    QTest::newRow("a jar path that is not a jar") << "java" << "plain text" << "jarfile";
    QTest::newRow("no java to run it") << "/nonexistent/java" << "plain text" << "Cannot start";
}

void CreateImgControllerTest::a_failing_compiler_is_reported_with_its_output() {
    QFETCH(QString, java);
    QFETCH(QString, jar_content);
    QFETCH(QString, in_details);
    // Only the row with the real java needs it installed; the other row runs everywhere.
    if (java == QLatin1String("java") && QStandardPaths::findExecutable("java").isEmpty())
        QSKIP("needs java");
    // The name still contains "map.jar", so the request passes the jar check and fails only when
    // the compiler is run.
    const QString jar = path(QStringLiteral("broken-mkgmap.jar"));
    write_file(jar, jar_content.toUtf8());
    corvane::CreateImgRequest failing = request(jar);
    failing.java = java.toStdString();

    const corvane::CreateImgResult result = run(failing);

    QCOMPARE(result.outcome, corvane::CreateImgOutcome::Failed);
    QCOMPARE(scripted_->messages.shown, QStringList{"Attempt not successful."});
    QVERIFY2(scripted_->messages.last_details.contains(in_details),
             qPrintable(scripted_->messages.last_details));
    QVERIFY(!list_->names().contains(QStringLiteral("12345678.img")));
    // A failure must give the button back just as a success does.
    QCOMPARE(enabled_, (QList<bool>{false, true}));
    QCOMPARE(refreshes_, 1);
    QVERIFY(!is_busy());
}

// Shows the order of deletion and build: the script in the place of java records what it finds in
// the folder at the moment it starts.
void CreateImgControllerTest::yes_to_replace_removes_the_old_map_before_building() {
    write_file(path(QStringLiteral("12345678.img")), "old map");
    // Stands in for java: notes whether the old map is still there when it starts, then fails.
    const QString fake_java = path(QStringLiteral("fake-java"));
    // The names in the script are relative, so the result also depends on the compiler being
    // started with the program folder as its working directory.
    write_file(fake_java, "#!/bin/sh\n"
                          "if [ -e 12345678.img ]; then echo present; else echo absent; fi > seen\n"
                          "echo not a map compiler; exit 1\n");
    // Files created through QFile are not executable by default, and the script is started
    // directly as a program.
    QVERIFY(QFile::setPermissions(fake_java, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    corvane::CreateImgRequest replacing = request(path(QStringLiteral("mkgmap.jar")));
    replacing.java = fake_java.toStdString();
    scripted_->messages.answers.push_back(corvane::Answer::Yes);

    const corvane::CreateImgResult result = run(replacing);

    QCOMPARE(scripted_->messages.asked.size(), 1);
    // "present" here would mean that the compiler was started before the old map was deleted.
    QCOMPARE(read_file(path(QStringLiteral("seen"))), QByteArray("absent\n"));
    // The old map no longer passes for a new one.
    QCOMPARE(result.outcome, corvane::CreateImgOutcome::Failed);
    QCOMPARE(scripted_->messages.shown, QStringList{"Attempt not successful."});
    // The script prints this line before it exits with 1, so the output of a failed run has to
    // reach the details.
    QVERIFY(scripted_->messages.last_details.contains(QStringLiteral("not a map compiler")));
    QVERIFY(!QFile::exists(path(QStringLiteral("12345678.img"))));
    QVERIFY(list_->names().isEmpty());
}

// The counterpart with the real compiler: after Yes, the file under the old name must be a new
// map.
void CreateImgControllerTest::yes_to_replace_puts_the_new_map_in_its_place() {
    if (!mkgmap_available())
        QSKIP("needs Debian's mkgmap and java");
    write_file(path(QStringLiteral("12345678.img")), "old map");
    // init() read the folder before this map was written, so without the refresh the list would
    // not know the old map.
    list_->refresh();
    scripted_->messages.answers.push_back(corvane::Answer::Yes);

    const corvane::CreateImgResult result = run(request(debian_mkgmap));

    QCOMPARE(result.outcome, corvane::CreateImgOutcome::Built);
    QVERIFY(scripted_->messages.shown.isEmpty());
    const QByteArray map = read_file(path(QStringLiteral("12345678.img")));
    // The old content is 7 bytes long, so a size above 1000 can only come from the new build.
    QVERIFY(map.size() > 1000);
    QVERIFY(list_->names().contains(QStringLiteral("12345678.img")));
}

// Closing the window during a build must end the compiler soon and show no message, although the
// outcome is still Failed.
void CreateImgControllerTest::a_closing_window_ends_the_compiler_quietly() {
    // A compiler that would not end by itself: a shell script standing in for java.
    const QString slow_java = path(QStringLiteral("slow-java"));
    // With exec, sleep takes over the shell's process, so ending that one process ends the wait
    // and leaves no child behind.
    write_file(slow_java, "#!/bin/sh\nexec sleep 30\n");
    QVERIFY(QFile::setPermissions(slow_java, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    corvane::CreateImgRequest slow = request(path(QStringLiteral("mkgmap.jar")));
    slow.java = slow_java.toStdString();
    bool closed = false;
    while_running_ = [&](CreateImgController& controller) {
        // The timer keeps ticking after the first call, so closed makes sure that window_closing()
        // is called once.
        if (!closed && controller.compiler_running()) {
            closed = true;
            controller.window_closing();
        }
    };
    QElapsedTimer clock;
    clock.start();

    const corvane::CreateImgResult result = run(slow);

    QVERIFY(closed);
    // The script alone would take 30 seconds; finishing in under 10 shows that it was ended early
    // and not waited for.
    QVERIFY(clock.elapsed() < 10000);
    QCOMPARE(result.outcome, corvane::CreateImgOutcome::Failed);
    QVERIFY(result.compiler.exit_status != 0);
    QVERIFY(scripted_->messages.shown.isEmpty());
    QCOMPARE(enabled_, (QList<bool>{false, true}));
    QVERIFY(!is_busy());
}

// The class with Q_OBJECT is defined in this .cpp file, so its moc output has to be included here,
// after the class.
QTEST_MAIN(CreateImgControllerTest)
#include "create_img_controller_test.moc"
