/*
 * Runs copy_map_to_device against scratch folders that stand in for a device and compares the
 * outcome, the exact message and the files left behind. The harder cases mount a small tmpfs or
 * make the folder read-only, and they skip where the machine cannot arrange that. A rule shared by
 * the failing and stopped copies is that the device keeps what it had and no temporary file.
 * DeviceCopyChecks carries the two optional guards: a callback asked during the copy and the
 * device the folder was on when chosen.
 */
#include "mapbuild/device_copy.h"

#include "read_only_folder.h"
#include "scratch_folder.h"
#include "tmpfs_mount.h"
#include "under_ci.h"

#include <gtest/gtest.h>

#include <optional>

using namespace corvane;
using corvane::test_support::list_tree;
using corvane::test_support::ReadOnlyFolder;
using corvane::test_support::ScratchFolder;
using corvane::test_support::TmpfsMount;

namespace {

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

} // namespace

TEST(DeviceCopy, CopiesTheMapUnderItsNameAndSaysWhere) {
    ScratchFolder scratch;
    scratch.folder("home");
    scratch.write("home/11110001.img", "a map");
    const std::string garmin = scratch.folder("device/Garmin");
    const DeviceCopy copy = copy_map_to_device(scratch.file("home/11110001.img"), garmin, false);
    EXPECT_EQ(copy.outcome, DeviceCopyOutcome::Copied) << copy.message;
    EXPECT_EQ(copy.target, garmin + "/11110001.img");
    EXPECT_EQ(copy.message, "The map was copied to " + garmin + "/11110001.img.");
    EXPECT_EQ(ScratchFolder::read_file(copy.target), "a map");
    EXPECT_EQ(list_tree(garmin), "11110001.img\n"); // no temporary file stays behind
}

// The third argument is the user's answer. With false, an existing map yields Exists and the
// question to show; the same call with true then replaces it. The old content is read between the
// calls, which proves that asking changes nothing.
TEST(DeviceCopy, AMapOnTheDeviceIsReplacedOnlyWhenTheAnswerIsYes) {
    ScratchFolder scratch;
    scratch.folder("home");
    scratch.write("home/11110001.img", "the new map");
    const std::string garmin = scratch.folder("device/Garmin");
    scratch.write("device/Garmin/11110001.img", "the old map");
    const std::string map = scratch.file("home/11110001.img");

    const DeviceCopy asked = copy_map_to_device(map, garmin, false);
    EXPECT_EQ(asked.outcome, DeviceCopyOutcome::Exists);
    EXPECT_EQ(asked.message,
              "File :" + garmin + "/11110001.img exists on the device.\r\nReplace this file?");
    EXPECT_EQ(scratch.read("device/Garmin/11110001.img"), "the old map");

    const DeviceCopy replaced = copy_map_to_device(map, garmin, true);
    EXPECT_EQ(replaced.outcome, DeviceCopyOutcome::Copied) << replaced.message;
    EXPECT_EQ(scratch.read("device/Garmin/11110001.img"), "the new map");
    EXPECT_EQ(list_tree(garmin), "11110001.img\n");
}

TEST(DeviceCopy, AMissingDeviceFolderOrMapIsSaidSo) {
    ScratchFolder scratch;
    scratch.folder("home");
    scratch.write("home/11110001.img", "a map");
    const DeviceCopy no_device =
        copy_map_to_device(scratch.file("home/11110001.img"), scratch.file("gone/Garmin"), false);
    EXPECT_EQ(no_device.outcome, DeviceCopyOutcome::Failed);
    EXPECT_TRUE(contains(no_device.message,
                         "The device folder " + scratch.file("gone/Garmin") + " is not there."))
        << no_device.message;
    // The copy must not create the folder it misses, or a map would land on the computer's own
    // disk at a path that looks like a device.
    EXPECT_FALSE(scratch.exists("gone"));

    const std::string garmin = scratch.folder("device/Garmin");
    const DeviceCopy no_map = copy_map_to_device(scratch.file("home/22220002.img"), garmin, false);
    EXPECT_EQ(no_map.outcome, DeviceCopyOutcome::Failed);
    EXPECT_EQ(no_map.message, "The map " + scratch.file("home/22220002.img") + " is not there.");
    // The folder is there but stays empty: a missing map is noticed before anything is left on the
    // device.
    EXPECT_EQ(list_tree(garmin), "");
}

TEST(DeviceCopy, AReadOnlyDeviceIsSaidSo) {
    ScratchFolder scratch;
    scratch.folder("home");
    scratch.write("home/11110001.img", "a map");
    const std::string garmin = scratch.folder("device/Garmin");
    ReadOnlyFolder read_only(garmin, [] {});
    if (!read_only.arranged())
        CORVANE_SKIP_UNLESS_CI(read_only.why_not());
    const DeviceCopy copy = copy_map_to_device(scratch.file("home/11110001.img"), garmin, false);
    EXPECT_EQ(copy.outcome, DeviceCopyOutcome::Failed);
    EXPECT_TRUE(contains(copy.message, "Cannot copy the map to the device: " + garmin + ": "))
        << copy.message;
    // Which text comes depends on how the folder was made read-only: a read-only mount gives the
    // first, missing write permission the second.
    EXPECT_TRUE(contains(copy.message, "Read-only file system") ||
                contains(copy.message, "Permission denied"))
        << copy.message;
}

TEST(DeviceCopy, AFullDeviceKeepsNoHalfMapAndTheOldOne) {
    ScratchFolder scratch;
    const std::string garmin = scratch.folder("device/Garmin");
    // Mounted before the old map is written, because a mount hides whatever the folder held
    // before.
    TmpfsMount device(garmin, "64k");
    if (!device.mounted())
        CORVANE_SKIP_UNLESS_CI("a full device needs a small tmpfs: " + device.error());
    scratch.write("device/Garmin/11110001.img", "the old map");
    scratch.folder("home");
    // 256 KiB against a 64 KiB file system: the copy cannot fit even if the old map were gone. The
    // replace answer below is true, so the failure comes from the lack of space and not from the
    // existing file.
    scratch.write("home/11110001.img", std::string(256 * 1024, 'm'));
    const DeviceCopy copy = copy_map_to_device(scratch.file("home/11110001.img"), garmin, true);
    EXPECT_EQ(copy.outcome, DeviceCopyOutcome::Failed);
    EXPECT_TRUE(contains(copy.message, "Cannot copy the map to the device: " + garmin +
                                           "/11110001.img: No space left on device"))
        << copy.message;
    EXPECT_EQ(scratch.read("device/Garmin/11110001.img"), "the old map");
    EXPECT_EQ(list_tree(garmin), "11110001.img\n");
}

// A mount point is accepted with or without a trailing slash, a path that is already the Garmin
// folder is not extended again, and a folder without one is used as it is.
TEST(DeviceCopy, AMountPointWithAGarminFolderMeansThatFolder) {
    ScratchFolder scratch;
    const std::string with = scratch.folder("with/Garmin");
    EXPECT_EQ(device_garmin_folder(scratch.file("with")), with);
    EXPECT_EQ(device_garmin_folder(scratch.file("with") + "/"), with);
    EXPECT_EQ(device_garmin_folder(with), with);
    const std::string without = scratch.folder("without");
    EXPECT_EQ(device_garmin_folder(without), without);
}

TEST(DeviceCopy, AStopAtAnyCheckLeavesTheOldMapAndNoTemporaryFile) {
    ScratchFolder scratch;
    scratch.folder("home");
    // Three pieces of the copy: a check before each, one at the end of the source and one
    // before the copy is put in place.
    const std::string new_map(3 << 20, 'n');
    // 3 << 20 is 3,145,728 bytes, three pieces of 1 MiB. A change of the piece size changes the
    // number of checks, and the constant below must follow.
    scratch.write("home/11110001.img", new_map);
    const std::string garmin = scratch.folder("device/Garmin");
    constexpr int checks_in_a_copy = 5;
    // Rounds 1 to 5 refuse at that check; round 6 refuses nowhere and shows that the same setup
    // completes.
    for (int stop_at = 1; stop_at <= checks_in_a_copy + 1; ++stop_at) {
        SCOPED_TRACE(stop_at);
        scratch.write("device/Garmin/11110001.img", "the old map");
        int asked = 0;
        DeviceCopyChecks checks;
        // Answers true until check number stop_at. With stop_at 3 the calls count 1 and 2, which
        // go on, and 3, which stops. The lambda holds references, so asked is fresh in each round
        // and can be read after the copy.
        checks.keep_going = [&] { return ++asked < stop_at; };
        const DeviceCopy copy =
            copy_map_to_device(scratch.file("home/11110001.img"), garmin, true, checks);
        EXPECT_EQ(list_tree(garmin), "11110001.img\n");
        if (stop_at <= checks_in_a_copy) {
            EXPECT_EQ(copy.outcome, DeviceCopyOutcome::Stopped) << copy.message;
            EXPECT_EQ(copy.message,
                      "The copy to the device was stopped; the device keeps what it had.");
            EXPECT_EQ(scratch.read("device/Garmin/11110001.img"), "the old map");
            // Equality also shows that nothing is asked again after a refusal.
            EXPECT_EQ(asked, stop_at);
        } else {
            EXPECT_EQ(copy.outcome, DeviceCopyOutcome::Copied) << copy.message;
            // Compared inside EXPECT_TRUE, so a mismatch does not print two strings of 3 MiB.
            EXPECT_TRUE(scratch.read("device/Garmin/11110001.img") == new_map);
            // Proves the constant: were there a sixth check, the rounds above would not cover
            // every place to stop.
            EXPECT_EQ(asked, checks_in_a_copy);
        }
    }
}

TEST(DeviceCopy, ADeviceUnmountedSinceItWasChosenGetsNothingAndNeitherDoesTheDiskBelow) {
    ScratchFolder scratch;
    scratch.folder("home");
    scratch.write("home/11110001.img", "a map");
    const std::string mount_point = scratch.folder("device");
    // Held in an optional so that the mount can be ended in the middle of the test, while the
    // scratch folder below it lives on.
    std::optional<TmpfsMount> device(std::in_place, mount_point, "1m");
    if (!device->mounted())
        CORVANE_SKIP_UNLESS_CI("a device needs a tmpfs: " + device->error());
    // Made after the mount, so this folder lies on the tmpfs and disappears with it.
    const std::string garmin = scratch.folder("device/Garmin");
    DeviceCopyChecks checks;
    // Taken while the device is mounted; the copies below compare against this value.
    checks.device = folder_device(garmin);
    ASSERT_TRUE(checks.device);
    // If the tmpfs and the scratch folder had the same device number, the refusal below could not
    // be told from chance.
    ASSERT_NE(*checks.device, *folder_device(scratch.path()));

    // Still mounted: the copy goes there.
    const std::string map = scratch.file("home/11110001.img");
    EXPECT_EQ(copy_map_to_device(map, garmin, false, checks).outcome, DeviceCopyOutcome::Copied);

    // Unmounted, with a Garmin folder of the same name on the computer's own disk below.
    device.reset();
    // The path exists again, now on another file system, so a check for the folder's existence
    // alone would let the copy through.
    scratch.folder("device/Garmin");
    const DeviceCopy copy = copy_map_to_device(map, garmin, false, checks);
    EXPECT_EQ(copy.outcome, DeviceCopyOutcome::Failed);
    EXPECT_EQ(copy.message,
              "The device folder " + garmin + " is no longer on the device. Was it unmounted?");
    EXPECT_EQ(list_tree(garmin), "");
}
