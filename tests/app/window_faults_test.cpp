// The window over a program folder that refuses every write.

#include "read_only_folder.h"
#include "window_fixture.h"

#include "settings/settings.h"

#include <QComboBox>
#include <QDir>
#include <QtTest>

namespace corvane::app::testing {

class WindowFaultsTest : public QObject {
    Q_OBJECT

  private slots:
    void a_read_only_program_folder_lists_the_stops_and_keeps_its_settings();
};

void WindowFaultsTest::a_read_only_program_folder_lists_the_stops_and_keeps_its_settings() {
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString home = scratch.filePath(QStringLiteral("program"));
    QVERIFY(QDir().mkpath(home));
    const std::string settings_path = home.toStdString() + settings_file_name;
    test_support::ReadOnlyFolder folder(home.toStdString(), [&] {
        Settings earlier;
        earlier.progver = program_version;
        earlier.recent[0] = "/maps/earlier.xml";
        take_priority_box(earlier, "25");
        QVERIFY(savedata(settings_path, earlier).ok());
    });
    if (!folder.arranged())
        QSKIP(folder.why_not().c_str());
    const QByteArray settings_before = [&] {
        QFile file(QString::fromStdString(settings_path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    ScriptedSeams seams;
    MainWindow window(seams.seams(), home);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.controls().combo1->currentText(), QStringLiteral("25"));

    QFile source(scratch.filePath(QStringLiteral("stops.xml")));
    QVERIFY(source.open(QIODevice::WriteOnly));
    source.write(naptan_xml(numbered_stops(3)));
    source.close();
    seams.files.choices.push_back(source.fileName());
    window.menu().mf(2)->trigger();

    // One message that the map source cannot be written, and the stops are still listed.
    QCOMPARE(seams.messages.shown.size(), 1);
    QVERIFY2(seams.messages.shown.first().contains(QStringLiteral("temp.mp")),
             qPrintable(seams.messages.shown.first()));
    QCOMPARE(window.stop_list_model().rowCount(), 3);
    QVERIFY(!QFile::exists(home + QStringLiteral("/temp.mp")));

    // Closing cannot write the settings: the old file stays whole and nothing is reported.
    window.close();
    QVERIFY(window.closed());
    QFile after(QString::fromStdString(settings_path));
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), settings_before);
    QCOMPARE(seams.messages.shown.size(), 1);
}

} // namespace corvane::app::testing

QTEST_MAIN(corvane::app::testing::WindowFaultsTest)
#include "window_faults_test.moc"
