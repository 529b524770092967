/*
 * Tests the choice of the folder the program keeps its files in: one given by --home, its own, or
 * a per-user one. rule() hands plain facts to choose_program_folder(), while the later cases build
 * small trees in a scratch folder and mostly go through locate_program_folder(), which looks at
 * the disk and can make the per-user folder. init() gives each case and data row a new scratch
 * folder and points XDG_DATA_HOME into it, so no case finds the folders of another.
 */
#include "install/installed_layout.h"
#include "install/program_folder_rule.h"
#include "read_only_folder.h"
#include "under_ci.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

using namespace corvane::app;

namespace {
// For the rows of rule() alone; the cases that work on the disk compare with per_user_folder()
// under the scratch folder.
const QString per_user = QStringLiteral("/home/a/.local/share/Corvane");
} // namespace

class ProgramFolderRuleTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void rule_data();
    void rule();
    void build_folder_keeps_its_folder();
    void installed_tree_uses_the_per_user_folder();
    void read_only_folder_uses_the_per_user_folder();
    void home_wins_and_makes_no_per_user_folder();
    void a_per_user_folder_that_cannot_be_made_is_told();
    void installed_manual_is_opened_without_a_web_address();

  private:
    // Null until init() has run, so the two helpers below cannot be used from initTestCase().
    std::unique_ptr<QTemporaryDir> scratch_;
    QString folder(const QString& name) const { return scratch_->filePath(name); }
    QString per_user_folder() const { return folder(QStringLiteral("data/Corvane")); }
};

void ProgramFolderRuleTest::initTestCase() {
    // Without this Qt would use the name of the test's executable, while per_user_folder() expects
    // a folder named Corvane.
    QCoreApplication::setApplicationName(QStringLiteral("Corvane"));
}

void ProgramFolderRuleTest::init() {
    // Qt Test calls init() before each data row too. Assigning the new folder destroys the old
    // one, which removes it from the disk.
    scratch_ = std::make_unique<QTemporaryDir>();
    QVERIFY(scratch_->isValid());
    // The data folder is named but not made, so a case can tell whether the program made it, or
    // put a file in its place.
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder(QStringLiteral("data"))));
}

void ProgramFolderRuleTest::rule_data() {
    QTest::addColumn<QString>("home");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("kind");
    const int home = int(ProgramFolderKind::Home);
    const int own = int(ProgramFolderKind::OwnFolder);
    const int user = int(ProgramFolderKind::PerUser);
    QTest::newRow("build folder") << "" << true << false << "/src/build/bin" << own;
    QTest::newRow("folder that takes no files") << "" << false << false << per_user << user;
    // Being installed outweighs being writable: root could write beside the program, yet the
    // per-user folder is chosen.
    QTest::newRow("installed, run by root") << "" << true << true << per_user << user;
    QTest::newRow("installed, run by a user") << "" << false << true << per_user << user;
    // The slash at the end of the given folder is missing from the expected path; the next row
    // gives it without one.
    QTest::newRow("--home over an installed program")
        << "/srv/maps/" << false << true << "/srv/maps" << home;
    QTest::newRow("--home over a build folder")
        << "/srv/maps" << true << false << "/srv/maps" << home;
}

void ProgramFolderRuleTest::rule() {
    QFETCH(QString, home);
    QFETCH(bool, writable);
    QFETCH(bool, installed);
    QFETCH(QString, expected);
    QFETCH(int, kind);
    // The per-user folder is passed with a slash at its end and expected without, so the rows that
    // choose it check that the slash is dropped as well.
    const ProgramFolder chosen = choose_program_folder(
        {home, QStringLiteral("/src/build/bin"), writable, installed, per_user + QLatin1Char('/')});
    QCOMPARE(chosen.path, expected);
    QCOMPARE(int(chosen.kind), kind);
}

// Only the bin folder exists here, with no data folder beside it. That is the difference from the
// installed tree in the next case, which is writable too.
void ProgramFolderRuleTest::build_folder_keeps_its_folder() {
    const QString bin = folder(QStringLiteral("build/bin"));
    QVERIFY(QDir().mkpath(bin));
    const ProgramFolder chosen = locate_program_folder(QString(), bin);
    QCOMPARE(chosen.path, bin);
    QCOMPARE(chosen.kind, ProgramFolderKind::OwnFolder);
    QCOMPARE(program_folder_description(chosen), QStringLiteral("program's own folder ") + bin);
    QVERIFY(!QFileInfo::exists(per_user_folder()));
}

void ProgramFolderRuleTest::installed_tree_uses_the_per_user_folder() {
    // Writable, as for root or an unpacked package, but an installed tree all the same.
    const QString bin = folder(QStringLiteral("usr/bin"));
    QVERIFY(QDir().mkpath(bin));
    // This folder makes the tree an installed one; without it the case would be the same as the
    // build folder's.
    QVERIFY(QDir().mkpath(data_folder_beside(bin)));
    QCOMPARE(installed_data_folder(bin), folder(QStringLiteral("usr/share/corvane")));
    // Looking does not make it; a start does.
    QCOMPARE(choose_program_folder(program_folder_facts(QString(), bin)).path, per_user_folder());
    QVERIFY(!QFileInfo::exists(per_user_folder()));
    // Unlike the two calls above, which gather the facts and choose, locate_program_folder() also
    // makes the folder chosen.
    const ProgramFolder chosen = locate_program_folder(QString(), bin);
    QCOMPARE(chosen.path, per_user_folder());
    QCOMPARE(chosen.kind, ProgramFolderKind::PerUser);
    QVERIFY2(QFileInfo(per_user_folder()).isDir(), "the per-user folder is made on first start");
    QCOMPARE(program_folder_description(chosen),
             QStringLiteral("per-user folder ") + per_user_folder());
    // The next start finds it there and keeps it.
    QFile settings(per_user_folder() + QStringLiteral("/naptan.dat"));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.close();
    QCOMPARE(locate_program_folder(QString(), bin).path, per_user_folder());
    QVERIFY(settings.exists());
}

// No data folder is made beside bin, so the tree does not count as installed and the refusal to
// take files alone must lead to the per-user folder. read_only has to stay in scope until the
// choice is made.
void ProgramFolderRuleTest::read_only_folder_uses_the_per_user_folder() {
    const QString bin = folder(QStringLiteral("opt"));
    QVERIFY(QDir().mkpath(bin));
    corvane::test_support::ReadOnlyFolder read_only(QFile::encodeName(bin).toStdString(), [] {});
    if (!read_only.arranged())
        CORVANE_QSKIP_UNLESS_CI(read_only.why_not().c_str());
    const ProgramFolder chosen = locate_program_folder(QString(), bin);
    QCOMPARE(chosen.path, per_user_folder());
    QVERIFY(QFileInfo(per_user_folder()).isDir());
}

// An installed tree would otherwise lead to the per-user folder, so its absence at the end shows
// that --home is settled before anything is made.
void ProgramFolderRuleTest::home_wins_and_makes_no_per_user_folder() {
    const QString bin = folder(QStringLiteral("usr/bin"));
    QVERIFY(QDir().mkpath(data_folder_beside(bin)));
    QVERIFY(QDir().mkpath(bin));
    const ProgramFolder chosen = locate_program_folder(folder(QStringLiteral("maps/")), bin);
    QCOMPARE(chosen.path, folder(QStringLiteral("maps")));
    QCOMPARE(chosen.kind, ProgramFolderKind::Home);
    QVERIFY(!QFileInfo::exists(per_user_folder()));
}

// A HOME that cannot be written: the folder's path and the reason, not a later "Cannot write
// temp.mp". A file where the data folder should be refuses root as well.
void ProgramFolderRuleTest::a_per_user_folder_that_cannot_be_made_is_told() {
    const QString bin = folder(QStringLiteral("usr/bin"));
    QVERIFY(QDir().mkpath(bin));
    QVERIFY(QDir().mkpath(data_folder_beside(bin)));
    // A plain file named data, where XDG_DATA_HOME points, so making data/Corvane fails with "Not
    // a directory".
    QFile blocker(folder(QStringLiteral("data")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const ProgramFolder chosen = locate_program_folder(QString(), bin);
    // The path is filled in even on failure; problem alone tells that the folder is not there.
    QCOMPARE(chosen.path, per_user_folder());
    QCOMPARE(chosen.problem, QStringLiteral("Cannot make the program folder %1: Not a directory")
                                 .arg(per_user_folder()));
    // Once it can be made, nothing is told.
    QVERIFY(blocker.remove());
    // This call makes the folder and the last one finds it there: neither may report a problem.
    QCOMPARE(locate_program_folder(QString(), bin).problem, QString());
    QVERIFY(QFileInfo(per_user_folder()).isDir());
    QCOMPARE(locate_program_folder(QString(), bin).problem, QString());
}

void ProgramFolderRuleTest::installed_manual_is_opened_without_a_web_address() {
    const QString bin = folder(QStringLiteral("usr/bin"));
    // The scratch folder is still empty here, so the path is worked out from bin without the
    // manual having to exist.
    const QString manual = installed_manual(bin);
    QCOMPARE(manual, folder(QStringLiteral("usr/share/corvane/manual/index.html")));
    QVERIFY(QDir().mkpath(QFileInfo(manual).path()));
    QFile file(manual);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // With no web address given, the manual on the disk is named by a file URL.
    QCOMPARE(manual_address(QString(), bin), QUrl::fromLocalFile(manual).toString());
    // A given address wins, although the installed manual exists by now.
    QCOMPARE(manual_address(QStringLiteral("https://example.org/manual/"), bin),
             QStringLiteral("https://example.org/manual/"));
}

QTEST_GUILESS_MAIN(ProgramFolderRuleTest)
#include "program_folder_rule_test.moc"
