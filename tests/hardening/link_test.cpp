// Links placed in the program folder: every file the program writes there replaces a link
// of its name and never writes through it.

#include "scratch_folder.h"

#include "mapbuild/batch_file.h"
#include "model/stop_table.h"
#include "mp/create_mp.h"
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>

namespace corvane::hardening {

using test_support::ScratchFolder;
namespace {

// One file the program writes. The name is the link placed in the folder, so write must produce
// exactly that file there.
struct LinkCase {
    const char* name;
    std::function<void(const std::string& home)> write;
};

// Entries count from 1, so the table is resized before index 1 is filled, and stopcount is set
// separately.
StopTable one_stop() {
    StopTable table;
    (void)table.resize(1);
    table.stopcount = 1;
    table.stoplat[1] = "51.5";
    table.stoplon[1] = "-0.1";
    table.stopname[1] = "HIGH STREET";
    return table;
}

const LinkCase link_cases[] = {
    {"temp.mp",
     [](const std::string& home) {
         // A failed ASSERT here leaves just the lambda; the checks in the test body still run.
         ASSERT_TRUE(create_mp(home + "/temp.mp", "0200", one_stop()));
     }},
    {"run1.bat",
     [](const std::string& home) {
         // The callback receives a problem as text, and being called at all fails the test.
         Savebattext(home + "/run1.bat", "java -jar mkgmap.jar",
                     [](const std::string& m) { ADD_FAILURE() << m; });
     }},
    {"naptan.dat",
     [](const std::string& home) {
         Settings settings;
         ASSERT_TRUE(savedata(home + "/naptan.dat", settings).ok());
     }},
};

void PrintTo(const LinkCase& c, std::ostream* out) {
    *out << c.name;
}

class WrittenOverALink : public ::testing::TestWithParam<LinkCase> {};

TEST_P(WrittenOverALink, ReplacesTheLinkAndLeavesItsTarget) {
    ScratchFolder scratch;
    const std::string home = scratch.folder("home");
    scratch.write("victim", "precious");
    const std::string path = home + "/" + GetParam().name;
    // The link exists before the write, so a writer that simply opened the path would change
    // "victim".
    std::filesystem::create_symlink(scratch.file("victim"), path);

    GetParam().write(home);

    EXPECT_EQ(scratch.read("victim"), "precious");
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
    // Counts the folder's entries: exactly one, the written file, may remain.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home),
                            std::filesystem::directory_iterator()),
              1)
        << "a temporary file was left beside " << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(ProgramFiles, WrittenOverALink, ::testing::ValuesIn(link_cases),
                         [](const auto& info) {
                             // Test names may not contain dots, so temp.mp becomes temp_mp.
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

} // namespace
} // namespace corvane::hardening
