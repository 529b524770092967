#include "common/folder_lock.h"

#include "read_only_folder.h"
#include "scratch_folder.h"
#include "under_ci.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace corvane;
using corvane::test_support::ReadOnlyFolder;
using corvane::test_support::ScratchFolder;

TEST(FolderLock, ASecondTakerIsToldWhichProcessHoldsTheFolder) {
    ScratchFolder folder;
    int ready[2];
    int release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        auto lock = FolderLock::take(folder.path());
        const char held = lock && lock.value().held() ? 'y' : 'n';
        (void)!::write(ready[1], &held, 1);
        char byte;
        (void)!::read(release[0], &byte, 1);
        ::_exit(0);
    }
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, 'y');

    const auto refused = FolderLock::take(folder.path());
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message, "Another Corvane is building in this folder (process " +
                                           std::to_string(holder) + ").");

    // The lock goes with its process, however that ends.
    ::kill(holder, SIGKILL);
    ASSERT_EQ(::waitpid(holder, nullptr, 0), holder);
    const auto taken = FolderLock::take(folder.path());
    ASSERT_TRUE(taken);
    EXPECT_TRUE(taken.value().held());
    for (int fd : {ready[0], ready[1], release[0], release[1]})
        ::close(fd);
}

TEST(FolderLock, IsFreeAgainOnceReleasedAndIsNotTakenTwiceInOneProcess) {
    ScratchFolder folder;
    {
        auto first = FolderLock::take(folder.path());
        ASSERT_TRUE(first);
        EXPECT_FALSE(FolderLock::take(folder.path()));
    }
    EXPECT_TRUE(FolderLock::take(folder.path()));
}

TEST(FolderLock, AReadOnlyFolderHoldsNothingAndRefusesNothing) {
    ScratchFolder scratch;
    const std::string home = scratch.folder("home");
    ReadOnlyFolder read_only(home, [] {});
    if (!read_only.arranged())
        CORVANE_SKIP_UNLESS_CI(read_only.why_not());
    const auto lock = FolderLock::take(home);
    ASSERT_TRUE(lock);
    EXPECT_FALSE(lock.value().held());
}

TEST(FolderLock, LeavesNoFileBehindOnceReleased) {
    ScratchFolder folder;
    {
        auto lock = FolderLock::take(folder.path());
        ASSERT_TRUE(lock);
        EXPECT_TRUE(folder.exists("corvane.lock"));
    }
    EXPECT_FALSE(folder.exists("corvane.lock"));
}

// A link at the lock's name, placed by another user in a shared folder, could have the lock
// create or truncate the file it points to. Whether or not that file exists, the link is
// refused with the lock's name in the message, and the file behind it is left as it was.
TEST(FolderLock, ALinkAtTheLockNameIsRefusedAndItsTargetLeftAlone) {
    for (const bool target_exists : {true, false}) {
        SCOPED_TRACE(target_exists ? "target exists" : "dangling link");
        ScratchFolder scratch;
        const std::string home = scratch.folder("home");
        const std::string target = scratch.file("target");
        if (target_exists)
            scratch.write("target", "keep me");
        ASSERT_EQ(::symlink(target.c_str(), (home + "/corvane.lock").c_str()), 0);

        const auto lock = FolderLock::take(home);
        ASSERT_FALSE(lock);
        EXPECT_NE(lock.error().message.find(home + "/corvane.lock"), std::string::npos)
            << lock.error().message;
        if (target_exists)
            EXPECT_EQ(scratch.read("target"), "keep me");
        else
            EXPECT_FALSE(scratch.exists("target"));
    }
}

// Another user's lock file left by a run that has ended, in a folder where this user may not
// remove it (sticky, as /tmp is): its flock, taken through a read-only descriptor, is the lock.
TEST(FolderLock, AStaleLockOfAnotherUserThatCannotBeRemovedIsTakenAsItIs) {
    if (::geteuid() != 0)
        CORVANE_SKIP_UNLESS_CI("needs root, to be another user as well");
    ScratchFolder scratch;
    const std::string home = scratch.folder("home");
    ASSERT_EQ(::chmod(home.c_str(), 01777), 0);
    ASSERT_EQ(::chmod(scratch.path().c_str(), 0755), 0);
    scratch.write("home/corvane.lock", "999999999\n");
    ASSERT_EQ(::chmod(scratch.file("home/corvane.lock").c_str(), 0644), 0);
    int ready[2];
    int release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        constexpr uid_t nobody = 65534;
        char held = 'n';
        if (::setresgid(nobody, nobody, nobody) == 0 && ::setresuid(nobody, nobody, nobody) == 0) {
            auto lock = FolderLock::take(home);
            held = lock && lock.value().held() ? 'y' : 'n';
            (void)!::write(ready[1], &held, 1);
            char byte;
            (void)!::read(release[0], &byte, 1);
        } else {
            (void)!::write(ready[1], &held, 1);
        }
        ::_exit(0);
    }
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    EXPECT_EQ(held, 'y');
    EXPECT_TRUE(scratch.exists("home/corvane.lock"));
    EXPECT_FALSE(FolderLock::take(home)); // held by the other user now
    (void)!::write(release[1], "x", 1);
    ASSERT_EQ(::waitpid(other, nullptr, 0), other);
    EXPECT_TRUE(FolderLock::take(home));
    for (int fd : {ready[0], ready[1], release[0], release[1]})
        ::close(fd);
}
