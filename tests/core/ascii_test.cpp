/*
 * Checks the ASCII helpers byte by byte: case changes, trimming, blank tests and digit values. The
 * tests share no state, and the table-driven ones print the failing row's input, so one bad row
 * does not hide those after it.
 */
#include "common/ascii.h"

#include <gtest/gtest.h>

#include <string>

using namespace corvane;

namespace {

// Only the 26 ASCII letters change case; every other byte, a Windows-1252 or UTF-8 letter
// included, stays as it is.
TEST(Ascii, ChangesTheCaseOfAsciiLettersOnly) {
    // The signs @ [ ` { sit directly beside the letter ranges, so a range that is off by one
    // changes one of them.
    const std::string mixed = "Az@[`{09 \xC9\xE9\xC3\xA9-Ii";
    EXPECT_EQ(ascii_lowered(mixed), "az@[`{09 \xC9\xE9\xC3\xA9-ii");
    EXPECT_EQ(ascii_uppered(mixed), "AZ@[`{09 \xC9\xE9\xC3\xA9-II");
    EXPECT_TRUE(equal_ignoring_ascii_case("Windows-1252", "wINDOWS-1252"));
    EXPECT_FALSE(equal_ignoring_ascii_case("windows-1252", "windows-125"));
    // 0xC9 and 0xE9 differ only in bit 0x20, as do @ (0x40) and ` (0x60). A comparison that merely
    // ignored that bit would call both pairs equal.
    EXPECT_FALSE(equal_ignoring_ascii_case("\xC9", "\xE9"));
    EXPECT_FALSE(equal_ignoring_ascii_case("@", "`"));
}

TEST(Ascii, TrimsOnlyTheGivenBlanks) {
    const struct {
        const char* text;
        std::string_view blanks;
        const char* trimmed;
    } cases[] = {
        {"  a b  ", " ", "a b"}, {"\t a \t", " ", "\t a \t"},
        {"\t a \t", " \t", "a"}, {"\r\n a\n", xml_blanks, "a"},
        {"   ", " ", ""},        {"", " ", ""},
        {"x", " ", "x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(trim_ascii(c.text, c.blanks), c.trimmed) << '"' << c.text << '"';
}

TEST(Ascii, TellsBlanksApart) {
    for (char c : {' ', '\t'}) {
        EXPECT_TRUE(is_space_or_tab(c));
        EXPECT_TRUE(is_xml_blank(c));
    }
    for (char c : {'\r', '\n'}) {
        EXPECT_FALSE(is_space_or_tab(c));
        EXPECT_TRUE(is_xml_blank(c));
    }
    for (char c : {'\v', '\f', '\0', 'a', '\xA0'}) {
        EXPECT_FALSE(is_space_or_tab(c));
        EXPECT_FALSE(is_xml_blank(c));
    }
}

TEST(Ascii, GivesADigitsValueInItsBase) {
    // A value of -1 means the character is no digit in that base: 'a' is 10 in base 16 but -1 in
    // base 10. The characters / and : are the neighbours of 0 and 9.
    const struct {
        char c;
        int base;
        int value;
    } cases[] = {
        {'0', 10, 0},  {'9', 10, 9},  {'a', 10, -1}, {'a', 16, 10}, {'F', 16, 15},
        {'f', 16, 15}, {'g', 16, -1}, {'G', 16, -1}, {'7', 8, 7},   {'8', 8, -1},
        {'1', 2, 1},   {'2', 2, -1},  {' ', 16, -1}, {'/', 10, -1}, {':', 10, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ascii_digit_value(c.c, c.base), c.value) << c.c << " in base " << c.base;
}

} // namespace
