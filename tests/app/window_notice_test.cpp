// The band across the top of the window: a file that holds no NaPTAN stops is said there,
// without a box, with the count the window has always shown for it, until the next import.
#include "under_ci.h"
#include "window_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QTreeView>

using namespace corvane::app;
using namespace corvane::app::testing;

// The tests read the band through its text and its tooltip: the text may be shortened to fit,
// while the tooltip keeps the whole message.
class WindowNoticeTest : public QObject {
    Q_OBJECT

  private slots:
    void a_file_without_stops_is_said_in_the_band_data();
    void a_file_without_stops_is_said_in_the_band();
    void the_next_import_clears_the_band();
    void a_long_path_is_cut_in_the_middle();
    void the_member_read_from_a_zip_file_is_said_in_the_band();
    void a_program_folder_that_could_not_be_made_is_told_instead_of_importing();
};

// The count keeps a place for the sign, so " 0" starts with a space and "-1" does not. The rows
// range from a web page and XML cut off in a tag to a well-formed NaPTAN file with an empty stop
// list.
void WindowNoticeTest::a_file_without_stops_is_said_in_the_band_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("boxes"); // the empty file's table cannot be sized, as ever
    QTest::newRow("html") << QByteArray("<html><body><h1>404 Not Found</h1></body></html>")
                          << QStringLiteral(" 0") << 0;
    QTest::newRow("cut") << QByteArray("<?xml version=\"1.0\"?>\n<NaP") << QStringLiteral(" 0")
                         << 0;
    QTest::newRow("empty") << QByteArray() << QStringLiteral("-1") << 1;
    QTest::newRow("no StopPoints") << QByteArray("<?xml version=\"1.0\"?>\n<NaPTAN xmlns=\"http://"
                                                 "www.naptan.org.uk/\"><StopPoints/></NaPTAN>\n")
                                   << QStringLiteral(" 0") << 0;
}

void WindowNoticeTest::a_file_without_stops_is_said_in_the_band() {
    QFETCH(QByteArray, content);
    QFETCH(QString, count);
    QFETCH(int, boxes);
    WindowFixture fixture;
    fixture.start();
    const QString source = fixture.write_file(QStringLiteral("export.xml"), content);
    fixture.open_through_dialog(source);

    const QLabel& notice = *fixture.controls().notice;
    // The band names the full path; it is short enough here to be shown uncut, unlike in
    // a_long_path_is_cut_in_the_middle.
    QCOMPARE(notice.text(), source + QStringLiteral(" holds no NaPTAN stops."));
    QVERIFY(notice.isVisible());
    QCOMPARE(fixture.controls().label1_0->text(), count);
    QCOMPARE(fixture.seams.messages.shown.size(), boxes);
    // The empty file does raise one box, so the boxes are searched to make sure that none repeats
    // the band's message.
    QVERIFY(!fixture.seams.messages.shown.join(QLatin1Char('\n'))
                 .contains(QStringLiteral("holds no NaPTAN stops")));
    // The band lies in the free strip above the grey area and the lists.
    QVERIFY(notice.geometry().bottom() < fixture.controls().lv1_0->geometry().top());
    QVERIFY(texts_that_do_not_fit(*fixture.window).isEmpty());
}

void WindowNoticeTest::the_next_import_clears_the_band() {
    WindowFixture fixture;
    fixture.start();
    fixture.open_through_dialog(fixture.write_file(QStringLiteral("page.xml"), "<html/>"));
    // Makes sure there is a message to clear, or the checks after the second import would pass for
    // nothing.
    QVERIFY(!fixture.controls().notice->text().isEmpty());
    fixture.open_through_dialog(
        fixture.write_file(QStringLiteral("stops.xml"), naptan_xml(numbered_stops(2))));
    QCOMPARE(fixture.controls().notice->text(), QString());
    // The tooltip is set apart from the text, so a message cleared in one could linger in the
    // other.
    QCOMPARE(fixture.controls().notice->toolTip(), QString());
    QCOMPARE(fixture.controls().label1_0->text(), QStringLiteral(" 2"));
}

void WindowNoticeTest::the_member_read_from_a_zip_file_is_said_in_the_band() {
    WindowFixture fixture;
    fixture.start();
    const QString source =
        fixture.write_file(QStringLiteral("stops.xml"), naptan_xml(numbered_stops(3)));
    const QString packed = QFileInfo(source).dir().filePath(QStringLiteral("NaPTANxml.zip"));
    QProcess zip;
    // zip stores a member under the path it is given. Running in the file's own folder lets the
    // member be plain stops.xml, the name expected in the band.
    zip.setWorkingDirectory(QFileInfo(source).absolutePath());
    zip.start(QStringLiteral("zip"), {QStringLiteral("-q"), packed, QStringLiteral("stops.xml")});
    // waitForFinished is also false when the program could not be started, so the exit code is
    // looked at only after a run that ended.
    if (!zip.waitForFinished(30000) || zip.exitCode() != 0)
        CORVANE_QSKIP_UNLESS_CI("zip did not run");
    fixture.open_through_dialog(packed);

    QCOMPARE(fixture.controls().label1_0->text(), QStringLiteral(" 3"));
    QCOMPARE(fixture.window->stop_list_model().rowCount(), 3);
    QCOMPARE(fixture.controls().notice->text(),
             QStringLiteral("Read stops.xml from NaPTANxml.zip."));
    QVERIFY(fixture.seams.messages.shown.isEmpty());
}

void WindowNoticeTest::a_long_path_is_cut_in_the_middle() {
    WindowFixture fixture;
    fixture.start();
    // A folder name of 120 characters makes the message too long for the band, so it has to be
    // shortened.
    const QString folder = QString(120, QLatin1Char('d'));
    QVERIFY(QDir(fixture.home.path()).mkpath(folder));
    const QString source =
        fixture.write_file(folder + QStringLiteral("/page.xml"), QByteArray("<html/>"));
    fixture.open_through_dialog(source);
    const QLabel& notice = *fixture.controls().notice;
    const QString message = source + QStringLiteral(" holds no NaPTAN stops.");
    QCOMPARE(notice.toolTip(), message);
    // Both ends must survive the cut: the first five characters of the path, and the file name
    // with the statement about it.
    QVERIFY(notice.text().endsWith(QStringLiteral("page.xml holds no NaPTAN stops.")));
    QVERIFY(notice.text().startsWith(source.left(5)));
    QVERIFY(texts_that_do_not_fit(*fixture.window).isEmpty());
}

// The fixture is never started; it lends only its folder and its scripted seams to a window made
// here. The problem text is invented by the test, and the window has to repeat it word for word.
void WindowNoticeTest::a_program_folder_that_could_not_be_made_is_told_instead_of_importing() {
    WindowFixture fixture;
    const QString missing = fixture.path(QStringLiteral("no/Corvane"));
    const QString problem =
        QStringLiteral("Cannot make the program folder %1: Permission denied").arg(missing);
    // Declared after the fixture and so destroyed before it, while the seams handed to it still
    // exist. The folder's parent does not exist either.
    MainWindow window(fixture.seams.seams(), missing);
    window.set_program_folder_problem(problem);
    window.show();
    QCOMPARE(window.controls().notice->toolTip(), problem);
    const QString source =
        fixture.write_file(QStringLiteral("stops.xml"), naptan_xml(numbered_stops(2)));
    fixture.seams.files.choices.push_back(source);
    window.menu().mf(2)->trigger();
    // The static form is used because the window under test is not the one the fixture holds.
    WindowFixture::finish_import_of(window);
    QCOMPARE(fixture.seams.messages.shown, QStringList{problem});
    QCOMPARE(window.stop_list_model().rowCount(), 0);
    // The window must not try to make the folder by itself when an import is asked for.
    QVERIFY(!QFileInfo::exists(missing));
    // Create IMG is told the same.
    window.controls().command1->click();
    // One message came from the import and one from this click, so each refused action tells the
    // problem again.
    QCOMPARE(fixture.seams.messages.shown, (QStringList{problem, problem}));
}

QTEST_MAIN(WindowNoticeTest)
#include "window_notice_test.moc"
