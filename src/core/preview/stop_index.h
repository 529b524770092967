#pragma once

#include "model/stop_kind.h"
#include "model/stop_table.h"
#include "preview/projection.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace corvane {

// The position of a stop on the world plane, when its coordinates are numbers in range (the
// stops the map source takes); nothing for a stop left off the map.
std::optional<WorldPoint> stop_position(const StopTable& table, std::int32_t stop);

// Where the stops of a table lie, for drawing and finding them: one entry per stop with a
// position, holding the stop's number and its projected position only (the table keeps
// everything else). The entries are sorted by kind, and within each kind by the cell of a
// 128 x 128 grid over the stops' bounds, so a view of one region of the map reads only the
// entries of the cells it meets. The index does not follow the table: it is built afresh for
// a table that changed.
class StopIndex {
  public:
    // A position in units of 2^-32 of the world plane: a float would move a stop by metres.
    struct Entry {
        std::uint32_t x;
        std::uint32_t y;
        std::int32_t stop;
        WorldPoint point() const { return {x * fixed_unit, y * fixed_unit}; }
    };
    static constexpr double fixed_unit = 1.0 / 4294967296.0;
    static constexpr int grid_size = 128;

    StopIndex() = default;
    explicit StopIndex(const StopTable& table);

    std::int32_t placed() const { return static_cast<std::int32_t>(entries_.size()); }
    // The stops of the table that have no position.
    std::int32_t off_map() const { return off_map_; }
    std::int32_t count(StopKind kind) const;
    // The box around every placed stop; empty when none is placed.
    const WorldBox& bounds() const { return bounds_; }

    // Calls visit(span of entries) for the entries of one kind in the cells that the box
    // meets, a run of cells at a time; entries near the box's edges may lie outside it.
    template <class Visit> void visit(StopKind kind, const WorldBox& box, Visit&& visit) const;

    // The placed stop nearest to the point within the distance (world units), if any.
    std::optional<std::int32_t> nearest(WorldPoint point, double distance) const;

    // The heap bytes the index holds, to tell it from a copy of the table.
    std::size_t bytes() const;

  private:
    struct CellRange {
        int first_x, last_x, first_y, last_y;
    };
    std::optional<CellRange> cells_meeting(const WorldBox& box) const;
    std::span<const Entry> run(StopKind kind, int y, int first_x, int last_x) const;

    std::vector<Entry> entries_;
    // Where the entries of each kind and cell begin: kind * cells + cell, and one more.
    std::vector<std::uint32_t> starts_;
    WorldBox bounds_{1, 1, 0, 0};
    double cell_width_ = 1;
    double cell_height_ = 1;
    std::int32_t off_map_ = 0;
};

template <class Visit>
void StopIndex::visit(StopKind kind, const WorldBox& box, Visit&& visit) const {
    const std::optional<CellRange> cells = cells_meeting(box);
    if (!cells)
        return;
    for (int y = cells->first_y; y <= cells->last_y; ++y) {
        const std::span<const Entry> entries = run(kind, y, cells->first_x, cells->last_x);
        if (!entries.empty())
            visit(entries);
    }
}

} // namespace corvane
