// The map compiler cannot start or fails: Create IMG reports "Attempt not successful." with
// what went wrong, never crashes and leaves the button usable.

#include "recording_import_events.h"
#include "scratch_folder.h"
#include "scripted_create_img_view.h"

#include "import/import_run.h"
#include "mapbuild/create_img.h"
#include "mapbuild/mkgmap_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <sys/stat.h>

namespace corvane::hardening {

using test_support::list_tree;
using test_support::RecordingImportEvents;
using test_support::RefusingRunner;
using test_support::ScratchFolder;
using test_support::ScriptedCreateImgView;
namespace {

using ::testing::HasSubstr;

// Starts the real compiler runner and counts its runs.
class CountingRunner : public CompilerRunner {
  public:
    // The run is counted before it is handed on, so a compiler that cannot be started still counts
    // as one call.
    CompilerRun run(const std::string& program, const std::vector<std::string>& arguments,
                    const std::string& working_folder) override {
        ++calls;
        return real_.run(program, arguments, working_folder);
    }
    int calls = 0;

  private:
    PosixCompilerRunner real_;
};

// One way for the compiler to fail, plus one row that succeeds as a check on the rest. java_script
// or java_name must be set: when java_script is null, java_name is turned into a std::string,
// which does not allow a null pointer.
struct CompilerFault {
    const char* name;
    const char* java_script; // a shell script that stands in for java, or nullptr
    const char* java_name;   // without a script: the program started as java
    const char* jar_content; // a stand-in mkgmap.jar; nullptr: the real one; "-": none at all
    CreateImgOutcome outcome;
    // A refusal before the compiler starts goes to messages; a failed attempt goes to failures,
    // with its explanation in details.
    std::vector<std::string> messages;
    std::vector<std::string> failures;
    std::vector<std::string> details; // texts the compiler output must hold
    bool compiler_runs;
};

void PrintTo(const CompilerFault& fault, std::ostream* out) {
    *out << fault.name;
}

// These two must stay above the table, which copies them: objects at namespace scope in one source
// file are initialised from top to bottom.
const std::string refused_jar = "Please locate mkgmap.jar in Settings.";
const std::string failed = attempt_failed_message;

// SCRATCH is replaced by the temporary folder when a test runs, since its path is not known here.
// The scripts write relative names, which land in the home folder as the compiler's working
// folder. The two scripts that write a map header put DSKIMG at offset 16 and, as 16 + 7 + 42 =
// 65, GARMIN at offset 65. An end by a signal is reported as 128 plus the signal, so kill -9 gives
// 137.
const CompilerFault faults[] = {
    {"JavaMissing",
     nullptr,
     "SCRATCH/no such folder/java",
     nullptr,
     CreateImgOutcome::Failed,
     {},
     {failed},
     {"Cannot start SCRATCH/no such folder/java: No such file or directory"},
     true},
    {"JavaNotOnThePath",
     nullptr,
     "corvane-no-such-java",
     nullptr,
     CreateImgOutcome::Failed,
     {},
     // The description depends on the folders of PATH (not found, or a folder not searchable).
     {failed},
     {"Cannot start corvane-no-such-java: "},
     true},
    {"JavaNotExecutable",
     nullptr,
     "SCRATCH/plain-file",
     nullptr,
     CreateImgOutcome::Failed,
     {},
     {failed},
     {"Cannot start SCRATCH/plain-file: Permission denied"},
     true},
    {"MkgmapJarMissing",
     nullptr,
     "java",
     "-",
     CreateImgOutcome::Stopped,
     {refused_jar},
     {},
     {},
     false},
    {"MkgmapJarCorrupt",
     nullptr,
     "java",
     "this is no jar",
     CreateImgOutcome::Failed,
     {},
     {failed},
     {"Invalid or corrupt jarfile", "mkgmap ended with exit status 1."},
     true},
    {"CompilerExitsNonZero",
     "echo 'mkgmap: the map source is broken' >&2\nexit 3\n",
     nullptr,
     nullptr,
     CreateImgOutcome::Failed,
     {},
     {failed},
     {"the map source is broken", "mkgmap ended with exit status 3."},
     true},
    {"CompilerExitsNonZeroAfterWritingTheMap",
     ": > 12345678.img\nexit 2\n",
     nullptr,
     nullptr,
     CreateImgOutcome::Failed,
     {},
     {failed},
     {"mkgmap ended with exit status 2."},
     true},
    {"CompilerKilledBySignal",
     "kill -9 $$\n",
     nullptr,
     nullptr,
     CreateImgOutcome::Failed,
     {},
     {failed},
     {"mkgmap ended with exit status 137."},
     true},
    {"CompilerEndsWellWithoutAMap",
     "exit 0\n",
     nullptr,
     nullptr,
     CreateImgOutcome::Failed,
     {},
     {failed},
     {},
     true},
    // Ending well is not enough: what it wrote must be a Garmin map.
    {"CompilerEndsWellAfterWritingAnEmptyMap",
     ": > 12345678.img\n",
     nullptr,
     nullptr,
     CreateImgOutcome::Failed,
     {},
     {failed},
     {"SCRATCH/home/12345678.img is not a Garmin map."},
     true},
    {"CompilerEndsWellAfterWritingText",
     "echo 'no map today' > 12345678.img\n",
     nullptr,
     nullptr,
     CreateImgOutcome::Failed,
     {},
     {failed},
     {"SCRATCH/home/12345678.img is not a Garmin map."},
     true},
    // The map alone, without gmapsupp.img, the map with its stop symbols.
    {"CompilerWritesTheMapWithoutItsSymbols",
     "{ head -c 16 /dev/zero; printf 'DSKIMG\\000'; head -c 42 /dev/zero;"
     " printf 'GARMIN\\000'; } > 12345678.img\n",
     nullptr,
     nullptr,
     CreateImgOutcome::Failed,
     {},
     {failed},
     {"mkgmap ended without an error, but wrote no SCRATCH/home/gmapsupp.img with the map and "
      "its symbols."},
     true},
    // The stand-in itself works: a compiler that writes the map and ends well builds it.
    {"CompilerBuildsTheMap",
     "echo \"$@\" > arguments\n"
     "{ head -c 16 /dev/zero; printf 'DSKIMG\\000'; head -c 42 /dev/zero;"
     " printf 'GARMIN\\000'; } > 12345678.img\n"
     "cp 12345678.img gmapsupp.img\n",
     nullptr,
     nullptr,
     CreateImgOutcome::Built,
     {},
     {},
     {},
     true},
};

// Each round searches from the start again, and 7 is the length of the word. The loop ends when no
// SCRATCH is left, so the folder path must not contain that word itself.
std::string replace_scratch(std::string text, const std::string& scratch) {
    for (std::size_t at; (at = text.find("SCRATCH")) != std::string::npos;)
        text.replace(at, 7, scratch);
    return text;
}

class CompilerFaults : public ::testing::TestWithParam<CompilerFault> {
  protected:
    // create_img needs the results of a real import: the stop table, and the temp.mp that the
    // import leaves in home_. If the import does not complete, ASSERT_EQ ends SetUp and the test
    // body is not run.
    void SetUp() override {
        home_ = scratch_.folder("home");
        RecordingImportEvents import_view;
        ASSERT_EQ(get_busdata({CORVANE_SAMPLE, home_, "0200"}, table_, import_view).outcome,
                  ImportOutcome::Completed);
        scratch_.write("plain-file", "#!/bin/sh\nexit 0\n");
    }

    // Besides filling the request this writes the java script and the jar that the row asks for,
    // so it has to run before the compiler is started.
    CreateImgRequest request() {
        const CompilerFault& fault = GetParam();
        CreateImgRequest r;
        r.srcfile = CORVANE_SAMPLE;
        r.apppath = home_;
        r.map_id_box = "12345678";
        r.priority_box = "31";
        r.type_box = "0200";
        if (fault.java_script) {
            scratch_.write("java", std::string("#!/bin/sh\n") + fault.java_script);
            ::chmod(scratch_.file("java").c_str(), 0755);
            r.java = scratch_.file("java");
        } else {
            r.java = replace_scratch(fault.java_name, scratch_.path());
        }
        if (!fault.jar_content) {
            r.mkgmappath = debian_mkgmap_jar;
        } else {
            // The path is set in both cases, but for - no file is written, which gives a path to a
            // jar that does not exist.
            r.mkgmappath = scratch_.file("mkgmap.jar");
            if (std::string(fault.jar_content) != "-")
                scratch_.write("mkgmap.jar", fault.jar_content);
        }
        return r;
    }

    ScratchFolder scratch_;
    std::string home_;
    StopTable table_;
};

TEST_P(CompilerFaults, CreateImgReportsTheFailure) {
    const CompilerFault& fault = GetParam();
    ScriptedCreateImgView view;
    CountingRunner runner;
    const CreateImgResult result = create_img(request(), table_, view, runner);

    EXPECT_EQ(result.outcome, fault.outcome);
    EXPECT_EQ(view.messages, fault.messages);
    EXPECT_EQ(view.failures, fault.failures);
    for (const auto& text : fault.details)
        EXPECT_THAT(view.failure_details, HasSubstr(replace_scratch(text, scratch_.path())));
    EXPECT_EQ(runner.calls, fault.compiler_runs ? 1 : 0);
    EXPECT_TRUE(view.idle());
    // Stopped means that the build was refused before it began, so Finished is never reported;
    // otherwise it comes exactly once, whether the build failed or not.
    EXPECT_EQ(std::count(view.stages.begin(), view.stages.end(), CreateImgStage::Finished),
              fault.outcome == CreateImgOutcome::Stopped ? 0 : 1);
    if (fault.outcome == CreateImgOutcome::Built) {
        // The arguments file is written by the script of the row that succeeds. echo joins the
        // arguments with spaces, so --description=NaPTAN stops 12345678 is one argument although
        // it looks like three.
        EXPECT_EQ(scratch_.read("home/arguments"),
                  std::string("-jar ") + debian_mkgmap_jar +
                      " --remove-short-arcs --mapname=12345678 --family-id=338 "
                      "--keep-going --draw-priority=31 --description=NaPTAN stops 12345678 "
                      "--family-name=Corvane NaPTAN stops --series-name=Corvane NaPTAN stops "
                      "--copyright-file=" +
                      home_ + "/build/copyright.txt --license-file=" + home_ +
                      "/build/license.txt --no-tdbfile --transparent " + home_ +
                      "/temp.mp --gmapsupp " + home_ + "/corvane-stops.txt\n");
    }
}

// The row name becomes part of the test name, for which GoogleTest allows no spaces or
// punctuation, and it must differ from row to row.
INSTANTIATE_TEST_SUITE_P(Faults, CompilerFaults, ::testing::ValuesIn(faults),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace corvane::hardening
