#include "session/session.h"

#include "garmin_img.h"
#include "recording_import_events.h"
#include "scratch_folder.h"
#include "scripted_create_img_view.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace corvane;
using corvane::test_support::garmin_img;
using corvane::test_support::RecordingImportEvents;
using corvane::test_support::ScratchFolder;
using corvane::test_support::ScriptedCreateImgView;

namespace {

// The stops share latitude 52.1 and lie at longitudes -1.1, -1.2 and -1.3, so a box can part them
// by longitude alone.
std::string three_stops() {
    std::string text = "<NaPTAN>";
    for (int i = 1; i <= 3; ++i)
        text += "<Stop><CommonName>C" + std::to_string(i) +
                "</CommonName><Street>S</Street><Lon>-1." + std::to_string(i) +
                "</Lon><Lat>52.1</Lat></Stop>";
    return text + "</NaPTAN>";
}

// Stands in for mkgmap: writes the map it is asked for and notes what the session said
// about itself while it ran.
class MapWritingCompiler : public CompilerRunner {
  public:
    explicit MapWritingCompiler(const Session& session) : session_(session) {}
    CompilerRun run(const std::string&, const std::vector<std::string>& arguments,
                    const std::string& working_folder) override {
        // Asked from inside the run, the only moment at which the session should call itself busy;
        // the tests check afterwards that building() is false again.
        busy_while_running = session_.building() && session_.map_source_in_use();
        for (const std::string& argument : arguments) {
            // The prefix is 10 characters long, so "--mapname=11110001" gives 11110001.img in the
            // working folder.
            if (argument.rfind("--mapname=", 0) == 0)
                ScratchFolder::write_file(working_folder + "/" + argument.substr(10) + ".img",
                                          garmin_img());
            if (argument == "--gmapsupp") // the map with its symbols
                ScratchFolder::write_file(working_folder + "/gmapsupp.img", garmin_img());
        }
        return {true, 0, "built"};
    }
    // Stays false if run is never called, so a test that expects true also proves that the
    // compiler was reached.
    bool busy_while_running = false;

  private:
    // Refers to the session under test, which must outlive the compiler.
    const Session& session_;
};

// Each test gets a fresh folder with an export of three stops and a file in the place of mkgmap.
// The text "jar" is enough for the latter because MapWritingCompiler never opens it.
struct SessionFixture : ::testing::Test {
    SessionFixture() {
        home.write("stops.xml", three_stops());
        home.write("mkgmap.jar", "jar");
    }
    // Declared before session, which is made from its path and is destroyed before the folder is.
    ScratchFolder home;
    Session session{home.path()};
    RecordingImportEvents events;
};

} // namespace

TEST_F(SessionFixture, TheLockPutsRightWhatAKilledRunLeftOnlyOnceItIsHeld) {
    // Written after the fixture has made the session, so it is taking the lock that has to clear
    // these leftovers, not the constructor.
    home.write("temp.mp.Ab12Cd", "half a map source");
    home.write("run1.bat.Ef34Gh", "half a batch file");
    const Result<FolderLock> lock = session.take_folder_lock();
    ASSERT_TRUE(lock);
    EXPECT_TRUE(lock.value().held());
    EXPECT_FALSE(home.exists("temp.mp.Ab12Cd"));
    EXPECT_FALSE(home.exists("run1.bat.Ef34Gh"));
}

// The window runs the import on a thread of its own: what the run takes from the session is
// taken in the first step, so that the window may change the road settings while it runs.
TEST_F(SessionFixture, AnImportInTwoStepsTakesTheRoadSettingsAsTheyWereAtItsStart) {
    const ImportRequest request = session.import_request(home.file("stops.xml"), "0200");
    // The first step already sets the source file, while the table stays empty until the import
    // itself.
    EXPECT_EQ(session.srcfile(), home.file("stops.xml"));
    EXPECT_EQ(session.table().stopcount, 0);
    const bool indicator = session.road().indicator;
    // Flipped instead of set to a fixed value, so the request and the session differ whatever the
    // default is.
    session.road().indicator = !indicator;
    EXPECT_EQ(request.road.indicator, indicator);
    EXPECT_EQ(request.type_box_text, "0200");

    const ImportSummary summary = session.import(request, events);
    EXPECT_EQ(summary.outcome, ImportOutcome::Completed);
    EXPECT_EQ(session.table().stopcount, 3);
    EXPECT_TRUE(home.exists("temp.mp"));
    EXPECT_FALSE(session.importing());
    // The import must not copy the settings in its request back over the change made meanwhile.
    EXPECT_EQ(session.road().indicator, !indicator);
}

TEST_F(SessionFixture, OpenFillsTheTableAndDroppingTheExportForgetsItAndItsMapSource) {
    const ImportSummary summary = session.open(home.file("stops.xml"), "0200", events);
    EXPECT_EQ(summary.outcome, ImportOutcome::Completed);
    EXPECT_EQ(session.table().stopcount, 3);
    EXPECT_EQ(session.srcfile(), home.file("stops.xml"));
    EXPECT_TRUE(home.exists("temp.mp"));
    EXPECT_FALSE(session.importing());

    session.drop_open_export();
    EXPECT_EQ(session.table().stopcount, 0);
    EXPECT_EQ(session.srcfile(), "");
    EXPECT_FALSE(home.exists("temp.mp"));
}

TEST_F(SessionFixture, TheRegionOfTheRoadSettingsAppliesToTheImport) {
    // The box runs from longitude -1.25 to -1.05. Stops at -1.1 and -1.2 fall inside, and the one
    // at -1.3 is left out and counted.
    ASSERT_TRUE(session.road().region.set_box("52.0,-1.25,52.2,-1.05"));
    const ImportSummary summary = session.open(home.file("stops.xml"), "0200", events);
    EXPECT_EQ(session.table().stopcount, 2);
    EXPECT_EQ(summary.left_out, 1);
}

TEST_F(SessionFixture, ABuildUsesTheSettingsIsBusyWhileItRunsAndKeepsTheMapItBuilt) {
    ASSERT_EQ(session.open(home.file("stops.xml"), "0200", events).outcome,
              ImportOutcome::Completed);
    // Settings go in before build_request, which carries mixed_case_labels over into the request.
    session.settings().mkgmappath = home.file("mkgmap.jar");
    session.settings().mixed_case_labels = true;
    CreateImgRequest request = session.build_request();
    EXPECT_EQ(request.srcfile, home.file("stops.xml"));
    EXPECT_EQ(request.apppath, home.path());
    EXPECT_TRUE(request.mixed_case_labels);
    // The boxes hold text as typed; the priority "31" comes back as the number 31 in the settings
    // after the build.
    request.map_id_box = "11110001";
    request.priority_box = "31";
    request.type_box = "0200";
    ScriptedCreateImgView view{Answer::Yes};
    MapWritingCompiler compiler(session);

    const CreateImgResult result = session.build(request, view, compiler);
    ASSERT_EQ(result.outcome, CreateImgOutcome::Built);
    EXPECT_TRUE(compiler.busy_while_running);
    EXPECT_FALSE(session.building());
    EXPECT_EQ(session.last_map(), result.map_path);
    EXPECT_EQ(session.settings().drawprio, 31);
}

// The window builds on a thread of its own: compiling leaves the settings and the last map
// alone, and the window's thread records them once the build is over.
TEST_F(SessionFixture, ABuildInTwoStepsRecordsItsMapOnlyInTheSecond) {
    ASSERT_EQ(session.open(home.file("stops.xml"), "0200", events).outcome,
              ImportOutcome::Completed);
    session.settings().mkgmappath = home.file("mkgmap.jar");
    CreateImgRequest request = session.build_request();
    request.map_id_box = "11110001";
    request.priority_box = "25";
    request.type_box = "0200";
    ScriptedCreateImgView view{Answer::Yes};
    MapWritingCompiler compiler(session);
    // Kept to show that compile leaves the priority alone, although the request asks for 25.
    const std::int16_t drawprio_before = session.settings().drawprio;

    const CreateImgResult result = session.compile(request, view, compiler);
    ASSERT_EQ(result.outcome, CreateImgOutcome::Built);
    EXPECT_TRUE(compiler.busy_while_running);
    EXPECT_FALSE(session.building());
    EXPECT_TRUE(session.last_map().empty());
    EXPECT_EQ(session.settings().drawprio, drawprio_before);

    // Needs the result of compile, and does the part that build does by itself in the test above:
    // it sets the last map and the priority.
    session.record_build(result);
    EXPECT_EQ(session.last_map(), result.map_path);
    EXPECT_EQ(session.settings().drawprio, 25);
}

TEST_F(SessionFixture, SettingsThatCouldNotBeReadAreNeverWrittenOver) {
    home.folder("naptan.dat"); // not a plain file: it cannot be read as settings
    // Loading has to come first, since the failed read is what makes settings_kept() false and
    // holds back later saves.
    EXPECT_EQ(session.load_settings().state, SettingsFileState::Unreadable);
    EXPECT_FALSE(session.settings_kept());
    session.settings().mkgmappath = "/elsewhere/mkgmap.jar";
    session.save_settings();
    // The road settings have a file of their own with nothing wrong with it, but they are held
    // back as well.
    session.save_road_settings();
    EXPECT_TRUE(std::filesystem::is_directory(home.file("naptan.dat")));
    EXPECT_FALSE(home.exists("corvane-road.dat"));
}
