/*
 * Runs GridConverter::to_lon_lat on a grid type, an easting and a northing given as text, and
 * checks the longitude and latitude text or the error that comes back. Known points are compared
 * with independently computed values, and inputs that are no number, name no known grid or land
 * outside the grid's area must give an error. Points at the edges of the countries must still
 * pass, which bounds that area check from the other side. The last test alternates the grids on
 * one converter.
 */
#include "geo/grid_converter.h"

#include "case_names.h"

#include <gtest/gtest.h>

#include <string>

using namespace corvane;

namespace {

// Expected values from grid_reference.py, an implementation of its own of the projection
// inverse and the datum shift that PROJ applies without the OSTN15 grid file.
struct GridCase {
    // Passed to the converter as it stands. An empty type is read as the British grid: "" with
    // 530000 and 180000 must give 51.5039908 north.
    const char* grid_type;
    const char* easting;
    const char* northing;
    double longitude;
    double latitude;
};

// The plain TESTs below can share this suite name, since GoogleTest registers the parameterised
// cases as Grids/GridConversion.
class GridConversion : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridConversion, GivesWgs84LongitudeAndLatitudeWithSixDecimals) {
    const GridCase& c = GetParam();
    GridConverter converter;
    const auto converted = converter.to_lon_lat(c.grid_type, c.easting, c.northing);
    ASSERT_TRUE(converted.ok()) << converted.error().message;
    const LonLatText& text = converted.value();
    // The text is rounded to six decimals and the expected value has seven, so rounding alone can
    // differ by 5e-7. The tolerance of 1e-5 degrees is about a metre of latitude.
    EXPECT_NEAR(std::stod(text.longitude), c.longitude, 1e-5);
    EXPECT_NEAR(std::stod(text.latitude), c.latitude, 1e-5);
    for (const std::string* value : {&text.longitude, &text.latitude}) {
        const auto point = value->find('.');
        ASSERT_NE(point, std::string::npos) << *value;
        // Counts the characters after the point, so trailing zeros must be kept: "-0.128354" has 9
        // characters and its point at 2, and 9 - 2 - 1 = 6.
        EXPECT_EQ(value->size() - point - 1, 6u) << *value;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Grids, GridConversion,
    ::testing::Values(GridCase{"UKOS", "651409.903", "313177.270", 1.7160520, 52.6579786},
                      GridCase{"", "530000", "180000", -0.1283539, 51.5039908},
                      GridCase{"UKOS", " 325000 ", "673000", -3.2023862, 55.9441670},
                      GridCase{"IrishOS", "315904", "234671", -6.2602485, 53.3497960},
                      GridCase{"IrishOS", "146000", "80000", -8.7864570, 51.9699820}),
    [](const auto& info) {
        const auto& c = info.param;
        // Gives names such as 0_UKOS_651409_903_313177_270, or 1_530000_180000 for the empty grid
        // type.
        return corvane::test_support::case_name(info.index, std::string(c.grid_type) + " " +
                                                                c.easting + " " + c.northing);
    });

TEST(GridConversion, RefusesUnknownGridsAndNonNumbers) {
    GridConverter converter;
    // "nan" and "1e400" look like numbers to a parser: the first gives no position and the second
    // exceeds the range of a double. "ukos" shows that the grid type is compared with its case.
    for (const auto& [grid, easting, northing] :
         {std::tuple{"ITM", "715830", "734697"}, std::tuple{"UKOS", "5300x0", "180000"},
          std::tuple{"UKOS", "", "180000"}, std::tuple{"UKOS", "530000", "nan"},
          std::tuple{"UKOS", "1e400", "1"}, std::tuple{"ukos", "530000", "180000"}}) {
        const auto converted = converter.to_lon_lat(grid, easting, northing);
        ASSERT_FALSE(converted.ok()) << grid << " " << easting << " " << northing;
        EXPECT_FALSE(converted.error().message.empty());
    }
}

// Positions the projection gives for references no stop can have: negative or huge eastings
// and northings land in the Atlantic, the North Sea or Wales for the other grid.
TEST(GridConversion, RefusesPositionsOutsideTheGridsAreaOfUse) {
    GridConverter converter;
    for (const auto& [grid, easting, northing, grid_name] :
         {std::tuple{"UKOS", "-500000", "180000", "British National Grid (EPSG:27700)"},
          std::tuple{"", "530000", "-400000", "British National Grid (EPSG:27700)"},
          std::tuple{"UKOS", "2500000", "1300000", "British National Grid (EPSG:27700)"},
          std::tuple{"UKOS", "450000", "1500000", "British National Grid (EPSG:27700)"},
          std::tuple{"IrishOS", "-300000", "234671", "Irish Grid (EPSG:29903)"},
          std::tuple{"IrishOS", "600000", "234671", "Irish Grid (EPSG:29903)"},
          std::tuple{"IrishOS", "146000", "-200000", "Irish Grid (EPSG:29903)"}}) {
        const auto converted = converter.to_lon_lat(grid, easting, northing);
        // The streamed value() is evaluated only if the assertion fails, which is when there is a
        // position to show. Past this line error() can be read.
        ASSERT_FALSE(converted.ok())
            << grid << " " << easting << " " << northing << " gave " << converted.value().longitude
            << ", " << converted.value().latitude;
        EXPECT_EQ(converted.error().kind, ErrorKind::OutOfRange) << converted.error().message;
        const std::string& message = converted.error().message;
        // The message must repeat the coordinates as they were passed in, so that the reference
        // can be found in the source data.
        EXPECT_NE(message.find(std::string("easting ") + easting + " and northing " + northing),
                  std::string::npos)
            << message;
        EXPECT_NE(message.find(std::string("outside the area of use of ")), std::string::npos)
            << message;
        EXPECT_NE(message.find(grid_name), std::string::npos) << message;
    }
}

// The edges of the countries are inside: Unst, the Scilly Isles, Lowestoft, Malin Head,
// Mizen Head, and the Ards Peninsula in Northern Ireland, east of the border's longitude.
TEST(GridConversion, KeepsPositionsAtTheEdgesOfTheCountries) {
    GridConverter converter;
    for (const auto& [grid, easting, northing] :
         {std::tuple{"UKOS", "462000", "1216000"}, std::tuple{"UKOS", "90000", "12000"},
          std::tuple{"UKOS", "655000", "300000"}, std::tuple{"IrishOS", "241000", "462000"},
          std::tuple{"IrishOS", "73000", "24000"}, std::tuple{"IrishOS", "336000", "363000"},
          std::tuple{"IrishOS", "365000", "352000"}}) {
        const auto converted = converter.to_lon_lat(grid, easting, northing);
        EXPECT_TRUE(converted.ok())
            << grid << " " << easting << " " << northing << ": " << converted.error().message;
    }
}

TEST(GridConversion, OneConverterServesBothGridsInTurn) {
    GridConverter converter;
    for (int round = 0; round < 3; ++round) {
        // Compared as exact text: -0.1283539 becomes "-0.128354". From the second round on, the
        // British conversion follows an Irish one, so state left over from the other grid would
        // show here.
        EXPECT_EQ(converter.to_lon_lat("UKOS", "530000", "180000").value().longitude, "-0.128354");
        EXPECT_EQ(converter.to_lon_lat("IrishOS", "146000", "80000").value().latitude, "51.969982");
    }
}

} // namespace
