// The import run on NaPTAN 2.x StopPoint documents: the stop table, the details, temp.mp, the
// one summary message and the progress.
#include "import/import_run.h"
#include "mp/mp_text.h"

#include "recording_import_events.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace corvane;
using corvane::test_support::RecordingImportEvents;
using corvane::test_support::ScratchFolder;

namespace {

// Runs get_busdata on StopPoint documents and checks its four results against each other: the stop
// table, the returned summary, the events recorded by the view, and the temp.mp written into the
// home folder. Whole documents come from fixture files in this folder through one parameterised
// test; the single tests below it mostly build small documents with document() and stop_point()
// and write them to a scratch folder. Table and details are filled from index 1, so the first stop
// of a file is expected at [1], and the details hold one entry more than there are stops. The
// expected map text is composed with the program's own getstart_mp and append_record_set, so it
// checks which stops are written and in what order, not the record layout itself.
const std::string data = std::string(CORVANE_TEST_DATA) + "/naptan2/";

// Coordinates are kept as text because the table and temp.mp are compared character by character:
// "51.4" and "51.40" would be a mismatch.
struct ExpectedStop {
    std::string label;
    std::string lat;
    std::string lon;
    // The suggested type of its kind (no kind types are set): other, unless the file gives a
    // StopType.
    std::string poi_type = "2f1b";
};

// One fixture with everything its run must leave behind. The order of left_out_codes is that of
// the lines reported during the reading, which can differ from the summary, where codes are
// grouped by reason: GridOnly reports BAD1, BAD2, NONE1 but its summary names NONE1 first.
struct DocumentCase {
    const char* name;
    const char* file;
    // Copied into the request. The same inactive.xml gives 2 stops with false and all 5 with true.
    bool all_stops;
    std::vector<ExpectedStop> stops;
    std::vector<std::string> left_out_codes; // in file order
    const char* summary;                     // the one message at the end
};

// Counts matches, overlapping ones too, since the search resumes one character after the last hit.
// The markers searched for here cannot overlap themselves, so for them this equals the plain
// number of occurrences.
std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// The import record set of one stop.
std::string record_set(const ExpectedStop& stop) {
    // append_record_set adds to the text it is given, so it starts empty here. One set holds three
    // [POI] records, which is why later tests expect 3 for each mapped stop.
    std::string text;
    append_record_set(text, stop.poi_type, stop.label, stop.lat, stop.lon, import_set_level);
    return text;
}

class ImportsDocuments : public ::testing::TestWithParam<DocumentCase> {};

TEST_P(ImportsDocuments, ListsAndWritesTheStopsKeptWithOneSummary) {
    const DocumentCase& c = GetParam();
    ScratchFolder home;
    // An old temp.mp is put in place first. The comparison of the whole file further down fails if
    // the run appends to it or leaves any of it behind.
    home.write("temp.mp", "stale\r\n");
    StopTable table;
    StopDetails details;
    RecordingImportEvents view;
    // The "0200" must not show up in the result: the expected records carry the suggested type of
    // each stop's kind, such as 2f17 or 2f1b.
    ImportRequest request{data + c.file, home.path(), "0200"};
    request.all_stops = c.all_stops;
    const ImportSummary summary = get_busdata(request, table, details, view);

    EXPECT_EQ(summary.outcome, ImportOutcome::Completed);
    EXPECT_TRUE(summary.stop_points);
    EXPECT_TRUE(summary.source_read);
    EXPECT_TRUE(summary.map_source_written);
    // The counts in the summary, the table and the view are compared as signed 32-bit numbers, so
    // the vector's unsigned size is converted once here.
    const auto kept = static_cast<std::int32_t>(c.stops.size());
    EXPECT_EQ(summary.stopcount, kept);
    EXPECT_EQ(summary.mapped, kept);
    EXPECT_EQ(view.finished_count, kept);
    // These two are ASSERTs because the loop below indexes the table up to [stops]; with a shorter
    // table it would read past the end. The extra entry in details is the unused slot 0.
    ASSERT_EQ(table.stopcount, kept);
    ASSERT_EQ(details.size(), c.stops.size() + 1);
    // Built up in file order: the start text and a line end, then one record set for each kept
    // stop.
    std::string expected_mp = getstart_mp() + "\r\n";
    for (std::size_t i = 0; i < c.stops.size(); ++i) {
        EXPECT_EQ(table.stopname[i + 1], c.stops[i].label);
        EXPECT_EQ(table.stoplat[i + 1], c.stops[i].lat);
        EXPECT_EQ(table.stoplon[i + 1], c.stops[i].lon);
        expected_mp += record_set(c.stops[i]);
    }
    EXPECT_EQ(home.read("temp.mp"), expected_mp);

    // Must hold before the loop, which indexes the recorded lines by the expected codes. Only the
    // start of each line is compared, so the reason after it may be worded freely.
    ASSERT_EQ(view.left_out_lines.size(), c.left_out_codes.size());
    for (std::size_t i = 0; i < c.left_out_codes.size(); ++i)
        EXPECT_TRUE(view.left_out_lines[i].starts_with("Stop " + c.left_out_codes[i] + " left out"))
            << view.left_out_lines[i];
    // Comparing the whole vector also proves that nothing else was reported: a second message
    // would fail the test just as a wrong one would.
    EXPECT_EQ(view.problems, std::vector<std::string>{c.summary});
    // Stops left out raise failures by one for the run, not one for each stop: GridOnly leaves out
    // three and still expects 1.
    EXPECT_EQ(summary.failures, c.left_out_codes.empty() ? 0 : 1);
    EXPECT_TRUE(view.finished());
}

// In each summary the imported and left-out stops add up to the stops read, for example 5 + 1 + 2
// = 8 for GridOnly and 2 + 3 = 5 for InactiveLeftOut. The lambda turns the case name into the test
// name, so names must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, ImportsDocuments,
    ::testing::Values(
        DocumentCase{"DefaultNamespaceTranslationEntitiesAndAlternativeNames",
                     "default_namespace.xml",
                     false,
                     {{"Redcliffe Way,Temple Meads Station", "51.44902", "-2.58563", "2f17"},
                      {"Station Road \"Upper\",Caf\u00e9 & Bar <East>", "51.4", "-2.5", "2f17"},
                      {"Station Road", "51.5", "-2.6"}},
                     {},
                     "3 stops read: 3 imported."},
        DocumentCase{"PrefixedNamespaceLocationWithoutTranslation",
                     "prefixed_namespace.xml",
                     false,
                     {{"Main Road,Church", "51.5", "-0.1", "2f17"},
                      {"High Street,Smith & Sons", "51.25", "0.25"}},
                     {},
                     "2 stops read: 2 imported."},
        DocumentCase{"Windows1252WithAnUndefinedByte",
                     "windows_1252.xml",
                     false,
                     {{"\u201cQ\u201d \u2013 \u20ac5,Caf\u00e9", "52.5", "-1.5"},
                      {"M ain Road,Cr\u00e8me", "52.5", "-1.5"}},
                     {},
                     "2 stops read: 2 imported."},
        DocumentCase{"Iso88591",
                     "iso_8859_1.xml",
                     false,
                     {{"\u20ac Road,\u00c9glise", "52.5", "-1.5"}},
                     {},
                     "1 stop read: 1 imported."},
        DocumentCase{"Utf16",
                     "utf16.xml",
                     false,
                     {{"Stra\u00dfe \u0175,Caf\u00e9", "52.5", "-1.5"}},
                     {},
                     "1 stop read: 1 imported."},
        DocumentCase{"GridOnly",
                     "grid_only.xml",
                     false,
                     {{"Caister Road,Water Tower", "52.657979", "1.716052"},
                      {"Bridge Street,Westminster", "51.503991", "-0.128354"},
                      {"Leith Walk", "55.944167", "-3.202386"},
                      {"O'Connell Street,Dublin", "53.349796", "-6.260249"},
                      {"Patrick Street,Cork", "51.969982", "-8.786457"}},
                     {"BAD1", "BAD2", "NONE1"},
                     "8 stops read: 5 imported (5 with coordinates from their grid reference), 1 "
                     "left out without coordinates (NONE1), 2 left out with an unusable grid "
                     "reference (BAD1, BAD2)."},
        DocumentCase{"InactiveLeftOut",
                     "inactive.xml",
                     false,
                     {{"Road,One", "52", "-1"}, {"Road,Four", "52", "-1"}},
                     {"I1", "I2", "I3"},
                     "5 stops read: 2 imported, 3 left out inactive (I1, I2, I3)."},
        DocumentCase{"InactiveKeptWithAllStops",
                     "inactive.xml",
                     true,
                     {{"Road,One", "52", "-1"},
                      {"Road,Two", "52", "-1"},
                      {"Road,Three", "52", "-1"},
                      {"Road,Four", "52", "-1"},
                      {"Road,Five", "52", "-1"}},
                     {},
                     "5 stops read: 5 imported."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StopPointImport, KeepsTheDetailsOfEachStopBesideTheTable) {
    ScratchFolder home;
    StopTable table;
    StopDetails details;
    RecordingImportEvents view;
    get_busdata({data + "default_namespace.xml", home.path(), "0200"}, table, details, view);
    // Three stops and slot 0. It stops the test before the entries are indexed.
    ASSERT_EQ(details.size(), 4u);
    EXPECT_EQ(details.atco_code[1], "0100BRP90310");
    EXPECT_EQ(table.stop_type_code(1), "BCT");
    EXPECT_EQ(table.indicator_of(1), "T3");
    // The area code is text, so its leading zeros must survive.
    EXPECT_EQ(details.administrative_area[2], "009");
    EXPECT_EQ(table.indicator_of(2), "opp");

    // A file of <Stop> blocks afterwards: no details are left from the document before.
    get_busdata({std::string(CORVANE_TEST_DATA) + "/import_fixture.xml", home.path(), "0200"},
                table, details, view);
    EXPECT_EQ(table.stopcount, 5);
    // Only slot 0 remains. Table, details and view are deliberately the same objects as in the
    // first run, so leftovers from it would show here.
    EXPECT_EQ(details.size(), 1u);
    EXPECT_FALSE(table.has_details());
}

// A broken document is not a failed run: the outcome is still Completed, and source_read alone
// tells that the end was not reached.
TEST(StopPointImport, ATruncatedDocumentKeepsListsAndWritesTheStopsBeforeTheError) {
    ScratchFolder home;
    StopTable table;
    StopDetails details;
    RecordingImportEvents view;
    const ImportSummary summary =
        get_busdata({data + "truncated.xml", home.path(), "0200"}, table, details, view);
    EXPECT_EQ(summary.outcome, ImportOutcome::Completed);
    EXPECT_FALSE(summary.source_read);
    EXPECT_TRUE(summary.map_source_written);
    EXPECT_EQ(summary.stopcount, 1);
    EXPECT_EQ(table.stopname[1], "Redcliffe Way,Temple Meads Station");
    EXPECT_EQ(count(home.read("temp.mp"), "[POI]"), 3u);
    ASSERT_EQ(view.problems.size(), 1u);
    const std::string& message = view.problems[0];
    EXPECT_TRUE(message.starts_with("The file is not well-formed XML: ")) << message;
    // The line number is where the parser meets the error in truncated.xml, so editing that
    // fixture can move it.
    EXPECT_NE(message.find("(line 43)"), std::string::npos) << message;
    EXPECT_NE(message.find("the 1 stop read before was kept: 1 imported."), std::string::npos)
        << message;
    EXPECT_TRUE(view.finished());
}

// Bytes of a document that the test writes itself: a head, StopPoints, the end.
std::string document(const std::string& stop_points) {
    // The stop text goes in unescaped, so callers can pass character references, comments or Stop
    // elements as well as StopPoints. The line end after the XML declaration matters: one test
    // below inserts a comment right behind it.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<NaPTAN "
           "xmlns=\"http://www.naptan.org.uk/\">"
           "<StopPoints>\n" +
           stop_points + "</StopPoints></NaPTAN>\n";
}

// Stop k gets the code "S" + k and the name "Stop " + k, so stop_point(1) is expected in the table
// as "Street,Stop 1". Street and latitude are inserted as given, without escaping, which lets a
// test pass white space or a word that is no number. The longitude is fixed at -1.5.
std::string stop_point(int k, const std::string& street = "Street", const std::string& lat = "52") {
    return "<StopPoint Status=\"active\"><AtcoCode>S" + std::to_string(k) +
           "</AtcoCode><Descriptor><CommonName>Stop " + std::to_string(k) +
           "</CommonName><Street>" + street +
           "</Street></Descriptor><Place><Location><Translation><Longitude>-1.5</Longitude>"
           "<Latitude>" +
           lat + "</Latitude></Translation></Location></Place></StopPoint>\n";
}

TEST(StopPointImport, ControlCharactersInANameBecomeABlankAndNeverBreakARecord) {
    ScratchFolder home;
    // The first name uses character references because an XML parser turns a literal CR LF into a
    // single LF before the reader sees it, while &#13;&#10; arrives as both characters.
    home.write("stops.xml",
               document(stop_point(1, "Main&#13;&#10;Road") + stop_point(2, "High\n\t Street")));
    StopTable table;
    RecordingImportEvents view;
    get_busdata({home.file("stops.xml"), home.path(), "0200"}, table, view);
    ASSERT_EQ(table.stopcount, 2);
    // A run of control characters gives one blank: CR LF becomes a single one here. In the second
    // name LF and tab become one blank and the real blank after them stays, hence the two blanks
    // in "High  Street".
    EXPECT_EQ(table.stopname[1], "Main Road,Stop 1");
    EXPECT_EQ(table.stopname[2], "High  Street,Stop 2");
    // The line end is part of the searched text, so a label broken in the middle would not be
    // counted. Each of the stop's three records has the label once.
    EXPECT_EQ(count(home.read("temp.mp"), "Label=Main Road,Stop 1\r\n"), 3u);
}

TEST(StopPointImport, APrettyPrintedCoordinateIsMappedAndWrittenTrimmed) {
    ScratchFolder home;
    home.write("stops.xml", document(stop_point(1, "Street", "\n      51.5\n    ")));
    StopTable table;
    RecordingImportEvents view;
    const ImportSummary summary =
        get_busdata({home.file("stops.xml"), home.path(), "0200"}, table, view);
    EXPECT_EQ(summary.mapped, 1);
    EXPECT_EQ(table.stoplat[1], "51.5");
    // The Data0 line with these coordinates is expected once, although the stop has three records.
    EXPECT_EQ(count(home.read("temp.mp"), "Data0=(51.5,-1.5)\r\n"), 1u);
}

TEST(StopPointImport, AStopWhoseLatitudeIsNoNumberIsListedButNotMapped) {
    ScratchFolder home;
    home.write("stops.xml", document(stop_point(1) + stop_point(2, "Street", "north")));
    StopTable table;
    RecordingImportEvents view;
    const ImportSummary summary =
        get_busdata({home.file("stops.xml"), home.path(), "0200"}, table, view);
    // Listing and mapping are counted apart: the stop with latitude "north" enters the table and
    // counts as imported, but adds nothing to temp.mp, so the three records found there are those
    // of the first stop.
    EXPECT_EQ(summary.stopcount, 2);
    EXPECT_EQ(summary.mapped, 1);
    EXPECT_EQ(count(home.read("temp.mp"), "[POI]"), 3u);
    EXPECT_EQ(view.left_out_lines,
              std::vector<std::string>{"Stop S2: latitude \"north\" or longitude \"-1.5\" is not a "
                                       "number within -90..90 and -180..180; the stop is left off "
                                       "the map"});
    EXPECT_EQ(view.problems,
              std::vector<std::string>{"2 stops read: 2 imported. 1 stop listed but left off the "
                                       "map: latitude or longitude is not a number."});
}

TEST(StopPointImport, ProgressFollowsTheBytesRead) {
    ScratchFolder home;
    std::string stops;
    for (int k = 1; k <= 20000; ++k)
        stops += stop_point(k);
    const std::string bytes = document(stops);
    // 4u << 20 is 4,194,304 bytes, so the 20000 stops must average about 210 bytes each. If
    // stop_point() gets shorter, this fails first and the loop count has to grow.
    ASSERT_GT(bytes.size(), 4u << 20); // several chunks and pieces, so several reports
    home.write("stops.xml", bytes);
    StopTable table;
    RecordingImportEvents view;
    get_busdata({home.file("stops.xml"), home.path(), "0200"}, table, view);
    EXPECT_EQ(table.stopcount, 20000);
    // Guards percents[1] below and asks for at least one report between the first and the last.
    ASSERT_GE(view.percents.size(), 3u);
    EXPECT_EQ(view.percents.front(), loading_percent);
    // Equal neighbours are allowed; only a step backwards fails.
    EXPECT_TRUE(std::is_sorted(view.percents.begin(), view.percents.end()));
    // The second report must lie strictly between the start value and 100, which shows that
    // progress is given during the reading and does not jump to the end.
    EXPECT_GT(view.percents[1], loading_percent);
    EXPECT_LT(view.percents[1], 100);
    EXPECT_EQ(view.percents.back(), 100);
}

TEST(StopPointImport, AnEndingProgramStopsTheReading) {
    ScratchFolder home;
    std::string stops;
    for (int k = 1; k <= 12000; ++k)
        stops += stop_point(k);
    home.write("stops.xml", document(stops));
    StopTable table;
    RecordingImportEvents view;
    // The one allowed pump is used up before the reading, so the next one, made while the file is
    // read, tells the run that the program is ending. The document must be long enough for that to
    // happen before its last stop.
    view.pumps_allowed = 1; // the run's own check before the reading
    const ImportSummary summary =
        get_busdata({home.file("stops.xml"), home.path(), "0200"}, table, view);
    EXPECT_EQ(summary.outcome, ImportOutcome::Abandoned);
    // Only an upper bound, because how many stops are in the table by then depends on how much is
    // read between two pumps.
    EXPECT_LT(table.stopcount, 12000);
    EXPECT_FALSE(view.finished());
    // An abandoned run stays silent: no summary message and no finished event.
    EXPECT_TRUE(view.problems.empty());
}

TEST(StopPointImport, ADocumentWithBothKindsOfStopKeepsItsStopPointsAndSaysSo) {
    ScratchFolder home;
    // The head (the first 64 KiB) shows a StopPoint document; the Stop element comes later.
    const std::string filler = "<!--" + std::string(70 * 1024, ' ') + "-->\n";
    home.write("stops.xml",
               document(stop_point(1) + filler +
                        "<Stop><CommonName>C</CommonName><Street>S</Street><Lon>-1</Lon>"
                        "<Lat>52</Lat></Stop>"));
    StopTable table;
    StopDetails details;
    RecordingImportEvents view;
    const ImportSummary summary =
        get_busdata({home.file("stops.xml"), home.path(), "0200"}, table, details, view);
    EXPECT_TRUE(summary.stop_points);
    EXPECT_EQ(summary.stopcount, 1);
    EXPECT_EQ(table.stopname[1], "Street,Stop 1");
    EXPECT_EQ(count(home.read("temp.mp"), "[POI]"), 3u);
    // The unread Stop element counts as a failure even though the one StopPoint was imported
    // without trouble.
    EXPECT_EQ(summary.failures, 1);
    ASSERT_EQ(view.problems.size(), 1u);
    EXPECT_NE(view.problems[0].find("1 stop read: 1 imported. The file also holds 1 <Stop> "
                                    "element of the older export format, which was not read"),
              std::string::npos)
        << view.problems[0];
}

TEST(StopPointImport, TheMarkerInACommentOfTheHeadLeavesTheStopPointsToTheirReader) {
    ScratchFolder home;
    std::string text = document(stop_point(1) + stop_point(2));
    // Goes in behind the first line end, between the XML declaration and the root element, so the
    // text "<Stop>" is in the head but is no element.
    text.insert(text.find('\n') + 1, "<!-- old <Stop> removed -->\n");
    home.write("stops.xml", text);
    StopTable table;
    RecordingImportEvents view;
    const ImportSummary summary =
        get_busdata({home.file("stops.xml"), home.path(), "0200"}, table, view);
    EXPECT_TRUE(summary.stop_points);
    EXPECT_EQ(summary.stopcount, 2);
    // The commented marker is not counted as an unread Stop element: no failure, and the summary
    // below has no sentence about the older format.
    EXPECT_EQ(summary.failures, 0);
    EXPECT_EQ(view.problems, std::vector<std::string>{"2 stops read: 2 imported."});
}

TEST(StopPointImport, AnOlderExportOfStopElementsInANaptanRootGoesToTheBlockReader) {
    ScratchFolder home;
    // Well-formed, the markers in the head, "StopPoints" but no StopPoint tag anywhere.
    const std::string block = "<Stop><CommonName>C</CommonName><Street>S</Street><Lon>-1</Lon>"
                              "<Lat>52</Lat></Stop>\n";
    // document() wraps the blocks in a NaPTAN root with a StopPoints element, so neither of those
    // names may be enough to choose the StopPoint reader.
    home.write("stops.xml", document(block + block));
    StopTable table;
    RecordingImportEvents view;
    const ImportSummary summary =
        get_busdata({home.file("stops.xml"), home.path(), "0200"}, table, view);
    EXPECT_FALSE(summary.stop_points);
    EXPECT_EQ(summary.stopcount, 2);
    EXPECT_EQ(table.stopname[2], "S,C");
}

// Stop elements fill the head, so it is taken for an older export; what lies beyond the head
// decides: StopPoints there are the export's, StopPoint tags only in a comment are not.
TEST(StopPointImport, WhatLiesBeyondAHeadOfStopElementsDecidesTheReader) {
    const std::string block = "<Stop><CommonName>C</CommonName><Street>S</Street><Lon>-1</Lon>"
                              "<Lat>52</Lat></Stop>\n";
    std::string head_of_blocks;
    // Only whole blocks are added, so the text ends at or just above 70 KiB, beyond the 64 KiB
    // head, and the division below gives the exact number of blocks.
    while (head_of_blocks.size() < 70 * 1024)
        head_of_blocks += block;
    const std::size_t blocks = head_of_blocks.size() / block.size();
    {
        SCOPED_TRACE("StopPoints beyond the head");
        ScratchFolder home;
        home.write("stops.xml", document(head_of_blocks + stop_point(1) + stop_point(2)));
        StopTable table;
        StopDetails details;
        RecordingImportEvents view;
        const ImportSummary summary =
            get_busdata({home.file("stops.xml"), home.path(), "0200"}, table, details, view);
        EXPECT_TRUE(summary.stop_points);
        EXPECT_EQ(summary.stopcount, 2);
        EXPECT_EQ(table.stopname[2], "Street,Stop 2");
        ASSERT_EQ(view.problems.size(), 1u);
        // The number reported covers all Stop elements of the file, including those in the head
        // that first made it look like an older export.
        EXPECT_NE(view.problems[0].find("2 stops read: 2 imported. The file also holds " +
                                        std::to_string(blocks) + " <Stop> elements"),
                  std::string::npos)
            << view.problems[0];
    }
    {
        SCOPED_TRACE("a StopPoint tag only in a comment beyond the head");
        ScratchFolder home;
        // One more block follows the comment, so the expected count of blocks + 1 also proves that
        // the block reader goes on past the StopPoint tag in it.
        home.write("stops.xml",
                   document(head_of_blocks + "<!-- <StopPoint> was here -->\n" + block));
        StopTable table;
        RecordingImportEvents view;
        const ImportSummary summary =
            get_busdata({home.file("stops.xml"), home.path(), "0200"}, table, view);
        EXPECT_FALSE(summary.stop_points);
        EXPECT_EQ(summary.stopcount, static_cast<std::int32_t>(blocks + 1));
        EXPECT_EQ(count(home.read("temp.mp"), "[POI]"), 3 * (blocks + 1));
    }
}

} // namespace
