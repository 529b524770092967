/*
 * Checks a grid reference given as text, transforms it with PROJ and writes the position as text
 * with six decimals. to_lon_lat() tests the grid type and the numbers first, so bad text is
 * refused before PROJ is set up. It then gets the grid's transformation from Proj, which makes it
 * on first need together with the area of use that the result is tested against. All calls share
 * one PROJ context, so a converter must not be used by two threads at once.
 */
#include "geo/grid_converter.h"

#include "common/ascii.h"

#include <proj.h>

#include <array>
#include <charconv>
#include <cmath>

namespace corvane {

namespace {

// The values index the arrays of CRS codes and those in Proj, so the entries there must keep this
// order; grid_count is their size.
enum Grid { British, Irish, grid_count };

constexpr std::array<const char*, grid_count> grid_crs = {"EPSG:27700", "EPSG:29902"};
// Where each grid's positions are believed. TM65 / Irish Grid's own area of use stops at the
// border (Ireland onshore), yet most IrishOS references in NaPTAN are Northern Ireland stops:
// TM75 / Irish Grid is the same grid, with the whole island as its area.
constexpr std::array<const char*, grid_count> area_crs = {"EPSG:27700", "EPSG:29903"};

// from_chars takes neither leading blanks nor a plus sign, so these are removed first, and the
// rest must be used up entirely: " +530000 " gives 530000, "530000m" is refused. It does read
// "inf" and "nan", which isfinite turns away.
bool parse_metres(std::string_view text, double& value) {
    text = trim_ascii(text, xml_blanks);
    if (text.starts_with('+'))
        text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size() &&
           std::isfinite(value);
}

std::string six_decimals(double degrees) {
    std::array<char, 64> text{};
    const auto [end, error] =
        std::to_chars(text.data(), text.data() + text.size(), degrees, std::chars_format::fixed, 6);
    if (error != std::errc())
        return {};
    std::string written(text.data(), end);
    // A tiny negative such as -0.0000001 rounds to this text; dropping the sign leaves one way to
    // write zero.
    if (written == "-0.000000")
        written.erase(0, 1);
    return written;
}

} // namespace

// Where a grid may be used, in WGS 84 degrees.
struct AreaOfUse {
    double west = -180;
    double south = -90;
    double east = 180;
    double north = 90;
    std::string grid_name; // the CRS's name and code, as messages give it

    bool holds(double lon, double lat) const {
        return lon >= west && lon <= east && lat >= south && lat <= north;
    }
};

std::string two_decimals(double degrees) {
    std::array<char, 64> text{};
    const auto [end, error] =
        std::to_chars(text.data(), text.data() + text.size(), degrees, std::chars_format::fixed, 2);
    return error == std::errc() ? std::string(text.data(), end) : std::string();
}

struct GridConverter::Proj {
    PJ_CONTEXT* context = nullptr;
    std::array<PJ*, grid_count> to_wgs84{};
    std::array<std::string, grid_count> failure; // why a transformation could not be made
    std::array<AreaOfUse, grid_count> area;

    Proj() {
        context = proj_context_create();
        proj_log_level(context, PJ_LOG_NONE);
        // With the network off PROJ does not download transformation grids, so results depend on
        // the PROJ data installed on the machine.
        proj_context_set_enable_network(context, 0);
    }
    // The transformations use the context, so they are destroyed before it. Entries that were
    // never made are null, which proj_destroy accepts.
    ~Proj() {
        for (PJ* pj : to_wgs84)
            proj_destroy(pj);
        proj_context_destroy(context);
    }

    // A failure is kept as well as a success: its text marks the grid as tried, so later calls
    // return null at once. After null the reason is in failure[grid]; otherwise area[grid] is
    // filled.
    PJ* transformation(Grid grid) {
        if (to_wgs84[grid] != nullptr || !failure[grid].empty())
            return to_wgs84[grid];
        PJ* raw = proj_create_crs_to_crs(context, grid_crs[grid], "EPSG:4326", nullptr);
        // EPSG:4326 is latitude first; the normalised form takes and gives longitude first.
        PJ* normalised = raw != nullptr ? proj_normalize_for_visualization(context, raw) : nullptr;
        proj_destroy(raw);
        if (normalised == nullptr)
            failure[grid] =
                std::string("PROJ cannot transform ") + grid_crs[grid] +
                " to WGS 84: " + proj_context_errno_string(context, proj_context_errno(context));
        to_wgs84[grid] = normalised;
        if (normalised != nullptr)
            area[grid] = area_of_use(grid);
        return normalised;
    }

    // The CRS's own area of use; the whole earth when PROJ's database has none for it.
    AreaOfUse area_of_use(Grid grid) const {
        AreaOfUse found;
        found.grid_name = area_crs[grid];
        PJ* crs = proj_create(context, area_crs[grid]);
        if (crs == nullptr)
            return found;
        if (const char* name = proj_get_name(crs))
            found.grid_name = std::string(name) + " (" + area_crs[grid] + ")";
        // PROJ writes into these locals and not into found, so that an unknown bound cannot
        // replace the whole-earth defaults.
        double west = 0;
        double south = 0;
        double east = 0;
        double north = 0;
        if (proj_get_area_of_use(context, crs, &west, &south, &east, &north, nullptr) &&
            west > -1000) { // PROJ gives -1000 for an unknown bound
            found.west = west;
            found.south = south;
            found.east = east;
            found.north = north;
        }
        proj_destroy(crs);
        return found;
    }
};

GridConverter::GridConverter() = default;
GridConverter::~GridConverter() = default;

Result<LonLatText> GridConverter::to_lon_lat(std::string_view grid_type, std::string_view easting,
                                             std::string_view northing) {
    Grid grid = British;
    if (grid_type == "IrishOS")
        grid = Irish;
    else if (!grid_type.empty() && grid_type != "UKOS")
        return Error{ErrorKind::InvalidArgument,
                     "grid type \"" + std::string(grid_type) + "\" is not UKOS or IrishOS"};
    double e = 0;
    double n = 0;
    if (!parse_metres(easting, e) || !parse_metres(northing, n))
        return Error{ErrorKind::InvalidArgument, "easting \"" + std::string(easting) +
                                                     "\" or northing \"" + std::string(northing) +
                                                     "\" is not a number"};
    if (!proj_)
        proj_ = std::make_unique<Proj>();
    PJ* pj = proj_->transformation(grid);
    if (pj == nullptr)
        return Error{ErrorKind::Invalid, proj_->failure[grid]};
    // Easting goes in first because the transformation is normalised; the two zeros are height and
    // time. The lp fields hold degrees here, not radians, as EPSG:4326 is in degrees.
    const PJ_COORD lon_lat = proj_trans(pj, PJ_FWD, proj_coord(e, n, 0, 0));
    const double lon = lon_lat.lp.lam;
    const double lat = lon_lat.lp.phi;
    // PROJ marks a failed transformation with infinite coordinates, which this catches before the
    // area test, so they get this message and not one that quotes a position.
    if (!std::isfinite(lon) || !std::isfinite(lat) || std::fabs(lat) > 90 || std::fabs(lon) > 180)
        return Error{ErrorKind::InvalidArgument, "easting " + std::string(easting) +
                                                     " and northing " + std::string(northing) +
                                                     " lie outside the grid"};
    if (const AreaOfUse& area = proj_->area[grid]; !area.holds(lon, lat))
        return Error{ErrorKind::OutOfRange,
                     "easting " + std::string(easting) + " and northing " + std::string(northing) +
                         " give longitude " + six_decimals(lon) + ", latitude " +
                         six_decimals(lat) + ", outside the area of use of " + area.grid_name +
                         " (longitude " + two_decimals(area.west) + " to " +
                         two_decimals(area.east) + ", latitude " + two_decimals(area.south) +
                         " to " + two_decimals(area.north) + ")"};
    return LonLatText{six_decimals(lon), six_decimals(lat)};
}

} // namespace corvane
