/*
 * Checks how the text of a latitude or longitude is trimmed, judged against the range of its axis,
 * described in an error and turned into degrees. The range check, the status and the conversion
 * must agree on which texts count as coordinates, and a locale with a decimal comma must not
 * change the answer.
 */
#include "scratch_folder.h"
#include "text/coordinate_value.h"

#include "decimal_comma_locale.h"
#include "under_ci.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

using namespace corvane;

namespace {

// Blanks inside the text stay, as in "5 1". The row with zero bytes gives its length, 3, because a
// plain literal would end at the first one, and it is split in two because "\01" would be read as
// a single octal escape.
TEST(CoordinateValue, TrimsBlanksAndControlCharacters) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"51.5", "51.5"},
        {"\n  51.5\n", "51.5"},
        {" \t\r\n-0.12 \x7F", "-0.12"},
        {std::string("\0"
                     "1\0",
                     3),
         "1"},
        {"5 1", "5 1"},
        {"\n \t", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(trim_coordinate(c.in), c.out) << c.in;
}

TEST(CoordinateValue, NumbersWithinTheRangeOfTheirAxis) {
    const auto lat = CoordinateAxis::Latitude;
    const auto lon = CoordinateAxis::Longitude;
    const struct {
        const char* text;
        CoordinateAxis axis;
        bool coordinate;
    } cases[] = {
        {"51.5", lat, true},
        {"-90", lat, true},
        {"90.0", lat, true},
        {"+90", lat, true},
        {"90.000001", lat, false},
        {"-90.5", lat, false},
        {"95", lat, false},
        {"-180", lon, true},
        {"180", lon, true},
        {"200", lon, false},
        {"-180.0001", lon, false},
        {"95", lon, true},
        {"1e999", lon, false},
        {"-1e999", lat, false},
        {"1e-999", lat, true},
        {"5.15e1", lat, true},
        {"9.1e1", lat, false},
        {"0", lat, true},
        {"-0", lon, true},
        {".5", lat, true},
        {"nan", lat, false},
        {"inf", lon, false},
        {"0x10", lat, false},
        {"", lat, false},
        {"51,5", lat, false},
        {"180.000", lon, true},
        {"180.0001", lon, false},
        {"0090.5", lat, false},
        {"00000000089.5", lat, true},
        {"00000000090.5", lat, false},
        {" 89", lat, true},
        {"\t91", lat, false},
        {"8.95e+1", lat, true},
        {"51.5abc", lat, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(is_coordinate_in_range(c.text, c.axis), c.coordinate) << c.text;
        EXPECT_EQ(check_coordinate(c.text, c.axis).ok(), c.coordinate) << c.text;
    }
}

// The text is quoted as it was given, so 1e999 appears in the message and not the infinity it
// would turn into.
TEST(CoordinateValue, ErrorNamesTheAxisTheTextAndTheRange) {
    const Status latitude = check_coordinate("95", CoordinateAxis::Latitude);
    ASSERT_FALSE(latitude.ok());
    EXPECT_EQ(latitude.error().message, "Latitude \"95\" is not a number between -90 and 90");
    const Status longitude = check_coordinate("1e999", CoordinateAxis::Longitude);
    ASSERT_FALSE(longitude.ok());
    EXPECT_EQ(longitude.error().message,
              "Longitude \"1e999\" is not a number between -180 and 180");
}

// A desktop session in Germany reads "90.5" as 90 with plain strtod, and lets it through.
TEST(CoordinateValue, DegreesAreReadOfTheTextsTheRangeAccepts) {
    struct Case {
        const char* text;
        CoordinateAxis axis;
        std::optional<double> degrees;
    };
    // Doubles are compared exactly here. No value means the text was refused, which keeps it apart
    // from a true 0 such as 1e-400 gives.
    for (const Case& c : {Case{"51.5", CoordinateAxis::Latitude, 51.5},
                          Case{" +51.5\t", CoordinateAxis::Latitude, 51.5},
                          Case{"-4.25E0", CoordinateAxis::Longitude, -4.25},
                          Case{"1e-400", CoordinateAxis::Latitude, 0.0}, // too small: 0
                          Case{"95", CoordinateAxis::Latitude, std::nullopt},
                          Case{"95", CoordinateAxis::Longitude, 95.0},
                          Case{"51,5", CoordinateAxis::Latitude, std::nullopt},
                          Case{"", CoordinateAxis::Latitude, std::nullopt}})
        EXPECT_EQ(coordinate_degrees(c.text, c.axis), c.degrees) << c.text;
}

TEST(CoordinateValue, SameInALocaleWithADecimalComma) {
    test_support::DecimalCommaLocale german;
    // Without that locale in force the checks below would run under ordinary rules and show
    // nothing about the comma.
    if (!german.active())
        CORVANE_SKIP_UNLESS_CI("localedef cannot build de_DE.UTF-8 (package locales)");
    // A reader that follows the locale stops at the point: 90.5 becomes 90 and would pass. For
    // 89.5 the range check cannot tell, as 89 is in range too, so the last line compares the
    // degrees.
    EXPECT_FALSE(is_coordinate_in_range("90.5", CoordinateAxis::Latitude));
    EXPECT_TRUE(is_coordinate_in_range("89.5", CoordinateAxis::Latitude));
    EXPECT_EQ(coordinate_degrees("89.5", CoordinateAxis::Latitude), 89.5);
}

} // namespace
