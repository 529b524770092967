/*
 * Checks the way from a stop's type code to its kind, from the kind to the POI type in the map
 * source, and from an indicator to the end of a label. stop_kind_of sorts the code, KindTypes
 * holds the types chosen by kind, and stop_poi_type picks one of them or falls back to the type
 * box. The tests that write a map source read the file back from a scratch folder and pick out its
 * Type lines, because whether the types by kind apply also depends on what details the table was
 * sized with.
 */
#include "model/indicator_label.h"
#include "model/stop_kind.h"
#include "model/stop_table.h"
#include "mp/kind_types.h"
#include "mp/map_source_writer.h"
#include "mp/mp_text.h"

#include "scratch_folder.h"

#include <gtest/gtest.h>

using namespace corvane;
using corvane::test_support::ScratchFolder;

TEST(StopKind, EachStopTypeCodeHasItsKind) {
    // Codes match whole and with case: "bct", "BCTX" and "BC" are Other, as is an empty code. An
    // unknown code is not an error.
    const struct {
        const char* code;
        StopKind kind;
    } cases[] = {
        {"BCT", StopKind::Bus},   {"BCS", StopKind::Bus},    {"BCQ", StopKind::Bus},
        {"BST", StopKind::Bus},   {"BCE", StopKind::Bus},    {"BCP", StopKind::Bus},
        {"RLY", StopKind::Rail},  {"RSE", StopKind::Rail},   {"RPL", StopKind::Rail},
        {"TMU", StopKind::Tram},  {"MET", StopKind::Tram},   {"PLT", StopKind::Tram},
        {"FER", StopKind::Ferry}, {"FTD", StopKind::Ferry},  {"FBT", StopKind::Ferry},
        {"AIR", StopKind::Air},   {"GAT", StopKind::Air},    {"TXR", StopKind::Taxi},
        {"STR", StopKind::Taxi},  {"LCE", StopKind::Other},  {"", StopKind::Other},
        {"bct", StopKind::Other}, {"BCTX", StopKind::Other}, {"BC", StopKind::Other},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stop_kind_of(c.code), c.kind) << "code [" << c.code << "]";
}

TEST(StopKind, NamesGoBothWays) {
    const char* names[] = {"bus", "rail", "tram", "ferry", "air", "taxi", "other"};
    std::size_t k = 0;
    // k runs along names without a check, so a new kind needs its name at the same place in that
    // list. Unknown names give no kind at all, not Other.
    for (StopKind kind : all_stop_kinds) {
        EXPECT_EQ(kind_name(kind), names[k]);
        EXPECT_EQ(kind_from_name(names[k]), kind);
        ++k;
    }
    EXPECT_FALSE(kind_from_name("Bus"));
    EXPECT_FALSE(kind_from_name("coach"));
    EXPECT_FALSE(kind_from_name(""));
}

TEST(KindTypes, TheOptionTakesAKindAndACheckedType) {
    // The text is split at "=", and blanks around the type are dropped. Zero is refused however
    // many digits it has, while the leading zero of "0200" is fine. A message is given only in
    // part, enough to tell which check refused the option.
    const struct {
        const char* option;
        bool taken;
        const char* message; // part of the refusal
    } cases[] = {
        {"bus=2f17", true, ""},
        {"rail= 2F08 ", true, ""},
        {"other=0200", true, ""},
        {"bus=0", false, "Invalid type."},
        {"bus=0000", false, "Invalid type."},
        {"bus=2g17", false, "Invalid type:2g17"},
        {"bus=123456789", false, "Invalid type:"},
        {"bus=", false, "no type"},
        {"bus", false, "KIND=HEX"},
        {"coach=2f17", false, "KIND is one of"},
        {"=2f17", false, "KIND is one of"},
    };
    for (const auto& c : cases) {
        // New for each row, so that empty() below proves a refused option left nothing behind.
        KindTypes types;
        const Status taken = take_kind_type_option(c.option, types);
        EXPECT_EQ(taken.ok(), c.taken) << c.option;
        if (!taken.ok()) {
            EXPECT_NE(taken.error().message.find(c.message), std::string::npos)
                << c.option << ": " << taken.error().message;
            EXPECT_TRUE(types.empty()) << c.option;
        }
    }
    KindTypes types;
    ASSERT_TRUE(take_kind_type_option("rail= 2F08 ", types));
    EXPECT_EQ(types.type_of(StopKind::Rail), "2F08"); // trimmed, case kept
    ASSERT_TRUE(take_kind_type_option("rail=2f04", types));
    EXPECT_EQ(types.type_of(StopKind::Rail), "2f04"); // the last one counts
    EXPECT_EQ(types.type_of(StopKind::Bus), "");
}

TEST(KindTypes, AStopTakesItsKindsTypeElseTheTypeBox) {
    KindTypes types = suggested_kind_types();
    const std::string box = "0200";
    // A type of its own for each kind, which the stop symbols draw apart.
    EXPECT_EQ(stop_poi_type(StopKind::Bus, types, box), "2f17");
    EXPECT_EQ(stop_poi_type(StopKind::Tram, types, box), "2f18");
    EXPECT_EQ(stop_poi_type(StopKind::Rail, types, box), "2f08");
    EXPECT_EQ(stop_poi_type(StopKind::Ferry, types, box), "2f19");
    EXPECT_EQ(stop_poi_type(StopKind::Air, types, box), "2f04");
    EXPECT_EQ(stop_poi_type(StopKind::Taxi, types, box), "2f1a");
    EXPECT_EQ(stop_poi_type(StopKind::Other, types, box), "2f1b");
    // A blank type is accepted and clears the entry, so the kind goes back to the type box.
    ASSERT_TRUE(types.set(StopKind::Bus, " "));
    EXPECT_EQ(stop_poi_type(StopKind::Bus, types, box), "0200"); // a cleared entry
    EXPECT_EQ(stop_poi_type(StopKind::Rail, KindTypes{}, box), "0200");
}

TEST(KindTypes, TheMapSourceGivesEachStopWithAStopTypeItsKindsType) {
    ScratchFolder home;
    StopTable table;
    ASSERT_TRUE(table.resize(3, StopTable::Details::StopPoint));
    table.stopcount = 3;
    // The first code only fills the place of entry 0, so that i indexes codes and table alike.
    const char* codes[] = {"", "RLY", "BCT", "XYZ"};
    for (std::size_t i = 1; i <= 3; ++i) {
        table.stoplat[i] = "51.5";
        table.stoplon[i] = "-0.1";
        table.stopname[i] = "S" + std::to_string(i);
        table.stoptype[i] = codes[i];
    }
    KindTypes types;
    ASSERT_TRUE(types.set(StopKind::Rail, "2f08"));
    ASSERT_TRUE(
        write_map_source(home.file("temp.mp"), table, "0200", create_img_set_level, &types));
    const std::string text = home.read("temp.mp");
    std::vector<std::string> written;
    // Steps over the seven characters of "Type=0x" and takes the rest up to the carriage return,
    // as the lines end in CR LF.
    for (std::size_t at = 0; (at = text.find("Type=0x", at)) != std::string::npos; at += 7)
        written.push_back(text.substr(at + 7, text.find('\r', at) - at - 7));
    // Each of the three stops is written with two Type lines at this set level. Only rail has a
    // type of its own; the bus stop and the unknown "XYZ" take the box's 0200.
    EXPECT_EQ(written, (std::vector<std::string>{"2f08", "2f08", "0200", "0200", "0200", "0200"}));
}

// No kind set: a StopPoint table takes the suggested types; once the user sets one kind, the
// kinds without a type take the type box again.
TEST(KindTypes, AStopPointTableWithoutKindTypesTakesTheSuggestedTypes) {
    ScratchFolder home;
    StopTable table;
    ASSERT_TRUE(table.resize(3, StopTable::Details::StopPoint));
    table.stopcount = 3;
    const char* codes[] = {"", "RLY", "BCT", ""}; // entry 0 stays empty
    for (std::size_t i = 1; i <= 3; ++i) {
        table.stoplat[i] = "51.5";
        table.stoplon[i] = "-0.1";
        table.stoptype[i] = codes[i];
    }
    const auto types_written = [&](const KindTypes& kinds) {
        EXPECT_TRUE(
            write_map_source(home.file("temp.mp"), table, "0200", import_set_level, &kinds));
        const std::string text = home.read("temp.mp");
        std::vector<std::string> written;
        // Starts from each "Data2=" line and searches backwards for the nearest "Type=0x", which
        // gives one type for each stop.
        for (std::size_t at = 0; (at = text.find("Data2=", at)) != std::string::npos; ++at) {
            const std::size_t type = text.rfind("Type=0x", at) + 7;
            written.push_back(text.substr(type, text.find('\r', type) - type));
        }
        return written;
    };
    // An empty code is of kind Other and gets 2f1b; the box's 0200 is not used here.
    EXPECT_EQ(types_written(KindTypes{}), (std::vector<std::string>{"2f08", "2f17", "2f1b"}));
    KindTypes bus_only;
    ASSERT_TRUE(bus_only.set(StopKind::Bus, "2f00"));
    // Rail had 2f08 from the suggestions a moment ago; with bus set it falls back to 0200.
    EXPECT_EQ(types_written(bus_only), (std::vector<std::string>{"0200", "2f00", "0200"}));
}

TEST(KindTypes, ABlockFileKeepsTheTypeBoxWhateverTheTable) {
    ScratchFolder home;
    StopTable table;
    // Sized without StopPoint details, the table has no stop types.
    ASSERT_TRUE(table.resize(1));
    table.stopcount = 1;
    table.stoplat[1] = "51.5";
    table.stoplon[1] = "-0.1";
    KindTypes types;
    // Other is set on purpose: a stop without a code would count as Other, so a kind type wrongly
    // applied would make the two files differ.
    ASSERT_TRUE(types.set(StopKind::Other, "2f00"));
    ASSERT_TRUE(write_map_source(home.file("a.mp"), table, "0200", create_img_set_level, &types));
    ASSERT_TRUE(write_map_source(home.file("b.mp"), table, "0200", create_img_set_level));
    EXPECT_EQ(home.read("a.mp"), home.read("b.mp"));
    // Both accessors answer with an empty text for a table without these details.
    EXPECT_EQ(table.stop_type_code(1), "");
    EXPECT_EQ(table.indicator_of(1), "");
}

// The indicator is trimmed and put in brackets after a blank; if nothing is left of it, the label
// stays as it is. The blank is there even after an empty label, which gives " (opp)".
TEST(IndicatorLabel, TheIndicatorFollowsTheLabelInBrackets) {
    const struct {
        const char* label;
        const char* indicator;
        const char* expected;
    } cases[] = {
        {"High Street,Church", "opp", "High Street,Church (opp)"},
        {"High Street,Church", " Stop K ", "High Street,Church (Stop K)"},
        {"High Street,Church", "", "High Street,Church"},
        {"High Street,Church", "   ", "High Street,Church"},
        {"Station Road", "->N", "Station Road (->N)"},
        {"", "opp", " (opp)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(label_with_indicator(c.label, c.indicator), c.expected)
            << "[" << c.label << "] [" << c.indicator << "]";
}
