/*
 * Checks which folder the program keeps its files in, first with made-up facts and then with real
 * folders and environment variables. The first test calls choose_program_folder on a table, which
 * needs no disk. The later ones build a small usr tree in a scratch folder and follow it through
 * program_folder_facts and locate_program_folder. HOME and XDG_DATA_HOME belong to the whole
 * process, so tests that change them hold a guard object that restores them at the end of its
 * scope.
 */
#include "settings/program_folder.h"

#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

using namespace corvane;
using corvane::test_support::ScratchFolder;

namespace {

// Sets an environment variable for the length of a test and puts the old value back.
class EnvironmentVariable {
  public:
    EnvironmentVariable(const char* name, const char* value) : name_(name) {
        // The old value is copied before setenv or unsetenv runs, as either may invalidate the
        // pointer from getenv. A variable that was not set leaves old_ empty, which differs from
        // one set to "".
        if (const char* old = std::getenv(name))
            old_ = old;
        // A null value removes the variable for the test; an empty string sets it to nothing.
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvironmentVariable() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    // A copy would put the old value back a second time, perhaps after another guard had set a new
    // one.
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

  private:
    // Only the pointer is kept, so the name must outlive the guard; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

} // namespace

TEST(ProgramFolderRule, HomeWinsThenAnInstalledOrClosedFolderTakesThePerUserFolder) {
    // The table holds pointers into this string, so it must stay alive and unchanged while the
    // cases run.
    const std::string per_user = "/home/a/.local/share/Corvane";
    const struct {
        const char* name;
        const char* home;
        bool writable;
        bool installed;
        const char* expected;
        ProgramFolderKind kind;
    } cases[] = {
        {"build folder", "", true, false, "/src/build/bin", ProgramFolderKind::OwnFolder},
        {"folder that takes no files", "", false, false, per_user.c_str(),
         ProgramFolderKind::PerUser},
        {"installed, run by root", "", true, true, per_user.c_str(), ProgramFolderKind::PerUser},
        {"installed, run by a user", "", false, true, per_user.c_str(), ProgramFolderKind::PerUser},
        {"--home over an installed program", "/srv/maps/", false, true, "/srv/maps",
         ProgramFolderKind::Home},
        {"--home over a build folder", "/srv//maps", true, false, "/srv/maps",
         ProgramFolderKind::Home},
    };
    for (const auto& c : cases) {
        // Both folders go in with a slash at the end and are expected back without one. The home
        // folder is tidied too: "/srv//maps" gives "/srv/maps".
        const ProgramFolder chosen = choose_program_folder(
            {c.home, "/src/build/bin/", c.writable, c.installed, per_user + "/"});
        EXPECT_EQ(chosen.path, c.expected) << c.name;
        EXPECT_EQ(chosen.kind, c.kind) << c.name;
    }
}

TEST(ProgramFolderRule, ThePerUserFolderFollowsXdgDataHomeWhenItIsAbsolute) {
    const EnvironmentVariable home("HOME", "/home/a");
    const struct {
        const char* data_home;
        const char* expected;
    } cases[] = {
        {"/data/a", "/data/a/Corvane"},
        {nullptr, "/home/a/.local/share/Corvane"},
        {"", "/home/a/.local/share/Corvane"},
        {"relative/data", "/home/a/.local/share/Corvane"},
    };
    for (const auto& c : cases) {
        // Made anew for each row, so the guard of one row is undone before the next begins. An
        // empty or relative value counts as unset and falls back to HOME.
        const EnvironmentVariable data_home("XDG_DATA_HOME", c.data_home);
        EXPECT_EQ(per_user_program_folder(), c.expected) << (c.data_home ? c.data_home : "unset");
    }
}

TEST(ProgramFolderRule, AnInstalledTreeIsToldByShareCorvaneBesideBin) {
    ScratchFolder scratch;
    // Points the per-user folder into the scratch folder, so that locating it makes nothing in the
    // real home of whoever runs the tests.
    const EnvironmentVariable data_home("XDG_DATA_HOME", scratch.file("data").c_str());
    const std::string bin = scratch.folder("usr/bin");
    EXPECT_EQ(data_folder_beside(bin), scratch.file("usr/share/corvane"));
    EXPECT_FALSE(program_folder_facts({}, bin).installed);
    EXPECT_EQ(locate_program_folder({}, bin).kind, ProgramFolderKind::OwnFolder);

    scratch.folder("usr/share/corvane");
    const ProgramFolderFacts facts = program_folder_facts({}, bin);
    EXPECT_TRUE(facts.installed);
    // The folder of the executable takes files here, yet the per-user folder is still chosen,
    // because being installed counts first.
    EXPECT_TRUE(facts.executable_folder_writable);
    // Looking does not make the per-user folder; locating it does.
    EXPECT_EQ(choose_program_folder(facts).path, scratch.file("data/Corvane"));
    EXPECT_FALSE(scratch.exists("data/Corvane"));
    const ProgramFolder located = locate_program_folder({}, bin);
    EXPECT_EQ(located.path, scratch.file("data/Corvane"));
    EXPECT_EQ(located.problem, "");
    EXPECT_TRUE(scratch.exists("data/Corvane"));
    EXPECT_EQ(program_folder_description(located), "per-user folder " + located.path);
}

TEST(ProgramFolderRule, APerUserFolderThatCannotBeMadeIsToldWithItsPath) {
    ScratchFolder scratch;
    // A plain file named data makes creating data/Corvane fail with "Not a directory". The kind
    // stays PerUser and the failure is told in problem alone.
    scratch.write("data", "a file where the folder should be");
    const EnvironmentVariable data_home("XDG_DATA_HOME", scratch.file("data").c_str());
    const std::string bin = scratch.folder("usr/bin");
    scratch.folder("usr/share/corvane");
    const ProgramFolder located = locate_program_folder({}, bin);
    EXPECT_EQ(located.kind, ProgramFolderKind::PerUser);
    EXPECT_EQ(located.problem, "Cannot make the program folder " + scratch.file("data/Corvane") +
                                   ": Not a directory");
}

TEST(ProgramFolderRule, TheRunningProgramsFolderIsThatOfItsExecutable) {
    const std::string folder = running_executable_folder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.front(), '/');
    // Finding the test program there proves the folder, so this name must follow the name of the
    // test executable.
    EXPECT_TRUE(ScratchFolder::read_file(folder + "/corvane_core_tests").size() > 0);
}
