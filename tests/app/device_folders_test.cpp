#include "seams/device_folders.h"

#include "removable_temporary_dir.h"
#include "tmpfs_mount.h"
#include "under_ci.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

// The devices offered for a copy are the mounted volumes that hold a Garmin folder at their
// top, as the system lists them at the time of asking. Each case mounts small file systems of
// its own (root only), as a device would be when plugged in.

namespace corvane::app::testing {

class DeviceFoldersTest : public QObject {
    Q_OBJECT

  private slots:
    void lists_the_garmin_folders_of_mounted_volumes_alone();
    void a_volume_unmounted_is_no_longer_offered();

  private:
    // Mounts a tmpfs on a new folder of that name under the scratch folder; nullptr and a
    // skip (a failure under CI) when that cannot be done.
    std::unique_ptr<test_support::TmpfsMount> mount(const QString& name);

    test_support::RemovableTemporaryDir scratch_;
};

std::unique_ptr<test_support::TmpfsMount> DeviceFoldersTest::mount(const QString& name) {
    if (!QDir(scratch_.path()).mkpath(name))
        return nullptr;
    auto volume = std::make_unique<test_support::TmpfsMount>(
        QFile::encodeName(scratch_.filePath(name)).toStdString(), "1m");
    return volume->mounted() ? std::move(volume) : nullptr;
}

void DeviceFoldersTest::lists_the_garmin_folders_of_mounted_volumes_alone() {
    // A name with a blank, which the system's list of mounts writes as an escape.
    const auto device = mount(QStringLiteral("usb stick"));
    if (!device)
        CORVANE_QSKIP_UNLESS_CI("volumes of the test's own need root and tmpfs");
    const auto camera = mount(QStringLiteral("camera"));
    const auto odd = mount(QStringLiteral("odd"));
    QVERIFY(camera && odd);
    const QDir root(scratch_.path());
    QVERIFY(root.mkpath(QStringLiteral("usb stick/Garmin")));
    QVERIFY(root.mkpath(QStringLiteral("camera/DCIM")));
    QFile not_a_folder(root.filePath(QStringLiteral("odd/Garmin")));
    QVERIFY(not_a_folder.open(QIODevice::WriteOnly));
    not_a_folder.close();
    // A Garmin folder that is no volume's top: a folder of the disk, not a device.
    QVERIFY(root.mkpath(QStringLiteral("copied/Garmin")));

    const QString usb_stick = root.filePath(QStringLiteral("usb stick/Garmin"));
    const QStringList found = QtDeviceFolders().garmin_folders();
    QCOMPARE(found.count(usb_stick), 1);
    for (const QString& folder : found)
        if (folder.startsWith(scratch_.path() + QLatin1Char('/')))
            QCOMPARE(folder, usb_stick);
}

void DeviceFoldersTest::a_volume_unmounted_is_no_longer_offered() {
    auto device = mount(QStringLiteral("unplugged"));
    if (!device)
        CORVANE_QSKIP_UNLESS_CI("volumes of the test's own need root and tmpfs");
    const QString garmin = scratch_.filePath(QStringLiteral("unplugged/Garmin"));
    QVERIFY(QDir().mkpath(garmin));
    QVERIFY(QtDeviceFolders().garmin_folders().contains(garmin));
    device.reset();
    QVERIFY(!QtDeviceFolders().garmin_folders().contains(garmin));
}

} // namespace corvane::app::testing

QTEST_GUILESS_MAIN(corvane::app::testing::DeviceFoldersTest)
#include "device_folders_test.moc"
