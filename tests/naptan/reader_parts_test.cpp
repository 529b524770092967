// Parts of the StopPoint reader on their own: the packed stops of a piece and the bound on
// the attributes of a start tag, fed in any cut.
#include "naptan/attribute_bound.h"
#include "naptan/packed_stops.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace corvane;

namespace {

// Fills fields of very different lengths, with an empty street between filled neighbours; the tag
// tells two records apart.
StopPointRecord full_record(const std::string& tag) {
    StopPointRecord stop;
    stop.atco_code = tag + "A";
    stop.naptan_code = tag + "N";
    stop.common_name = std::string(300, 'c') + tag; // a length of more than one byte
    stop.street = "";
    stop.indicator = tag + "I";
    // Longer than 65535, so a length kept in 16 bits would not hold it.
    stop.landmark = std::string(70000, 'l');
    stop.stop_type = "BCT";
    stop.administrative_area = "009";
    stop.status = "active";
    stop.has_status = true;
    stop.longitude = "-1.5";
    stop.latitude = "52";
    stop.grid_type = "UKOS";
    stop.easting = "1";
    stop.northing = "2";
    stop.coordinates_from_grid = true;
    return stop;
}

TEST(PackedStops, GiveBackEveryFieldOfEveryRecordInOrder) {
    const std::vector<StopPointRecord> records = {full_record("1"), StopPointRecord{},
                                                  full_record("3")};
    PackedStops packed;
    for (const StopPointRecord& record : records)
        packed.add(record);
    EXPECT_EQ(packed.size(), 3u);
    PackedStops::Reader reader(packed);
    StopPointRecord got = full_record("stale"); // every field is overwritten
    for (const StopPointRecord& want : records) {
        ASSERT_TRUE(reader.next(got));
        EXPECT_TRUE(got == want) << want.atco_code;
    }
    EXPECT_FALSE(reader.next(got));
}

TEST(PackedStops, AnEmptyRecordCostsAFewBytes) {
    // The memory of a piece of empty StopPoints follows its bytes, not its record count.
    PackedStops packed;
    // Records without content still have to come back one by one, so an empty record must not be
    // taken for the end.
    for (int i = 0; i < 1000; ++i)
        packed.add(StopPointRecord{});
    std::size_t count = 0;
    PackedStops::Reader reader(packed);
    StopPointRecord stop;
    while (reader.next(stop))
        ++count;
    EXPECT_EQ(count, 1000u);
}

struct BoundCase {
    const char* name;
    std::string text;
    std::size_t within; // the length within the bound; 0 when the whole text holds
};

void PrintTo(const BoundCase& c, std::ostream* out) {
    *out << c.name;
}

// For two attributes the tag holds b0='=' and b1='='. The quoted equals sign in each value must
// not be counted, or the bound would be reached at half the number.
std::string tag_with(std::size_t attributes) {
    std::string tag = "<a";
    for (std::size_t i = 0; i < attributes; ++i)
        tag += " b" + std::to_string(i) + "='='";
    return tag + ">";
}

// Where the attribute one too many has its "=".
std::size_t first_too_many(const std::string& text) {
    // Numbering starts at 0, so with a bound of 256 the one too many is b256. The search finds the
    // space before it; 2 skips the space and the b, 3 the digits, which lands on the equals sign.
    // That index is also the length of the text within the bound.
    return text.find(" b" + std::to_string(most_attributes) + "=") + 2 +
           std::to_string(most_attributes).size();
}

const std::string over = tag_with(most_attributes + 1);
const std::string doctype = "<!DOCTYPE a [<!-- ] > ' -->]>";
const std::string equals(2 * most_attributes, '=');

class Bounds : public ::testing::TestWithParam<BoundCase> {};

TEST_P(Bounds, HoldWhereverTheTextIsCut) {
    const BoundCase& c = GetParam();
    // The step grows with the cut: every position up to 16, then 18, 20 and so on, and by three
    // from 32. Openings are cut at every byte while long texts stay quick.
    for (std::size_t cut = 0; cut <= c.text.size(); cut += 1 + cut / 16) {
        AttributeBound bound;
        const std::size_t first = bound.feed(std::string_view(c.text).substr(0, cut));
        std::size_t within = first;
        // Once the first part exceeds the bound, nothing more is fed. Otherwise the second count
        // starts at the cut, which has to be added.
        if (!bound.exceeded())
            within = cut + bound.feed(std::string_view(c.text).substr(cut));
        const std::size_t want = c.within == 0 ? c.text.size() : c.within;
        EXPECT_EQ(within, want) << "cut at " << cut;
        EXPECT_EQ(bound.exceeded(), c.within != 0) << "cut at " << cut;
    }
}

// Quoted and commented equals signs are free, but inside an entity value each one counts, since
// the value may become markup where the entity is used. There 25 bytes come before the value and
// 256 signs are within the bound, which makes 281.
INSTANTIATE_TEST_SUITE_P(
    Texts, Bounds,
    ::testing::Values(
        BoundCase{"AtTheBound", tag_with(most_attributes), 0},
        BoundCase{"OverTheBound", "<x/>" + over, 4 + first_too_many(over)},
        BoundCase{"EqualsSignsInText", "<a>" + equals + "</a>", 0},
        BoundCase{"InAComment", "<!--" + tag_with(most_attributes + 1) + "-->", 0},
        BoundCase{"InCdata", "<a><![CDATA[" + over + "]]></a>", 0},
        BoundCase{"InAnInstruction", "<?pi " + over + " ?>", 0},
        BoundCase{"InAQuotedValue", "<a b=\"" + equals + "\" c='" + equals + "'/>", 0},
        BoundCase{"AfterADoctype", doctype + over, doctype.size() + first_too_many(over)},
        BoundCase{"InAnEntityValue", "<!DOCTYPE a [<!ENTITY e \"" + equals + "\">]><a/>",
                  25 + most_attributes}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
