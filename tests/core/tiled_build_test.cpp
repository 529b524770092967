#include "mapbuild/create_img.h"
#include "mapbuild/tiled_build.h"

#include "garmin_img.h"
#include "scratch_folder.h"
#include "scripted_create_img_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// Create IMG of a map cut into tiles, with a stand-in for mkgmap that writes the gmapsupp.img
// of its --output-dir: the tile sources and the command, the names and the licence, a stop
// mkgmap reports it left out, and the old map put back when the build fails.

using namespace corvane;
using corvane::test_support::garmin_img;
using corvane::test_support::ScratchFolder;
using corvane::test_support::ScriptedCreateImgView;

namespace {

const std::string old_map = "the old map";
const std::string left_out_line =
    "SEVERE (MapArea): 11110002.mp: Point with type 0x200 at "
    "http://www.openstreetmap.org/?mlat=56.499990&mlon=-3.249490&zoom=17 is outside of the "
    "map area centred on http://www.openstreetmap.org/?mlat=56.4&mlon=-3.3&zoom=17 width = "
    "6916 height = 6188 resolution = 0\n";

// Stands in for mkgmap: keeps its arguments and the tile sources it was given, writes a map
// as gmapsupp.img into --output-dir (or as the map of one source into the working folder, with
// its gmapsupp.img beside it when asked for one) and prints a line per run from outputs (then
// nothing).
class TileCompiler : public CompilerRunner {
  public:
    CompilerRun run(const std::string& program, const std::vector<std::string>& arguments,
                    const std::string& working_folder) override {
        programs.push_back(program);
        calls.push_back(arguments);
        std::string output_dir;
        for (const std::string& argument : arguments)
            if (argument.rfind("--output-dir=", 0) == 0)
                output_dir = argument.substr(13);
        // A map of one source goes into the working folder, as mkgmap writes it.
        if (exit_status == 0 && (output_dir.empty() || tiles_written))
            ScratchFolder::write_file(output_dir.empty() ? working_folder + "/11110001.img"
                                                         : output_dir + "/gmapsupp.img",
                                      garmin_img());
        const bool gmapsupp =
            std::find(arguments.begin(), arguments.end(), "--gmapsupp") != arguments.end();
        if (exit_status == 0 && output_dir.empty() && gmapsupp)
            ScratchFolder::write_file(working_folder + "/gmapsupp.img", garmin_img());
        std::string output;
        if (calls.size() <= outputs.size())
            output = outputs[calls.size() - 1];
        return {true, exit_status, output, end};
    }
    std::vector<std::string> inputs(std::size_t call = 0) const {
        std::vector<std::string> mp;
        for (const std::string& argument : calls.at(call))
            if (argument.size() > 3 && argument.compare(argument.size() - 3, 3, ".mp") == 0)
                mp.push_back(argument);
        return mp;
    }
    bool has(const std::string& argument, std::size_t call = 0) const {
        const auto& a = calls.at(call);
        return std::find(a.begin(), a.end(), argument) != a.end();
    }
    std::vector<std::string> programs;
    std::vector<std::vector<std::string>> calls;
    std::vector<std::string> outputs;
    int exit_status = 0;
    bool tiles_written = true; // false: a tiled run ends well without a map
    CompilerEnd end = CompilerEnd::Exited;
};

// The records of a map source: label to the levels of its records, in order.
std::map<std::string, std::string> records_of(const std::string& source) {
    std::map<std::string, std::string> records;
    std::size_t at = 0;
    while ((at = source.find("Label=", at)) != std::string::npos) {
        const std::size_t end = source.find("\r\n", at);
        const std::string label = source.substr(at + 6, end - at - 6);
        const std::size_t data = source.find("\r\nData", end);
        records[label] += source.substr(data + 6, 1);
        at = end;
    }
    return records;
}

struct TiledBuildTest : ::testing::Test {
    TiledBuildTest() : home(scratch.folder("home")) {
        EXPECT_TRUE(table.resize(12).ok());
        table.stopcount = 12;
        for (int i = 1; i <= 12; ++i) {
            const auto k = static_cast<std::size_t>(i);
            // Two of them on the latitude where mkgmap once left stops out.
            table.stoplat[k] = i <= 2 ? "56.4999999" : std::to_string(50.5 + i * 0.4);
            table.stoplon[k] = std::to_string(-5.0 + i * 0.3);
            table.stopname[k] = "Stop " + std::to_string(i);
        }
        table.stoplat[7] = "north"; // listed, never on a map
        ScratchFolder::write_file(home + "/mkgmap.jar", "jar");
        ScratchFolder::write_file(home + "/11110001.img", old_map);
        request.srcfile = "/data/Stops.xml";
        request.mkgmappath = home + "/mkgmap.jar";
        request.apppath = home;
        request.map_id_box = "11110001";
        request.priority_box = "31";
        request.type_box = "0200";
        request.tiles = TileChoice{TileChoice::Mode::Count, 3};
    }
    CreateImgResult build() { return create_img(request, table, view, compiler); }
    std::string built(const std::string& name) const {
        return ScratchFolder::read_file(home + "/build/" + name);
    }

    ScratchFolder scratch;
    std::string home;
    StopTable table;
    CreateImgRequest request;
    ScriptedCreateImgView view{Answer::Yes};
    TileCompiler compiler;
};

TEST_F(TiledBuildTest, EachTileHasASourceOfItsOwnAndOneRunBuildsTheMap) {
    const CreateImgResult result = build();
    ASSERT_EQ(result.outcome, CreateImgOutcome::Built) << view.failure_details;
    EXPECT_TRUE(view.messages.empty());
    EXPECT_EQ(ScratchFolder::read_file(home + "/11110001.img"), garmin_img());
    ASSERT_EQ(compiler.calls.size(), 1U);
    EXPECT_EQ(compiler.programs[0], "java");
    const std::vector<std::string> inputs = compiler.inputs();
    const std::vector<std::string> expected_inputs = {
        home + "/build/11110001.mp", home + "/build/11110002.mp", home + "/build/11110003.mp"};
    EXPECT_EQ(inputs, expected_inputs);
    // Every mappable stop once across the tiles, with its two levels; each tile its own ID.
    std::map<std::string, std::string> all;
    for (std::size_t t = 0; t < inputs.size(); ++t) {
        const std::string source = ScratchFolder::read_file(inputs[t]);
        EXPECT_NE(source.find("\r\nID=1111000" + std::to_string(t + 1) + "\r\n"),
                  std::string::npos);
        EXPECT_NE(source.find("\r\nName=NaPTAN stops 11110001\r\n"), std::string::npos);
        EXPECT_NE(source.find("\r\nCopyright=Contains public sector information licensed under "
                              "the Open Government Licence v3.0.\r\n"),
                  std::string::npos);
        for (const auto& [label, levels] : records_of(source)) {
            EXPECT_EQ(levels, "10") << label;
            EXPECT_TRUE(all.emplace(label, levels).second) << label << " in two tiles";
        }
    }
    EXPECT_EQ(all.size(), 11U);
    EXPECT_EQ(all.count("Stop 7"), 0U);
    // temp.mp is still the whole map source.
    EXPECT_EQ(records_of(ScratchFolder::read_file(home + "/temp.mp")).size(), 11U);
    // The names and the licence through mkgmap's options; the overview map goes to build/.
    for (const std::string& option : std::vector<std::string>{
             "--gmapsupp", "--no-tdbfile", "--output-dir=" + home + "/build",
             "--description=NaPTAN stops 11110001", "--family-name=Corvane NaPTAN stops",
             "--series-name=Corvane NaPTAN stops",
             "--copyright-file=" + home + "/build/copyright.txt",
             "--license-file=" + home + "/build/license.txt", "--mapname=11110001",
             "--draw-priority=31", "-XX:+UseParallelGC", "-XX:TieredStopAtLevel=1"})
        EXPECT_TRUE(compiler.has(option)) << option;
    EXPECT_FALSE(compiler.has("--index"));
    EXPECT_EQ(built("copyright.txt"),
              "Contains public sector information licensed under the Open Government Licence "
              "v3.0.\n");
    EXPECT_NE(built("license.txt").find("Open Government Licence v3.0"), std::string::npos);
    // run1.bat holds the command that ran.
    const std::string batch = ScratchFolder::read_file(home + "/run1.bat");
    EXPECT_EQ(batch.rfind("java -XX:+UseParallelGC ", 0), 0U) << batch;
    EXPECT_NE(batch.find(" --description=\"NaPTAN stops 11110001\" "), std::string::npos);
    // The stop symbols follow the tile sources, compiled into the map.
    EXPECT_NE(
        batch.find(" " + home + "/build/11110003.mp " + home + "/build/corvane-stops.txt\r\n"),
        std::string::npos);
    EXPECT_EQ(compiler.calls[0].back(), home + "/build/corvane-stops.txt");
    EXPECT_TRUE(std::filesystem::exists(home + "/build/corvane-stops.txt"));
    EXPECT_FALSE(std::filesystem::exists(home + "/11110001.img.previous"));
}

TEST_F(TiledBuildTest, TheSearchIndexIsAskedOfMkgmapWithOneTileOrMore) {
    struct Case {
        TileChoice tiles;
        std::size_t sources;
    };
    for (const Case& c : {Case{TileChoice{TileChoice::Mode::Off, 0}, 1}, Case{TileChoice{}, 1},
                          Case{TileChoice{TileChoice::Mode::Count, 2}, 2}}) {
        compiler.calls.clear();
        request.tiles = c.tiles;
        request.search_index = true;
        ASSERT_EQ(build().outcome, CreateImgOutcome::Built) << view.failure_details;
        EXPECT_TRUE(compiler.has("--index"));
        EXPECT_TRUE(compiler.has("--gmapsupp"));
        // The index is one long step on one thread: the optimising compiler is not held back.
        EXPECT_FALSE(compiler.has("-XX:TieredStopAtLevel=1"));
        EXPECT_EQ(compiler.inputs().size(), c.sources);
    }
}

TEST_F(TiledBuildTest, AStopMkgmapLeftOutHasTheMapCutAgainIntoOneTileMore) {
    compiler.outputs = {left_out_line + left_out_line};
    ASSERT_EQ(build().outcome, CreateImgOutcome::Built) << view.failure_details;
    ASSERT_EQ(compiler.calls.size(), 2U);
    EXPECT_EQ(compiler.inputs(0).size(), 3U);
    EXPECT_EQ(compiler.inputs(1).size(), 4U);
    // Nothing of the first cut is left to pass for a tile of the second.
    EXPECT_EQ(std::filesystem::exists(home + "/build/11110004.mp"), true);
    EXPECT_NE(ScratchFolder::read_file(home + "/run1.bat").find("11110004.mp"), std::string::npos);
}

TEST_F(TiledBuildTest, ASmallMapThatLacksAStopIsBuiltAgainInTwoTiles) {
    request.tiles = TileChoice{};
    compiler.outputs = {left_out_line};
    ASSERT_EQ(build().outcome, CreateImgOutcome::Built) << view.failure_details;
    ASSERT_EQ(compiler.calls.size(), 2U);
    // First as before, from temp.mp alone; then cut in two.
    EXPECT_TRUE(compiler.has(home + "/temp.mp", 0));
    EXPECT_FALSE(compiler.has("--output-dir=" + home + "/build", 0));
    EXPECT_EQ(compiler.calls[0].back(), home + "/corvane-stops.txt");
    EXPECT_EQ(compiler.inputs(1).size(), 2U);
    EXPECT_EQ(ScratchFolder::read_file(home + "/11110001.img"), garmin_img());
    // A small map that holds every stop is built once.
    compiler.calls.clear();
    compiler.outputs.clear();
    ASSERT_EQ(build().outcome, CreateImgOutcome::Built) << view.failure_details;
    EXPECT_EQ(compiler.calls.size(), 1U);
}

TEST_F(TiledBuildTest, ASmallMapBuiltAgainInTilesThatWriteNoMapIsNotSuccessful) {
    request.tiles = TileChoice{};
    compiler.outputs = {left_out_line};
    compiler.tiles_written = false;
    // The first try's map lacks a stop: it must not pass for the tiles' map.
    EXPECT_EQ(build().outcome, CreateImgOutcome::Failed);
    EXPECT_EQ(compiler.calls.size(), 2U);
    EXPECT_EQ(view.failures, std::vector<std::string>{attempt_failed_message});
}

TEST_F(TiledBuildTest, AMapThatStillLacksAStopFailsAndTheOldMapComesBack) {
    compiler.outputs = {left_out_line, left_out_line, left_out_line, left_out_line};
    EXPECT_EQ(build().outcome, CreateImgOutcome::Failed);
    EXPECT_EQ(compiler.calls.size(), 3U);
    EXPECT_EQ(view.failures, std::vector<std::string>{attempt_failed_message});
    EXPECT_NE(view.failure_details.find("mkgmap left 1 stops out of the map, cut into 5 tiles."),
              std::string::npos)
        << view.failure_details;
    EXPECT_EQ(ScratchFolder::read_file(home + "/11110001.img"), old_map);
}

TEST_F(TiledBuildTest, AFailedOrCancelledBuildPutsTheOldMapBack) {
    struct Case {
        int exit_status;
        CompilerEnd end;
    };
    for (const Case& c : {Case{1, CompilerEnd::Exited}, Case{128 + 15, CompilerEnd::Interrupted},
                          Case{128 + 15, CompilerEnd::TimedOut}}) {
        compiler.exit_status = c.exit_status;
        compiler.end = c.end;
        compiler.calls.clear();
        // A map left behind by an earlier run must not pass for this one's.
        std::filesystem::create_directories(home + "/build");
        ScratchFolder::write_file(home + "/build/gmapsupp.img", garmin_img());
        EXPECT_EQ(build().outcome, CreateImgOutcome::Failed) << c.exit_status;
        EXPECT_EQ(compiler.calls.size(), 1U); // a failed run is never run again
        EXPECT_EQ(ScratchFolder::read_file(home + "/11110001.img"), old_map);
        EXPECT_FALSE(std::filesystem::exists(home + "/11110001.img.previous"));
    }
}

TEST_F(TiledBuildTest, TileIdsBeyondEightDigitsStopTheBuildAndTheOldMapComesBack) {
    ScratchFolder::write_file(home + "/99999998.img", old_map);
    request.map_id_box = "99999998";
    EXPECT_EQ(build().outcome, CreateImgOutcome::Failed);
    EXPECT_TRUE(compiler.calls.empty());
    EXPECT_EQ(view.messages,
              std::vector<std::string>{"The map ID 99999998 leaves no room for the IDs of 3 "
                                       "tiles (the last ID is 99999999)"});
    EXPECT_EQ(ScratchFolder::read_file(home + "/99999998.img"), old_map);
}

TEST_F(TiledBuildTest, ALinkInTheBuildFolderIsNeverWrittenThrough) {
    ScratchFolder::write_file(home + "/victim", "keep me");
    std::filesystem::create_directory(home + "/build");
    std::filesystem::create_symlink(home + "/victim", home + "/build/11110002.mp");
    std::filesystem::create_symlink(home + "/victim", home + "/build/copyright.txt");
    ASSERT_EQ(build().outcome, CreateImgOutcome::Built) << view.failure_details;
    EXPECT_EQ(ScratchFolder::read_file(home + "/victim"), "keep me");
    EXPECT_FALSE(std::filesystem::is_symlink(home + "/build/11110002.mp"));
    // The build folder itself as a link is replaced by a folder.
    std::filesystem::remove_all(home + "/build");
    std::filesystem::create_directory(home + "/elsewhere");
    std::filesystem::create_directory_symlink(home + "/elsewhere", home + "/build");
    ASSERT_EQ(build().outcome, CreateImgOutcome::Built) << view.failure_details;
    EXPECT_TRUE(std::filesystem::is_empty(home + "/elsewhere"));
}

TEST(TileCount, FollowsTheChoiceTheStopCountAndTheProcessors) {
    struct Case {
        TileChoice choice;
        std::size_t stops;
        unsigned processors;
        std::size_t tiles;
    };
    const TileChoice automatic;
    for (const Case& c : {
             Case{automatic, 25000, 15, 1}, // up to a tile's stops: one source
             Case{automatic, 25001, 15, 2},
             Case{automatic, 435000, 15, 30}, // 18 tiles: two whole rounds of 15
             Case{automatic, 435000, 4, 20},
             Case{automatic, 435000, 2, 18},
             Case{automatic, 100000, 8, 4}, // fewer tiles than processors: as many as needed
             Case{TileChoice{TileChoice::Mode::Off, 0}, 435000, 15, 1},
             Case{TileChoice{TileChoice::Mode::Count, 3}, 10, 15, 3},
         })
        EXPECT_EQ(tile_count_for(c.choice, c.stops, default_tile_stops, c.processors), c.tiles)
            << c.stops << " stops, " << c.processors << " processors";
}

TEST(TileCount, TheLeftOutStopsAreCountedFromMkgmapsOutput) {
    EXPECT_EQ(points_left_out(""), 0U);
    EXPECT_EQ(points_left_out("SEVERE (MapArea): x.mp: Point with type 0x200 at y is outside of "
                              "the map area centred on z\nSEVERE (MapArea): x.mp: Point with "
                              "type 0x200 at y is outside of the map area centred on z\n"),
              2U);
}

TEST(TileCount, TileIdsFollowTheMapId) {
    EXPECT_EQ(tile_map_id("11110001", 0), "11110001");
    EXPECT_EQ(tile_map_id("00000009", 1), "00000010");
    EXPECT_EQ(tile_map_id("99999999", 0), "99999999");
    EXPECT_EQ(tile_map_id("99999999", 1), "");
}

} // namespace
