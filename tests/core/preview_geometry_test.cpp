#include "preview/drawn_box.h"
#include "preview/projection.h"

#include <gtest/gtest.h>

#include <cmath>

namespace corvane {
namespace {

// Places whose Web Mercator tile at zoom 10 (1024 x 1024 tiles over the world) is known from
// the published tile scheme: the projected point lies inside that tile.
struct TileCase {
    const char* place;
    double lat, lon;
    int tile_x, tile_y;
};

TEST(PreviewProjection, PutsPlacesInTheirWebMercatorTiles) {
    const TileCase cases[] = {
        {"London", 51.5074, -0.1278, 511, 340},
        {"Sydney", -33.8688, 151.2093, 942, 614},
        {"north-east of the origin", 0.0001, 0.0001, 512, 511},
        {"south-west of the origin", -0.0001, -0.0001, 511, 512},
        {"the far north-west", 85.05, -179.99, 0, 0},
    };
    for (const TileCase& c : cases) {
        const WorldPoint p = project(c.lat, c.lon);
        EXPECT_EQ(static_cast<int>(std::floor(p.x * 1024)), c.tile_x) << c.place;
        EXPECT_EQ(static_cast<int>(std::floor(p.y * 1024)), c.tile_y) << c.place;
    }
}

TEST(PreviewProjection, HasTheWorldInTheUnitSquareAndComesBack) {
    struct Case {
        double lat, lon;
        WorldPoint expected;
    };
    const Case edges[] = {
        {0, -180, {0, 0.5}},
        {0, 180, {1, 0.5}},
        {mercator_latitude_limit, 0, {0.5, 0}},
        {-mercator_latitude_limit, 0, {0.5, 1}},
        {90, 0, {0.5, 0}}, // the pole is drawn at the limit
        {-90, 0, {0.5, 1}},
    };
    for (const Case& c : edges) {
        const WorldPoint p = project(c.lat, c.lon);
        EXPECT_NEAR(p.x, c.expected.x, 1e-9) << c.lat << "," << c.lon;
        EXPECT_NEAR(p.y, c.expected.y, 1e-9) << c.lat << "," << c.lon;
    }
    for (const auto& [lat, lon] : {std::pair{51.5, -0.12}, {58.97, -3.3}, {-41.3, 174.8}}) {
        const LatLon back = unproject(project(lat, lon));
        EXPECT_NEAR(back.lat, lat, 1e-9);
        EXPECT_NEAR(back.lon, lon, 1e-9);
    }
    const GeoBox box{50.1, -5.7, 58.6, 1.8};
    const GeoBox again = unproject(project(box));
    EXPECT_NEAR(again.south, box.south, 1e-9);
    EXPECT_NEAR(again.west, box.west, 1e-9);
    EXPECT_NEAR(again.north, box.north, 1e-9);
    EXPECT_NEAR(again.east, box.east, 1e-9);
}

TEST(PreviewView, FitsZoomsAndPans) {
    const WorldBox box = project(GeoBox{49.9, -8.2, 60.9, 1.8});
    // The box fills the room inside the margin on its longer side, centred on the other.
    for (const auto& [width, height] : {std::pair{1600, 1000}, {400, 900}, {300, 300}}) {
        const PreviewView view = fit_view(box, width, height, 20);
        const double left = view.pixel_x(box.left), right = view.pixel_x(box.right);
        const double top = view.pixel_y(box.top), bottom = view.pixel_y(box.bottom);
        EXPECT_GE(left, 20 - 1e-6);
        EXPECT_LE(right, width - 20 + 1e-6);
        EXPECT_GE(top, 20 - 1e-6);
        EXPECT_LE(bottom, height - 20 + 1e-6);
        const bool fills_width =
            std::abs(left - 20) < 1e-6 && std::abs(right - (width - 20)) < 1e-6;
        const bool fills_height =
            std::abs(top - 20) < 1e-6 && std::abs(bottom - (height - 20)) < 1e-6;
        EXPECT_TRUE(fills_width || fills_height) << width << "x" << height;
        EXPECT_NEAR(left + right, width, 1e-6);
        EXPECT_NEAR(top + bottom, height, 1e-6);
    }
    const PreviewView start = fit_view(box, 800, 600, 10);
    // Zooming keeps the world point under the anchor pixel where it was.
    for (const auto& [factor, px, py] :
         {std::tuple{2.0, 100.0, 50.0}, {0.5, 700.0, 500.0}, {1.25, 400.0, 300.0}}) {
        const WorldPoint anchor = start.world_at(px, py);
        const PreviewView zoomed = zoomed_view(start, factor, px, py);
        EXPECT_NEAR(zoomed.scale, start.scale * factor, 1e-6 * start.scale);
        EXPECT_NEAR(zoomed.pixel_x(anchor.x), px, 1e-6);
        EXPECT_NEAR(zoomed.pixel_y(anchor.y), py, 1e-6);
    }
    // No zoom out beyond the whole world or in beyond a few centimetres a pixel.
    EXPECT_GE(zoomed_view(start, 1e-9, 0, 0).scale, 256);
    EXPECT_LE(zoomed_view(start, 1e12, 0, 0).scale, 1e9);
    // A drag moves what was under the pointer with it.
    const WorldPoint held = start.world_at(300, 200);
    const PreviewView panned = panned_view(start, 45, -30);
    EXPECT_NEAR(panned.pixel_x(held.x), 345, 1e-6);
    EXPECT_NEAR(panned.pixel_y(held.y), 170, 1e-6);
    // A box of one point is shown at a zoom of its own, not at an infinite one.
    const WorldPoint one = project(52.6, 1.3);
    const PreviewView single = fit_view({one.x, one.y, one.x, one.y}, 800, 600, 10);
    EXPECT_TRUE(std::isfinite(single.scale));
    EXPECT_NEAR(single.pixel_x(one.x), 400, 1e-6);
}

TEST(DrawnBoxText, RoundsOutwardsToFiveDecimals) {
    struct Case {
        GeoBox box;
        const char* text;
    };
    const Case cases[] = {
        {{52.123456, 1.234561, 52.654321, 1.3}, "52.12345,1.23456,52.65433,1.30000"},
        {{-0.000001, -0.000001, 0.000001, 0.000001}, "-0.00001,-0.00001,0.00001,0.00001"},
        {{-91, -181, 91, 181}, "-90.00000,-180.00000,90.00000,180.00000"},
        {{51.5, -0.5, 51.5, -0.5}, "51.50000,-0.50000,51.50000,-0.50000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(drawn_box_text(c.box), c.text);
        // The region takes it as its box.
        RegionFilter region;
        EXPECT_TRUE(region.set_box(drawn_box_text(c.box))) << c.text;
    }
}

} // namespace
} // namespace corvane
