#pragma once

#include "model/region_filter.h"

namespace corvane {

// A place on the preview's world plane: Web Mercator, scaled so that the whole world is the
// square from 0 to 1 on both axes, x growing eastwards and y southwards (as on a screen).
struct WorldPoint {
    double x = 0;
    double y = 0;
    bool operator==(const WorldPoint&) const = default;
};

// A rectangle of the world plane; left <= right and top <= bottom for one that holds anything.
struct WorldBox {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    bool empty() const { return !(left <= right && top <= bottom); }
    bool contains(WorldPoint p) const {
        return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
    }
    bool operator==(const WorldBox&) const = default;
};

// Latitudes beyond this are drawn at this one: Web Mercator has no place for the poles.
inline constexpr double mercator_latitude_limit = 85.0511287798;

WorldPoint project(double lat, double lon);
// The latitude and longitude of a world point; (lat, lon) as GeoBox holds them.
struct LatLon {
    double lat = 0;
    double lon = 0;
};
LatLon unproject(WorldPoint point);

// The world rectangle of a box of degrees, and the box of degrees of a world rectangle.
WorldBox project(const GeoBox& box);
GeoBox unproject(const WorldBox& box);

// What a picture of the world plane shows: the world point at its centre, the pixels per
// world unit, and its size in pixels. Pixel (0, 0) is the top left corner of the picture.
struct PreviewView {
    WorldPoint centre{0.5, 0.5};
    double scale = 1;
    int width = 0;
    int height = 0;

    double pixel_x(double world_x) const { return (world_x - centre.x) * scale + width / 2.0; }
    double pixel_y(double world_y) const { return (world_y - centre.y) * scale + height / 2.0; }
    WorldPoint world_at(double px, double py) const {
        return {centre.x + (px - width / 2.0) / scale, centre.y + (py - height / 2.0) / scale};
    }
    // The world rectangle the picture covers.
    WorldBox world_box() const;
    bool operator==(const PreviewView&) const = default;
};

// The view of a picture of width x height pixels that shows the whole box, centred, with
// margin pixels to spare on every side. An empty or single-point box is shown at the zoom
// of a box of about a kilometre.
PreviewView fit_view(const WorldBox& box, int width, int height, int margin);
// The view zoomed by factor (2: twice as large) about the pixel (px, py), which keeps showing
// the same world point. The zoom stays within the whole world on one side and a few metres
// a pixel on the other.
PreviewView zoomed_view(const PreviewView& view, double factor, double px, double py);
// The view moved so that what was at pixel (px, py) is at (px + dx, py + dy).
PreviewView panned_view(const PreviewView& view, double dx, double dy);
// The view of the same size and zoom centred on the point.
PreviewView centred_view(const PreviewView& view, WorldPoint centre);

} // namespace corvane
