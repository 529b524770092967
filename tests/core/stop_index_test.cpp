/*
 * Checks what the preview makes of a stop table: the index of placed stops by kind, the dots drawn
 * from it, the marks for stops a region leaves out and the label as the device shows it. table_of
 * turns a list of texts into a table, with the first stop at entry 1, and the expected stop
 * numbers count the same way. The index is built from the table once and then asked in world
 * coordinates, which project makes from latitude and longitude. The drawing tests paint into a
 * Canvas and count its pixels by colour.
 */
#include "preview/device_label.h"
#include "preview/kind_colour.h"
#include "preview/region_marks.h"
#include "preview/stop_index.h"
#include "preview/stop_raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace corvane {
namespace {

// Texts, not numbers, so that a test can give a stop an empty latitude or one that is no number.
struct Stop {
    std::string lat, lon, type;
};

StopTable table_of(const std::vector<Stop>& stops) {
    StopTable table;
    // EXPECT, since GoogleTest's ASSERT macros work only in functions that return void.
    EXPECT_TRUE(
        table.resize(static_cast<std::int32_t>(stops.size()), StopTable::Details::StopPoint));
    table.stopcount = static_cast<std::int32_t>(stops.size());
    // List position k goes to entry k + 1; entry 0 stays empty.
    for (std::size_t k = 0; k < stops.size(); ++k) {
        table.stoplat[k + 1] = stops[k].lat;
        table.stoplon[k + 1] = stops[k].lon;
        table.stopname[k + 1] = "Stop " + std::to_string(k + 1);
        table.stoptype[k + 1] = stops[k].type;
    }
    return table;
}

// visit hands over entries in runs, not one by one. They come from the cells the box meets, so the
// set can also hold stops that lie a little outside the box.
std::set<std::int32_t> visited(const StopIndex& index, StopKind kind, const WorldBox& box) {
    std::set<std::int32_t> stops;
    index.visit(kind, box, [&](std::span<const StopIndex::Entry> entries) {
        for (const StopIndex::Entry& e : entries)
            stops.insert(e.stop);
    });
    return stops;
}

TEST(StopIndex, PlacesTheStopsThatHaveAPositionAndCountsTheOthers) {
    const StopTable table = table_of({
        {"52.6", "1.3", "BCT"},      // 1
        {" 52.61 ", "+1.31", "RLY"}, // 2: blanks and a plus sign, as is_decimal_coordinate allows
        {"", "1.3", "BCT"},          // 3: no latitude
        {"95", "1.3", "FER"},        // 4: out of range
        {"52.6", "abc", "BCT"},      // 5: not a number
        {"5.26e1", "1.32", "XYZ"},   // 6: an exponent; an unknown type is Other
        {"52.62", "1.33", "BCT"},    // 7
    });
    const StopIndex index(table);
    EXPECT_EQ(index.placed(), 4);
    EXPECT_EQ(index.off_map(), 3);
    EXPECT_EQ(index.count(StopKind::Bus), 2);
    EXPECT_EQ(index.count(StopKind::Rail), 1);
    EXPECT_EQ(index.count(StopKind::Other), 1);
    // Stop 4 is a ferry by its type, but latitude 95 keeps it off the map, and the counts by kind
    // cover placed stops only.
    EXPECT_EQ(index.count(StopKind::Ferry), 0);
    const WorldBox all{0, 0, 1, 1};
    EXPECT_EQ(visited(index, StopKind::Bus, all), (std::set<std::int32_t>{1, 7}));
    EXPECT_EQ(visited(index, StopKind::Other, all), (std::set<std::int32_t>{6}));
    const WorldPoint first = project(52.6, 1.3);
    // Stop 1 lies furthest west. The index keeps positions in steps of 1/2^32 of the world's
    // width, rounded down; scaling by a power of two is exact in a double, so the comparison can
    // be exact as well.
    EXPECT_EQ(index.bounds().left, std::floor(first.x * 4294967296.0) / 4294967296.0);
    const std::optional<WorldPoint> second = stop_position(table, 2);
    ASSERT_TRUE(second);
    EXPECT_NEAR(second->x, project(52.61, 1.31).x, 1e-12);
    EXPECT_FALSE(stop_position(table, 3));
    // Entry 0 and entry 8, one past the seven stops, give no position, just like a stop without a
    // latitude.
    EXPECT_FALSE(stop_position(table, 0));
    EXPECT_FALSE(stop_position(table, 8));
}

TEST(StopIndex, AViewReadsTheCellsItMeetsAndMissesNoStopInIt) {
    // The fixed seed gives the same stops on every run with the same standard library, so a
    // failure can be repeated.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> lat(50.0, 58.5), lon(-6.0, 1.5);
    std::vector<Stop> stops;
    const char* types[] = {"BCT", "RLY", "TMU", "FER", "AIR", "TXR", ""};
    // The seven codes take turns, which gives each kind about 2857 stops; the empty code stands
    // for Other.
    for (int k = 0; k < 20000; ++k)
        stops.push_back({std::to_string(lat(random)), std::to_string(lon(random)), types[k % 7]});
    const StopTable table = table_of(stops);
    const StopIndex index(table);
    ASSERT_EQ(index.placed(), 20000);
    // Each GeoBox runs south, west, north, east.
    const WorldBox boxes[] = {
        project(GeoBox{51.3, -0.6, 51.7, 0.3}),    // a city
        project(GeoBox{52.0, -3.0, 52.01, -2.99}), // a village
        project(GeoBox{40, -20, 70, 20}),          // more than all
        project(GeoBox{10, 10, 11, 11}),           // none
    };
    // Each box is checked against a plain walk over the whole table. A stop of the kind inside the
    // box has to be among those seen; a seen stop may lie outside the box but has to be of the
    // kind asked for.
    for (const WorldBox& box : boxes) {
        std::size_t read = 0;
        for (StopKind kind : all_stop_kinds) {
            const std::set<std::int32_t> seen = visited(index, kind, box);
            read += seen.size();
            for (std::int32_t stop = 1; stop <= table.stopcount; ++stop) {
                // The position can be read unchecked because all 20000 stops were placed, as
                // asserted above.
                const WorldPoint p = *stop_position(table, stop);
                const bool of_kind = stop_kind_of(table.stop_type_code(stop)) == kind;
                if (of_kind && box.contains(p)) {
                    EXPECT_TRUE(seen.count(stop)) << "stop " << stop << " missed";
                }
                if (seen.count(stop)) {
                    EXPECT_TRUE(of_kind);
                }
            }
        }
        // A small view reads few entries of the index.
        std::size_t inside = 0;
        for (std::int32_t stop = 1; stop <= table.stopcount; ++stop)
            inside += box.contains(*stop_position(table, stop));
        // Only the village is this narrow: 0.01 of 360 degrees is about 0.00003 of the world,
        // while the city's 0.9 degrees make 0.0025. The 200 leaves room for the stops in cells the
        // box only touches; reading the whole index would give 20000.
        if (box.right - box.left < 0.001) {
            EXPECT_LT(read, inside + 200);
        }
    }
}

TEST(StopIndex, FindsTheNearestStopWithinTheDistance) {
    const StopTable table = table_of({
        {"52.600", "1.300", "BCT"},
        {"52.601", "1.300", "RLY"},
        {"52.700", "1.400", "BCT"},
    });
    const StopIndex index(table);
    // Distances are in world units, and the world is 1 wide. The circle of latitude at 52.6
    // degrees is about 24,300 km long, hence the 25 million metres.
    const double metre = 1.0 / 25'000'000; // about, at this latitude
    struct Case {
        WorldPoint at;
        double distance;
        std::optional<std::int32_t> expected;
    };
    const WorldPoint first = project(52.6, 1.3);
    // 52.6009 is about 11 metres from the second stop and 100 from the first. 52.699 is about 111
    // metres from the third stop, so a reach of 200 finds it and one of 10 does not.
    const Case cases[] = {
        {first, 10 * metre, 1},
        {project(52.6009, 1.3), 100 * metre, 2}, // nearer the second, whatever its kind
        {project(52.65, 1.35), 100 * metre, std::nullopt},
        {project(52.699, 1.4), 200 * metre, 3},
        {project(52.699, 1.4), 10 * metre, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(index.nearest(c.at, c.distance), c.expected);
    // An empty index has no nearest stop, even with the whole world's width as the distance.
    EXPECT_EQ(StopIndex().nearest(first, 1), std::nullopt);
}

TEST(StopIndex, HoldsPositionsAndNumbersOnlyNoCopyOfTheTable) {
    std::vector<Stop> stops(50000, Stop{"52.6", "1.3", "BCT"});
    for (std::size_t k = 0; k < stops.size(); ++k)
        stops[k].lat = std::to_string(50 + static_cast<double>(k) * 1e-4);
    // The table is a temporary and gone after this line, so the index cannot lean on it. The limit
    // is 50000 x 12 + (7 x 16384 + 1) x 4 = 1,058,756 bytes.
    const StopIndex index(table_of(stops));
    // 12 bytes an entry and the grid's starts; the table's texts would be several times more.
    EXPECT_LE(index.bytes(), stops.size() * sizeof(StopIndex::Entry) +
                                 (all_stop_kinds.size() * 128 * 128 + 1) * 4);
}

// Pixels lie row by row without gaps, so the width is also the row step handed to PixelCanvas.
// They start at 0, which has no alpha and so equals no opaque colour. canvas() only points into
// this object, which has to outlive it, and at() checks no range.
struct Canvas {
    Canvas(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w * h), 0) {}
    PixelCanvas canvas() { return {pixels.data(), width, height, width}; }
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    int count(std::uint32_t pixel) const {
        return static_cast<int>(std::count(pixels.begin(), pixels.end(), pixel));
    }
    int width, height;
    std::vector<std::uint32_t> pixels;
};

// Colours carry no alpha, drawn pixels do; the full alpha byte makes the two comparable.
constexpr std::uint32_t opaque(Rgb rgb) {
    return 0xff000000u | rgb;
}

TEST(StopRaster, DrawsEachStopAsADotOfItsKindAtItsPixel) {
    const StopTable table = table_of({
        {"52.60", "1.30", "BCT"},
        {"52.60", "1.30", "RLY"}, // the same place: rail lies over bus
        {"52.62", "1.32", "FER"},
        {"52.64", "1.28", ""},
        {"40.00", "1.30", "AIR"}, // far off the picture
    });
    const StopIndex index(table);
    const WorldPoint a = project(52.60, 1.30);
    const WorldPoint ferry = project(52.62, 1.32);
    struct Case {
        double metres_a_pixel;
        int dot;
    };
    for (const Case c : {Case{2000, 1}, Case{500, 2}, Case{100, 3}, Case{10, 5}}) {
        PreviewView view;
        view.width = 64;
        view.height = 48;
        // Pixels per world unit: at 500 metres a pixel the world is 50,000 pixels wide. The
        // picture's centre is (32, 24), so a stop half a pixel up and left of it is at (31.5,
        // 23.5), well inside pixel (31, 23).
        view.scale = 25'000'000 / c.metres_a_pixel;
        // Half a pixel off the stop, so that the stop's pixel is (31, 23) whatever the rounding.
        view.centre = {a.x + 0.5 / view.scale, a.y + 0.5 / view.scale};
        EXPECT_EQ(dot_size(view), c.dot);
        Canvas out(64, 48);
        fill_canvas(out.canvas(), preview_background);
        draw_stops(out.canvas(), index, view);
        // The rail stop's whole dot covers the bus stop's at the same place.
        EXPECT_EQ(out.at(31, 23), opaque(kind_colour(StopKind::Rail))) << c.dot;
        // The full square also shows that no other stop's dot covers part of the rail dot.
        EXPECT_EQ(out.count(opaque(kind_colour(StopKind::Rail))), c.dot * c.dot);
        EXPECT_EQ(out.count(opaque(kind_colour(StopKind::Bus))), 0);
        EXPECT_EQ(out.count(opaque(kind_colour(StopKind::Air))), 0);
        // floor, because a plain cast rounds towards zero: -0.5 would become pixel 0 and count as
        // inside.
        const int fx = static_cast<int>(std::floor(view.pixel_x(ferry.x)));
        const int fy = static_cast<int>(std::floor(view.pixel_y(ferry.y)));
        const bool ferry_shown = fx >= 0 && fx < 64 && fy >= 0 && fy < 48;
        // At 100 metres a pixel the ferry stop is about 14 pixels right of the rail stop and 23
        // above it, just in the top row. At 10 metres it is ten times as far away and off the
        // picture.
        EXPECT_EQ(ferry_shown, c.metres_a_pixel >= 100);
        if (ferry_shown) {
            EXPECT_EQ(out.at(fx, fy), opaque(kind_colour(StopKind::Ferry)));
        }
        // The four colours together fill the picture, so no pixel has a blended or unexpected
        // colour.
        EXPECT_EQ(out.count(opaque(preview_background)) +
                      out.count(opaque(kind_colour(StopKind::Rail))) +
                      out.count(opaque(kind_colour(StopKind::Ferry))) +
                      out.count(opaque(kind_colour(StopKind::Other))),
                  64 * 48);
    }
}

TEST(StopRaster, GreysTheStopsOutsideUnderTheOthersAndClipsAtTheEdges) {
    const StopTable table = table_of({{"52.60", "1.30", "RLY"}, {"52.60", "1.30", "BCT"}});
    const StopIndex index(table);
    PreviewView view;
    view.width = 9;
    view.height = 9;
    view.scale = 25'000'000 / 10.0; // 5-pixel dots
    // The middle of the picture is (4.5, 4.5): the stop's pixel is (4, 4) whatever the rounding.
    view.centre = project(52.60, 1.30);
    // The rail stop is outside: the bus stop inside is drawn over it.
    std::vector<bool> outside = {false, true, false};
    // The marks are indexed by stop number, with entry 0 unused: here stop 1, the rail stop, is
    // grey.
    Canvas out(9, 9);
    draw_stops(out.canvas(), index, view, &outside);
    EXPECT_EQ(out.count(opaque(kind_colour(StopKind::Bus))), 25);
    EXPECT_EQ(out.count(opaque(outside_colour)), 0);
    outside = {false, true, true};
    // Drawn onto the same canvas without clearing it: the grey dot has to replace all 25 pixels of
    // the bus dot.
    draw_stops(out.canvas(), index, view, &outside);
    EXPECT_EQ(out.count(opaque(outside_colour)), 25);
    // A dot cut by the edge of the picture keeps its pixels inside it.
    for (const auto& [dx, dy, kept] : {std::tuple{-4.0, 0.0, 15}, {4.0, 4.0, 9}, {-9.0, 0.0, 0}}) {
        Canvas edge(9, 9);
        PreviewView moved = view;
        // Moving the centre by -dx shifts the stop by dx pixels. At -4 it sits in column 0, and
        // columns 0 to 2 of its five remain: 3 x 5 = 15. At (4, 4) the corner keeps 3 x 3 = 9.
        moved.centre = {view.centre.x - dx / view.scale, view.centre.y - dy / view.scale};
        draw_stops(edge.canvas(), index, moved);
        // Without marks the rail stop lies over the bus stop.
        EXPECT_EQ(edge.count(opaque(kind_colour(StopKind::Rail))), kept) << dx << "," << dy;
    }
}

TEST(RegionMarks, GreyTheStopsTheRegionWouldLeaveOut) {
    StopTable table = table_of({
        {"52.60", "1.30", "BCT"}, // area 290, inside the box
        {"52.70", "1.30", "BCT"}, // area 290, north of it
        {"52.60", "1.30", "BCT"}, // area 291, inside the box
        {"", "", "BCT"},          // area 290, no position
    });
    StopDetails details;
    // The details run parallel to the table: after reset entry 0 is there, so the first push_back
    // lands at stop 1.
    details.reset();
    for (const char* area : {"290", "290", "291", "290"}) {
        details.atco_code.push_back(std::string(area) + "0A");
        details.administrative_area.push_back(area);
    }
    struct Case {
        const char* area;
        const char* box;
        std::vector<bool> outside;
    };
    // Without a filter there are no marks at all, not a list of false. A box greys stop 4, which
    // has no position, but an area alone does not, as its code is 290. With both filters set a
    // stop has to pass both, and only stop 3 does.
    const Case cases[] = {
        {"", "", {}},
        {"", "52.5,1.2,52.65,1.4", {false, false, true, false, true}},
        {"290", "", {false, false, false, true, false}},
        {"291", "52.5,1.2,52.65,1.4", {false, true, true, false, true}},
    };
    for (const Case& c : cases) {
        RegionFilter region;
        ASSERT_TRUE(region.set_area_codes(c.area));
        ASSERT_TRUE(region.set_box(c.box));
        const RegionMarks marks = mark_outside(table, details, region);
        EXPECT_EQ(marks.outside, c.outside) << c.area << " " << c.box;
        EXPECT_EQ(marks.outside_count, std::count(c.outside.begin(), c.outside.end(), true));
    }
    // A file of <Stop> blocks has no areas in its table: only the box greys its stops.
    RegionFilter region;
    ASSERT_TRUE(region.set_area_codes("291"));
    ASSERT_TRUE(region.set_box("52.5,1.2,52.65,1.4"));
    StopDetails none;
    none.reset();
    // Stops 1 and 3 both stay, as with the box alone, although area 291 was asked for.
    EXPECT_EQ(mark_outside(table, none, region).outside,
              (std::vector<bool>{false, false, true, false, true}));
}

// The upper-case labels are those Debian 12's mkgmap wrote into maps of these names (read back
// with img_points, as tests/cli/labels_on_device_test.sh does), the mixed-case ones those it
// writes with --code-page=1252 --lower-case.
TEST(DeviceLabel, IsTheMapSourceLabelInTheCaseTheDeviceShows) {
    struct Case {
        const char* label;
        const char* upper;
        const char* mixed;
    };
    // The upper-case form is plain ASCII and can change in length: "ß" becomes "SS" and "½"
    // becomes "1/2", while braces, bar, tilde and backquote vanish. The mixed form replaces only
    // letters the code page lacks: "ŵ" turns into "w", but "â" stays.
    const Case cases[] = {
        {"High Street,Church (opp)", "HIGH STREET,CHURCH (OPP)", "High Street,Church (opp)"},
        {"Café Lane,Crème & Co", "CAFE LANE,CREME & CO", "Café Lane,Crème & Co"},
        {"Ffordd Tŷ Gwyn,Tŵr", "FFORDD TY GWYN,TWR", "Ffordd Ty Gwyn,Twr"}, // not in the code page
        {"“Q” – €5,Sgwâr", "\"Q\" - EU5,SGWAR", "“Q” – €5,Sgwâr"},
        {"S,Straße", "S,STRASSE", "S,Straße"},
        {"S,Œuvre", "S,OEUVRE", "S,Œuvre"},
        {"S,Ørsted Ærø", "S,ORSTED AERO", "S,Ørsted Ærø"},
        {"S,Wait… now", "S,WAIT... NOW", "S,Wait… now"},
        {"S,Brand™ x", "S,BRAND? X", "S,Brand™ x"},
        {"S,Þorn ð", "S,THORN D", "S,Þorn ð"},
        {"S,‘q’ — x", "S,'Q' -- X", "S,‘q’ — x"},
        {"S,½ £5 ©", "S,1/2 PS5 (C)", "S,½ £5 ©"},
        {"S,a{b}|c~d`e", "S,ABCDE", "S,a{b}|c~d`e"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(device_label(c.label, false), c.upper) << c.label;
        EXPECT_EQ(device_label(c.label, true), c.mixed) << c.label;
    }
}

} // namespace
} // namespace corvane
