// The NaPTAN CSV reader on small exports in memory, each read in chunks of several sizes (a
// chunk may end anywhere: inside a quoted field, between CR and LF, inside the byte order
// mark's bytes' neighbours): the stops handed on, the lines for the rows left out, the outcome
// and the one summary message.
#include "common/chunk_input.h"
#include "csv/naptan_csv_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

using namespace corvane;

namespace {

// What the sink keeps of a stop: "AtcoCode|label|lat|lon|stop type|status", with "|grid" for
// coordinates from the grid reference.
std::string kept_text(const StopRecord& stop) {
    // The label arrives as one text with the street first, so Street "Main Road" and CommonName
    // "Church" give "Main Road,Church". An empty stop type or status still keeps its bar, which is
    // why a file without those two columns ends in "||".
    return std::string(stop.atco_code) + "|" + stop.label + "|" + stop.lat + "|" + stop.lon + "|" +
           std::string(stop.stop_type) + "|" + std::string(stop.status) +
           (stop.coordinates_from_grid ? "|grid" : "");
}

// Keeps what the reader hands over in call order, as text that owns its characters, so the vectors
// can be compared after the reading has ended. Two settings turn it into a sink that ends the
// reading: a limit on progress reports and a throw on the first stop.
class RecordingSink : public StopSink {
  public:
    std::vector<std::string> stops;
    std::vector<std::string> left;
    // Pairs of bytes done and bytes in total, one for each progress call.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> reports;
    // Negative means no limit. With 0 the first question to keep_going is already answered with
    // no.
    int stop_after_reports = -1;
    bool throw_on_stop = false;

    void stop(StopRecord& stop) override {
        // Throws before anything is stored, so a stop that fails here is missing from stops as
        // well as from the reader's count of kept ones.
        if (throw_on_stop)
            throw std::runtime_error("sink failed");
        stops.push_back(kept_text(stop));
    }
    void left_out(const std::string& line) override { left.push_back(line); }
    void progress(std::uint64_t done, std::uint64_t total) override {
        reports.emplace_back(done, total);
    }
    bool keep_going() override {
        // The answer depends on the progress calls so far, not on stops: with a limit of 2 it is
        // still yes after the first report and no once the second is recorded. The negative test
        // comes first, so the default never reaches the comparison.
        return stop_after_reports < 0 || static_cast<int>(reports.size()) < stop_after_reports;
    }
};

// One small export and all that reading it must give. The same expectations hold for every chunk
// size and with or without reading ahead, so a case must not depend on either.
struct CsvCase {
    // Becomes the last part of the test's name, so it must be unique among the cases and made of
    // letters, digits and underscores only.
    const char* name;
    // Raw bytes, not necessarily valid UTF-8: one row holds "Caf\xE9" in Windows-1252 beside a
    // sharp s in UTF-8, and both must come out as UTF-8. Where a hex escape is followed by a
    // letter such as e, the literal is split in two, as the escape would otherwise take the letter
    // in as another hex digit.
    std::string bytes;
    // Set, rows with the status inactive or PEN are kept and carry "inactive" or "pending"; not
    // set, the same rows go to left with that word in their line.
    bool all_stops;
    std::vector<std::string> stops;
    std::vector<std::string> left; // the lines for the stops and rows left out, in file order
    // A last row without a line break still counts as Completed when it has all its fields.
    // "A2,Two,Main Ro" stops after three of seven, so that file is BrokenOff, as is one that ends
    // inside quotes.
    CsvReadOutcome outcome;
    // Rows with the wrong number of fields are not stops read: four rows of which two have 3 and 8
    // fields give "2 stops read", and the two are told in a sentence of their own. An empty line
    // is neither counted nor reported.
    std::string summary;
};

// Seven columns, the number that the lines about a wrong field count quote. It must stay defined
// above cases, which copies it while the file's globals are initialised in order.
const std::string header = "ATCOCode,CommonName,Street,Longitude,Latitude,StopType,Status\r\n";

// The grid cases show which source wins. G3 has both kinds of coordinates and keeps its longitude
// and latitude as written, without the grid mark; G1 has only easting and northing and gets
// converted ones with six decimals. G4 converts to a place outside the grid's area and is left
// out, G5 has nothing to convert. B2 has a latitude field of a blank and a tab, which counts as
// empty, so its longitude alone does not save it.
const std::vector<CsvCase> cases = {
    {"ColumnsInAnyOrderAndLetterCase",
     "status,LATITUDE,longitude,Notes,street,CommonName,AtcoCode,stoptype\n"
     "active,55.8642,-4.2518,Shelter,Main Road,Church,6400A1,BCT\n"
     "active,55.8600,-4.2580,,Gordon Street,Central,6400A2,RLY\n",
     false,
     {"6400A1|Main Road,Church|55.8642|-4.2518|BCT|active",
      "6400A2|Gordon Street,Central|55.8600|-4.2580|RLY|active"},
     {},
     CsvReadOutcome::Completed,
     "2 stops read: 2 imported."},
    {"QuotedCommasQuotesAndLineBreaks",
     header + "A1,\"Church, St \"\"Mary\"\"\",Main Road,-4.25,55.86,BCT,active\r\n" +
         "A2,\"Two\r\nLines\",\"Mill\nRoad\",-4.26,55.87,BCT,active\r\n" + "A3,short\r\n" +
         "A4,,\"\",-4.27,55.88,BCT,active\r\n",
     false,
     {"A1|Main Road,Church, St \"Mary\"|55.86|-4.25|BCT|active",
      "A2|Mill Road,Two Lines|55.87|-4.26|BCT|active", "A4|,|55.88|-4.27|BCT|active"},
     {"Line 6 left out: it has 2 fields, the header 7"},
     CsvReadOutcome::Completed,
     "3 stops read: 3 imported. 1 row with a number of fields other than the header's was left "
     "out (line 6)."},
    {"ByteOrderMarkBeforeTheHeader",
     std::string("\xEF\xBB\xBF").append(header) + "A1,Church,Main Road,-4.25,55.86,BCT,active\r\n",
     false,
     {"A1|Main Road,Church|55.86|-4.25|BCT|active"},
     {},
     CsvReadOutcome::Completed,
     "1 stop read: 1 imported."},
    {"Windows1252BytesAmongUtf8",
     header +
         "A1,Caf\xE9,Stra\xC3\x9F"
         "e,-4.25,55.86,BCT,active\r\n" +
         "A2,\x93Quoted\x94,Main Road,-4.26,55.87,BCT,active\r\n",
     false,
     {"A1|Straße,Café|55.86|-4.25|BCT|active",
      "A2|Main Road,\xE2\x80\x9CQuoted\xE2\x80\x9D|55.87|-4.26|BCT|active"},
     {},
     CsvReadOutcome::Completed,
     "2 stops read: 2 imported."},
    {"GridOnlyRowsConvertedByTheirGrid",
     "ATCOCode,CommonName,Street,GridType,Easting,Northing,Longitude,Latitude,Status\n"
     "G1,Taxi Rank,George Square,U,259000,665400,,,active\n"
     "G2,City Hall,Donegall Square,I,333900,374000,,,active\n"
     "G3,Both,Main Road,U,259000,665400,-4.1,55.1,active\n"
     "G4,Sea,Main Road,U,-900000,665400,,,active\n"
     "G5,None,Main Road,,,,,,active\n",
     false,
     {"G1|George Square,Taxi Rank|55.861099|-4.254429||active|grid",
      "G2|Donegall Square,City Hall|54.596495|-5.929032||active|grid",
      "G3|Main Road,Both|55.1|-4.1||active"},
     {"Stop G4 left out with a grid reference outside its grid: easting -900000 and northing "
      "665400 give longitude -22.063639, latitude 54.193706, outside the area of use of OSGB36 / "
      "British National Grid (EPSG:27700) (longitude -9.00 to 2.01, latitude 49.75 to 61.01)",
      "Stop G5 left out without coordinates: neither longitude and latitude nor easting and "
      "northing"},
     CsvReadOutcome::Completed,
     "5 stops read: 3 imported (2 with coordinates from their grid reference), 1 left out "
     "without coordinates (G5), 1 left out with a grid reference outside its grid (G4)."},
    // Coordinates of blanks and control characters alone are none.
    {"BlankCoordinatesAreNone",
     "ATCOCode,CommonName,Street,GridType,Easting,Northing,Longitude,Latitude,Status\n"
     "B1,Taxi Rank,George Square,U,259000,665400, ,\x01\x1a,active\n"
     "B2,None,Main Road,,,,-4.2, \t,active\n",
     false,
     {"B1|George Square,Taxi Rank|55.861099|-4.254429||active|grid"},
     {"Stop B2 left out without coordinates: neither longitude and latitude nor easting and "
      "northing"},
     CsvReadOutcome::Completed,
     "2 stops read: 1 imported (1 with coordinates from their grid reference), 1 left out "
     "without coordinates (B2)."},
    {"StatusOfTodayAndOfTheOlderExports",
     header + "S1,One,Main Road,-4.25,55.86,BCT,active\r\n" +
         "S2,Two,Main Road,-4.25,55.86,BCT,ACT\r\n" + "S3,Three,Main Road,-4.25,55.86,BCT,act\r\n" +
         "S4,Four,Main Road,-4.25,55.86,BCT,inactive\r\n" +
         "S5,Five,Main Road,-4.25,55.86,BCT,DEL\r\n" + "S6,Six,Main Road,-4.25,55.86,BCT,PEN\r\n" +
         "S7,Seven,Main Road,-4.25,55.86,BCT,\r\n",
     false,
     {"S1|Main Road,One|55.86|-4.25|BCT|active", "S2|Main Road,Two|55.86|-4.25|BCT|active",
      "S3|Main Road,Three|55.86|-4.25|BCT|active", "S7|Main Road,Seven|55.86|-4.25|BCT|"},
     {"Stop S4 left out inactive: Status \"inactive\"",
      "Stop S5 left out inactive: Status \"inactive\"",
      "Stop S6 left out inactive: Status \"pending\""},
     CsvReadOutcome::Completed,
     "7 stops read: 4 imported, 3 left out inactive (S4, S5, S6)."},
    {"AllStopsKeepsThoseNotActive",
     header + "S4,Four,Main Road,-4.25,55.86,BCT,inactive\r\n" +
         "S6,Six,Main Road,-4.25,55.86,BCT,PEN\r\n",
     true,
     {"S4|Main Road,Four|55.86|-4.25|BCT|inactive", "S6|Main Road,Six|55.86|-4.25|BCT|pending"},
     {},
     CsvReadOutcome::Completed,
     "2 stops read: 2 imported."},
    {"RowsWithTheWrongFieldCountAreLeftOutAndTheRestRead",
     header + "A1,One,Main Road,-4.25,55.86,BCT,active\r\n" + "A2,Two,Main Road\r\n" +
         "A3,Three,Main Road,-4.25,55.86,BCT,active,extra\r\n" + "\r\n" +
         "A4,Four,Main Road,-4.25,55.86,BCT,active\r\n",
     false,
     {"A1|Main Road,One|55.86|-4.25|BCT|active", "A4|Main Road,Four|55.86|-4.25|BCT|active"},
     {"Line 3 left out: it has 3 fields, the header 7",
      "Line 4 left out: it has 8 fields, the header 7"},
     CsvReadOutcome::Completed,
     "2 stops read: 2 imported. 2 rows with a number of fields other than the header's were left "
     "out (lines 3, 4)."},
    {"FileCutInsideAQuotedField",
     header + "A1,One,Main Road,-4.25,55.86,BCT,active\r\n" +
         "A2,One,Main Road,-4.25,55.86,BCT,active\r\n" + "A3,\"Cut off\r\nhere",
     false,
     {"A1|Main Road,One|55.86|-4.25|BCT|active", "A2|Main Road,One|55.86|-4.25|BCT|active"},
     {},
     CsvReadOutcome::BrokenOff,
     "The file breaks off in the row that starts on line 4. The import ended there; the 2 stops "
     "read before were kept: 2 imported."},
    {"FileCutPartWayThroughARow",
     header + "A1,One,Main Road,-4.25,55.86,BCT,active\r\n" + "A2,Two,Main Ro",
     false,
     {"A1|Main Road,One|55.86|-4.25|BCT|active"},
     {},
     CsvReadOutcome::BrokenOff,
     "The file breaks off in the row that starts on line 3. The import ended there; the 1 stop "
     "read before was kept: 1 imported."},
    {"LastRowWithoutALineBreak",
     header + "A1,One,Main Road,-4.25,55.86,BCT,active",
     false,
     {"A1|Main Road,One|55.86|-4.25|BCT|active"},
     {},
     CsvReadOutcome::Completed,
     "1 stop read: 1 imported."},
    {"HeaderWithoutAnAtcoCodeColumn",
     "Code,CommonName\r\nA1,One\r\n",
     false,
     {},
     {},
     CsvReadOutcome::NoHeader,
     "The file is not a NaPTAN CSV export: no ATCOCode column in the header."},
};

class ReadsCsvExports : public ::testing::TestWithParam<CsvCase> {};

// Reads each case eight times, with four chunk sizes and both ways of reading, and expects the
// same four results each time.
TEST_P(ReadsCsvExports, HandsOnTheStopsAndTellsTheRowsLeftOut) {
    const CsvCase& c = GetParam();
    // Size 1 puts a chunk's end between any two bytes, 4 and 7 let the ends fall at shifting
    // places in the rows, and 1 MiB takes each case in one piece.
    for (const std::size_t chunk :
         {std::size_t{1}, std::size_t{4}, std::size_t{7}, std::size_t{1} << 20}) {
        for (const bool read_ahead : {true, false}) {
            // The expectations below do not end the test, so a failure has to say which of the
            // eight runs it came from.
            SCOPED_TRACE("chunk size " + std::to_string(chunk) +
                         (read_ahead ? ", read ahead" : ""));
            // Input and sink are new in every run: reading uses up the input, and the sink would
            // go on adding to the vectors of the run before.
            MemoryInput input(c.bytes);
            CsvReadOptions options;
            options.all_stops = c.all_stops;
            options.chunk_size = chunk;
            options.read_ahead = read_ahead;
            RecordingSink sink;
            const CsvReadSummary summary = read_naptan_csv(input, options, sink);
            // Whole vectors are compared, so a stop too many, a missing one or a changed order
            // fails as much as a wrong text.
            EXPECT_EQ(sink.stops, c.stops);
            EXPECT_EQ(sink.left, c.left);
            EXPECT_EQ(summary.outcome, c.outcome);
            EXPECT_EQ(csv_summary_message(summary), c.summary);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadsCsvExports, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

// First reads the file to its end for reference, then stops two readings after their second chunk
// and compares them with the start of that reference.
TEST(CsvReader, TellsProgressByBytesAndStopsBetweenChunksWhenAsked) {
    // The header has 63 bytes and a row 42 to 44, depending on the digits of its number, which
    // makes 8753 bytes for the 200 rows.
    std::string bytes = header;
    for (int i = 0; i < 200; ++i)
        bytes.append("A")
            .append(std::to_string(i))
            .append(",Name,Main Road,-4.25,55.86,BCT,active\r\n");
    CsvReadOptions options;
    options.chunk_size = 512;

    MemoryInput whole(bytes);
    RecordingSink all;
    const CsvReadSummary read = read_naptan_csv(whole, options, all);
    EXPECT_EQ(read.outcome, CsvReadOutcome::Completed);
    // An assertion that ends the test, because the iterators further down step into this vector by
    // the number of stops kept.
    ASSERT_EQ(all.stops.size(), 200u);
    // Rounds up, so that the short last chunk has its report too: 8753 bytes in chunks of 512 give
    // 18 reports.
    ASSERT_EQ(all.reports.size(), (bytes.size() + 511) / 512);
    // The bytes done grow by 512 and end at the file's size: the 18th report would be 9216 and is
    // capped at 8753.
    for (std::size_t i = 0; i < all.reports.size(); ++i)
        EXPECT_EQ(all.reports[i],
                  std::make_pair(std::min<std::uint64_t>((i + 1) * 512, bytes.size()),
                                 std::uint64_t{bytes.size()}));

    // Read ahead or not, the reading stops after the chunk whose progress was the last, and
    // counts the stops the sink was given, none that were read ahead.
    for (const bool read_ahead : {true, false}) {
        MemoryInput again(bytes);
        RecordingSink stopped;
        stopped.stop_after_reports = 2;
        options.read_ahead = read_ahead;
        const CsvReadSummary cut = read_naptan_csv(again, options, stopped);
        EXPECT_EQ(cut.outcome, CsvReadOutcome::Stopped);
        // Two chunks of 512. Chunks fetched ahead by then must not show up in the figure.
        EXPECT_EQ(cut.bytes_read, 1024u);
        EXPECT_EQ(stopped.stops.size(), static_cast<std::size_t>(cut.kept));
        EXPECT_EQ(cut.read, cut.kept);
        // The stops kept are exactly the first ones of the full reading, without a gap or a
        // repeat.
        EXPECT_EQ(stopped.stops,
                  std::vector<std::string>(all.stops.begin(), all.stops.begin() + cut.kept));
        // Both bounds matter: 1024 bytes hold the header and at most 22 whole rows, so some stops
        // must be kept but not all.
        EXPECT_GT(cut.kept, 0);
        EXPECT_LT(cut.kept, 200);
        // This is the wording for several stops; a single one is told as "1 stop read before was
        // kept". Rows and chunk size must therefore leave more than one.
        EXPECT_EQ(csv_summary_message(cut),
                  "The import was stopped; the " + std::to_string(cut.kept) +
                      " stops read before were kept: " + std::to_string(cut.kept) + " imported.");
    }
}

// Gives its bytes, then fails as a damaged packed file does.
class BreakingInput : public MemoryInput {
  public:
    explicit BreakingInput(std::string_view bytes) : MemoryInput(bytes) {}
    // Passes the bytes on as they are and turns the plain end of the input into a failure, so the
    // reader never sees this file end normally.
    long read(char* buffer, std::size_t size) override {
        const long count = MemoryInput::read(buffer, size);
        if (count > 0)
            return count;
        // Set before the -1 is returned, as the reader's message begins with this text. It has no
        // full stop of its own, since the message adds one.
        error_ = "Stops.csv.gz is damaged: the file is cut short";
        return -1;
    }
};

TEST(CsvReader, AReadFailureKeepsTheStopsBeforeItAndSaysTheImportEndedThere) {
    const std::string bytes = header + "A1,One,Main Road,-4.25,55.86,BCT,active\r\n";
    // The one row is complete with its line break before the failure comes, so it counts as read
    // and is kept.
    BreakingInput input(bytes);
    RecordingSink sink;
    const CsvReadSummary read = read_naptan_csv(input, CsvReadOptions{}, sink);
    EXPECT_EQ(read.outcome, CsvReadOutcome::FileError);
    EXPECT_EQ(sink.stops.size(), 1u);
    EXPECT_EQ(csv_summary_message(read),
              "Stops.csv.gz is damaged: the file is cut short. The import ended there; the 1 "
              "stop read before was kept: 1 imported.");
}

// The exception does not come out of read_naptan_csv; it ends the reading with the outcome
// Stopped, whether or not chunks are read ahead. The stop the sink failed on counts as neither
// read nor kept.
TEST(CsvReader, ASinkThatThrowsStopsTheReading) {
    const std::string bytes = header + "A1,One,Main Road,-4.25,55.86,BCT,active\r\n" +
                              "A2,Two,Main Road,-4.25,55.86,BCT,active\r\n";
    for (const bool read_ahead : {true, false}) {
        MemoryInput input(bytes);
        CsvReadOptions options;
        options.read_ahead = read_ahead;
        RecordingSink sink;
        sink.throw_on_stop = true;
        const CsvReadSummary summary = read_naptan_csv(input, options, sink);
        EXPECT_EQ(summary.outcome, CsvReadOutcome::Stopped) << read_ahead;
        EXPECT_EQ(csv_summary_message(summary),
                  "The import was stopped; the 0 stops read before were kept: 0 imported.");
    }
}

// Three rows of extreme size: a name of 100000 characters without quotes, a row of 10000 fields,
// and the long name again inside quotes, as the limit must hold on both ways through a field.
TEST(CsvReader, HostileRowsStayWithinBounds) {
    // A field is kept up to 64 KiB, and a row's fields are counted past the columns it keeps.
    const std::string long_name(100000, 'x');
    // No StopType or Status column here, so both parts stay empty and the stops are still
    // imported.
    std::string bytes = "ATCOCode,CommonName,Street,Longitude,Latitude\n";
    bytes.append("A1,").append(long_name).append(",Main Road,-4.25,55.86\n");
    // 9999 commas separate 10000 fields. The count has to be exact although the header has only 5
    // columns.
    bytes.append("A2").append(std::string(9999, ',')).append("\n");
    bytes.append("A3,\"").append(long_name).append("\",Mill Road,-4.26,55.87\n");
    MemoryInput input(bytes);
    RecordingSink sink;
    const CsvReadSummary summary = read_naptan_csv(input, CsvReadOptions{}, sink);
    EXPECT_EQ(summary.outcome, CsvReadOutcome::Completed);
    // 65536 of the 100000 characters stay. The rest is dropped without a line in left, and the
    // fields after the long one are still read correctly.
    const std::string kept(64 * 1024, 'x');
    EXPECT_EQ(sink.stops, (std::vector<std::string>{"A1|Main Road," + kept + "|55.86|-4.25||",
                                                    "A3|Mill Road," + kept + "|55.87|-4.26||"}));
    EXPECT_EQ(sink.left,
              std::vector<std::string>{"Line 3 left out: it has 10000 fields, the header 5"});
}

// The first bytes of a file and whether they are to be taken for an export.
struct HeadCase {
    const char* name;
    std::string bytes;
    bool csv;
};

TEST(CsvReader, KnowsAnExportByAnAtcoCodeFieldInItsFirstLine) {
    const std::vector<HeadCase> heads = {
        {"plain", "ATCOCode,CommonName\r\nA1,One\r\n", true},
        {"lower case after a byte order mark", "\xEF\xBB\xBF\"atcocode\",x\n", true},
        {"not the first field", "NaptanCode, AtcoCode ,Street\n", true},
        {"no whole first line", "ATCOCode,CommonName", false},
        {"a name that only holds it", "OldATCOCode,Street\n", false},
        {"in the second line", "Code,Street\nATCOCode\n", false},
        {"XML on one line", "<NaPTAN><StopPoint><AtcoCode>1</AtcoCode></StopPoint></NaPTAN>\n",
         false},
        {"a block file", "<Stop>\n<AtcoCode>A1</AtcoCode>\n", false},
    };
    for (const HeadCase& head : heads)
        EXPECT_EQ(is_naptan_csv_head(head.bytes), head.csv) << head.name;
}

} // namespace
