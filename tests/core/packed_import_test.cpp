// The import run on packed exports and on files told by their content: each packing of a
// StopPoint document and of a block file gives what the plain file gives, a zip file says
// which member it read, misnamed files are read for what they are, a file of no kind holds no
// stops, and a damaged file keeps the stops before its damage and names the file.
#include "archive/packed_input.h"
#include "import/import_run.h"
#include "naptan/stop_point_reader.h"

#include "packed_files.h"
#include "recording_import_events.h"
#include "scratch_folder.h"
#include "under_ci.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace corvane;
using namespace corvane::test_support;

namespace {

std::string test_data(const std::string& name) {
    return std::string(CORVANE_TEST_DATA) + "/" + name;
}

// What one import gave, held by value so that two runs can be compared after their home folders
// are gone.
struct Imported {
    ImportSummary summary;
    StopTable table;
    std::vector<std::string> problems;
    std::string map_source;
};

// Each call imports into a new home folder, so a plain run and a packed run of the same stops
// cannot see each other's output. The map source is read before home goes out of scope, and it
// stays empty when the run wrote no temp.mp.
Imported import_file(const std::string& path) {
    ScratchFolder home;
    Imported imported;
    RecordingImportEvents view;
    StopDetails details;
    imported.summary = get_busdata({path, home.path(), "0200"}, imported.table, details, view);
    imported.problems = view.problems;
    if (home.exists("temp.mp"))
        imported.map_source = home.read("temp.mp");
    return imported;
}

// The table's stops count from 1. When the counts differ, the ASSERT returns before the loop can
// index past the shorter table. It leaves this function alone, so the calling test goes on with
// its other checks.
void expect_same_stops(const StopTable& got, const StopTable& expected) {
    ASSERT_EQ(got.stopcount, expected.stopcount);
    for (std::int32_t i = 1; i <= expected.stopcount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        EXPECT_EQ(got.stopname[at], expected.stopname[at]) << i;
        EXPECT_EQ(got.stoplat[at], expected.stoplat[at]) << i;
        EXPECT_EQ(got.stoplon[at], expected.stoplon[at]) << i;
    }
}

struct PackedCase {
    Packing packing;
    const char* fixture; // under tests/data
};

// Test names may hold letters, digits and underscores, so the folder, the extension and here the
// underscores too are dropped. For gzip, csv/map_stops.csv becomes gzipOfmapstopsCsv. Without the
// Csv ending it would have the same name as naptan2/map_stops.xml, and names within a suite must
// differ.
std::string packed_case_name(const ::testing::TestParamInfo<PackedCase>& info) {
    std::string fixture = info.param.fixture;
    fixture = fixture.substr(fixture.find_last_of('/') + 1);
    fixture = fixture.substr(0, fixture.find('.'));
    fixture.erase(std::remove(fixture.begin(), fixture.end(), '_'), fixture.end());
    // Asked of the original path, since fixture has lost its extension by now.
    const bool csv = std::string(info.param.fixture).ends_with(".csv");
    return std::string(packing_name(info.param.packing)) + "Of" + fixture + (csv ? "Csv" : "");
}

class PackedExports : public ::testing::TestWithParam<PackedCase> {};

TEST_P(PackedExports, ImportAsTheirPlainFileDoes) {
    const PackedCase& c = GetParam();
    ScratchFolder folder;
    // The extension names no packing, so the import has to tell it from the content. The zip
    // message below quotes this name.
    const std::string packed = folder.file("export.packed");
    if (!pack_file(c.packing, test_data(c.fixture), packed))
        CORVANE_SKIP_UNLESS_CI(std::string("no ") + packing_name(c.packing) + " tool");

    const Imported plain = import_file(test_data(c.fixture));
    const Imported got = import_file(packed);
    // Two imports that both found nothing would agree on everything below, so the plain one must
    // have stops.
    ASSERT_GT(plain.summary.stopcount, 0);
    EXPECT_EQ(got.summary.outcome, ImportOutcome::Completed);
    EXPECT_EQ(got.summary.stop_points, plain.summary.stop_points);
    EXPECT_TRUE(got.summary.source_read);
    EXPECT_TRUE(got.summary.map_source_written);
    expect_same_stops(got.table, plain.table);
    EXPECT_EQ(got.map_source, plain.map_source);
    std::vector<std::string> expected_problems = plain.problems;
    // A zip file adds one message, and it comes before those of the plain import. The other
    // packings add none.
    if (c.packing == Packing::Zip) {
        // pack_file() stores the source without its folder, so naptan2/map_stops.xml is the member
        // map_stops.xml. For import_fixture.xml, which has no slash, npos + 1 wraps to 0 and the
        // whole name is kept.
        const std::string member =
            std::string(c.fixture).substr(std::string(c.fixture).find_last_of('/') + 1);
        expected_problems.insert(expected_problems.begin(),
                                 "Read " + member + " from export.packed.");
    }
    EXPECT_EQ(got.problems, expected_problems);
}

// Four packings of three fixtures, twelve cases. Packing::None is left out, as the plain file is
// what each case is compared with.
std::vector<PackedCase> packed_cases() {
    std::vector<PackedCase> cases;
    for (const Packing packing : {Packing::Gzip, Packing::Xz, Packing::Bzip2, Packing::Zip})
        for (const char* fixture :
             {"naptan2/map_stops.xml", "import_fixture.xml", "csv/map_stops.csv"})
            cases.push_back({packing, fixture});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Packings, PackedExports, ::testing::ValuesIn(packed_cases()),
                         packed_case_name);

TEST(FilesToldByContent, AreReadForWhatTheyAreWhateverTheirNames) {
    ScratchFolder folder;
    const std::string document = test_data("naptan2/map_stops.xml");
    const Imported plain = import_file(document);
    ASSERT_TRUE(plain.summary.stop_points);
    // Both files are packed but named as plain ones. The two written below are the reverse, plain
    // XML under the names of packed files.
    if (!pack_file(Packing::Gzip, document, folder.file("gzip.xml")) ||
        !pack_file(Packing::Xz, document, folder.file("xz.csv")))
        CORVANE_SKIP_UNLESS_CI("no gzip or xz tool");
    ScratchFolder::write_file(folder.file("document.zip"), ScratchFolder::read_file(document));
    ScratchFolder::write_file(folder.file("document.gz"), ScratchFolder::read_file(document));
    for (const char* name : {"gzip.xml", "xz.csv", "document.zip", "document.gz"}) {
        SCOPED_TRACE(name);
        const Imported got = import_file(folder.file(name));
        EXPECT_TRUE(got.summary.stop_points);
        EXPECT_TRUE(got.summary.source_read);
        expect_same_stops(got.table, plain.table);
        // Equal lists mean that a wrong extension is not reported as a problem.
        EXPECT_EQ(got.problems, plain.problems);
    }
}

TEST(FilesToldByContent, OfNoKnownKindHoldNoStops) {
    ScratchFolder folder;
    folder.write("notes.txt", "Bus times are on the web site.\n");
    // The length is given because a string built from the pointer alone would end at the first
    // byte, a NUL, and the file would be empty.
    folder.write("binary.zip", std::string("\x00\x01\x02\x03 not a zip file", 20));
    folder.write("a.xml", "<NaPTAN/>\n");
    folder.write("b.xml", "<NaPTAN/>\n");
    // notes.gz is a sound gzip file whose content is neither a table nor a document, so finding
    // the packing is not enough to find stops. two.zip holds two documents that could each be the
    // export.
    if (!pack_file(Packing::Gzip, folder.file("notes.txt"), folder.file("notes.gz")) ||
        !zip_files(folder.path(), {"a.xml", "b.xml"}, folder.file("two.zip")))
        CORVANE_SKIP_UNLESS_CI("no gzip or zip tool");
    for (const char* name : {"binary.zip", "notes.gz"}) {
        SCOPED_TRACE(name);
        const Imported got = import_file(folder.file(name));
        // A file without stops is a completed run with holds_no_stops set, not a failed one.
        EXPECT_EQ(got.summary.outcome, ImportOutcome::Completed);
        EXPECT_TRUE(got.summary.holds_no_stops);
        EXPECT_EQ(got.summary.stopcount, 0);
    }
    // Of two documents, neither is taken for the export.
    const Imported two = import_file(folder.file("two.zip"));
    EXPECT_EQ(two.summary.outcome, ImportOutcome::Completed);
    EXPECT_TRUE(two.summary.holds_no_stops);
    // front() on an empty vector is undefined, so the test must end here when there are no
    // messages.
    ASSERT_FALSE(two.problems.empty());
    EXPECT_EQ(two.problems.front(),
              "two.zip holds neither Stops.csv nor one XML file: a.xml, b.xml.");
}

// The document stands between two text files and inside a folder, so it can be found neither by
// its place nor by being the sole member. zip_files() keeps the path, and the message gives it as
// NaPTAN/export.xml.
TEST(ZipExports, WithSeveralMembersReadTheOneDocumentAndSaySo) {
    ScratchFolder folder;
    folder.folder("NaPTAN");
    folder.write("readme.txt", "Read me\n");
    ScratchFolder::write_file(folder.file("NaPTAN/export.xml"),
                              ScratchFolder::read_file(test_data("naptan2/map_stops.xml")));
    folder.write("licence.txt", "Open Government Licence\n");
    if (!zip_files(folder.path(), {"readme.txt", "NaPTAN/export.xml", "licence.txt"},
                   folder.file("NaPTANxml.zip")))
        CORVANE_SKIP_UNLESS_CI("no zip tool");
    const Imported plain = import_file(test_data("naptan2/map_stops.xml"));
    const Imported got = import_file(folder.file("NaPTANxml.zip"));
    expect_same_stops(got.table, plain.table);
    ASSERT_FALSE(got.problems.empty());
    EXPECT_EQ(got.problems.front(), "Read NaPTAN/export.xml from NaPTANxml.zip.");
}

// Stops.csv is the second of three tables, so taking the first member would read StopAreas.csv and
// fail the comparison with the plain table.
TEST(ZipExports, OfTheCsvTablesReadStopsCsvAndSaySo) {
    ScratchFolder folder;
    folder.write("StopAreas.csv", "StopAreaCode,Name\n910GABWD,Abbey Wood\n");
    ScratchFolder::write_file(folder.file("Stops.csv"),
                              ScratchFolder::read_file(test_data("csv/map_stops.csv")));
    folder.write("StopsInArea.csv", "StopAreaCode,AtcoCode\n910GABWD,9100ABWD\n");
    if (!zip_files(folder.path(), {"StopAreas.csv", "Stops.csv", "StopsInArea.csv"},
                   folder.file("NaPTANcsv.zip")))
        CORVANE_SKIP_UNLESS_CI("no zip tool");
    const Imported plain = import_file(test_data("csv/map_stops.csv"));
    const Imported got = import_file(folder.file("NaPTANcsv.zip"));
    ASSERT_GT(plain.summary.stopcount, 0);
    expect_same_stops(got.table, plain.table);
    EXPECT_EQ(got.map_source, plain.map_source);
    ASSERT_FALSE(got.problems.empty());
    EXPECT_EQ(got.problems.front(), "Read Stops.csv from NaPTANcsv.zip.");
}

enum class Damage { Cut, ChangedByte };

// The packing decides how much before the damage can be unpacked, and blocks decides which of the
// two import paths reads it.
struct DamageCase {
    Packing packing;
    Damage damage;
    bool blocks; // a file of <Stop> blocks, else a StopPoint document
};

// An xz block file with a changed byte gives xzBlockFileWithAByteChanged. All three fields go into
// the name, so no two cases share one.
std::string damage_case_name(const ::testing::TestParamInfo<DamageCase>& info) {
    return std::string(packing_name(info.param.packing)) +
           (info.param.blocks ? "BlockFile" : "StopPoints") +
           (info.param.damage == Damage::Cut ? "Cut" : "WithAByteChanged");
}

// The street and the name follow from the stop's number, which lets a test work out what stop i
// must hold. Stop 1 lies at 52.107919, -1.204729. Adding 100000 keeps six digits after the point.
// A count above 20505 would overflow int in i * 104729.
std::string block_file(int count) {
    std::string text = "<NaPTAN>\n";
    for (int i = 1; i <= count; ++i)
        text += "<Stop><AtcoCode>" + stop_code(i) + "</AtcoCode><CommonName>Stop " +
                std::to_string(i) + "</CommonName><Street>Road " + std::to_string(i % 97) +
                "</Street><Lon>-1." + std::to_string(100000 + (i * 104729) % 900000) +
                "</Lon><Lat>52." + std::to_string(100000 + (i * 7919) % 900000) + "</Lat></Stop>\n";
    return text + "</NaPTAN>\n";
}

class DamagedExports : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedExports, KeepTheStopsBeforeTheDamageAndNameTheFile) {
    const DamageCase& c = GetParam();
    // A block takes about 140 bytes and a StopPoint over 500, so both files come to several
    // hundred kB. bzip2 then has several 100 kB blocks, and whole ones remain before the middle.
    const int count = c.blocks ? 4000 : 1500;
    ScratchFolder folder;
    folder.write("stops.xml", c.blocks ? block_file(count) : stop_points_document(count));
    const std::string packed = folder.file("stops.packed");
    if (!pack_file(c.packing, folder.file("stops.xml"), packed))
        CORVANE_SKIP_UNLESS_CI(std::string("no ") + packing_name(c.packing) + " tool");
    std::string bytes = ScratchFolder::read_file(packed);
    // The damage is at the middle of the packed bytes. An XOR with a mask that is not zero changes
    // the byte whatever its value was.
    if (c.damage == Damage::Cut)
        bytes.resize(bytes.size() / 2);
    else
        bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x5A);
    ScratchFolder::write_file(packed, bytes);

    const Imported got = import_file(packed);
    // Damage does not make the import fail. The run completes with what it could read and still
    // writes the map source, while source_read is false to show that the file was not read to its
    // end.
    EXPECT_EQ(got.summary.outcome, ImportOutcome::Completed);
    EXPECT_FALSE(got.summary.source_read);
    EXPECT_FALSE(got.summary.holds_no_stops);
    // Tells which reader took the file, which must be recognised even though its end is damaged.
    EXPECT_EQ(got.summary.stop_points, !c.blocks);
    // A quarter is 1000 stops of a block file and 375 of a document. The upper bound shows that
    // the damage did cost some stops.
    EXPECT_GE(got.summary.stopcount, count / 4) << ::testing::PrintToString(got.problems);
    EXPECT_LT(got.summary.stopcount, count);
    EXPECT_TRUE(got.summary.map_source_written);
    // The message may stand anywhere in the list. It starts with the full path, unlike the "Read
    // ... from ..." message, which has the bare file name.
    EXPECT_TRUE(std::any_of(
        got.problems.begin(), got.problems.end(),
        [&](const std::string& problem) { return problem.starts_with(packed + " is damaged: "); }))
        << ::testing::PrintToString(got.problems);
    // The stops kept are the file's first ones, each as the file has it: all of them when it
    // was cut, those of its first quarter when a changed byte may have unpacked to other text
    // before the check at its end found the change.
    const std::int32_t checked = c.damage == Damage::Cut
                                     ? got.summary.stopcount
                                     : std::min(got.summary.stopcount, count / 4);
    // The table's name is the street, a comma and the stop's name. Stop 100 is "Road 3,Stop 100",
    // as 100 % 97 is 3.
    for (std::int32_t i = 1; i <= checked; ++i)
        EXPECT_EQ(got.table.stopname[static_cast<std::size_t>(i)],
                  "Road " + std::to_string(i % 97) + ",Stop " + std::to_string(i))
            << i;
}

// Four packings, two kinds of damage and two kinds of file make sixteen cases.
std::vector<DamageCase> damage_cases() {
    std::vector<DamageCase> cases;
    for (const Packing packing : {Packing::Gzip, Packing::Xz, Packing::Bzip2, Packing::Zip})
        for (const Damage damage : {Damage::Cut, Damage::ChangedByte})
            for (const bool blocks : {false, true})
                cases.push_back({packing, damage, blocks});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Packings, DamagedExports, ::testing::ValuesIn(damage_cases()),
                         damage_case_name);

// The StopPoint reader's progress over a packed file goes by its packed bytes.
class ProgressRecorder : public StopPointSink {
  public:
    void stop(const StopPointRecord&) override {}
    void progress(std::uint64_t bytes_read, std::uint64_t file_size) override {
        reports.emplace_back(bytes_read, file_size);
    }
    std::vector<std::pair<std::uint64_t, std::uint64_t>> reports;
};

TEST(PackedProgress, GoesByThePackedBytesInOneGoAndInPieces) {
    ScratchFolder folder;
    folder.write("stops.xml", stop_points_document(3000));
    if (!pack_file(Packing::Zip, folder.file("stops.xml"), folder.file("stops.zip")))
        CORVANE_SKIP_UNLESS_CI("no zip tool");
    const std::uint64_t packed = ScratchFolder::read_file(folder.file("stops.zip")).size();
    // One thread reads in one go and three read in pieces. Both must keep the same rules for
    // progress.
    for (const std::size_t threads : {std::size_t{1}, std::size_t{3}}) {
        SCOPED_TRACE(threads);
        auto input = open_packed_input(folder.file("stops.zip"), Packing::Zip, "stops.xml");
        StopPointReadOptions options;
        options.threads = threads;
        // The document of about 1.5 MB spans more than twenty lengths of 64 kB, so there is work
        // for several threads and more than one report.
        options.chunk_size = 64 << 10;
        options.piece_size = 64 << 10;
        ProgressRecorder sink;
        const StopPointReadSummary read = read_stop_points_from(*input, options, sink);
        EXPECT_EQ(read.outcome, StopPointReadOutcome::Completed) << read.error;
        EXPECT_EQ(read.read, 3000);
        // With fewer reports the checks of order below would show little, and with none they would
        // pass unseen.
        ASSERT_GE(sink.reports.size(), 3u);
        std::uint64_t before = 0;
        for (const auto& [bytes, total] : sink.reports) {
            EXPECT_EQ(total, packed);
            EXPECT_LE(bytes, packed);
            // Reports may repeat a value but never go back, even when pieces are read on several
            // threads.
            EXPECT_GE(bytes, before);
            before = bytes;
        }
        // The packed size is reached exactly, although the reader took in far more unpacked bytes.
        EXPECT_EQ(read.bytes_read, packed);
    }
}

// Keeps the codes in the order the reader hands them over, so that comparing two lists checks the
// order as well as the stops.
class CodeRecorder : public StopPointSink {
  public:
    void stop(const StopPointRecord& stop) override { codes.push_back(stop.atco_code); }
    std::vector<std::string> codes;
};

class CutPackedPieces : public ::testing::TestWithParam<Packing> {};

// Read in pieces on several threads, a packed file cut short keeps the stops one go on one
// thread keeps: every whole StopPoint before the cut, in file order.
TEST_P(CutPackedPieces, KeepTheStopsOneGoKeeps) {
    ScratchFolder folder;
    folder.write("stops.xml", stop_points_document(3000));
    const std::string packed = folder.file("stops.packed");
    if (!pack_file(GetParam(), folder.file("stops.xml"), packed))
        CORVANE_SKIP_UNLESS_CI(std::string("no ") + packing_name(GetParam()) + " tool");
    std::string bytes = ScratchFolder::read_file(packed);
    bytes.resize(bytes.size() / 2);
    ScratchFolder::write_file(packed, bytes);

    std::vector<std::vector<std::string>> kept;
    for (const std::size_t threads : {std::size_t{1}, std::size_t{3}}) {
        // A member name is needed for a zip file alone. The other packings hold a single stream
        // and get an empty one.
        auto input =
            open_packed_input(packed, GetParam(), GetParam() == Packing::Zip ? "stops.xml" : "");
        StopPointReadOptions options;
        options.threads = threads;
        // Pieces larger than the blocks the file unpacks in: a piece is still being filled
        // when the damage is met.
        options.piece_size = 256 << 10;
        CodeRecorder sink;
        const StopPointReadSummary read = read_stop_points_from(*input, options, sink);
        // The reader itself reports damage as a FileError, though the stops before it have already
        // gone to the sink.
        EXPECT_EQ(read.outcome, StopPointReadOutcome::FileError) << threads;
        EXPECT_TRUE(read.error.starts_with(packed + " is damaged: ")) << read.error;
        kept.push_back(sink.codes);
    }
    // At least a third of the 3000 stops must be there, or two lists that are both almost empty
    // could agree.
    ASSERT_GE(kept[0].size(), 1000u);
    // The list counts from 0 and the stops from 1, so kept[0][0] must be 490000001. This shows
    // that no stop is skipped or repeated.
    for (std::size_t i = 0; i < kept[0].size(); ++i)
        ASSERT_EQ(kept[0][i], stop_code(static_cast<int>(i) + 1));
    // The list from one thread was checked against the document above, so equality carries that
    // over to the one from three.
    EXPECT_EQ(kept[1], kept[0]) << kept[0].size() << " stops in one go, " << kept[1].size()
                                << " in pieces";
}

INSTANTIATE_TEST_SUITE_P(Packings, CutPackedPieces,
                         ::testing::Values(Packing::Gzip, Packing::Xz, Packing::Bzip2,
                                           Packing::Zip),
                         [](const auto& info) { return std::string(packing_name(info.param)); });

} // namespace
