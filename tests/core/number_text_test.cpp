/*
 * Checks the two ways numbers become text, the reader that turns text back into a number, and the
 * rounding of a double to 16 bits. Both writers give seven significant digits; the classic one
 * puts a blank where a minus would stand and drops the zero before the point, while the user one
 * does neither and takes a separator. The last test repeats writing and reading under a locale
 * with a decimal comma, which must change nothing.
 */
#include "numtext/number_text.h"

#include "decimal_comma_locale.h"

#include "case_names.h"
#include "under_ci.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace corvane;

TEST(ClassicNumberText, IntegersCarryASignPlace) {
    EXPECT_EQ(classic_number_text(31), " 31");
    EXPECT_EQ(classic_number_text(0), " 0");
    EXPECT_EQ(classic_number_text(1234), " 1234");
    EXPECT_EQ(classic_number_text(-1), "-1");
    EXPECT_EQ(classic_number_text(-9223372036854775807LL - 1), "-9223372036854775808");
}

TEST(ClassicNumberText, FractionsHaveNoLeadingZero) {
    EXPECT_EQ(classic_number_text_single(0.13f), " .13");
    EXPECT_EQ(classic_number_text_single(-0.5f), "-.5");
    EXPECT_EQ(classic_number_text_single(12.25f), " 12.25");
    EXPECT_EQ(classic_number_text_single(0.0f), " 0");
}

// Seven significant digits, written out in full within seven powers of ten either way and
// with printf's upper-case exponent beyond, as the classic number text has them.
TEST(ClassicNumberText, WritesOutSevenPowersOfTenAndKeepsTheExponentBeyond) {
    // The pairs sit on both sides of the limits: 9999999 is written out but 1e7 is not, and 1e-7
    // is but 1e-8 is not. 12345678 has eight digits, so it is rounded to 1.234568E+07.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {1234567.0f, " 1234567"},   {12345678.0f, " 1.234568E+07"},
        {1e7f, " 1E+07"},           {9999999.0f, " 9999999"},
        {0.000123f, " .000123"},    {1e-7f, " .0000001"},
        {1e-8f, " 1E-08"},          {-2.5e-9f, "-2.5E-09"},
        {3.4e38f, " 3.4E+38"},      {1.0f / 3.0f, " .3333333"},
        {2.0f / 3.0f, " .6666667"}, {100.5f, " 100.5"},
        {INFINITY, " INF"},         {-INFINITY, "-INF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(classic_number_text_single(c.value), c.text) << c.value;
    EXPECT_EQ(user_number_text(123456789.0), "1.234568E+08");
}

TEST(UserNumberText, UsesTheGivenSeparatorAndALeadingZero) {
    EXPECT_EQ(user_number_text(0.13f), "0.13");
    EXPECT_EQ(user_number_text(0.13f, ','), "0,13");
    EXPECT_EQ(user_number_text(2.0), "2");
    EXPECT_EQ(user_number_text(1.0 / 3.0), "0.3333333");
    EXPECT_EQ(user_number_text(-1.5), "-1.5");
}

struct LeadingCase {
    const char* text;
    double value;
};

class LeadingNumber : public ::testing::TestWithParam<LeadingCase> {};

TEST_P(LeadingNumber, ReadsTheNumberATextBeginsWith) {
    EXPECT_DOUBLE_EQ(leading_number(GetParam().text), GetParam().value);
}

// Blanks and tabs inside a number are skipped, so " 1 2\t3 " gives 123. An exponent without digits
// is dropped and what came before it counts: "1e+" gives 1. &HFFFF gives -1 because its sixteen
// bits are taken as a signed value.
INSTANTIATE_TEST_SUITE_P(
    Texts, LeadingNumber,
    ::testing::Values(LeadingCase{"31", 31}, LeadingCase{"12abc", 12}, LeadingCase{"abc", 0},
                      LeadingCase{"", 0}, LeadingCase{"2.5", 2.5}, LeadingCase{" 1 2\t3 ", 123},
                      LeadingCase{"-7", -7}, LeadingCase{"+4", 4}, LeadingCase{".5", 0.5},
                      LeadingCase{"19.6", 19.6}, LeadingCase{"1E3", 1000}, LeadingCase{"1d2", 100},
                      LeadingCase{"1e", 1}, LeadingCase{"1e+", 1}, LeadingCase{"&H1F", 31},
                      LeadingCase{"&hff", 255}, LeadingCase{"&HFFFF", -1}, LeadingCase{"&O17", 15},
                      LeadingCase{"&Hzz", 0}, LeadingCase{"&", 0}, LeadingCase{"-", 0},
                      LeadingCase{"3..4", 3}, LeadingCase{"1,5", 1}),
    [](const auto& info) { return corvane::test_support::case_name(info.index, info.param.text); });

TEST(RoundToInt16, RoundsHalvesToEven) {
    // The range has to be checked after rounding: 32767.4 and -32768.5 lie outside 16 bits but
    // round to 32767 and to the even -32768.
    const std::pair<double, int> cases[] = {{2.5, 2},   {3.5, 4},         {-2.5, -2},
                                            {19.6, 20}, {0.5, 0},         {1.5, 2},
                                            {-0.4, 0},  {32767.4, 32767}, {-32768.5, -32768}};
    for (const auto& [value, expected] : cases) {
        auto rounded = round_to_int16(value);
        ASSERT_TRUE(rounded.ok()) << value;
        EXPECT_EQ(rounded.value(), expected) << value;
    }
}

TEST(RoundToInt16, OutOfRangeIsAnOverflowError) {
    // 32767.5 rounds to the even 32768, one too many. NaN compares false with both limits, so a
    // check for too small or too large would let it through.
    for (double value : {32767.5, -32769.0, 1e300, std::nan("")}) {
        auto rounded = round_to_int16(value);
        ASSERT_FALSE(rounded.ok()) << value;
        EXPECT_EQ(rounded.error().kind, ErrorKind::Overflow);
        EXPECT_FALSE(rounded.error().message.empty());
    }
}

// naptan.dat and the priority box keep a decimal point in a session whose locale has a comma.
TEST(NumberTexts, DoNotFollowTheLocalesDecimalComma) {
    corvane::test_support::DecimalCommaLocale german;
    // Without the locale in force the checks below would pass and prove nothing.
    if (!german.active())
        CORVANE_SKIP_UNLESS_CI("localedef cannot build de_DE.UTF-8 (package locales)");
    EXPECT_EQ(classic_number_text_single(0.13f), " .13");
    EXPECT_EQ(user_number_text(0.13), "0.13");
    EXPECT_DOUBLE_EQ(leading_number("24.5"), 24.5);
    EXPECT_DOUBLE_EQ(leading_number(" .13"), 0.13);
}
