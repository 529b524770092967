/*
 * Checks the settings file from both ends: the text that settings_text builds and savedata stores,
 * and the values that loaddata takes back out of such text. The format is positional, one item
 * after another, so a value is known only by its place and the tests lean on exact line counts.
 * Tests of writing start from filled(); tests of reading build their text by hand or with
 * file_with and load it from a scratch folder. The item reader and the quoting rule are also
 * tested alone, since a round trip works only while the two agree. The last test covers the check
 * that tells a missing file from one that cannot be read.
 */
#include "settings/item_reader.h"
#include "settings/settings.h"

#include "scratch_folder.h"
#include "unprivileged.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

using namespace corvane;
using corvane::test_support::ScratchFolder;

namespace {
// Blank entries are left in recent and scripts on purpose: an empty item still takes up its line,
// and dropping it would shift whatever follows. The priority goes in through take_priority_box so
// that the box text and drawprio both become 25.
Settings filled() {
    Settings s;
    s.progver = program_version;
    s.recent = {"/maps/a.xml", "/maps/b.xml", "", "", ""};
    s.editorpath = "/usr/share/mkgmap/mkgmap.jar";
    s.mkgmappath = "/usr/share/mkgmap/mkgmap.jar";
    take_priority_box(s, "25");
    s.scripts = {"pois", "lines", ""};
    return s;
}

// The load status is dropped, so callers see just the values that came through. A test that cares
// whether the reading succeeded calls loaddata itself.
Settings read_back(const std::string& text) {
    ScratchFolder folder;
    folder.write("naptan.dat", text);
    Settings s;
    (void)loaddata(folder.file("naptan.dat"), s);
    return s;
}

std::string file_with(const std::string& priority_line) {
    return " .13\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n" + priority_line +
           "\r\n\r\n\r\n\r\n\r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n";
}
} // namespace

// The nineteen lines of the classic layout, then the mixed-case line.
TEST(SettingsFile, WritesTheNineteenLineLayoutAndThenTheMixedCaseLine) {
    Settings s = filled();
    s.recent[4] = "/maps/e.xml";
    const std::string classic =
        " .13\r\n/maps/a.xml\r\n/maps/b.xml\r\n\r\n\r\n/maps/e.xml\r\n/maps/e.xml\r\n"
        "/usr/share/mkgmap/mkgmap.jar\r\n\r\n/usr/share/mkgmap/mkgmap.jar\r\n 25 \r\n"
        "/maps/e.xml\r\npois\r\nlines\r\n\r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n";
    EXPECT_EQ(settings_text(s), classic + " 0 \r\n");
    s.mixed_case_labels = true;
    EXPECT_EQ(settings_text(s), classic + " 1 \r\n");
    EXPECT_EQ(s.drawprio, 25);
}

// The flag is set to the opposite before loading, so the test passes only if loaddata really
// assigns it, for off as well as for on.
TEST(SettingsFile, MixedCaseLabelsSurviveAWriteAndARead) {
    for (const bool on : {true, false}) {
        ScratchFolder folder;
        Settings written = filled();
        written.mixed_case_labels = on;
        ASSERT_TRUE(savedata(folder.file("naptan.dat"), written).ok());
        Settings read;
        read.mixed_case_labels = !on;
        ASSERT_TRUE(loaddata(folder.file("naptan.dat"), read).ok());
        EXPECT_EQ(read.mixed_case_labels, on);
        EXPECT_EQ(read.scripts, written.scripts);
    }
}

// A file of the classic layout, as the versions before the setting wrote it, reads in full
// and without an error, with the setting off; so does one with something else on line 20.
TEST(SettingsFile, AFileWithoutTheMixedCaseLineHasItOff) {
    const std::string classic = file_with(" 25 ");
    const std::pair<std::string, bool> cases[] = {
        {classic, false},
        {classic.substr(0, classic.size() - 2), false}, // no line break after the last item
        {classic + "\r\n", false},
        {classic + "extra\r\n", false},
        {classic + " 2 \r\n", false},
        {classic + "1", true},
        {classic + " 1 \r\nmore\r\n", true},
    };
    for (const auto& [text, on] : cases) {
        ScratchFolder folder;
        folder.write("naptan.dat", text);
        Settings s;
        s.mixed_case_labels = !on;
        EXPECT_TRUE(loaddata(folder.file("naptan.dat"), s).ok()) << text;
        EXPECT_EQ(s.mixed_case_labels, on) << text;
        EXPECT_EQ(s.priority_box, "25");
    }
}

TEST(SettingsFile, WriteThenReadGivesTheSameValues) {
    ScratchFolder folder;
    Settings written = filled();
    // Each of these values strains the format in its own way: leading blanks are skipped by the
    // reader, a comma ends an unquoted item, a quote at the start opens a quoted one, and quotes
    // inside a quoted item have to be doubled. The trailing blank needs no quoting, because the
    // reader keeps it.
    written.recent[2] = " leading blank";
    written.recent[3] = "/maps/with,comma.xml";
    written.spare = "\"quoted\" start";
    written.scripts[2] = "trailing blank ";
    written.editorpath = "has \"\" quotes, and comma";
    ASSERT_TRUE(savedata(folder.file("naptan.dat"), written).ok());
    Settings read;
    ASSERT_TRUE(loaddata(folder.file("naptan.dat"), read).ok());
    EXPECT_FLOAT_EQ(read.progver, 0.13f);
    EXPECT_EQ(read.recent, written.recent);
    EXPECT_EQ(read.editorpath, written.editorpath);
    EXPECT_EQ(read.spare, written.spare);
    EXPECT_EQ(read.mkgmappath, written.mkgmappath);
    EXPECT_EQ(read.priority_box, "25");
    EXPECT_EQ(read.drawprio, 25);
    EXPECT_EQ(read.scripts, written.scripts);
    // Writing the settings twice in a row gives the same file.
    const std::string first = folder.read("naptan.dat");
    // Saves what was read, not what was first written, so a value that changed a little on the way
    // through would show up as a different file.
    ASSERT_TRUE(savedata(folder.file("naptan.dat"), read).ok());
    EXPECT_EQ(folder.read("naptan.dat"), first);
}

TEST(SettingsFile, PriorityLineSetsTheBox) {
    // The box ends up between 0 and 31: 40 and -1 both give 31, while text that is no number gives
    // 0.
    const std::pair<const char*, const char*> cases[] = {
        {" 31 ", "31"}, {" 0 ", "0"}, {"40", "31"}, {"-1", "31"}, {"none", "0"}, {" 12 ", "12"}};
    for (const auto& [line, box] : cases)
        EXPECT_EQ(read_back(file_with(line)).priority_box, box) << line;
    // Only the box text is limited. drawprio keeps the 40 from the file, so the two can differ
    // after a load.
    EXPECT_EQ(read_back(file_with("40")).drawprio, 40);
}

TEST(SettingsFile, PriorityBoxTextGivesTheWrittenNumber) {
    // A number is written with a trailing blank and with a leading blank where a minus sign would
    // stand, hence " 12 " but "-3 ". Leading digits count and the rest is dropped. Halves go to
    // the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    const std::pair<const char*, const char*> cases[] = {{"12abc", " 12 "}, {"abc", " 0 "},
                                                         {"", " 0 "},       {"2.5", " 2 "},
                                                         {"3.5", " 4 "},    {"-3", "-3 "}};
    for (const auto& [box, line] : cases) {
        Settings s;
        take_priority_box(s, box);
        const std::string text = settings_text(s);
        // The line breaks on both sides are part of the search, so the number must fill its line
        // and cannot match inside a longer item.
        EXPECT_NE(text.find("\r\n" + std::string(line) + "\r\n"), std::string::npos) << box;
    }
    // A number that is too large is not cut down to fit: drawprio stays at the 24 it had before.
    Settings huge;
    huge.drawprio = 24;
    take_priority_box(huge, "99999");
    EXPECT_NE(settings_text(huge).find("\r\n 24 \r\n"), std::string::npos);
}

TEST(SettingsFile, AShortFileKeepsWhatWasReadAndNothingMore) {
    Settings s;
    s.scripts = {"x", "y", "z"};
    ScratchFolder folder;
    // Ten items, so the text ends just before the priority line. The load reports failure, yet the
    // items already read stay in s, and the scripts set beforehand are not cleared.
    folder.write("naptan.dat",
                 " .5\r\n/a\r\n/b\r\n/c\r\n/d\r\n/e\r\n/e\r\n/ed\r\nsp\r\n/mk.jar\r\n");
    EXPECT_FALSE(loaddata(folder.file("naptan.dat"), s).ok());
    EXPECT_EQ(s.recent[0], "/a");
    EXPECT_EQ(s.recent[4], "/e");
    EXPECT_EQ(s.mkgmappath, "/mk.jar");
    EXPECT_EQ(s.priority_box, "31");
    EXPECT_EQ(s.scripts[0], "x");
}

TEST(SettingsFile, ReadsOldLayoutsWithOtherLineEndsAndIgnoredLines) {
    const Settings s = read_back(" 9.5\n/a\n\n\n\n/e\nwhatever\n\n\n/mk.jar\n 7 "
                                 "\nanything\nA\nB\nC\n 0 \n 0 \n 0 \n 0 \nextra\n");
    EXPECT_FLOAT_EQ(s.progver, 9.5f);
    EXPECT_EQ(s.recent[4], "/e");
    EXPECT_EQ(s.priority_box, "7");
    EXPECT_EQ(s.scripts[2], "C");
}

TEST(ItemReader, CommasAndQuotesSplitItemsAsTheClassicReaderDoes) {
    // A comma ends an item like a line break does, except inside quotes. What follows a closing
    // quote is dropped up to the end of the line, so "rest" never appears. The empty line counts
    // as an empty item, and reading past the last item is an error, not another empty text.
    ItemReader in("a,b\r\n  \"c, d\"  rest\r\n\r\nlast");
    EXPECT_EQ(in.next_text().value(), "a");
    EXPECT_EQ(in.next_text().value(), "b");
    EXPECT_EQ(in.next_text().value(), "c, d");
    EXPECT_EQ(in.next_text().value(), "");
    EXPECT_EQ(in.next_text().value(), "last");
    EXPECT_FALSE(in.next_text().ok());
}

TEST(ItemReader, AnUnquotedItemKeepsTheBlanksBeforeItsEnd) {
    ItemReader in("/maps/mkgmap.jar  \r\nscript \t,next\r\n");
    EXPECT_EQ(in.next_text().value(), "/maps/mkgmap.jar  ");
    EXPECT_EQ(in.next_text().value(), "script \t");
    EXPECT_EQ(in.next_text().value(), "next");
}

// A quote in the middle is harmless, because only one at the start of an item opens a quoted text.
// Once an item is quoted, each quote inside it is doubled.
TEST(ItemReader, OnlyTextsThatWouldBeCutAreQuoted) {
    EXPECT_EQ(settings_item_text("/plain/path.xml"), "/plain/path.xml");
    EXPECT_EQ(settings_item_text("in\"side"), "in\"side");
    EXPECT_EQ(settings_item_text(""), "");
    EXPECT_EQ(settings_item_text("a,b"), "\"a,b\"");
    EXPECT_EQ(settings_item_text(" a"), "\" a\"");
    EXPECT_EQ(settings_item_text("\"q\",x"), "\"\"\"q\"\",x\"");
}

TEST(SettingsFile, AFailedWriteLeavesNoTemporaryFileBehind) {
    ScratchFolder folder;
    folder.write("keep.txt", "x");
    std::filesystem::create_directory(folder.file("naptan.dat"));
    folder.write("naptan.dat/inside", "x"); // a folder in the way: the rename fails
    Settings s = filled();
    const Status saved = savedata(folder.file("naptan.dat"), s);
    ASSERT_FALSE(saved.ok());
    EXPECT_NE(saved.error().message.find("naptan.dat"), std::string::npos);
    // The iterator does not go into subfolders, so the two entries are keep.txt and the naptan.dat
    // folder. A leftover temporary file would be a third.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path()))
        ++entries;
    EXPECT_EQ(entries, 2u);
}

TEST(SettingsFile, AVersionBeyondSinglePrecisionEndsTheReading) {
    Settings s;
    // substr(6) cuts off " .13" and its line break, so the new version takes their place. The
    // largest float is about 3.4e38, so 1e39 does not fit; the reading stops there and /a never
    // reaches recent[0].
    const std::string text = "1e39\r\n/a\r\n" + file_with(" 12 ").substr(6);
    ScratchFolder folder;
    folder.write("naptan.dat", text);
    EXPECT_FALSE(loaddata(folder.file("naptan.dat"), s).ok());
    EXPECT_EQ(s.recent[0], "");
    EXPECT_EQ(s.priority_box, "31");
}

TEST(SettingsFileCheck, TellsAbsentReadableAndUnreadableApart) {
    ScratchFolder folder;
    EXPECT_EQ(check_settings_file(folder.file("naptan.dat")).state, SettingsFileState::Absent);
    folder.write("naptan.dat", " .13\r\n");
    EXPECT_EQ(check_settings_file(folder.file("naptan.dat")).state, SettingsFileState::Readable);

    std::filesystem::create_directory(folder.file("folder.dat"));
    const SettingsFileCheck folder_check = check_settings_file(folder.file("folder.dat"));
    EXPECT_EQ(folder_check.state, SettingsFileState::Unreadable);
    EXPECT_EQ(folder_check.message, "The settings in " + folder.file("folder.dat") +
                                        " could not be read (not a plain file). Corvane starts "
                                        "with the default settings and will not save them.");
    // Opening a pipe for reading normally blocks until a writer comes, so a check that simply
    // opened the path could hang here.
    ASSERT_EQ(::mkfifo(folder.file("fifo.dat").c_str(), 0600), 0);
    EXPECT_EQ(check_settings_file(folder.file("fifo.dat")).state, SettingsFileState::Unreadable);
    // A file without read permission, looked at by a user the bits apply to (never root).
    const std::string unreadable = folder.file("naptan.dat");
    ASSERT_TRUE(test_support::give_to_unprivileged(unreadable, folder.path()));
    ASSERT_EQ(::chmod(unreadable.c_str(), 0), 0);
    // The file is the same one that was Readable above; only its owner and mode have changed. The
    // lambda gives its verdict as a number, 0 for Unreadable, which is the status expected below.
    EXPECT_EQ(test_support::exit_status_unprivileged([&] {
                  const SettingsFileCheck check = check_settings_file(unreadable);
                  return check.state == SettingsFileState::Unreadable ? 0 : 1;
              }),
              0);
}
