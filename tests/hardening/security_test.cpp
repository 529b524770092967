// Hostile text in the map ID and in paths: an ID that is not eight digits never reaches a
// file name or a command line, and paths full of shell syntax are passed on as they are.

#include "cli_run.h"
#include "recording_import_events.h"
#include "scratch_folder.h"
#include "scripted_create_img_view.h"

#include "import/import_run.h"
#include "mapbuild/create_img.h"
#include "mapbuild/mkgmap_command.h"
#include "mapbuild/stop_symbols.h"
#include "mapbuild/tiled_build.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace corvane::hardening {

using test_support::list_tree;
using test_support::RecordingImportEvents;
using test_support::RefusingRunner;
using test_support::ScratchFolder;
using test_support::ScriptedCreateImgView;
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

const std::string id_refused = "ID needs to be 8 digits long";

// Map IDs pasted into the box; each must be refused with the same message.
const char* const hostile_ids[] = {
    "1111000;",
    "../../x1",
    "11110001 && rm",
    "$(id)123",
    "`id`1234",
    "1234567\n",
    "12345678;",
    "1234 5678",
    "-1234567",
    "+1234567",
    "0x123456",
    "1234567a",
    "12345678/",
    "/tmp/x12",
    "1234567\t",
    "\xef\xbc\x91\xef\xbc\x92\xef\xbc\x93\xef\xbc\x94", // full-width digits: eight bytes, not
                                                        // digits
};

std::string id_test_name(const ::testing::TestParamInfo<const char*>& info) {
    return "Id" + std::to_string(info.index);
}

class HostileMapId : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        // The program folder sits two levels down, so "../../x1" would name a file beside
        // the scratch folder's other files.
        home_ = scratch_.folder("a/home");
        scratch_.write("x1.img", "not to be asked about");
    }
    ScratchFolder scratch_;
    std::string home_;
};

TEST_P(HostileMapId, CreateImgRefusesItBeforeWritingAnything) {
    RecordingImportEvents import_view;
    StopTable table;
    ASSERT_EQ(get_busdata({CORVANE_SAMPLE, home_, "0200"}, table, import_view).outcome,
              ImportOutcome::Completed);
    const std::string before = list_tree(scratch_.path());
    const std::string map_source = scratch_.read("a/home/temp.mp");

    CreateImgRequest request;
    request.srcfile = CORVANE_SAMPLE;
    request.mkgmappath = debian_mkgmap_jar;
    request.apppath = home_;
    request.map_id_box = GetParam();
    ScriptedCreateImgView view(Answer::Yes);
    RefusingRunner runner;
    const CreateImgResult result = create_img(request, table, view, runner);

    EXPECT_EQ(result.outcome, CreateImgOutcome::Stopped);
    EXPECT_EQ(view.messages, std::vector<std::string>{id_refused});
    EXPECT_TRUE(view.questions.empty()) << "a question about " << view.questions.front();
    EXPECT_EQ(runner.calls, 0);
    EXPECT_EQ(list_tree(scratch_.path()), before);
    EXPECT_EQ(scratch_.read("a/home/temp.mp"), map_source);
}

TEST_P(HostileMapId, CommandLineBuildRefusesIt) {
    const CliRun run = run_cli({"build", CORVANE_SAMPLE, "--id", GetParam(), "--home", home_,
                                "--mkgmap", debian_mkgmap_jar, "--yes"},
                               scratch_.path());
    ASSERT_FALSE(run.timed_out);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.out, "5 stops\n");
    EXPECT_EQ(run.err, id_refused + "\n");
    EXPECT_EQ(list_tree(home_), "temp.mp\n");
}

INSTANTIATE_TEST_SUITE_P(Pasted, HostileMapId, ::testing::ValuesIn(hostile_ids), id_test_name);

// Shell syntax a folder or file name may legally hold. Were any of it run by a shell, a
// file named "pwned..." would appear.
const std::string hostile_folder = "prog dir 'single' \"double\" $(touch pwned1) `touch pwned2` & "
                                   "touch pwned3 ; touch pwned4 | $HOME %PATH% !x!";
const std::string hostile_jar_folder = "jar dir $(touch pwned5) & ; 'q' \"dq\" `touch pwned6`";

struct HostilePaths {
    const char* name;
    bool hostile_home;
    bool hostile_jar;
};

void PrintTo(const HostilePaths& paths, std::ostream* out) {
    *out << paths.name;
}

class HostilePathBuild : public ::testing::TestWithParam<HostilePaths> {
  protected:
    void SetUp() override {
        home_ = scratch_.folder(GetParam().hostile_home ? hostile_folder : "home");
        if (GetParam().hostile_jar) {
            jar_ = scratch_.folder(hostile_jar_folder) + "/mkgmap.jar";
            std::filesystem::copy_file(debian_mkgmap_jar, jar_);
        } else {
            jar_ = debian_mkgmap_jar;
        }
        input_ = scratch_.file("stops.xml");
        std::filesystem::copy_file(CORVANE_SAMPLE, input_);
    }
    std::string pwned_files() const {
        std::string found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch_.path()))
            if (entry.path().filename().string().rfind("pwned", 0) == 0)
                found += entry.path().string() + "\n";
        return found;
    }
    ScratchFolder scratch_;
    std::string home_;
    std::string jar_;
    std::string input_;
};

TEST_P(HostilePathBuild, RealMkgmapBuildsTheMapAndNoShellRuns) {
    const CliRun run =
        run_cli({"build", input_, "--id", "12345678", "--home", home_, "--mkgmap", jar_},
                scratch_.path(), std::chrono::seconds(90));
    ASSERT_FALSE(run.timed_out);
    EXPECT_EQ(run.exit_status, 0) << run.err;
    // The count, the line of the built map with its time (which varies), the map's path.
    const std::string built = "5 stops\nMap 12345678.img built: 5 stops in ";
    const std::string path_line = " s.\n" + home_ + "/12345678.img\n";
    ASSERT_GT(run.out.size(), built.size() + path_line.size()) << run.out;
    EXPECT_EQ(run.out.substr(0, built.size()), built);
    EXPECT_EQ(run.out.substr(run.out.size() - path_line.size()), path_line);
    const std::string seconds =
        run.out.substr(built.size(), run.out.size() - built.size() - path_line.size()); // "1.2"
    EXPECT_EQ(seconds.find_first_not_of("0123456789."), std::string::npos) << seconds;
    EXPECT_EQ(seconds.find('.'), seconds.size() - 2) << seconds;
    EXPECT_GT(std::filesystem::file_size(home_ + "/12345678.img"), 0u);
    EXPECT_EQ(pwned_files(), "");

    // The batch file holds each such path in quotes, inner quotes doubled.
    const std::string batch = ScratchFolder::read_file(home_ + batch_file_name);
    MkgmapJob job{jar_, "12345678", 31, home_ + temp_mp_name, false, stop_symbols_path(home_)};
    job.naming = map_naming("12345678", home_ + build_folder_name);
    EXPECT_EQ(batch, mkgmap_command_line(job) + "\r\n");
    if (GetParam().hostile_jar) {
        EXPECT_THAT(
            batch,
            HasSubstr("\"" + scratch_.path() +
                      "/jar dir $(touch pwned5) & ; 'q' \"\"dq\"\" `touch pwned6`/mkgmap.jar\" "));
    }
    if (GetParam().hostile_home) {
        EXPECT_THAT(batch, HasSubstr(" \"" + scratch_.path() +
                                     "/prog dir 'single' \"\"double\"\" $(touch pwned1)"));
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, HostilePathBuild,
                         ::testing::Values(HostilePaths{"ProgramFolder", true, false},
                                           HostilePaths{"MkgmapPath", false, true},
                                           HostilePaths{"Both", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A hostile path to a jar that is not named mkgmap.jar gets the usual refusal, naming the path.
TEST(HostileMkgmapPath, WithoutMapJarInItIsRefused) {
    ScratchFolder scratch;
    const std::string home = scratch.folder(hostile_folder);
    const std::string tool = scratch.folder("tools $(touch pwned7) ;&") + "/tool.jar";
    std::filesystem::copy_file(debian_mkgmap_jar, tool);
    const CliRun run =
        run_cli({"build", CORVANE_SAMPLE, "--id", "12345678", "--home", home, "--mkgmap", tool},
                scratch.path());
    ASSERT_FALSE(run.timed_out);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.err,
              "No mkgmap.jar at " + tool +
                  " (given with --mkgmap); give the path of mkgmap.jar with --mkgmap JAR.\n");
    EXPECT_THAT(list_tree(scratch.path()), Not(HasSubstr("pwned7\n")));
    EXPECT_EQ(list_tree(home), "temp.mp\n");
}

} // namespace
} // namespace corvane::hardening
