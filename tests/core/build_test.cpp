/*
 * Drives create_img from a request to a finished map, together with the command-line, batch-file
 * and process helpers around it. BuildFixture prepares a scratch folder, a table with one stop and
 * a request that builds; a test changes some of this, calls run(), then looks at the result, the
 * files left in the folder, the view's log and what FakeCompiler recorded. FakeCompiler stands
 * where a Java process would, so the fixture's tests need no mkgmap, while the PosixCompilerRunner
 * tests start real programs.
 */
#include "mapbuild/batch_file.h"
#include "mapbuild/create_img.h"
#include "mapbuild/mkgmap_command.h"
#include "mapbuild/stop_symbols.h"
#include "mapbuild/tiled_build.h"

#include "garmin_img.h"
#include "scratch_folder.h"
#include "scripted_create_img_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

using namespace corvane;
using corvane::test_support::garmin_img;
using corvane::test_support::ScratchFolder;
using corvane::test_support::ScriptedCreateImgView;

// One job has two forms that must keep the same order of options. The list begins with -jar, since
// it is handed to java; the batch line begins at the jar's path and has two blanks after
// --keep-going, which the comparison pins exactly.
TEST(MkgmapCommand, ArgumentsAndBatchLine) {
    const MkgmapJob job{"/usr/share/mkgmap/mkgmap.jar", "11110001", 24, "/home/u/temp.mp"};
    const std::vector<std::string> expected = {"-jar",
                                               "/usr/share/mkgmap/mkgmap.jar",
                                               "--remove-short-arcs",
                                               "--mapname=11110001",
                                               "--family-id=338",
                                               "--keep-going",
                                               "--draw-priority=24",
                                               "--transparent",
                                               "/home/u/temp.mp"};
    EXPECT_EQ(mkgmap_arguments(job), expected);
    EXPECT_EQ(mkgmap_command_line(job),
              "/usr/share/mkgmap/mkgmap.jar --remove-short-arcs --mapname=11110001 "
              "--family-id=338 --keep-going  --draw-priority=24 --transparent /home/u/temp.mp");
    // A negative priority keeps its sign. The blank at the end of the searched text shows that the
    // number ends there; -30 would not match.
    const MkgmapJob negative{"/m/mkgmap.jar", "11110001", -3, "/t.mp"};
    EXPECT_NE(mkgmap_command_line(negative).find("--draw-priority=-3 "), std::string::npos);
}

// The stop symbols follow the map source, with gmapsupp.img to hold the map and them.
TEST(MkgmapCommand, TheStopSymbolsFollowTheMapSource) {
    MkgmapJob job{"/usr/share/mkgmap/mkgmap.jar", "11110001", 24, "/home/u/temp.mp"};
    std::vector<std::string> expected = mkgmap_arguments(job);
    const std::string alone = mkgmap_command_line(job);
    job.typ_path = "/home/a b/corvane-stops.txt";
    // In the list the option and the path are two entries, so the blank in "a b" needs no quotes.
    // The one-line form has to quote the same path, or it would fall into two words.
    expected.insert(expected.end(), {"--gmapsupp", "/home/a b/corvane-stops.txt"});
    EXPECT_EQ(mkgmap_arguments(job), expected);
    EXPECT_EQ(mkgmap_command_line(job), alone + " --gmapsupp \"/home/a b/corvane-stops.txt\"");
    EXPECT_EQ(stop_symbols_path("/home/u"), "/home/u/corvane-stops.txt");
}

TEST(MkgmapCommand, MixedCaseLabelsAddTheCodePageAndLowerCaseBeforeRemoveShortArcs) {
    MkgmapJob job{"/usr/share/mkgmap/mkgmap.jar", "11110001", 24, "/home/u/temp.mp"};
    const std::vector<std::string> upper_case = mkgmap_arguments(job);
    const std::string upper_case_line = mkgmap_command_line(job);
    job.mixed_case_labels = true;
    std::vector<std::string> expected = upper_case;
    // Offset 2 is just behind -jar and the jar's path, so the two new options land before
    // --remove-short-arcs.
    expected.insert(expected.begin() + 2, {"--code-page=1252", "--lower-case"});
    EXPECT_EQ(mkgmap_arguments(job), expected);
    EXPECT_EQ(mkgmap_command_line(job),
              "/usr/share/mkgmap/mkgmap.jar --code-page=1252 --lower-case --remove-short-arcs "
              "--mapname=11110001 --family-id=338 --keep-going  --draw-priority=24 --transparent "
              "/home/u/temp.mp");
    // With the flag off again the line must be the very text it was before, double blank included.
    job.mixed_case_labels = false;
    EXPECT_EQ(mkgmap_command_line(job), upper_case_line);
}

// A path without special characters stays bare; one blank, bracket, percent sign or shell
// character is enough to put quotes around the whole of it.
TEST(MkgmapCommand, PathsWithSpecialCharactersAreQuoted) {
    EXPECT_EQ(quoted_for_command_line("/opt/mkgmap/mkgmap.jar"), "/opt/mkgmap/mkgmap.jar");
    for (const char* path :
         {"/my maps/mkgmap.jar", "/a&b/m.jar", "/a;b", "/$(x)/m", "/a%b%", "/a(1)", "/a|b", "/a>b"})
        EXPECT_EQ(quoted_for_command_line(path), std::string("\"") + path + "\"") << path;
    // A quote inside the path is doubled and the whole is then quoted: /say "hi" becomes "/say
    // ""hi""".
    EXPECT_EQ(quoted_for_command_line("/say \"hi\""), "\"/say \"\"hi\"\"\"");
    const MkgmapJob job{"/my maps/mkgmap.jar", "11110001", 31, "/home/a b/temp.mp"};
    // rfind with position 0 can match at the start alone, so a result of 0 means the line begins
    // with the quoted jar path.
    EXPECT_EQ(mkgmap_command_line(job).rfind("\"/my maps/mkgmap.jar\" --remove", 0), 0u);
    EXPECT_NE(mkgmap_command_line(job).find("--transparent \"/home/a b/temp.mp\""),
              std::string::npos);
}

TEST(Savebattext, ReplacesTheFileWithOneLine) {
    ScratchFolder folder;
    folder.write("run1.bat", "old line\r\nanother\r\n");
    std::vector<std::string> reports;
    const auto report = [&](const std::string& m) { reports.push_back(m); };
    Savebattext(folder.file("run1.bat"), "new line", report);
    // Both old lines are gone, so the file is replaced and not added to, and the new line ends in
    // CR LF.
    EXPECT_EQ(folder.read("run1.bat"), "new line\r\n");
    // An empty text still gives one line: the file holds "\r\n" and is not left at zero bytes.
    Savebattext(folder.file("run1.bat"), "", report);
    EXPECT_EQ(folder.read("run1.bat"), "\r\n");
    EXPECT_TRUE(reports.empty());
}

// A failed write is told through the callback, twice, and not by an exception. The blank after the
// path in the comparison makes sure the path is complete and not the start of a longer one.
TEST(Savebattext, AMissingFolderGivesTwoReportsThatBeginWithThePath) {
    ScratchFolder folder;
    const std::string path = folder.file("nowhere/run1.bat");
    std::vector<std::string> reports;
    Savebattext(path, "x", [&](const std::string& m) { reports.push_back(m); });
    ASSERT_EQ(reports.size(), 2u);
    for (const auto& report : reports)
        EXPECT_EQ(report.rfind(path + " ", 0), 0u) << report;
    EXPECT_FALSE(std::filesystem::exists(path));
}

namespace {

// The map name a compiler is told, from its --mapname= argument.
std::string map_name(const std::vector<std::string>& arguments) {
    constexpr std::string_view option = "--mapname=";
    // The first match wins. Without the option the result is empty, and FakeCompiler would then
    // write a file named just ".img".
    for (const std::string& argument : arguments)
        if (argument.rfind(option, 0) == 0)
            return argument.substr(option.size());
    return {};
}

// The argument that follows the given one.
std::string argument_after(const std::vector<std::string>& arguments, const std::string& before) {
    const auto at = std::find(arguments.begin(), arguments.end(), before);
    // Empty both when the argument is absent and when it is the last one, so the end of the list
    // is not dereferenced. FakeCompiler takes an empty answer for --gmapsupp to mean a build
    // without stop symbols.
    return at == arguments.end() || at + 1 == arguments.end() ? std::string() : *(at + 1);
}

// Stands in for mkgmap: records the call and writes the map file it is told to, and with the
// stop symbols gmapsupp.img too, as mkgmap does.
class FakeCompiler : public CompilerRunner {
  public:
    // Reads the folder first and writes to it afterwards. The *_at_run members therefore keep what
    // the compiler found on starting, which a test can no longer read from the folder once
    // create_img has moved or replaced files.
    CompilerRun run(const std::string& program, const std::vector<std::string>& arguments,
                    const std::string& working_folder) override {
        // The parameters hide the members of the same names, so this-> is needed here; without it
        // the parameter would be assigned to itself.
        this->program = program;
        this->arguments = arguments;
        folder = working_folder;
        mp_at_run = ScratchFolder::read_file(argument_after(arguments, "--transparent"));
        // Has to come before the write below, or the fake's own map would count as an old one
        // still in place.
        map_at_run = std::filesystem::exists(working_folder + "/" + map_name(arguments) + ".img");
        // With write_map off the run still reports exit_status, which plays a compiler that ends
        // well but leaves no map.
        if (write_map)
            ScratchFolder::write_file(working_folder + "/" + map_name(arguments) + ".img", map);
        const std::string symbols = argument_after(arguments, "--gmapsupp");
        if (!symbols.empty()) {
            typ_at_run = ScratchFolder::read_file(symbols);
            if (write_map)
                ScratchFolder::write_file(working_folder + "/gmapsupp.img", symbol_map);
        }
        // The fake reports a started program whatever happens; tests make it fail through
        // exit_status, write_map or the bytes in map.
        return {true, exit_status, "compiler said hello"};
    }
    std::string map = garmin_img();        // what it writes as the map
    std::string symbol_map = garmin_img(); // and as the map with its symbols
    std::string program, folder, mp_at_run, typ_at_run;
    bool map_at_run = false;
    std::vector<std::string> arguments;
    bool write_map = true;
    int exit_status = 0;
};

// The request set up here builds without a single question: the folder holds no map yet and
// priority 31 is not below 20. What a test finds in view.log beyond the steps of a build therefore
// comes from its own change.
struct BuildFixture : ::testing::Test {
    BuildFixture() {
        folder.write("mkgmap.jar", "jar");
        // Stops are counted from 1, so resize(1) has to make index 1 usable; index 0 is not
        // filled.
        EXPECT_TRUE(table.resize(1).ok());
        table.stopcount = 1;
        table.stoplat[1] = "55.1";
        table.stoplon[1] = "-4.2";
        table.stopname[1] = "Main Road,Church";
        // The ending in capitals must pass the check that refuses /data/stops.txt, so the whole
        // fixture also covers a source name in upper case.
        request.srcfile = "/data/Stops.XML";
        request.mkgmappath = folder.file("mkgmap.jar");
        request.apppath = folder.path();
        request.map_id_box = "11110001";
        request.priority_box = "31";
        request.type_box = "0200";
    }
    // Builds with the members as they stand at the call. A test may call it again after a change,
    // but the files in the folder and the entries in view.log carry over, so tests that compare
    // the whole log clear it first.
    CreateImgResult run() { return create_img(request, table, view, compiler); }

    ScratchFolder folder;
    StopTable table;
    CreateImgRequest request;
    ScriptedCreateImgView view{Answer::Yes};
    FakeCompiler compiler;
};

} // namespace

TEST_F(BuildFixture, ABuildWritesTheSourceAndTheBatchFileAndRunsTheCompiler) {
    const CreateImgResult result = run();
    EXPECT_EQ(result.outcome, CreateImgOutcome::Built);
    EXPECT_EQ(result.drawprio, 31);
    EXPECT_EQ(compiler.program, "java");
    EXPECT_EQ(compiler.folder, folder.path());
    // The expected job goes through the same mkgmap_arguments as the build does, so this
    // comparison checks the values that reach the command. The spelling of the options is checked
    // with literal text in the MkgmapCommand tests.
    MkgmapJob job{request.mkgmappath,     "11110001", 31,
                  folder.file("temp.mp"), false,      folder.file("corvane-stops.txt")};
    job.naming = map_naming("11110001", folder.file("build"));
    EXPECT_EQ(compiler.arguments, mkgmap_arguments(job));
    // Named for what it holds, under the data's licence, not as mkgmap's OpenStreetMap map.
    EXPECT_EQ(argument_after(compiler.arguments, "--draw-priority=31"),
              "--description=NaPTAN stops 11110001");
    EXPECT_EQ(folder.read("build/copyright.txt"), std::string(naptan_attribution) + "\n");
    // Read from the copy taken during the run: the source must be complete before the compiler
    // starts, with the latitude first in the pair.
    EXPECT_NE(compiler.mp_at_run.find("Data1=(55.1,-4.2)"), std::string::npos);
    EXPECT_EQ(compiler.typ_at_run, stop_symbols_text());
    EXPECT_EQ(folder.read("run1.bat"), mkgmap_command_line(job) + "\r\n");
    const std::vector<std::string> expected = {"started", "compiled", "finished"};
    // Comparing the whole log also shows that nothing was asked and that the three steps come in
    // this order.
    EXPECT_EQ(view.log, expected);
}

TEST_F(BuildFixture, MixedCaseLabelsReachTheCompilerAndTheBatchFile) {
    request.mixed_case_labels = true;
    MkgmapJob job{request.mkgmappath, "11110001", 31, folder.file("temp.mp")};
    job.mixed_case_labels = true;
    job.typ_path = folder.file("corvane-stops.txt");
    job.naming = map_naming("11110001", folder.file("build"));
    ASSERT_EQ(run().outcome, CreateImgOutcome::Built);
    EXPECT_EQ(compiler.arguments, mkgmap_arguments(job));
    EXPECT_EQ(folder.read("run1.bat"), mkgmap_command_line(job) + "\r\n");
    // Literal text on purpose: if mkgmap_arguments and mkgmap_command_line both lost the options,
    // the two comparisons above would still hold.
    EXPECT_NE(folder.read("run1.bat").find(" --code-page=1252 --lower-case --remove-short-arcs"),
              std::string::npos);
}

// field is a pointer to a data member, so a row can say which string of the request it spoils. The
// test sets that string with request.*c.field and leaves the rest of the request good, so the
// message can be traced to one value.
struct CheckCase {
    const char* name;
    std::string CreateImgRequest::*field;
    const char* value;
    const char* message;
};

class BuildChecks : public BuildFixture, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(BuildChecks, StopBeforeAnythingIsWritten) {
    const CheckCase& c = GetParam();
    request.*c.field = c.value;
    // No makes the two rows with an "ask:" message stop. The "inform:" rows stop whatever the
    // answer is.
    view.answer = Answer::No;
    const CreateImgResult result = run();
    EXPECT_EQ(result.outcome, CreateImgOutcome::Stopped);
    // The message is the sole entry: no "started" comes before it, so the build was refused before
    // it began.
    EXPECT_EQ(view.log, std::vector<std::string>{c.message});
    EXPECT_FALSE(folder.exists("temp.mp"));
    EXPECT_FALSE(folder.exists("run1.bat"));
    EXPECT_TRUE(compiler.program.empty());
}

// 1111000a, ../../x1 and 1;rm -rf are each eight characters long, so a check of the length alone
// would let them into a file name and a command line; the digits must be checked too. A priority
// that is no number leads to the same question as 19.4.
INSTANTIATE_TEST_SUITE_P(
    Checks, BuildChecks,
    ::testing::Values(CheckCase{"NoFileLoaded", &CreateImgRequest::srcfile, "",
                                "inform:Please load NaPTAN xml file."},
                      CheckCase{"NeitherXmlNorCsv", &CreateImgRequest::srcfile, "/data/stops.txt",
                                "inform:Please load NaPTAN xml file."},
                      CheckCase{"NoJar", &CreateImgRequest::mkgmappath, "",
                                "inform:Please locate mkgmap.jar in Settings."},
                      CheckCase{"JarMissing", &CreateImgRequest::mkgmappath, "/nowhere/mkgmap.jar",
                                "inform:Please locate mkgmap.jar in Settings."},
                      CheckCase{"ShortId", &CreateImgRequest::map_id_box, "1111000",
                                "inform:ID needs to be 8 digits long"},
                      CheckCase{"PastedLetters", &CreateImgRequest::map_id_box, "1111000a",
                                "inform:ID needs to be 8 digits long"},
                      CheckCase{"PastedPath", &CreateImgRequest::map_id_box, "../../x1",
                                "inform:ID needs to be 8 digits long"},
                      CheckCase{"PastedCommand", &CreateImgRequest::map_id_box, "1;rm -rf",
                                "inform:ID needs to be 8 digits long"},
                      CheckCase{"LowPriorityNo", &CreateImgRequest::priority_box, "19.4",
                                "ask:Priority is lower then 20.\r\nDo you want to continue?"},
                      CheckCase{"PriorityNotANumber", &CreateImgRequest::priority_box, "abc",
                                "ask:Priority is lower then 20.\r\nDo you want to continue?"}),
    [](const auto& info) { return std::string(info.param.name); });

// A table with no stop that can go on a map is refused before the question about an existing
// map, which would otherwise be asked in vain and be followed by mkgmap's failure.
TEST_F(BuildFixture, NoStopsToMapAreRefusedBeforeAnyQuestion) {
    folder.write("11110001.img", "old map");
    const struct {
        const char* name;
        std::int32_t stopcount;
        const char* lat;
    } cases[] = {{"empty table", 0, "55.1"}, {"no stop with a position", 1, "not a number"}};
    // The second row has a stop count of 1, so looking at the count alone would let it through;
    // the position has to be read as well. The folder carries over from row to row, and the old
    // map must outlast both.
    for (const auto& c : cases) {
        table.stopcount = c.stopcount;
        table.stoplat[1] = c.lat;
        view.log.clear();
        EXPECT_EQ(run().outcome, CreateImgOutcome::Stopped) << c.name;
        EXPECT_EQ(view.log, std::vector<std::string>{"inform:There are no stops to put on a map."})
            << c.name;
        EXPECT_EQ(folder.read("11110001.img"), "old map") << c.name;
        EXPECT_FALSE(folder.exists("temp.mp")) << c.name;
        EXPECT_FALSE(folder.exists("run1.bat")) << c.name;
        EXPECT_TRUE(compiler.program.empty()) << c.name;
    }
}

TEST_F(BuildFixture, ABuiltMapCountsTheStopsOnIt) {
    ASSERT_TRUE(table.resize(3).ok());
    table.stopcount = 3;
    table.stoplat[1] = "55.1";
    table.stoplon[1] = "-4.2";
    table.stoplat[2] = "not a number"; // listed, not mapped
    table.stoplon[2] = "-4.2";
    table.stoplat[3] = "55.3";
    table.stoplon[3] = "-4.3";
    // Stops 1 and 3 count and stop 2 does not, which gives 2 of 3. Stop 3 is given no name here,
    // so a position is enough to be counted.
    const CreateImgResult result = run();
    EXPECT_EQ(result.outcome, CreateImgOutcome::Built);
    EXPECT_EQ(result.map_stops, 2);
}

TEST_F(BuildFixture, AFailedBuildShowsTheCompilersErrorLinesFirst) {
    // A runner of its own, because FakeCompiler's output is one fixed text without an error line.
    class Failing : public CompilerRunner {
      public:
        CompilerRun run(const std::string&, const std::vector<std::string>&,
                        const std::string&) override {
            return {true, 1,
                    "Time started: now\nSEVERE (Main): temp.mp: bad record\nTime finished\n"};
        }
    } failing;
    EXPECT_EQ(create_img(request, table, view, failing).outcome, CreateImgOutcome::Failed);
    // The details are made of the output as errors_first orders it, then an empty line, then the
    // exit status.
    EXPECT_EQ(view.failure_details,
              "SEVERE (Main): temp.mp: bad record\nTime started: now\nTime finished\n"
              "\nmkgmap ended with exit status 1.");
}

// compiler.jar does exist, so it is refused for its name and not for being absent.
TEST_F(BuildFixture, AJarPathWithoutMapJarIsRefused) {
    folder.write("compiler.jar", "jar");
    request.mkgmappath = folder.file("compiler.jar");
    EXPECT_EQ(run().outcome, CreateImgOutcome::Stopped);
    EXPECT_EQ(view.log, std::vector<std::string>{"inform:Please locate mkgmap.jar in Settings."});
    // The name is compared without regard to case, but the path is used as given. On a file system
    // that tells case apart this is another file than the fixture's mkgmap.jar, so it has to be
    // written before the build.
    request.mkgmappath = folder.file("MKGMAP.JAR");
    folder.write("MKGMAP.JAR", "jar");
    view.log.clear();
    EXPECT_EQ(run().outcome, CreateImgOutcome::Built);
}

TEST_F(BuildFixture, AnExistingMapIsReplacedOnlyAfterYes) {
    folder.write("11110001.img", "old map");
    view.answer = Answer::No;
    EXPECT_EQ(run().outcome, CreateImgOutcome::Stopped);
    EXPECT_EQ(folder.read("11110001.img"), "old map");
    ASSERT_EQ(view.log.size(), 1u);
    EXPECT_EQ(view.log[0],
              "ask:File :" + folder.file("11110001.img") + " exists.\r\nReplace this file?");

    // Yes: the old map is out of the way while the compiler runs, so it cannot pass for the
    // new one, and it comes back when the build fails.
    view.answer = Answer::Yes;
    // The exit status stays 0, so the failure can come from the missing map alone.
    compiler.write_map = false;
    EXPECT_EQ(run().outcome, CreateImgOutcome::Failed);
    EXPECT_FALSE(compiler.map_at_run);
    EXPECT_EQ(folder.read("11110001.img"), "old map");
    EXPECT_FALSE(folder.exists("11110001.img.previous"));

    compiler.write_map = true;
    EXPECT_EQ(run().outcome, CreateImgOutcome::Built);
    EXPECT_EQ(folder.read("11110001.img"), garmin_img());
    // Neither outcome may leave 11110001.img.previous behind, whether the old map is put back or
    // replaced.
    EXPECT_FALSE(folder.exists("11110001.img.previous"));
}

// The map with its symbols, which mkgmap writes as gmapsupp.img, becomes the map; a
// gmapsupp.img of the user's in the folder goes only after a Yes.
TEST_F(BuildFixture, TheMapWithItsSymbolsBecomesTheMap) {
    // The added text makes the symbol map differ from the plain one, so the comparison below can
    // tell which of the two files ended up as 11110001.img.
    compiler.symbol_map = garmin_img() + "and the symbols";
    EXPECT_EQ(run().outcome, CreateImgOutcome::Built);
    EXPECT_EQ(folder.read("11110001.img"), compiler.symbol_map);
    EXPECT_FALSE(folder.exists("gmapsupp.img"));

    folder.write("gmapsupp.img", "a device's map");
    // With the map itself gone, the one question left is about gmapsupp.img, and the log must hold
    // nothing else.
    std::filesystem::remove(folder.file("11110001.img"));
    view.answer = Answer::No;
    view.log.clear();
    EXPECT_EQ(run().outcome, CreateImgOutcome::Stopped);
    EXPECT_EQ(view.log, std::vector<std::string>{"ask:File :" + folder.file("gmapsupp.img") +
                                                 " exists.\r\nReplace this file?"});
    EXPECT_EQ(folder.read("gmapsupp.img"), "a device's map");
    EXPECT_FALSE(folder.exists("11110001.img"));

    // Yes: it is out of the way before mkgmap runs, so it cannot pass for the new one.
    view.answer = Answer::Yes;
    compiler.write_map = false;
    EXPECT_EQ(run().outcome, CreateImgOutcome::Failed);
    EXPECT_FALSE(folder.exists("gmapsupp.img"));
    EXPECT_FALSE(folder.exists("11110001.img"));
}

namespace {

// Works on a copy, so the caller's text stays as it was. The index is not checked: at must lie
// within text.
std::string with_byte(std::string text, std::size_t at, char byte) {
    text[at] = byte;
    return text;
}

struct NotAMapCase {
    const char* name;
    std::string written; // what the compiler that ended well wrote as the map
};

// The last four rows spoil one byte of a good map, so a check that forgets that byte fails on its
// own row. CutInTheHeader keeps 0x44 bytes, which leaves out positions 0x46 and 0x47 altogether;
// reading them without a look at the size would run past the end.
const NotAMapCase not_a_map_cases[] = {
    {"Empty", ""},
    {"CutInTheHeader", garmin_img().substr(0, 0x44)},
    {"RandomBytes", std::string(4096, '\x5a')},
    {"NoDiskSignature", with_byte(garmin_img(), 0x12, 'x')},
    {"NoGarminSignature", with_byte(garmin_img(), 0x46, 'x')},
    {"SignatureNotEnded", with_byte(garmin_img(), 0x47, 'x')},
    {"MaskedTheWrongWay", with_byte(garmin_img(), 0, '\x01')},
};

// GoogleTest finds this function through the type of its argument, so it must stay in the
// namespace of NotAMapCase. Without it a failing case would be printed as the raw bytes of the
// struct.
void PrintTo(const NotAMapCase& c, std::ostream* out) {
    *out << c.name;
}

class NotAMap : public BuildFixture, public ::testing::WithParamInterface<NotAMapCase> {};

} // namespace

TEST_P(NotAMap, AfterACompilerThatEndedWellIsAFailureThatPutsTheOldMapBack) {
    // Just the plain map is spoiled. The fake still writes a good gmapsupp.img, so a good map with
    // symbols must not make up for a bad map beside it.
    compiler.map = GetParam().written;
    EXPECT_EQ(run().outcome, CreateImgOutcome::Failed);
    EXPECT_NE(std::find(view.log.begin(), view.log.end(), "fail:Attempt not successful."),
              view.log.end());
    EXPECT_NE(view.failure_details.find(folder.file("11110001.img") + " is not a Garmin map."),
              std::string::npos)
        << view.failure_details;
    EXPECT_FALSE(folder.exists("11110001.img")); // it would pass for a map

    // The first run had no old map, so the bad file simply had to go. This run has one, agrees to
    // replace it, and must get it back.
    folder.write("11110001.img", "old map");
    EXPECT_EQ(run().outcome, CreateImgOutcome::Failed);
    EXPECT_EQ(folder.read("11110001.img"), "old map");
    EXPECT_FALSE(folder.exists("11110001.img.previous"));
}

INSTANTIATE_TEST_SUITE_P(Written, NotAMap, ::testing::ValuesIn(not_a_map_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BuildFixture, AMapMaskedWithAnXorByteIsAMap) {
    std::string masked = garmin_img();
    // The mask changes each byte, signatures included, so they can be found only after it is
    // undone. XOR with the same value twice gives the byte back.
    for (char& byte : masked)
        byte = static_cast<char>(byte ^ 0x5c);
    compiler.map = masked;
    EXPECT_EQ(run().outcome, CreateImgOutcome::Built);
}

TEST_F(BuildFixture, ALinkAtTheMapsNameIsRemovedSoTheMapIsWrittenInTheFolder) {
    const std::string outside = folder.folder("outside");
    // The first link leads to no file: an existence check follows it and says no, although writing
    // through it would create dangling.img outside the folder. The second leads to a file that is
    // there.
    for (const std::string& target : {outside + "/dangling.img", outside + "/kept.img"}) {
        SCOPED_TRACE(target);
        // Clears the map of the turn before, since create_symlink fails on a name in use. In the
        // first turn there is nothing to remove, which is no error.
        std::filesystem::remove(folder.file("11110001.img"));
        std::filesystem::create_symlink(target, folder.file("11110001.img"));
        const CreateImgResult result = run();
        // A link to a file asks to replace it first; the build then goes ahead either way.
        EXPECT_EQ(result.outcome, CreateImgOutcome::Built);
        EXPECT_FALSE(std::filesystem::is_symlink(folder.file("11110001.img")));
        EXPECT_EQ(folder.read("11110001.img"), garmin_img());
        EXPECT_FALSE(std::filesystem::exists(outside + "/dangling.img"));
        // Written at the end of the first turn so that the link of the second turn has a file to
        // lead to.
        folder.write("outside/kept.img", "not a map of ours");
    }
    EXPECT_EQ(folder.read("outside/kept.img"), "not a map of ours");
}

TEST_F(BuildFixture, RelativeFolderAndJarPathsMeanTheSameFilesForTheCompiler) {
    const auto here = std::filesystem::current_path();
    request.apppath = std::filesystem::relative(folder.path(), here).string();
    request.mkgmappath = std::filesystem::relative(folder.file("mkgmap.jar"), here).string();
    // Guards the test's own premise: with an absolute path here the checks below would show
    // nothing about relative ones.
    ASSERT_NE(request.apppath.front(), '/');
    EXPECT_EQ(run().outcome, CreateImgOutcome::Built);
    // On POSIX systems absolute() puts the current folder in front and keeps ".." parts as they
    // are, so the build must form its paths in the same way for the texts to be equal.
    const std::string absolute = std::filesystem::absolute(request.apppath).string();
    EXPECT_EQ(compiler.folder, absolute);
    EXPECT_EQ(compiler.arguments[1], std::filesystem::absolute(request.mkgmappath).string());
    EXPECT_EQ(argument_after(compiler.arguments, "--transparent"), absolute + "/temp.mp");
    EXPECT_EQ(argument_after(compiler.arguments, "--gmapsupp"), absolute + "/corvane-stops.txt");
}

TEST_F(BuildFixture, TheReplaceQuestionComesBeforeTheIdCheck) {
    // Seven digits, so the ID is refused in the end; a file of that name makes the question come
    // up first. Yes is needed to get past it to the ID check, hence two entries in the log.
    request.map_id_box = "1111000";
    folder.write("1111000.img", "old");
    view.answer = Answer::Yes;
    EXPECT_EQ(run().outcome, CreateImgOutcome::Stopped);
    ASSERT_EQ(view.log.size(), 2u);
    EXPECT_EQ(view.log[1], "inform:ID needs to be 8 digits long");
    EXPECT_TRUE(folder.exists("1111000.img")); // refused builds delete nothing
}

TEST_F(BuildFixture, LowPriorityAfterYesIsRoundedOntoTheCommandLine) {
    request.priority_box = "19.6";
    EXPECT_EQ(run().outcome, CreateImgOutcome::Built);
    // Index 6 counts from -jar at 0, so an option added before --draw-priority moves it. 19.6
    // becomes 20, and a text that is no number becomes 0.
    EXPECT_EQ(compiler.arguments[6], "--draw-priority=20");
    request.priority_box = "x";
    EXPECT_EQ(run().outcome, CreateImgOutcome::Built);
    EXPECT_EQ(compiler.arguments[6], "--draw-priority=0");
}

TEST_F(BuildFixture, CompilerFailureOrMissingMapIsNotSuccessful) {
    // The fake still writes a good map, so the exit status alone has to make the build fail.
    compiler.exit_status = 1;
    EXPECT_EQ(run().outcome, CreateImgOutcome::Failed);
    EXPECT_NE(std::find(view.log.begin(), view.log.end(), "fail:Attempt not successful."),
              view.log.end());
    EXPECT_NE(view.failure_details.find("compiler said hello"), std::string::npos);
    EXPECT_EQ(view.log.back(), "finished");

    view.log.clear();
    compiler.exit_status = 0;
    compiler.write_map = false;
    // Now the other way round: status 0 and no map. Removing the file keeps a map from the first
    // run, had one stayed, from standing in for the missing one; if there is none, remove does
    // nothing.
    std::filesystem::remove(folder.file("11110001.img"));
    EXPECT_EQ(run().outcome, CreateImgOutcome::Failed);
    EXPECT_NE(std::find(view.log.begin(), view.log.end(), "fail:Attempt not successful."),
              view.log.end());
}

// Unlike the values in BuildChecks, a bad type shows up after the build has begun. "started" is
// already in the log, so "finished" must follow although the compiler is not run.
TEST_F(BuildFixture, AFailureGoesToItsMessageAndTheFinalStep) {
    request.type_box = "zz";
    EXPECT_EQ(run().outcome, CreateImgOutcome::Failed);
    const std::vector<std::string> expected = {"started", "inform:Invalid type:zz", "finished"};
    EXPECT_EQ(view.log, expected);
    EXPECT_TRUE(compiler.program.empty());

    view.log.clear();
    request.type_box = "0200";
    // 40000 is a number and not below 20, so the priority question does not come up; the value
    // fails later, as "Overflow", behind one earlier entry.
    request.priority_box = "40000";
    EXPECT_EQ(run().outcome, CreateImgOutcome::Failed);
    EXPECT_EQ(view.log[1], "inform:Overflow");
}

// A type of 0000 gives a message but does not end the build, where "zz" does. The temp.mp already
// in the folder goes to the compiler unchanged.
TEST_F(BuildFixture, AZeroTypeStillBuildsFromTheExistingSource) {
    folder.write("temp.mp", "from the import");
    request.type_box = "0000";
    EXPECT_EQ(run().outcome, CreateImgOutcome::Built);
    EXPECT_EQ(compiler.mp_at_run, "from the import");
    EXPECT_EQ(view.log[1], "inform:Invalid type.");
}

TEST(PosixCompilerRunner, RunsWithAnArgumentListInTheFolder) {
    ScratchFolder folder;
    PosixCompilerRunner runner;
    // sh takes the argument after its script as $0. Had the list passed through another shell, "a
    // b;$(x)" would be split or expanded; it must come back as it was. The script writes it to
    // stderr and the folder to stdout, so output has to hold both streams.
    const CompilerRun run =
        runner.run("sh", {"-c", "pwd; echo \"$0\" >&2; exit 3", "a b;$(x)"}, folder.path());
    EXPECT_TRUE(run.started);
    EXPECT_EQ(run.exit_status, 3);
    // canonical resolves links in the scratch folder's path, as the folder the child reports may
    // be the resolved one.
    EXPECT_NE(run.output.find(std::filesystem::canonical(folder.path()).string()),
              std::string::npos);
    EXPECT_NE(run.output.find("a b;$(x)"), std::string::npos);
    // A program that cannot be started is told by started, with a reason in output, and not by an
    // exit status that could be mistaken for the program's own.
    const CompilerRun missing = runner.run("/no/such/java", {}, folder.path());
    EXPECT_FALSE(missing.started);
    EXPECT_FALSE(missing.output.empty());
}

// Needs python3 and Linux, where prctl exists. The variable starts at -1, so a failed call prints
// -1, and a child with no such signal set prints 0; neither can pass for SIGKILL.
TEST(PosixCompilerRunner, TheChildIsToBeKilledWithTheProgram) {
    ScratchFolder folder;
    PosixCompilerRunner runner;
    // PR_GET_PDEATHSIG, as the child itself reads it.
    const CompilerRun run =
        runner.run("python3",
                   {"-c", "import ctypes; libc = ctypes.CDLL(None); signal = ctypes.c_int(-1); "
                          "libc.prctl(2, ctypes.byref(signal), 0, 0, 0); print(signal.value)"},
                   folder.path());
    // Stops the test here if python3 did not start, since its status and output would then say
    // nothing about the signal.
    ASSERT_TRUE(run.started) << run.output;
    EXPECT_EQ(run.exit_status, 0) << run.output;
    EXPECT_EQ(run.output, std::to_string(SIGKILL) + "\n");
}
