#include "common/replacing_file.h"

#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace corvane;
using corvane::test_support::list_tree;
using corvane::test_support::ScratchFolder;

namespace {

void put(ReplacingFile& file, const std::string& text) {
    ASSERT_NE(file.stream(), nullptr);
    ASSERT_EQ(std::fwrite(text.data(), 1, text.size(), file.stream()), text.size());
}

struct ReplaceCase {
    const char* name;
    ReplacingFile::Sync sync;
    ReplacingFile::Existing existing;
    bool old_file;      // a file is at the path before
    int commit_error;   // what commit() gives
    const char* result; // what the path then holds
};

class ReplacingFileCases : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplacingFileCases, PutsTheWholeFileInPlaceOrLeavesTheOldOne) {
    const ReplaceCase& c = GetParam();
    ScratchFolder folder;
    if (c.old_file)
        folder.write("out.txt", "old");
    {
        ReplacingFile file(folder.file("out.txt"), c.sync);
        put(file, "new");
        // Nothing shows at the path before the commit.
        if (c.old_file)
            EXPECT_EQ(folder.read("out.txt"), "old");
        else
            EXPECT_FALSE(folder.exists("out.txt"));
        EXPECT_EQ(file.commit(c.existing), c.commit_error);
    }
    EXPECT_EQ(folder.read("out.txt"), c.result);
    EXPECT_EQ(list_tree(folder.path()), "out.txt\n") << "no temporary file is left";
}

INSTANTIATE_TEST_SUITE_P(
    Commits, ReplacingFileCases,
    ::testing::Values(ReplaceCase{"NewFile", ReplacingFile::Sync::No,
                                  ReplacingFile::Existing::Replace, false, 0, "new"},
                      ReplaceCase{"ReplacesSynced", ReplacingFile::Sync::Yes,
                                  ReplacingFile::Existing::Replace, true, 0, "new"},
                      ReplaceCase{"KeepsTheOldFile", ReplacingFile::Sync::Yes,
                                  ReplacingFile::Existing::Keep, true, EEXIST, "old"},
                      ReplaceCase{"KeepMakesANewFile", ReplacingFile::Sync::No,
                                  ReplacingFile::Existing::Keep, false, 0, "new"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReplacingFile, DroppedWithoutCommitLeavesThePathAsItWas) {
    ScratchFolder folder;
    folder.write("out.txt", "old");
    {
        ReplacingFile file(folder.file("out.txt"), ReplacingFile::Sync::Yes);
        put(file, "half");
        EXPECT_EQ(file.finish(), 0);
    }
    EXPECT_EQ(folder.read("out.txt"), "old");
    EXPECT_EQ(list_tree(folder.path()), "out.txt\n");
}

// A link at the path is replaced by the file; what it pointed to is not written through it.
TEST(ReplacingFile, ReplacesALinkAndNotWhatItPointsTo) {
    ScratchFolder folder;
    folder.write("target.txt", "target");
    ASSERT_EQ(::symlink(folder.file("target.txt").c_str(), folder.file("out.txt").c_str()), 0);
    ReplacingFile file(folder.file("out.txt"), ReplacingFile::Sync::Yes);
    put(file, "new");
    ASSERT_EQ(file.commit(), 0);
    struct stat info {};
    ASSERT_EQ(::lstat(folder.file("out.txt").c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(folder.read("out.txt"), "new");
    EXPECT_EQ(folder.read("target.txt"), "target");
}

// A child started while the file is open (the map compiler, say) must not inherit it, and
// the file is as readable as any other the user makes.
TEST(ReplacingFile, TheTemporaryFileIsCloseOnExecAndFollowsTheUmask) {
    ScratchFolder folder;
    const mode_t old_mask = ::umask(022);
    ReplacingFile file(folder.file("out.txt"), ReplacingFile::Sync::Yes);
    ::umask(old_mask);
    ASSERT_GE(file.descriptor(), 0);
    EXPECT_NE(::fcntl(file.descriptor(), F_GETFD) & FD_CLOEXEC, 0);
    ASSERT_EQ(file.commit(), 0);
    struct stat info {};
    ASSERT_EQ(::stat(folder.file("out.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

// The temporary name may be chosen, as the copy onto a device hides it behind a dot.
TEST(ReplacingFile, MakesTheTemporaryFileByTheGivenPattern) {
    ScratchFolder folder;
    ReplacingFile file(folder.file("map.img"), folder.file(".map.img.XXXXXX"),
                       ReplacingFile::Sync::Yes);
    put(file, "map");
    ASSERT_EQ(file.finish(), 0);
    const std::string listed = list_tree(folder.path());
    EXPECT_EQ(listed.rfind(".map.img.", 0), 0u) << listed;
    ASSERT_EQ(file.commit(), 0);
    EXPECT_EQ(list_tree(folder.path()), "map.img\n");
}

TEST(ReplacingFile, AFolderThatIsNotThereIsAnErrorAndNoStream) {
    ScratchFolder folder;
    ReplacingFile file(folder.file("missing/out.txt"));
    EXPECT_EQ(file.stream(), nullptr);
    EXPECT_EQ(file.descriptor(), -1);
    EXPECT_EQ(file.error(), ENOENT);
    EXPECT_EQ(file.commit(), ENOENT);
    EXPECT_EQ(list_tree(folder.path()), "");
}

} // namespace
