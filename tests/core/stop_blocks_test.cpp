/*
 * Follows a <Stop> block from raw text to an entry of the stop table, first step by step, then as
 * a whole. Cutting the text, reading one field, joining the label and checking a coordinate are
 * tried on literal strings. The later tests go through extract, which reads a block into a new
 * record and stores that under entry i, and then look at the table's columns. Entries count from
 * 1, so resize has to make room for entry i before extract runs. The last test holds find_text
 * against std::string::find.
 */
#include "blocks/stop_blocks.h"
#include "mp/map_source_writer.h"
#include "text/text_search.h"

#include "case_names.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

// A block read into entry i of a table sized for it, as the import puts it there; failures
// gets the fields that could not be read.
void extract(std::string_view block, std::int32_t i, SourceEncoding encoding, StopTable& table,
             std::vector<Error>& failures) {
    // A new record and new details for each call: nothing of an earlier block can reach this entry
    // through them.
    StopRecord stop;
    read_block(block, encoding, stop);
    StopDetails details;
    put_stop(table, details, i, stop);
    // Assigned, not appended, so the list holds the problems of the latest block only.
    failures = stop.problems;
}

} // namespace

TEST(StopBlocks, CutsAtEveryExactMarker) {
    // Only the exact "<Stop>" cuts: "<StopArea>", "<stop>" and "</Stop>" stay inside their blocks.
    // The head, with its <Lon>, is piece 0 and is not counted, which leaves two blocks.
    const StopBlocks blocks("head<Lon>1<Stop>a<StopArea>x<Stop>b<stop>c</Stop>end");
    ASSERT_EQ(blocks.count(), 2);
    EXPECT_EQ(blocks.block(1), "a<StopArea>x");
    EXPECT_EQ(blocks.block(2), "b<stop>c</Stop>end");
}

// The kept part ends after the last whole block. In the second case the end tag breaks off at
// "</St", so the cut falls before the second <Stop> and 8 + 6 + 1 + 7 = 22 characters stay.
// Without one whole marker the length is 0.
TEST(StopBlocks, ATextThatBreaksOffKeepsItsWholeBlocks) {
    struct Case {
        std::string_view text;
        std::string_view kept;
    };
    for (const Case& c : {
             Case{"<NaPTAN><Stop>a</Stop><Stop>b</Stop>\n<St",
                  "<NaPTAN><Stop>a</Stop><Stop>b</Stop>"},
             Case{"<NaPTAN><Stop>a</Stop><Stop>b</St", "<NaPTAN><Stop>a</Stop>"},
             // Blocks without end tags run to the next marker: all but the last are whole.
             Case{"<NaPTAN><Stop>a<Stop>b<Stop>c", "<NaPTAN><Stop>a<Stop>b"},
             Case{"<NaPTAN><Sto", ""},
         })
        EXPECT_EQ(c.text.substr(0, whole_blocks_length(c.text)), c.kept) << c.text;
}

// The count is the number of the last piece: the head is piece 0, so a text with no piece at all
// gives -1. Empty blocks count too, both between two markers and after the last one.
TEST(StopBlocks, EmptyTextHasNoPiecesAndTextWithoutMarkerHasOnlyTheHead) {
    EXPECT_EQ(StopBlocks("").count(), -1);
    EXPECT_EQ(StopBlocks("<Lon>1</Lon><Lat>2</Lat>").count(), 0);
    const StopBlocks adjacent("<Stop><Stop>");
    ASSERT_EQ(adjacent.count(), 2);
    EXPECT_EQ(adjacent.block(1), "");
    EXPECT_EQ(adjacent.block(2), "");
}

struct FieldCase {
    const char* block;
    const char* tag;
    bool ok;
    const char* value; // or the error kind's expectation below
    ErrorKind kind;
};

class FieldRule : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldRule, TakesTheTextAfterTheTagUpToTheNextAngleBracket) {
    const FieldCase& c = GetParam();
    const auto value = field_value(c.block, c.tag);
    // ASSERT, because the branches below ask for value() or error() by c.ok; after a mismatch the
    // wrong one would be read.
    ASSERT_EQ(value.ok(), c.ok);
    if (c.ok)
        EXPECT_EQ(value.value().raw, c.value);
    else
        EXPECT_EQ(value.error().kind, c.kind);
}

// The raw value keeps its blanks and entities, and only the CDATA wrapping is taken off. The first
// of two equal tags wins. An absent tag is NotFound, while a tag with no </Lon> after it is
// InvalidArgument.
INSTANTIATE_TEST_SUITE_P(
    Blocks, FieldRule,
    ::testing::Values(FieldCase{"<Lon>-1.5</Lon>", "<Lon>", true, "-1.5", {}},
                      FieldCase{"<Lon> -1.5 </Lon>", "<Lon>", true, " -1.5 ", {}},
                      FieldCase{"<Lon></Lon>", "<Lon>", true, "", {}},
                      FieldCase{"<Lon>1</Lon><Lon>2</Lon>", "<Lon>", true, "1", {}},
                      FieldCase{"<Street>A &amp; B</Street>", "<Street>", true, "A &amp; B", {}},
                      FieldCase{
                          "<Street><![CDATA[A <&> B]]></Street>", "<Street>", true, "A <&> B", {}},
                      // A section that is never closed is no section: the value ends at "<".
                      FieldCase{"<Street><![CDATA[A</Street>", "<Street>", true, "", {}},
                      FieldCase{"<lon>1</lon>", "<Lon>", false, "", ErrorKind::NotFound},
                      FieldCase{"<Lon>12", "<Lon>", false, "", ErrorKind::InvalidArgument},
                      FieldCase{"<Lon>12<Lon>", "<Lon>", false, "", ErrorKind::InvalidArgument}),
    [](const auto& info) {
        // GoogleTest wants unique names of letters, digits and underscores, which the block texts
        // are not; the index goes in with the text.
        return corvane::test_support::case_name(info.index, info.param.block);
    });

// The street comes first, and the common name follows after a comma unless the street contains it,
// compared with case. An empty common name counts as contained in "Main Road", but not in an empty
// street: that pair gives ",".
TEST(LabelRule, AppendsTheCommonNameUnlessTheStreetHoldsIt) {
    EXPECT_EQ(stop_label("Station Road", "Station"), "Station Road");
    EXPECT_EQ(stop_label("Main Road", "Church"), "Main Road,Church");
    EXPECT_EQ(stop_label("", "Church"), ",Church");
    EXPECT_EQ(stop_label("Main Road", ""), "Main Road");
    EXPECT_EQ(stop_label("", ""), ",");
    EXPECT_EQ(stop_label("High St, North", "Bank"), "High St, North,Bank");
    EXPECT_EQ(stop_label("station road", "Station"), "station road,Station");
}

// One digit on either side of the point is enough, so "1." and ".5" pass and "." does not. An
// exponent needs digits of its own. "0x10" and "nan", which strtod would take, are refused.
TEST(DecimalCoordinate, AcceptsWhatMkgmapReadsAsANumber) {
    for (const char* good : {"55.1", "-4.25", "+1", " 55.1 ", "1.", ".5", "1e3", "-1.5E-2", "0"})
        EXPECT_TRUE(is_decimal_coordinate(good)) << good;
    for (const char* bad :
         {"", " ", "abc", "55,1", "1.2.3", "--1", "1e", ".", "+", "1 2", "0x10", "nan", "5a"})
        EXPECT_FALSE(is_decimal_coordinate(bad)) << bad;
}

TEST(ExtractBlock, FillsTheEntryAndReportsEachMissingField) {
    StopTable table;
    ASSERT_TRUE(table.resize(3).ok());
    std::vector<Error> failures;
    // <CommonName> stands before <Street> here, yet the label still begins with the street: the
    // order in the block does not matter.
    extract("<CommonName>Church</CommonName><Street>Main Road</Street><Lat>55.1</Lat>"
            "<Lon>-4.2</Lon>",
            1, SourceEncoding::Utf8, table, failures);
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(table.stoplat[1], "55.1");
    EXPECT_EQ(table.stoplon[1], "-4.2");
    EXPECT_EQ(table.stopname[1], "Main Road,Church");

    extract("<Street>High Street</Street><Lat>55.2</Lat>", 2, SourceEncoding::Utf8, table,
            failures);
    ASSERT_EQ(failures.size(), 2u); // no <Lon>, no <CommonName>
    EXPECT_EQ(failures[0].kind, ErrorKind::NotFound);
    // The problems come in a fixed order, <Lon> before <CommonName>, and each message names its
    // tag.
    EXPECT_NE(failures[0].message.find("<Lon>"), std::string::npos);
    EXPECT_NE(failures[1].message.find("<CommonName>"), std::string::npos);
    EXPECT_EQ(table.stoplon[2], "");
    EXPECT_EQ(table.stoplat[2], "55.2");
    // The previous stop's common name does not leak into this label.
    EXPECT_EQ(table.stopname[2], "High Street");
}

TEST(ExtractBlock, CommonNameMissingAfterAnEmptyStreetGivesTheBareComma) {
    StopTable table;
    ASSERT_TRUE(table.resize(2).ok());
    std::vector<Error> failures;
    extract("<Street></Street><Lat>1</Lat><Lon>2</Lon>", 1, SourceEncoding::Utf8, table, failures);
    EXPECT_EQ(table.stopname[1], ",");
    // The empty <Street> is present and so no problem; only the absent <CommonName> is reported.
    EXPECT_EQ(failures.size(), 1u);
}

struct NameCase {
    const char* what;
    const char* street;   // as the file holds it
    const char* expected; // UTF-8
};

class NameValues : public ::testing::TestWithParam<NameCase> {};

// Streets and common names are decoded before the label rule sees them.
TEST_P(NameValues, AreDecodedBeforeTheLabelRule) {
    const NameCase& c = GetParam();
    StopTable table;
    ASSERT_TRUE(table.resize(1).ok());
    std::vector<Error> failures;
    // Each name is tried as the street and again as the common name, since both fields have to be
    // decoded alike.
    for (const bool as_common_name : {false, true}) {
        const std::string block = as_common_name
                                      ? std::string("<Street>Road</Street><CommonName>") +
                                            c.street + "</CommonName><Lat>1</Lat><Lon>2</Lon>"
                                      : std::string("<Street>") + c.street +
                                            "</Street><CommonName></CommonName>"
                                            "<Lat>1</Lat><Lon>2</Lon>";
        failures.clear();
        extract(block, 1, SourceEncoding::Utf8, table, failures);
        EXPECT_TRUE(failures.empty()) << c.what;
        // The expected label is built with stop_label too, so a failure here points at the
        // decoding and not at the label rule.
        const std::string expected =
            as_common_name ? stop_label("Road", c.expected) : stop_label(c.expected, "");
        EXPECT_EQ(table.stopname[1], expected)
            << c.what << (as_common_name ? " (common name)" : "");
    }
}

// References are decoded first, then each run of control characters becomes one blank:
// "&#10;&#13;" gives one, and "A \\n B" ends up with three, as the blanks around the break stay.
// What cannot be decoded is left as written: 1114112 is 0x110000, one past the last character, and
// "&#X175;" has a capital X. CDATA keeps its entities but still loses its line breaks, so a name
// cannot put "[END]" on a line of its own.
INSTANTIATE_TEST_SUITE_P(
    Fields, NameValues,
    ::testing::Values(
        NameCase{"plain", "Main Road", "Main Road"},
        NameCase{"ampersand", "Cr\xC3\xA8me &amp; Co", "Cr\xC3\xA8me & Co"},
        NameCase{"the other entities", "&lt;A&gt; &quot;B&quot; &apos;C&apos;", "<A> \"B\" 'C'"},
        NameCase{"decimal reference", "Caf&#233;", "Caf\xC3\xA9"},
        NameCase{"hexadecimal reference", "T&#x175;r T&#X175;", "T\xC5\xB5r T&#X175;"},
        NameCase{"reference beyond the last character", "A&#1114112;B", "A&#1114112;B"},
        NameCase{"reference to nothing", "A&#0;B&#xD800;", "A&#0;B&#xD800;"},
        NameCase{"unknown entities and lone ampersands", "AT&T &nbsp; & &amp",
                 "AT&T &nbsp; & &amp"},
        NameCase{"line break run", "Main\r\n[END]\r\n\r\n[POI]", "Main [END] [POI]"},
        NameCase{"tabs, delete and C0 controls",
                 "A\t\tB\x7F\x01"
                 "C",
                 "A B C"},
        NameCase{"blanks around a control stay", "A \n B", "A   B"},
        NameCase{"reference to a line break", "A&#10;&#13;B&#x85;C", "A B C"},
        NameCase{"CDATA", "<![CDATA[Smith & Sons]]>", "Smith & Sons"},
        NameCase{"CDATA keeps entities", "<![CDATA[A &amp; B]]>", "A &amp; B"},
        NameCase{"CDATA with a line break", "<![CDATA[High\nStreet]]>", "High Street"}));

TEST(ExtractBlock, TheLabelRuleComparesDecodedNames) {
    StopTable table;
    ASSERT_TRUE(table.resize(1).ok());
    std::vector<Error> failures;
    // The street spells the é as a reference and the common name as UTF-8 bytes. Compared
    // undecoded they would differ, and the label would end in a second "Café".
    extract("<CommonName>Caf\xC3\xA9</CommonName><Street>Caf&#xE9; Lane</Street>"
            "<Lat>1</Lat><Lon>2</Lon>",
            1, SourceEncoding::Utf8, table, failures);
    EXPECT_EQ(table.stopname[1], "Caf\xC3\xA9 Lane");
}

struct CoordinateCase {
    const char* raw;
    const char* stored;
    bool mappable; // as the latitude and the longitude of a stop
};

class CoordinateValues : public ::testing::TestWithParam<CoordinateCase> {};

TEST_P(CoordinateValues, AreTrimmedAndStoredThatWay) {
    const CoordinateCase& c = GetParam();
    StopTable table;
    ASSERT_TRUE(table.resize(1).ok());
    std::vector<Error> failures;
    // The same text is latitude and longitude, so the narrower limit of 90 decides. Under
    // Windows-1252 the byte B0 is the degree sign, stored as C2 B0.
    extract(std::string("<Street>S</Street><CommonName>C</CommonName><Lat>") + c.raw +
                "</Lat><Lon>" + c.raw + "</Lon>",
            1, SourceEncoding::Windows1252, table, failures);
    // Even "nan" or an empty value is no reading problem; it is stored, and stop_is_mappable turns
    // it down afterwards.
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(table.stoplat[1], c.stored);
    EXPECT_EQ(table.stoplon[1], c.stored);
    EXPECT_EQ(stop_is_mappable(table, 1), c.mappable) << c.raw;
}

// Blanks and controls go at both ends only, so " 5 1 " keeps its inner blank and is no number. The
// text is not reformatted: "90.0" stays "90.0". The limit itself is allowed, "1e2" is 100 and too
// far, "-1e1" is -10 and fits.
INSTANTIATE_TEST_SUITE_P(
    Fields, CoordinateValues,
    ::testing::Values(
        CoordinateCase{"51.5", "51.5", true}, CoordinateCase{"\n  51.5\n", "51.5", true},
        CoordinateCase{" \t-0.25\r\n ", "-0.25", true},
        CoordinateCase{"\x7F"
                       "1\x01",
                       "1", true},
        CoordinateCase{" 5 1 ", "5 1", false}, CoordinateCase{"<![CDATA[ 2.5 ]]>", "2.5", true},
        CoordinateCase{"", "", false}, CoordinateCase{" 90.0 ", "90.0", true},
        CoordinateCase{"-90", "-90", true}, CoordinateCase{"90.0001", "90.0001", false},
        CoordinateCase{"1e2", "1e2", false}, CoordinateCase{"-1e1", "-1e1", true},
        CoordinateCase{"1e999", "1e999", false}, CoordinateCase{"nan", "nan", false},
        // decoded to UTF-8 like every value of the table
        CoordinateCase{"5\xB0", "5\xC2\xB0", false}),
    [](const auto& info) { return corvane::test_support::case_name(info.index, info.param.raw); });

TEST(ExtractBlock, ALongitudeBeyond180IsNoPlaceOnTheMap) {
    StopTable table;
    ASSERT_TRUE(table.resize(1).ok());
    std::vector<Error> failures;
    for (const auto& [lon, mappable] : {std::pair{"180", true}, std::pair{"-180.0", true},
                                        std::pair{"200", false}, std::pair{"-180.5", false}}) {
        // The block has no names, so failures fills up; only the longitude limit, 180 included,
        // matters here.
        extract(std::string("<Lat>51</Lat><Lon>") + lon + "</Lon>", 1, SourceEncoding::Utf8, table,
                failures);
        EXPECT_EQ(stop_is_mappable(table, 1), mappable) << lon;
    }
}

TEST(StopTable, ResizeEmptiesAndANegativeSizeKeepsTheOldEntries) {
    StopTable table;
    ASSERT_TRUE(table.resize(2).ok());
    table.stopname[2] = "kept";
    EXPECT_FALSE(table.resize(-1).ok());
    EXPECT_EQ(table.stopname[2], "kept");
    // A resize that succeeds also clears: size 3 gives four entries, 0 to 3, and the old name is
    // gone.
    ASSERT_TRUE(table.resize(3).ok());
    EXPECT_EQ(table.stopname.size(), 4u);
    EXPECT_EQ(table.stopname[2], "");
}

TEST(FindText, AgreesWithAPlainSearchAtEveryOffset) {
    // Long enough for the sixteen-at-a-time steps, with near misses around the hits.
    std::string text;
    // Each piece is 22 characters and 0 to 6 blanks long, so the hits shift against the
    // sixteen-byte steps.
    for (int k = 0; k < 40; ++k)
        text += "<La> <Lat <Lot> x<Lon>" + std::string(static_cast<std::size_t>(k % 7), ' ');
    // The only whole "<Lat>" is the last five characters, so a search for it has to reach the very
    // end of the text.
    text += "<Lat>";
    // "<Stop>" does not occur and must give npos from every offset, as must a start one past the
    // end.
    for (std::string_view needle : {"<Lat>", "<Lon>", "<Stop>", "<L", "<", "x<Lon>", "<Lat <Lot>"})
        for (std::size_t from = 0; from <= text.size() + 1; ++from)
            ASSERT_EQ(find_text(text, from, needle),
                      from > text.size() ? std::string::npos : text.find(needle, from))
                << needle << " from " << from;
}
