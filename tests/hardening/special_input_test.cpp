// Inputs that are not ordinary small files: a folder, a FIFO and a 200 MB file of one line.

#include "bad_input_cases.h"
#include "cli_run.h"
#include "recording_import_events.h"
#include "scratch_folder.h"

#include "common/file_text.h"
#include "import/import_run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sys/stat.h>

namespace corvane::hardening {

using test_support::list_tree;
using test_support::RecordingImportEvents;
using test_support::ScratchFolder;
namespace {

// Compared whole with the reported problem, so the wording has to match the import's to the
// letter.
const std::string no_text_message = "The file holds no text, so there is no stop table to fill.";

struct NotAFile {
    const char* name;
    // Returns void because gtest's ASSERT macros may only stand in a void function.
    void (*make)(const std::string& path);
};

// gtest finds this by argument-dependent lookup and shows the name in a failure instead of the
// struct's bytes.
void PrintTo(const NotAFile& kind, std::ostream* out) {
    *out << kind.name;
}

void make_folder(const std::string& path) {
    ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
}
void make_fifo(const std::string& path) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
}

class NotAFileInput : public ::testing::TestWithParam<NotAFile> {
  protected:
    void SetUp() override {
        home_ = scratch_.folder("home");
        // Named like an export so that nothing but its kind can refuse it.
        input_ = scratch_.file("stops.xml");
        // mkdir and mkfifo both fail on a path that exists, so nothing may be created at input_
        // before this. A fatal failure in here makes gtest skip the test body.
        GetParam().make(input_);
    }
    ScratchFolder scratch_;
    std::string home_;
    std::string input_;
};

// No file to read is an empty text: the count -1, one failure, a map source with the header.
TEST_P(NotAFileInput, EngineReadsNoTextAndDoesNotBlock) {
    // Opening a FIFO for reading normally waits for a writer. None exists here and this test sets
    // no time limit, so a blocking open would hang the run.
    EXPECT_TRUE(loadtext(input_).value().empty());
    RecordingImportEvents view;
    StopTable table;
    const ImportSummary summary = get_busdata({input_, home_, "0200"}, table, view);
    EXPECT_EQ(summary.outcome, ImportOutcome::Completed);
    EXPECT_EQ(summary.stopcount, -1);
    EXPECT_EQ(view.problems, std::vector<std::string>{no_text_message});
    EXPECT_EQ(scratch_.read("home/temp.mp"), expected_map_source({}));
}

// The command line opens only plain files, as File > Open does, and touches nothing else.
TEST_P(NotAFileInput, CommandLineRefusesItWithOneLine) {
    // Without text the engine still writes temp.mp, as the test above shows. Known content put
    // here first therefore reveals an import that went ahead.
    scratch_.write("home/temp.mp", "earlier map source");
    const CliRun run =
        run_cli({"import", input_, "--home", home_}, scratch_.path(), std::chrono::seconds(20));
    ASSERT_FALSE(run.timed_out) << "the command line blocked on " << GetParam().name;
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "corvane-cli: " + input_ + ": not a plain file\n");
    EXPECT_EQ(scratch_.read("home/temp.mp"), "earlier map source");
}

// The names become part of the test names, where gtest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, NotAFileInput,
                         ::testing::Values(NotAFile{"Folder", make_folder},
                                           NotAFile{"Fifo", make_fifo}),
                         [](const auto& info) { return std::string(info.param.name); });

// One stop whose block holds a 200 MB note, all of it on one line without a line end.
class HugeSingleLine : public ::testing::Test {
  protected:
    // 209,715,200 bytes, a whole multiple of the 1 MiB chunk below, so 200 passes give exactly
    // this size.
    static constexpr std::size_t filler_size = 200u << 20;

    // Runs once for the suite, so the big file is written a single time and both tests only read
    // it.
    static void SetUpTestSuite() {
        scratch_ = new ScratchFolder;
        const std::string head = "<NaPTAN><StopPoints><Stop><Lon>-1.5</Lon><Lat>52.5</Lat>"
                                 "<Street>Long Road</Street><CommonName>Far</CommonName><Notes>";
        const std::string tail = "</Notes></Stop></StopPoints></NaPTAN>";
        std::FILE* out = std::fopen(scratch_->file("huge.xml").c_str(), "wb");
        ASSERT_NE(out, nullptr);
        const std::string chunk(1u << 20, 'x');
        std::fwrite(head.data(), 1, head.size(), out);
        for (std::size_t done = 0; done < filler_size; done += chunk.size())
            std::fwrite(chunk.data(), 1, chunk.size(), out);
        std::fwrite(tail.data(), 1, tail.size(), out);
        // fclose writes out what stdio still buffers, so a failure of that last write shows here.
        ASSERT_EQ(std::fclose(out), 0);
    }
    static void TearDownTestSuite() {
        delete scratch_;
        scratch_ = nullptr;
    }
    // gtest builds a new fixture object for each test, hence the static counter: home-1, then
    // home-2. With its own folder, neither test can pass on the other's temp.mp.
    void SetUp() override { home_ = scratch_->folder("home-" + std::to_string(++runs_)); }

    static ScratchFolder* scratch_;
    static int runs_;
    std::string home_;
    // Street and CommonName joined by a comma, then the latitude before the longitude, the reverse
    // of their order in the file.
    const std::vector<MappedStop> expected_{{"Long Road,Far", "52.5", "-1.5"}};
};

ScratchFolder* HugeSingleLine::scratch_ = nullptr;
int HugeSingleLine::runs_ = 0;

TEST_F(HugeSingleLine, EngineImportsTheOneStop) {
    RecordingImportEvents view;
    StopTable table;
    const ImportSummary summary =
        get_busdata({scratch_->file("huge.xml"), home_, "0200"}, table, view);
    EXPECT_EQ(summary.outcome, ImportOutcome::Completed);
    EXPECT_EQ(summary.stopcount, 1);
    EXPECT_EQ(summary.mapped, 1);
    EXPECT_TRUE(view.problems.empty());
    EXPECT_EQ(ScratchFolder::read_file(home_ + "/temp.mp"), expected_map_source(expected_));
}

TEST_F(HugeSingleLine, CommandLineImportsTheOneStop) {
    const CliRun run =
        run_cli({"import", scratch_->file("huge.xml"), "--home", home_}, scratch_->path());
    ASSERT_FALSE(run.timed_out);
    EXPECT_EQ(run.exit_status, 0);
    // One stop takes the singular.
    EXPECT_EQ(run.out, "1 stop\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(ScratchFolder::read_file(home_ + "/temp.mp"), expected_map_source(expected_));
}

} // namespace
} // namespace corvane::hardening
