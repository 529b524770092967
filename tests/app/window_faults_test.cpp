// The window over a program folder that refuses every write.

#include "modal.h"
#include "read_only_folder.h"
#include "tmpfs_mount.h"
#include "window_fixture.h"

#include "settings/settings_dialog.h"

#include "rerun_unprivileged.h"
#include "settings/settings.h"
#include "under_ci.h"

#include <QComboBox>
#include <QDir>
#include <QtTest>

#include <optional>

#include <unistd.h>

namespace corvane::app::testing {

// The tests arrange real faults in the file system: a folder without write permission, a settings
// file that cannot be read, and a device unmounted at the wrong moment. The window then runs over
// them with scripted seams, and each test checks two things, that the user is told once and that
// the files on disk are as they were. Where the machine does not allow a fault to be arranged, the
// test is skipped or its row runs again without root's rights.
class WindowFaultsTest : public QObject {
    Q_OBJECT

  private slots:
    void a_read_only_program_folder_lists_the_stops_and_keeps_its_settings();
    void settings_that_cannot_be_read_are_never_written_data();
    void settings_that_cannot_be_read_are_never_written();
    void a_device_unmounted_while_it_is_chosen_gets_no_copy();
};

void WindowFaultsTest::a_read_only_program_folder_lists_the_stops_and_keeps_its_settings() {
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    // The program folder lies inside the scratch folder, so the stops file can still be written
    // beside it once the program folder refuses writes.
    const QString home = scratch.filePath(QStringLiteral("program"));
    QVERIFY(QDir().mkpath(home));
    const std::string settings_path = home.toStdString() + settings_file_name;
    // The callback fills the folder while it can still be written to; the settings have to be in
    // place before the window starts.
    test_support::ReadOnlyFolder folder(home.toStdString(), [&] {
        Settings earlier;
        earlier.progver = program_version;
        earlier.recent[0] = "/maps/earlier.xml";
        // A value other than the 31 shown without settings, so finding 25 in the box proves that
        // the file was read.
        take_priority_box(earlier, "25");
        QVERIFY(savedata(settings_path, earlier).ok());
    });
    if (!folder.arranged())
        CORVANE_QSKIP_UNLESS_CI(folder.why_not().c_str());
    // The bytes are taken before the window exists, to compare with after it has closed.
    const QByteArray settings_before = [&] {
        QFile file(QString::fromStdString(settings_path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    ScriptedSeams seams;
    // Built directly rather than by WindowFixture, as the window has to run over this prepared
    // folder.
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
    WindowFixture::finish_import_of(window);

    // One message that the map source cannot be written, and the stops are still listed.
    QCOMPARE(seams.messages.shown.size(), 1);
    QVERIFY2(seams.messages.shown.first().contains(QStringLiteral("temp.mp")),
             qPrintable(seams.messages.shown.first()));
    // The failed map source costs the user the map, not the list.
    QCOMPARE(window.stop_list_model().rowCount(), 3);
    QVERIFY(!QFile::exists(home + QStringLiteral("/temp.mp")));

    // Closing cannot write the settings: the old file stays whole and nothing is reported.
    window.close();
    QVERIFY(window.closed());
    QFile after(QString::fromStdString(settings_path));
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), settings_before);
    // Still the one message about temp.mp: closing added none.
    QCOMPARE(seams.messages.shown.size(), 1);
}

void WindowFaultsTest::settings_that_cannot_be_read_are_never_written_data() {
    QTest::addColumn<bool>("folder"); // a folder named naptan.dat, else a file of mode 000
    QTest::newRow("a folder named naptan.dat") << true;
    QTest::newRow("a file without read permission") << false;
}

void WindowFaultsTest::settings_that_cannot_be_read_are_never_written() {
    QFETCH(bool, folder);
    // Root reads a file whatever its permission bits say: the row runs again as nobody.
    if (!folder && ::geteuid() == 0) {
        // The row is run again without root's rights, and its result stands for this one. The
        // return keeps root from going on with a file it could read; the output is kept to explain
        // a failure.
        QByteArray output;
        QVERIFY2(test_support::passes_unprivileged(
                     QString::fromLatin1(QTest::currentTestFunction()),
                     QString::fromLatin1(QTest::currentDataTag()), &output),
                 output.constData());
        return;
    }
    WindowFixture fixture;
    const QString path = fixture.path(QStringLiteral("naptan.dat"));
    // Well-formed settings, so that the missing permission is the reason they are not loaded, and
    // a recent file that would show in the menu if they were.
    const QByteArray held = " .13\r\n\"/maps/earlier.xml\"\r\n";
    if (folder) {
        QVERIFY(QDir(fixture.home.path()).mkdir(QStringLiteral("naptan.dat")));
    } else {
        fixture.write_file(QStringLiteral("naptan.dat"), held);
        // An empty set of flags takes away every permission, mode 000.
        QVERIFY(QFile::setPermissions(path, {}));
    }
    // The wording comes from the settings check itself, so the test holds the window to showing
    // that message rather than to a copy of its text.
    const std::string expected = check_settings_file(path.toStdString()).message;
    QVERIFY(!expected.empty());

    fixture.start();
    QCOMPARE(fixture.seams.messages.shown, QStringList{QString::fromStdString(expected)});
    // The window goes on with default values: priority 31 and five empty recent entries.
    QCOMPARE(fixture.controls().combo1->currentText(), QStringLiteral("31"));
    QCOMPARE(fixture.recent_captions(), QStringList(5, QString()));

    // The Settings dialog writes the settings when it closes: not over this file.
    when_modal_shows([](QWidget* modal) {
        auto* dialog = modal_as<SettingsDialog>(modal);
        dialog->path_box()->setText(QStringLiteral("/opt/mkgmap/mkgmap.jar"));
        QTest::mouseClick(dialog->ok_button(), Qt::LeftButton);
    });
    fixture.window->menu().mtl(2)->trigger();
    // The new path holds in memory for this run, though it cannot be saved.
    QCOMPARE(fixture.window->settings().mkgmappath, std::string("/opt/mkgmap/mkgmap.jar"));
    fixture.window->close();
    QVERIFY(fixture.window->closed());

    // Two occasions to save have passed, the dialog and the close, and neither adds a message to
    // the one from the start.
    QCOMPARE(fixture.seams.messages.shown.size(), 1);
    if (folder) {
        // The folder must still be a folder and empty: nothing was put in its place or inside it.
        QVERIFY(QFileInfo(path).isDir());
        QVERIFY(QDir(path).isEmpty());
    } else {
        // The owner's rights are given back so that the test can read the content.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(fixture.read_file(QStringLiteral("naptan.dat")), held);
    }
    // No temporary or backup file may remain beside the settings, hidden ones included.
    QCOMPARE(QDir(fixture.home.path())
                 .entryList({QStringLiteral("naptan.dat*")}, QDir::AllEntries | QDir::Hidden),
             QStringList{QStringLiteral("naptan.dat")});
}

void WindowFaultsTest::a_device_unmounted_while_it_is_chosen_gets_no_copy() {
    QTemporaryDir mounts;
    QVERIFY(mounts.isValid());
    QVERIFY(QDir(mounts.path()).mkpath(QStringLiteral("a/Garmin")));
    QVERIFY(QDir(mounts.path()).mkpath(QStringLiteral("b")));
    // Held in an optional so that the test can end the mount early with reset(), and constructed
    // in place so that no mount object is copied or moved.
    std::optional<corvane::test_support::TmpfsMount> device(
        std::in_place, mounts.filePath(QStringLiteral("b")).toStdString(), "1m");
    if (!device->mounted())
        CORVANE_QSKIP_UNLESS_CI(("a device needs a tmpfs: " + device->error()).c_str());
    // Made after mounting, so this Garmin folder is on the device and goes away with it.
    QVERIFY(QDir(mounts.path()).mkpath(QStringLiteral("b/Garmin")));
    const QString b = mounts.filePath(QStringLiteral("b/Garmin"));
    WindowFixture fixture;
    fixture.seams.devices.folders = {mounts.filePath(QStringLiteral("a/Garmin")), b};
    // Counts from 0: the second folder, the one on the tmpfs.
    fixture.seams.devices.pick = 1;
    // Pulled out while the choice is open; its mount point below has a Garmin folder too.
    fixture.seams.devices.while_choosing = [&] {
        // Unmounting uncovers the plain folder b underneath, and the Garmin folder is then made
        // there. The chosen path exists again but on another file system, so a check for mere
        // existence would pass and the map would be copied to the wrong disk.
        device.reset();
        QDir(mounts.path()).mkpath(QStringLiteral("b/Garmin"));
    };
    fixture.start();
    fixture.write_file(QStringLiteral("11110001.img"), "a map");
    // The map was written after the window started, so the list has to be read again before the
    // map can be selected.
    fixture.controls().file1->refresh();
    const QList<QListWidgetItem*> found =
        fixture.controls().file1->findItems(QStringLiteral("11110001.img"), Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    fixture.controls().file1->setCurrentItem(found.constFirst());

    fixture.seams.messages.answers = {corvane::Answer::No}; // under its own name
    fixture.window->menu().copy_to_device()->trigger();
    QCOMPARE(fixture.seams.messages.shown,
             QStringList{QStringLiteral("The device folder %1 is no longer on the device. Was "
                                        "it unmounted?")
                             .arg(b)});
    // The look-alike folder stays empty, without even a hidden partial copy.
    QCOMPARE(QDir(b).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
}

} // namespace corvane::app::testing

QTEST_MAIN(corvane::app::testing::WindowFaultsTest)
#include "window_faults_test.moc"
