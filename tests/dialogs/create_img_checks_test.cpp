/*
 * Checks that a request with something wrong in it stops before the build begins. Each row of one
 * table names the input, the answers to give, and the messages and questions expected. The test
 * sets up the files, runs the request through the fixture and compares. It then makes sure that
 * nothing was written and that the button, the list and the pointer were left alone.
 */
#include "create_img_fixture.h"

#include "seams/busy_pointer.h"

#include <QFile>
#include <QtTest>

using namespace corvane::app;
using namespace corvane::app::testing;

namespace {
const QString load = QStringLiteral("Please load NaPTAN xml file.");
const QString locate = QStringLiteral("Please locate mkgmap.jar in Settings.");
const QString id_length = QStringLiteral("ID needs to be 8 digits long");
// Compared as whole text, so the line break has to be CR and LF here as well.
const QString replace = QStringLiteral("File :MAP exists.\r\nReplace this file?"); // MAP: its path
const QString low = QStringLiteral("Priority is lower then 20.\r\nDo you want to continue?");

// The texts stay as a user would type them, which lets a row hold an ID with blanks or a priority
// that is no number.
struct CheckCase {
    const char* name;
    QString srcfile; // "loaded" for the imported export
    QString jar;     // a name in the program folder, or an absolute path
    QString id;
    // 19.6 counts as below 20 and is not rounded up first; a text such as abc brings the same
    // question as a low number.
    QString priority;
    // Name of a map to create before the run; empty means that none exists.
    QString existing_map;
    // Given in this order to the questions, as Yes, No or Cancel.
    QStringList answers;
    QStringList shown;
    // A row can fill both lists: with a 7-character ID whose map exists, the question is asked
    // first, and only after Yes does the message about the length follow.
    QStringList asked;
};

// clang-format off
const CheckCase check_cases[] = {
    {"no xml loaded", "", "mkgmap.jar", "12345678", "31", "", {}, {load}, {}},
    {"loaded file without xml in its path", "/data/stops.naptan", "mkgmap.jar", "12345678", "31", "", {}, {load}, {}},
    {"XML in capitals passes the first check", "/DATA/STOPS.XML", "missing/mkgmap.jar", "12345678", "31", "", {}, {locate}, {}},
    {"jar path names no file", "loaded", "missing/mkgmap.jar", "12345678", "31", "", {}, {locate}, {}},
    {"jar path empty", "loaded", "", "12345678", "31", "", {}, {locate}, {}},
    {"existing jar without map.jar in its name", "loaded", "compiler.jar", "12345678", "31", "", {}, {locate}, {}},
    {"jar path naming a folder", "loaded", "folder-mkgmap.jar", "12345678", "31", "", {}, {locate}, {}},
    {"existing map and No", "loaded", "mkgmap.jar", "12345678", "31", "12345678.img", {"No"}, {}, {replace}},
    {"existing map and Cancel", "loaded", "mkgmap.jar", "12345678", "31", "12345678.img", {"Cancel"}, {}, {replace}},
    {"7-character ID", "loaded", "mkgmap.jar", "1234567", "31", "", {}, {id_length}, {}},
    {"7-character ID whose map exists: the question first", "loaded", "mkgmap.jar", "1234567", "31", "1234567.img", {"Yes"}, {id_length}, {replace}},
    {"pasted non-digit ID", "loaded", "mkgmap.jar", "1234567a", "31", "", {}, {id_length}, {}},
    {"blanks around a 7-digit ID", "loaded", "mkgmap.jar", " 1234567 ", "31", "", {}, {id_length}, {}},
    {"9-digit ID", "loaded", "mkgmap.jar", "123456789", "31", "", {}, {id_length}, {}},
    {"low priority and No", "loaded", "mkgmap.jar", "12345678", "19", "", {"No"}, {}, {low}},
    {"19.6 is below 20, and Cancel", "loaded", "mkgmap.jar", "12345678", "19.6", "", {"Cancel"}, {}, {low}},
    {"priority that is no number, and No", "loaded", "mkgmap.jar", "12345678", "abc", "", {"No"}, {}, {low}},
};
// clang-format on

corvane::Answer answer_named(const QString& name) {
    // Any other name than Yes or No becomes Cancel, so a misspelt answer in the table would not be
    // noticed here.
    if (name == QLatin1String("Yes"))
        return corvane::Answer::Yes;
    return name == QLatin1String("No") ? corvane::Answer::No : corvane::Answer::Cancel;
}
} // namespace

class CreateImgChecksTest : public QObject {
    Q_OBJECT
  private slots:
    void init() { fixture_.prepare(); }
    void each_check_stops_with_its_message_data();
    void each_check_stops_with_its_message();

  private:
    CreateImgFixture fixture_;
};

void CreateImgChecksTest::each_check_stops_with_its_message_data() {
    // A row carries only its index, so CheckCase need not be known to Qt's meta-type system.
    QTest::addColumn<int>("index");
    for (int i = 0; i < static_cast<int>(std::size(check_cases)); ++i)
        QTest::newRow(check_cases[i].name) << i;
}

void CreateImgChecksTest::each_check_stops_with_its_message() {
    QFETCH(int, index);
    const CheckCase& check = check_cases[index];
    if (!check.existing_map.isEmpty())
        write_file(fixture_.path(check.existing_map), "old map");
    // Made for every row, so that the row naming this jar fails because of its name and not
    // because the file is missing.
    write_file(fixture_.path(QStringLiteral("compiler.jar")), "an existing file, not a jar");
    // The name would pass, but it belongs to a folder, so the check has to ask for a file and not
    // just for something that exists.
    QVERIFY(QDir(fixture_.folder->path()).mkdir(QStringLiteral("folder-mkgmap.jar")));
    for (const QString& answer : check.answers)
        fixture_.scripted->messages.answers.push_back(answer_named(answer));
    // An empty path counts as absolute to reach the request unchanged; joined with the folder it
    // would no longer be empty.
    const bool absolute = check.jar.isEmpty() || check.jar.startsWith(QLatin1Char('/'));
    corvane::CreateImgRequest request =
        fixture_.request(absolute ? check.jar : fixture_.path(check.jar), check.id, check.priority);
    // Any other text replaces the path of the imported file, including the empty one that stands
    // for nothing loaded.
    if (check.srcfile != QLatin1String("loaded"))
        request.srcfile = check.srcfile.toStdString();

    const corvane::CreateImgResult result = fixture_.run(request);

    // Stopped differs from Failed, which is the outcome once a compiler was tried.
    QCOMPARE(result.outcome, corvane::CreateImgOutcome::Stopped);
    QCOMPARE(fixture_.scripted->messages.shown, check.shown);
    QStringList asked = check.asked;
    // Puts the full path into the expected question, for example that of 12345678.img. The
    // question about the priority has no MAP in it and stays as it is.
    asked.replaceInStrings(QStringLiteral("MAP"), fixture_.path(check.existing_map));
    QCOMPARE(fixture_.scripted->messages.asked, asked);
    // Stopped before anything was written; the button was never disabled.
    QCOMPARE(read_file(fixture_.path(QStringLiteral("temp.mp"))), fixture_.imported_mp);
    QVERIFY(!QFile::exists(fixture_.path(QStringLiteral("run1.bat"))));
    // Even after Yes the old map must be untouched, since the ID is then refused before the map is
    // moved aside.
    if (!check.existing_map.isEmpty())
        QCOMPARE(read_file(fixture_.path(check.existing_map)), QByteArray("old map"));
    QVERIFY(fixture_.enabled.isEmpty());
    QCOMPARE(fixture_.refreshes, 0);
    QVERIFY(!is_busy());
}

QTEST_MAIN(CreateImgChecksTest)
#include "create_img_checks_test.moc"
