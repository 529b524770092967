// savedata killed with SIGKILL at random moments while it writes large settings: the
// settings file is always the complete old or the complete new content.

#include "scratch_folder.h"

#include "settings/settings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace corvane::hardening {

using test_support::list_tree;
using test_support::ScratchFolder;
namespace {

Settings large_settings(char fill) {
    Settings s;
    s.progver = program_version;
    s.recent[0] = std::string("/data/") + fill + ".xml";
    // Large enough that a write takes long to finish, so most kills land inside one.
    s.scripts[0] = std::string(4u << 20, fill);
    s.scripts[1] = "line one\r\nline two, with a comma";
    return s;
}

// Removes copies that a killed writer left half-written beside the file; the count of them.
int remove_leftovers(const std::string& folder) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename() != "naptan.dat") {
            std::filesystem::remove(entry.path());
            ++count;
        }
    return count;
}

// Waits until a writer has made its temporary copy beside the settings file.
bool wait_for_temporary_copy(const std::string& folder, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error))
            if (entry.path().filename() != "naptan.dat")
                return true;
        std::this_thread::yield();
    }
    return false;
}

TEST(SavedataKilledMidWrite, LeavesTheOldOrTheNewFileNeverAPartialOne) {
    ScratchFolder scratch;
    const std::string home = scratch.folder("home");
    const std::string path = home + settings_file_name;
    Settings old_settings = large_settings('a');
    Settings new_settings = large_settings('b');
    const std::string old_text = settings_text(old_settings);
    const std::string new_text = settings_text(new_settings);
    ASSERT_TRUE(savedata(path, old_settings).ok());

    std::mt19937 random(20261222);
    // Short enough that the kill lands while the temporary copy is being written, however
    // loaded the machine is: the wait starts only once that copy exists.
    std::uniform_int_distribution<int> delay_us(0, 2000);
    constexpr int rounds = 60;
    int interrupted = 0;
    for (int round = 0; round < rounds; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) {
                savedata(path, new_settings);
                savedata(path, old_settings);
            }
        }
        const bool writing = wait_for_temporary_copy(home, std::chrono::seconds(30));
        if (writing)
            std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_TRUE(writing) << "round " << round << ": the writer made no temporary copy in 30 s";

        const std::string content = ScratchFolder::read_file(path);
        // Compared by size first, so that a failure does not print megabytes.
        ASSERT_TRUE(content.size() == old_text.size() || content.size() == new_text.size())
            << "round " << round << ": " << content.size() << " bytes";
        ASSERT_TRUE(content == old_text || content == new_text) << "round " << round;
        Settings read;
        ASSERT_TRUE(loaddata(path, read).ok());
        if (remove_leftovers(home) > 0)
            ++interrupted;
    }
    // Without kills inside a write the test would show nothing.
    EXPECT_GT(interrupted, 0) << "no kill landed inside a write";
    RecordProperty("rounds_killed_inside_a_write", interrupted);
}

} // namespace
} // namespace corvane::hardening
