#include "mapbuild/create_img.h"

#include "scratch_folder.h"
#include "scripted_create_img_view.h"
#include "tmpfs_mount.h"
#include "under_ci.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

// Create IMG runs that fail after their checks passed, over a map of the same ID that the
// user agreed to replace: whichever step fails, the old map is back with its bytes and nothing
// the failed step left passes for a map. When run1.bat cannot be written, the failure is
// reported and no compiler runs.

using namespace corvane;
using corvane::test_support::ScratchFolder;
using corvane::test_support::ScriptedCreateImgView;
using corvane::test_support::TmpfsMount;

namespace {

// Bytes a text reader would not keep whole.
const std::string old_map("the old map \0\xFF\r\n", 16);

// Stands in for mkgmap: leaves what it is told under the map's name and ends as told.
class LeavingCompiler : public CompilerRunner {
  public:
    CompilerRun run(const std::string&, const std::vector<std::string>&,
                    const std::string& working_folder) override {
        ++calls;
        if (leaves)
            ScratchFolder::write_file(working_folder + "/11110001.img", *leaves);
        return {started, exit_status, "what the compiler printed"};
    }
    std::optional<std::string> leaves;
    bool started = true;
    int exit_status = 1;
    int calls = 0;
};

// A view that lets a hook act on the folder (another program, say) while Create IMG lets the
// events of the program run.
class HookedView : public ScriptedCreateImgView {
  public:
    HookedView() : ScriptedCreateImgView(Answer::Yes) {}
    void pump_events() override {
        if (hook)
            std::exchange(hook, nullptr)();
    }
    std::function<void()> hook;
};

struct ReplacingBuild : ::testing::Test {
    // The program folder is home/ inside the scratch folder, so that a test can mount a file
    // system of its own there before fill_home().
    ReplacingBuild() : home(scratch.folder("home")) {
        EXPECT_TRUE(table.resize(1).ok());
        table.stopcount = 1;
        table.stoplat[1] = "55.1";
        table.stoplon[1] = "-4.2";
        table.stopname[1] = "Main Road,Church";
        request.srcfile = "/data/Stops.xml";
        request.mkgmappath = home + "/mkgmap.jar";
        request.apppath = home;
        request.map_id_box = "11110001";
        request.priority_box = "31";
        request.type_box = "0200";
    }
    void fill_home() const {
        ScratchFolder::write_file(home + "/mkgmap.jar", "jar");
        ScratchFolder::write_file(home + "/11110001.img", old_map);
    }
    CreateImgResult run() { return create_img(request, table, view, compiler); }
    void expect_the_old_map_back() const {
        EXPECT_EQ(ScratchFolder::read_file(home + "/11110001.img"), old_map);
        EXPECT_FALSE(scratch.exists("home/11110001.img.previous"));
        ASSERT_FALSE(view.log.empty());
        EXPECT_EQ(view.log.back(), "finished");
    }

    ScratchFolder scratch;
    const std::string home;
    StopTable table;
    CreateImgRequest request;
    HookedView view;
    LeavingCompiler compiler;
};

struct FailureCase {
    const char* name;
    std::function<void(ReplacingBuild&)> arrange;
    bool compiler_runs;
};

class FailedReplacingBuild : public ReplacingBuild,
                             public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailedReplacingBuild, PutsTheOldMapBack) {
    fill_home();
    GetParam().arrange(*this);
    EXPECT_EQ(run().outcome, CreateImgOutcome::Failed);
    EXPECT_EQ(compiler.calls, GetParam().compiler_runs ? 1 : 0);
    expect_the_old_map_back();
}

INSTANTIATE_TEST_SUITE_P(
    Steps, FailedReplacingBuild,
    ::testing::Values(
        FailureCase{"CompilerFailsAfterWritingHalfAMap",
                    [](ReplacingBuild& b) { b.compiler.leaves = "DSKIMG half"; }, true},
        FailureCase{"CompilerFailsAfterWritingAnEmptyMap",
                    [](ReplacingBuild& b) { b.compiler.leaves = ""; }, true},
        FailureCase{"CompilerEndsWellWithoutAMap",
                    [](ReplacingBuild& b) { b.compiler.exit_status = 0; }, true},
        FailureCase{"CompilerCannotStart",
                    [](ReplacingBuild& b) {
                        b.compiler.started = false;
                        b.compiler.exit_status = -1;
                    },
                    true},
        FailureCase{"TypeBoxNotHexadecimal", [](ReplacingBuild& b) { b.request.type_box = "zz"; },
                    false},
        FailureCase{"PriorityBeyondTheMapFormat",
                    [](ReplacingBuild& b) { b.request.priority_box = "40000"; }, false},
        FailureCase{"Run1BatIsAFolder",
                    [](ReplacingBuild& b) { b.scratch.folder("home/run1.bat/inside"); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReplacingBuild, Run1BatInTheWayIsReportedAndNoCompilerRuns) {
    fill_home();
    scratch.folder("home/run1.bat/inside");
    EXPECT_EQ(run().outcome, CreateImgOutcome::Failed);
    EXPECT_EQ(compiler.calls, 0);
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages[0].rfind("Cannot delete " + home + "/run1.bat", 0), 0u)
        << view.messages[0];
    EXPECT_TRUE(view.failures.empty()); // no compiler failed
}

// The disk fills up once the map source is written, before run1.bat is.
TEST_F(ReplacingBuild, Run1BatOnAFullDiskIsReportedAndNoCompilerRuns) {
    TmpfsMount disk(home, "64k");
    if (!disk.mounted())
        CORVANE_SKIP_UNLESS_CI("a full disk needs a tmpfs of its own: " + disk.error());
    fill_home();
    view.hook = [this] {
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> filler(
            std::fopen((home + "/filler").c_str(), "wb"), &std::fclose);
        ASSERT_TRUE(filler);
        const std::string block(4096, 'x');
        while (std::fwrite(block.data(), 1, block.size(), filler.get()) == block.size() &&
               std::fflush(filler.get()) == 0) {
        }
    };
    EXPECT_EQ(run().outcome, CreateImgOutcome::Failed);
    EXPECT_EQ(compiler.calls, 0);
    ASSERT_FALSE(view.messages.empty());
    EXPECT_EQ(view.messages[0], home + "/run1.bat " + std::strerror(ENOSPC));
    EXPECT_FALSE(scratch.exists("home/run1.bat"));
    expect_the_old_map_back();
}

} // namespace
