#include "import/stop_blocks.h"
#include "import/text_search.h"

#include <gtest/gtest.h>

using namespace corvane;

TEST(StopBlocks, CutsAtEveryExactMarker) {
    const StopBlocks blocks("head<Lon>1<Stop>a<StopArea>x<Stop>b<stop>c</Stop>end");
    ASSERT_EQ(blocks.count(), 2);
    EXPECT_EQ(blocks.block(1), "a<StopArea>x");
    EXPECT_EQ(blocks.block(2), "b<stop>c</Stop>end");
}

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
    ASSERT_EQ(value.ok(), c.ok);
    if (c.ok)
        EXPECT_EQ(value.value(), c.value);
    else
        EXPECT_EQ(value.error().kind, c.kind);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, FieldRule,
    ::testing::Values(FieldCase{"<Lon>-1.5</Lon>", "<Lon>", true, "-1.5", {}},
                      FieldCase{"<Lon> -1.5 </Lon>", "<Lon>", true, " -1.5 ", {}},
                      FieldCase{"<Lon></Lon>", "<Lon>", true, "", {}},
                      FieldCase{"<Lon>1</Lon><Lon>2</Lon>", "<Lon>", true, "1", {}},
                      FieldCase{"<Street>A &amp; B</Street>", "<Street>", true, "A &amp; B", {}},
                      FieldCase{"<lon>1</lon>", "<Lon>", false, "", ErrorKind::NotFound},
                      FieldCase{"<Lon>12", "<Lon>", false, "", ErrorKind::InvalidArgument},
                      FieldCase{"<Lon>12<Lon>", "<Lon>", false, "", ErrorKind::InvalidArgument}));

TEST(LabelRule, AppendsTheCommonNameUnlessTheStreetHoldsIt) {
    EXPECT_EQ(stop_label("Station Road", "Station"), "Station Road");
    EXPECT_EQ(stop_label("Main Road", "Church"), "Main Road,Church");
    EXPECT_EQ(stop_label("", "Church"), ",Church");
    EXPECT_EQ(stop_label("Main Road", ""), "Main Road");
    EXPECT_EQ(stop_label("", ""), ",");
    EXPECT_EQ(stop_label("High St, North", "Bank"), "High St, North,Bank");
    EXPECT_EQ(stop_label("station road", "Station"), "station road,Station");
}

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
    std::string common;
    std::vector<Error> failures;
    extract_block("<CommonName>Church</CommonName><Street>Main Road</Street><Lat>55.1</Lat>"
                  "<Lon>-4.2</Lon>",
                  1, table, common, failures);
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(table.stoplat[1], "55.1");
    EXPECT_EQ(table.stoplon[1], "-4.2");
    EXPECT_EQ(table.stopname[1], "Main Road,Church");

    extract_block("<Street>High Street</Street><Lat>55.2</Lat>", 2, table, common, failures);
    ASSERT_EQ(failures.size(), 2u); // no <Lon>, no <CommonName>
    EXPECT_EQ(failures[0].kind, ErrorKind::NotFound);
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
    std::string common = "Church";
    std::vector<Error> failures;
    extract_block("<Street></Street><Lat>1</Lat><Lon>2</Lon>", 1, table, common, failures);
    EXPECT_EQ(table.stopname[1], ",");
    EXPECT_EQ(failures.size(), 1u);
}

TEST(StopTable, ResizeEmptiesAndANegativeSizeKeepsTheOldEntries) {
    StopTable table;
    ASSERT_TRUE(table.resize(2).ok());
    table.stopname[2] = "kept";
    EXPECT_FALSE(table.resize(-1).ok());
    EXPECT_EQ(table.stopname[2], "kept");
    ASSERT_TRUE(table.resize(3).ok());
    EXPECT_EQ(table.stopname.size(), 4u);
    EXPECT_EQ(table.stopname[2], "");
}

TEST(FindText, AgreesWithAPlainSearchAtEveryOffset) {
    // Long enough for the sixteen-at-a-time steps, with near misses around the hits.
    std::string text;
    for (int k = 0; k < 40; ++k)
        text += "<La> <Lat <Lot> x<Lon>" + std::string(static_cast<std::size_t>(k % 7), ' ');
    text += "<Lat>";
    for (std::string_view needle : {"<Lat>", "<Lon>", "<Stop>", "<L", "<", "x<Lon>", "<Lat <Lot>"})
        for (std::size_t from = 0; from <= text.size() + 1; ++from)
            ASSERT_EQ(find_text(text, from, needle),
                      from > text.size() ? std::string::npos : text.find(needle, from))
                << needle << " from " << from;
}
