/*
 * Converts between degrees, the world plane and the pixels of a picture. A box of degrees becomes
 * a WorldBox through project, fit_view makes a first view of it, and the zoom, pan and centre
 * functions each return a changed copy of the view they are given. The scales that fit_view and
 * zoomed_view set pass through clamped_scale, so the later divisions by the scale stay away from
 * zero.
 */
#include "preview/projection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace corvane {

namespace {

constexpr double pi = std::numbers::pi;
// The pixels per world unit at which a picture of 1,000 pixels shows the whole world, and
// the most: about 4 cm a pixel at the equator.
constexpr double least_scale = 256;
constexpr double most_scale = 1e9;
// A box of no size is shown as one of this many world units (about a kilometre).
constexpr double point_box_size = 2.5e-5;

double clamped_scale(double scale) {
    return std::clamp(scale, least_scale, most_scale);
}

} // namespace

WorldPoint project(double lat, double lon) {
    // Near -90 degrees the tangent below would approach 0 and its logarithm run off towards minus
    // infinity. At the limit y is about pi or -pi, which lands on the edges 0 and 1 of the plane.
    const double limited = std::clamp(lat, -mercator_latitude_limit, mercator_latitude_limit);
    const double phi = limited * pi / 180;
    const double y = std::log(std::tan(pi / 4 + phi / 2));
    return {(lon + 180) / 360, 0.5 - y / (2 * pi)};
}

LatLon unproject(WorldPoint point) {
    const double y = (0.5 - point.y) * 2 * pi;
    const double phi = 2 * std::atan(std::exp(y)) - pi / 2;
    return {phi * 180 / pi, point.x * 360 - 180};
}

WorldBox project(const GeoBox& box) {
    const WorldPoint north_west = project(box.north, box.west);
    const WorldPoint south_east = project(box.south, box.east);
    return {north_west.x, north_west.y, south_east.x, south_east.y};
}

GeoBox unproject(const WorldBox& box) {
    const LatLon north_west = unproject(WorldPoint{box.left, box.top});
    const LatLon south_east = unproject(WorldPoint{box.right, box.bottom});
    return {south_east.lat, north_west.lon, north_west.lat, south_east.lon};
}

WorldBox PreviewView::world_box() const {
    const WorldPoint top_left = world_at(0, 0);
    const WorldPoint bottom_right = world_at(width, height);
    return {top_left.x, top_left.y, bottom_right.x, bottom_right.y};
}

PreviewView fit_view(const WorldBox& box, int width, int height, int margin) {
    PreviewView view;
    view.width = width;
    view.height = height;
    // The centre keeps its default, the middle of the world, and the shorter side spans the whole
    // world: 800 x 600 pixels give a scale of 600.
    if (box.empty()) {
        view.scale = clamped_scale(std::min(width, height));
        return view;
    }
    view.centre = {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    // At least one pixel of room is assumed, so margins wider than the picture cannot make the
    // scale zero or negative.
    const double room_x = std::max(1, width - 2 * margin);
    const double room_y = std::max(1, height - 2 * margin);
    const double box_x = std::max(box.right - box.left, point_box_size);
    const double box_y = std::max(box.bottom - box.top, point_box_size);
    view.scale = clamped_scale(std::min(room_x / box_x, room_y / box_y));
    return view;
}

PreviewView zoomed_view(const PreviewView& view, double factor, double px, double py) {
    // Read with the old scale, while the new centre uses the clamped one, so the anchor holds even
    // where a limit cuts the zoom short.
    const WorldPoint anchor = view.world_at(px, py);
    PreviewView out = view;
    out.scale = clamped_scale(view.scale * factor);
    // The anchor stays under the same pixel.
    out.centre = {anchor.x - (px - view.width / 2.0) / out.scale,
                  anchor.y - (py - view.height / 2.0) / out.scale};
    return out;
}

PreviewView panned_view(const PreviewView& view, double dx, double dy) {
    PreviewView out = view;
    // The centre moves against the drag: 100 pixels to the right at a scale of 1,000 shift it 0.1
    // to the left.
    out.centre = {view.centre.x - dx / view.scale, view.centre.y - dy / view.scale};
    return out;
}

PreviewView centred_view(const PreviewView& view, WorldPoint centre) {
    PreviewView out = view;
    out.centre = centre;
    return out;
}

} // namespace corvane
