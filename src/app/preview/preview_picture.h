#pragma once

#include "model/region_filter.h"
#include "mp/kind_types.h"
#include "preview/projection.h"
#include "preview/region_marks.h"
#include "preview/stop_index.h"
#include "settings/road_settings.h"

#include <QImage>
#include <QString>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace corvane::app {

// One tile of a tiled build: its area and the stops in it.
struct PreviewTile {
    GeoBox box;
    std::size_t stops = 0;
};

// What a picture of the stops shows beyond the dots: the region, a marked stop, a box being
// drawn, and the texts. The window and corvane-cli preview draw it alike.
struct PreviewScene {
    const StopIndex* index = nullptr;
    // The stops the region leaves out, greyed and counted; none without a region.
    const RegionMarks* marks = nullptr;
    std::optional<GeoBox> region_box;
    std::optional<WorldPoint> marked; // a ring around the stop shown in the stop list
    std::optional<WorldBox> drawing;  // the box the mouse is drawing
    std::vector<PreviewTile> tiles;   // the tiles of a tiled build, each with its count
    // The legend (each kind's colour, name, count and the note after it, such as its POI
    // type) and the counts in the corners; off for a picture compared pixel for pixel.
    bool texts = true;
    std::array<QString, 7> kind_notes; // indexed by kind_index
};

// A picture of the view: the background, the stops, then the rest of the scene. Needs a
// QGuiApplication for the texts (the offscreen platform does).
QImage render_preview(const PreviewView& view, const PreviewScene& scene);

// The texts of the picture: "Bus" and the other kinds as the legend names them, and the
// counts in its corners.
QString legend_kind_name(StopKind kind);

// The tiles the next Create IMG cuts the table into, as it cuts them: the mappable stops
// (placed of them), the tile choice, this machine's processors.
std::vector<PreviewTile> preview_tiles(const StopTable& table, std::int32_t placed,
                                       const TileChoice& choice);
// The legend's note of each kind's POI type as the user set it ("type 2f17"), with the type
// box's (as typed) for kinds without one; none while no type is set by kind, when the map
// takes the type box's or, for a StopPoint export, the suggested types.
std::array<QString, 7> kind_notes(const KindTypes& types, const std::string& type_box_text);
QString off_map_text(std::int32_t stops); // "12 stops without a position"
QString outside_text(std::int32_t stops); // "3,021 stops outside the region"

} // namespace corvane::app
