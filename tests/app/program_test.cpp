/*
 * Tests the command line at two levels: the option parser, the folder rule and the identity are
 * called inside the test process, while help, usage errors, termination signals and unusual file
 * names are tried on the built program, run as a child process. With a child, the tests work
 * through arguments, environment, signals, captured output and files in a home folder. The import
 * runs keep a fixed order: write the export, start the program, poll temp.mp until the import is
 * complete, send the signal, wait for the exit, then read naptan.dat.
 */
#include "install/program_folder_rule.h"
#include "program_identity.h"
#include "program_options.h"
#include "removable_temporary_dir.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <unistd.h>

using namespace corvane::app;

namespace {

// One stop with a name, a street and a position. Both tests that import it wait for exactly three
// end markers in temp.mp, so a change to this text may need a change to that count.
QByteArray small_export() {
    return "<NaPTAN>\n <Stop>\n  <CommonName>Church</CommonName>\n  <Street>Main Road</Street>\n"
           "  <Lon>-4.2518</Lon>\n  <Lat>55.8642</Lat>\n </Stop>\n</NaPTAN>\n";
}

// A file that cannot be opened reads as empty, which lets a poll start before the program has
// created it. Callers cannot tell a missing file from an empty one.
QByteArray file_content(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Rereads the whole file on each round, so the predicate may see half-written content and must
// return false for it. The content is tested before the deadline, so a file that is already
// complete passes even with a wait of 0.
bool wait_for_file_content(const QString& path, int milliseconds,
                           const std::function<bool(const QByteArray&)>& complete) {
    QDeadlineTimer deadline(milliseconds);
    while (!complete(file_content(path))) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(10);
    }
    return true;
}

} // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data is no test itself:
// it fills the table for the slot of the same name without the suffix, so the two must be renamed
// together.
class ProgramTest : public QObject {
    Q_OBJECT

  private slots:
    void options_data();
    void options();
    void program_folder_has_no_trailing_separator();
    void help_and_version_need_no_display_data();
    void help_and_version_need_no_display();
    void bad_usage_points_to_help();
    void termination_request_writes_the_settings_data();
    void termination_request_writes_the_settings();
    void a_file_argument_keeps_its_bytes();
    void the_desktop_entry_names_the_window();
};

// In the refused rows the home and file columns are never compared, because the test returns after
// checking the error. The "a.xml" of "two files" is such a value.
void ProgramTest::options_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("refused");
    QTest::newRow("nothing") << QStringList{} << ""
                             << "" << false;
    QTest::newRow("file") << QStringList{"stops.xml"} << ""
                          << "stops.xml" << false;
    QTest::newRow("home and file") << QStringList{"--home", "/srv/maps", "stops.xml"} << "/srv/maps"
                                   << "stops.xml" << false;
    QTest::newRow("file before home") << QStringList{"stops.xml", "--home=/srv/maps"} << "/srv/maps"
                                      << "stops.xml" << false;
    // After "--" every argument is a file name: "--home" becomes the file here, and the home stays
    // empty.
    QTest::newRow("file named like an option") << QStringList{"--", "--home"} << ""
                                               << "--home" << false;
    QTest::newRow("home without folder") << QStringList{"--home"} << ""
                                         << "" << true;
    QTest::newRow("unknown option") << QStringList{"--fast"} << ""
                                    << "" << true;
    QTest::newRow("two files") << QStringList{"a.xml", "b.xml"} << ""
                               << "a.xml" << true;
    QTest::newRow("help among the rest") << QStringList{"a.xml", "--help"} << ""
                                         << "a.xml" << false;
    QTest::newRow("a file named --help") << QStringList{"--", "--help"} << ""
                                         << "--help" << false;
    QTest::newRow("short help") << QStringList{"-h"} << ""
                                << "" << false;
    QTest::newRow("a file named -h") << QStringList{"--", "-h"} << ""
                                     << "-h" << false;
}

void ProgramTest::options() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, home);
    QFETCH(QString, file);
    QFETCH(bool, refused);
    const ProgramOptions options = ProgramOptions::parse(arguments);
    // A non-empty error text is what marks a refusal.
    QCOMPARE(!options.error.isEmpty(), refused);
    if (refused)
        return;
    QCOMPARE(options.home, home);
    QCOMPARE(options.file, file);
    // The expected value is worked out from the arguments: {"a.xml", "--help"} gives true, {"--",
    // "-h"} gives false because "--" is present. A row with a help option before "--" would need a
    // column of its own.
    QCOMPARE(options.help, (arguments.contains(QStringLiteral("--help")) ||
                            arguments.contains(QStringLiteral("-h"))) &&
                               !arguments.contains(QStringLiteral("--")));
}

// The facts build up from step to step: the executable folder stays set and writable, so the later
// checks also show that a given home wins over it.
void ProgramTest::program_folder_has_no_trailing_separator() {
    ProgramFolderFacts facts;
    facts.executable_folder = QStringLiteral("/opt/corvane/");
    facts.executable_folder_writable = true;
    QCOMPARE(choose_program_folder(facts).path, QStringLiteral("/opt/corvane"));
    facts.home = QStringLiteral("/srv/maps/");
    QCOMPARE(choose_program_folder(facts).path, QStringLiteral("/srv/maps"));
    facts.home = QStringLiteral("maps");
    // A relative home is resolved against the current folder: started in /srv, "maps" becomes
    // /srv/maps.
    QCOMPARE(choose_program_folder(facts).path,
             QDir::current().absoluteFilePath(QStringLiteral("maps")));
}

void ProgramTest::help_and_version_need_no_display_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("first_line");
    QTest::addColumn<QString>("also");
    QTest::newRow("--help") << QStringList{"--help"} << "Usage: corvane [OPTION]... [FILE]"
                            << "Program folder in use: program's own folder " +
                                   QFileInfo(QStringLiteral(CORVANE_PROGRAM)).absolutePath();
    QTest::newRow("-h") << QStringList{"-h"} << "Usage: corvane [OPTION]... [FILE]"
                        << "  -h, --help       display this help and exit\n";
    // The home goes in with a trailing slash and is expected without one. The line break straight
    // after "maps" in the expected text makes a slash left in place fail.
    QTest::newRow("--help with --home")
        << QStringList{"--home", "/srv/maps/", "--help"} << "Usage: corvane [OPTION]... [FILE]"
        << "Program folder in use: folder given by --home /srv/maps\n";
    QTest::newRow("--version") << QStringList{"--version"} << "corvane (Corvane) 0.13"
                               << "There is NO WARRANTY, to the extent permitted by law.";
}

void ProgramTest::help_and_version_need_no_display() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, first_line);
    QFETCH(QString, also);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too: a value such as offscreen inherited from the test run would let a
    // window application start without a display and hide the dependence.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(CORVANE_PROGRAM), arguments);
    QVERIFY(program.waitForFinished(10000));
    const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(out.section(QLatin1Char('\n'), 0, 0), first_line);
    QVERIFY2(out.contains(also), qPrintable(out));
    // Even a warning from the window system on standard error fails the test.
    QCOMPARE(program.readAllStandardError(), QByteArray());
}

void ProgramTest::bad_usage_points_to_help() {
    QProcess program;
    program.start(QStringLiteral(CORVANE_PROGRAM), {QStringLiteral("--fast")});
    QVERIFY(program.waitForFinished(10000));
    // Exit code 2 sets a usage error apart from the 0 of help, and the message must stay out of
    // standard output.
    QCOMPARE(program.exitCode(), 2);
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
    // The window system may add notes of its own before.
    const QByteArray err = program.readAllStandardError();
    QVERIFY2(err.endsWith("corvane: unknown option --fast\n"
                          "Try 'corvane --help' for more information.\n"),
             err.constData());
}

void ProgramTest::termination_request_writes_the_settings_data() {
    QTest::addColumn<int>("signal_number");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

void ProgramTest::termination_request_writes_the_settings() {
    QFETCH(int, signal_number);
    // Each signal row gets a new folder, so a settings file written in one row cannot satisfy the
    // next.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString source = home.filePath(QStringLiteral("stops.xml"));
    {
        // The inner scope destroys the QFile, which flushes and closes it before the program reads
        // the export.
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(small_export());
    }

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    // Started from the folder, with a relative name: the list keeps the full path.
    program.setWorkingDirectory(home.path());
    program.start(QStringLiteral(CORVANE_PROGRAM),
                  {QStringLiteral("--home"), home.path(), QStringLiteral("stops.xml")});
    QVERIFY(program.waitForStarted());
    // The import of the file named on the command line runs inside the event loop. Once
    // temp.mp holds the stop's three records the import has closed it, and it lets no window
    // event run after that, so the file is in the recent list before the signal is handled.
    const QString map_source = home.filePath(QStringLiteral("temp.mp"));
    QVERIFY(wait_for_file_content(
        map_source, 10000, [](const QByteArray& text) { return text.count("[END]\r\n") == 3; }));
    // No settings file exists yet, so the one read below was written after this point.
    QVERIFY(!QFile::exists(home.filePath(QStringLiteral("naptan.dat"))));

    ::kill(static_cast<pid_t>(program.processId()), signal_number);
    QVERIFY(program.waitForFinished(10000));
    // A signal left to its default action would end the process as CrashExit. NormalExit with code
    // 0 shows that the program handled it and left by itself.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);

    QFile settings(home.filePath(QStringLiteral("naptan.dat")));
    QVERIFY(settings.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = settings.readAll().split('\n');
    // Splitting at the line feed leaves the carriage return on each line, hence the '\r' in the
    // expected values. The size check also guards the at() calls; 19 parts mean at least 18 line
    // feeds.
    QVERIFY(lines.size() >= 19);
    QCOMPARE(lines.at(0), QByteArray(" .13\r"));
    QCOMPARE(lines.at(1), QFile::encodeName(source) + '\r');
}

void ProgramTest::a_file_argument_keeps_its_bytes() {
    corvane::test_support::RemovableTemporaryDir home;
    QVERIFY(home.isValid());
    // A Windows-1252 é, which no UTF-8 text holds.
    const QByteArray source = QFile::encodeName(home.path()) + "/caf\xE9.xml";
    {
        // The file is created with the system call because a QString path would be encoded again
        // on the way, and the lone byte E9 might not survive.
        const int fd = ::open(source.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        QVERIFY(fd >= 0);
        const QByteArray content = small_export();
        QVERIFY(::write(fd, content.constData(), static_cast<std::size_t>(content.size())) ==
                content.size());
        ::close(fd);
    }
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(home.path());
    // QProcess passes its arguments as UTF-8: the shell makes the byte itself.
    program.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"),
                   QStringLiteral("exec \"$0\" --home \"$1\" \"$(printf 'caf\\351.xml')\""),
                   QStringLiteral(CORVANE_PROGRAM), home.path()});
    // Octal 351 is 3*64 + 5*8 + 1 = 233, the byte E9. The shell's exec replaces it with the
    // program under the same process id, so the signal sent below reaches the program and not a
    // waiting shell.
    QVERIFY(program.waitForStarted());
    QVERIFY2(
        wait_for_file_content(home.filePath(QStringLiteral("temp.mp")), 10000,
                              [](const QByteArray& text) { return text.count("[END]\r\n") == 3; }),
        "the file named on the command line was not imported");
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitCode(), 0);
    const QList<QByteArray> lines =
        file_content(home.filePath(QStringLiteral("naptan.dat"))).split('\n');
    // A missing settings file reads as empty and fails here, before at(1) is reached.
    QVERIFY(lines.size() >= 19);
    // Compared as bytes: a path that had passed through a lossy text conversion would hold other
    // bytes in place of E9.
    QCOMPARE(lines.at(1), source + '\r');
}

// Docks match a window to its launcher by the desktop file name (Wayland's app_id) and, on
// X11, by the class of WM_CLASS, which Qt takes from the application name.
void ProgramTest::the_desktop_entry_names_the_window() {
    // Must come first, since both comparisons read the names it sets.
    set_program_identity();
    QFile entry(QStringLiteral(CORVANE_DESKTOP_ENTRY));
    QVERIFY(entry.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(entry.readAll()).split(QLatin1Char('\n'));
    // The whole filtered list is compared, so a missing key and a repeated one both fail.
    QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^StartupWMClass="))),
             QStringList{QStringLiteral("StartupWMClass=") + QCoreApplication::applicationName()});
    // The desktop file name is set without its suffix, so the suffix is added before comparing.
    QCOMPARE(QGuiApplication::desktopFileName() + QStringLiteral(".desktop"),
             QFileInfo(QStringLiteral(CORVANE_DESKTOP_ENTRY)).fileName());
}

// Creates a QCoreApplication, so the test process itself needs no display; windows belong to the
// child processes.
QTEST_GUILESS_MAIN(ProgramTest)
#include "program_test.moc"
