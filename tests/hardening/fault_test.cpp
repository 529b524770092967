// The file system says no: a program folder that cannot be written and a full disk. The
// import and savedata report it, nothing crashes, and the settings already there survive.

#include "cli_run.h"
#include "read_only_folder.h"
#include "recording_import_events.h"
#include "scratch_folder.h"
#include "tmpfs_mount.h"

#include "import/import_run.h"
#include "settings/settings.h"
#include "under_ci.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace corvane::hardening {

using test_support::list_tree;
using test_support::ReadOnlyFolder;
using test_support::RecordingImportEvents;
using test_support::ScratchFolder;
using test_support::TmpfsMount;
namespace {

using ::testing::StartsWith;

// The settings taken as already saved by an earlier run. They must give the same text on each
// call, since the tests write that text once and build it again for the comparison.
Settings some_settings() {
    Settings s;
    s.progver = program_version;
    s.recent[0] = "/home/user/Stops.xml";
    s.mkgmappath = "/usr/share/mkgmap/mkgmap.jar";
    take_priority_box(s, "24");
    s.scripts[0] = "echo first script";
    return s;
}

// Serves both as the content put on disk and as the expected content afterwards, so survival is
// checked byte for byte.
std::string old_settings_text() {
    return settings_text(some_settings());
}

// Settings that differ from the old ones in every text.
Settings new_settings() {
    // Starts from the old settings, so the version and the script carry over. With a different
    // text to save, an overwritten file could not pass for the untouched one.
    Settings s = some_settings();
    s.recent = {"/data/a.xml", "/data/b.xml", "/data/c.xml", "/data/d.xml", "/data/e.xml"};
    s.mkgmappath = "/opt/mkgmap/mkgmap.jar";
    take_priority_box(s, "20");
    return s;
}

// Gives the tests a program folder that refuses writes but already holds settings. Each test calls
// arrange() first, because whether a stale temp.mp lies there differs between them.
class ReadOnlyProgramFolder : public ::testing::Test {
  protected:
    void arrange(bool with_stale_map_source) {
        home_ = scratch_.folder("home");
        // The files are written in a callback handed to ReadOnlyFolder, as they have to be in
        // place before the folder stops accepting them.
        folder_ = std::make_unique<ReadOnlyFolder>(home_, [&] {
            scratch_.write("home/naptan.dat", old_settings_text());
            if (with_stale_map_source)
                scratch_.write("home/temp.mp", "map source of the last run");
        });
        if (!folder_->arranged())
            CORVANE_SKIP_UNLESS_CI(folder_->why_not());
    }
    // The read-only state is given up before scratch_ goes, since home_ lies inside the scratch
    // folder. Declaring folder_ after scratch_ keeps the same order on destruction.
    void TearDown() override { folder_.reset(); }

    ScratchFolder scratch_;
    std::string home_;
    std::unique_ptr<ReadOnlyFolder> folder_;
};

// With no old temp.mp in the way, a map source that cannot be written costs just the map source:
// the import still completes and fills the table.
TEST_F(ReadOnlyProgramFolder, ImportReportsThatTempMpCannotBeWritten) {
    arrange(false);
    RecordingImportEvents view;
    StopTable table;
    const ImportSummary summary = get_busdata({CORVANE_SAMPLE, home_, "0200"}, table, view);
    EXPECT_EQ(summary.outcome, ImportOutcome::Completed);
    EXPECT_EQ(summary.stopcount, 5);
    // Stops are numbered from 1, so the last of the five is at index 5.
    EXPECT_EQ(table.stopname[5], "Great Western Road,Botanic Gardens");
    EXPECT_FALSE(summary.map_source_written);
    // Must be an ASSERT, because the next check reads the first element.
    ASSERT_EQ(view.problems.size(), 1u) << "one message for the map source, not one per stop";
    EXPECT_THAT(view.problems[0], StartsWith("Cannot write " + home_ + "/temp.mp: "));
    EXPECT_FALSE(scratch_.exists("home/temp.mp"));
    EXPECT_TRUE(view.finished());
}

// Deleting a file needs write permission on its folder, so the old map source stays. The import
// then ends as Abandoned, unlike the case without an old file, and leaves the old content as it
// was.
TEST_F(ReadOnlyProgramFolder, ImportGivesUpWhenTheStaleMapSourceCannotBeDeleted) {
    arrange(true);
    RecordingImportEvents view;
    StopTable table;
    const ImportSummary summary = get_busdata({CORVANE_SAMPLE, home_, "0200"}, table, view);
    EXPECT_EQ(summary.outcome, ImportOutcome::Abandoned);
    ASSERT_EQ(view.problems.size(), 1u);
    EXPECT_THAT(view.problems[0], StartsWith("Cannot delete " + home_ + "/temp.mp: "));
    EXPECT_EQ(scratch_.read("home/temp.mp"), "map source of the last run");
}

TEST_F(ReadOnlyProgramFolder, SavedataFailsAndKeepsTheOldFile) {
    arrange(false);
    Settings s = new_settings();
    // settings_file_name brings its own leading slash, so it is joined to the folder directly; the
    // expected message below spells out the result.
    const Status saved = savedata(home_ + settings_file_name, s);
    // error() is read next, so the test must stop here if the save succeeded.
    ASSERT_FALSE(saved.ok());
    EXPECT_THAT(saved.error().message, StartsWith("Cannot write " + home_ + "/naptan.dat: "));
    EXPECT_EQ(scratch_.read("home/naptan.dat"), old_settings_text());
}

// The same fault seen from outside the process: exit status 1, one line on the error output and
// the settings untouched.
TEST_F(ReadOnlyProgramFolder, CommandLineImportEndsWithTheWriteFailure) {
    arrange(false);
    const CliRun run = run_cli({"import", CORVANE_SAMPLE, "--home", home_}, scratch_.path());
    // Checked first, because the status and output of a killed run say nothing about the write
    // failure.
    ASSERT_FALSE(run.timed_out);
    EXPECT_EQ(run.exit_status, 1);
    const auto lines = lines_of(run.err);
    ASSERT_EQ(lines.size(), 1u) << run.err;
    EXPECT_THAT(lines[0], StartsWith("Cannot write " + home_ + "/temp.mp: "));
    EXPECT_EQ(scratch_.read("home/naptan.dat"), old_settings_text());
}

// A 64 KiB tmpfs filled to the last byte, with the settings of an earlier run in it.
class FullDisk : public ::testing::Test {
  protected:
    // The order matters: a mount hides what the folder held before, so the settings are written
    // after it, and they need room, so the filler comes last.
    void SetUp() override {
        home_ = scratch_.folder("home");
        disk_ = std::make_unique<TmpfsMount>(home_, "64k");
        if (!disk_->mounted())
            CORVANE_SKIP_UNLESS_CI("a full disk needs a tmpfs of its own: " + disk_->error());
        scratch_.write("home/naptan.dat", old_settings_text());
        fill_up(home_ + "/filler");
    }
    // Releases the mount while its mount point in the scratch folder still exists.
    void TearDown() override { disk_.reset(); }

    // Returns nothing because the ASSERT macros demand it; a failed one leaves this function with
    // a fatal failure recorded.
    static void fill_up(const std::string& path) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        // 64 KiB is sixteen of these blocks, less what the settings file takes. When a whole block
        // no longer fits, the second pass uses up the remainder byte by byte.
        const std::string block(4096, 'f');
        // Whole blocks first, then single bytes until not one more fits.
        for (std::size_t size : {block.size(), std::size_t{1}})
            while (::write(fd, block.data(), size) > 0) {
            }
        // Kept before close(), which may overwrite errno.
        const int last_error = errno;
        ::close(fd);
        // The loops end on any write error, and only ENOSPC proves that the disk is really full.
        ASSERT_EQ(last_error, ENOSPC);
    }
    std::string entries() const { return list_tree(home_); }

    ScratchFolder scratch_;
    std::string home_;
    std::unique_ptr<TmpfsMount> disk_;
};

// Saving must fail as a whole: the message names the settings file, the old text is still there,
// and the listing shows nothing besides the filler and the settings.
TEST_F(FullDisk, SavedataReportsItAndTheOldSettingsSurvive) {
    Settings s = new_settings();
    const Status saved = savedata(home_ + settings_file_name, s);
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.error().message,
              "Cannot write " + home_ + "/naptan.dat: No space left on device");
    EXPECT_EQ(scratch_.read("home/naptan.dat"), old_settings_text());
    EXPECT_EQ(entries(), "filler\nnaptan.dat\n") << "no half-written copy may stay behind";
}

// As in the read-only folder, the import completes with its five stops and reports the lost map
// source once. Here the cause is known, so the whole message is compared.
TEST_F(FullDisk, ImportReportsItAndTheOldSettingsSurvive) {
    RecordingImportEvents view;
    StopTable table;
    const ImportSummary summary = get_busdata({CORVANE_SAMPLE, home_, "0200"}, table, view);
    EXPECT_EQ(summary.outcome, ImportOutcome::Completed);
    EXPECT_EQ(summary.stopcount, 5);
    EXPECT_FALSE(summary.map_source_written);
    ASSERT_EQ(view.problems.size(), 1u);
    EXPECT_EQ(view.problems[0], "Cannot write " + home_ + "/temp.mp: No space left on device");
    EXPECT_EQ(scratch_.read("home/naptan.dat"), old_settings_text());
}

TEST_F(FullDisk, CommandLineImportReportsItAndTheOldSettingsSurvive) {
    const CliRun run = run_cli({"import", CORVANE_SAMPLE, "--home", home_}, scratch_.path());
    ASSERT_FALSE(run.timed_out);
    EXPECT_EQ(run.exit_status, 1);
    // Comparing the complete error output also rules out a second message.
    EXPECT_EQ(run.err, "Cannot write " + home_ + "/temp.mp: No space left on device\n");
    EXPECT_EQ(scratch_.read("home/naptan.dat"), old_settings_text());
}

} // namespace
} // namespace corvane::hardening
