/*
 * Projects the stops of a table onto the world plane and sorts them into one array by kind and
 * grid cell, so that a search reads short slices of it. The constructor does all the work: it
 * places the stops, takes their bounds, sizes the cells and fills entries_ and starts_. Queries
 * then go from a box to a range of cells in cells_meeting, and from each row of cells to a slice
 * in run. Nothing changes after construction.
 */
#include "preview/stop_index.h"

#include "text/coordinate_value.h"

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

constexpr int cells = StopIndex::grid_size * StopIndex::grid_size;

std::uint32_t fixed(double world) {
    const double scaled = std::floor(std::clamp(world, 0.0, 1.0) * 4294967296.0);
    // A position of 1.0 scales to 4294967296, one more than 32 bits hold, so it is cut to
    // 4294967295; 0.5 gives 2147483648.
    return static_cast<std::uint32_t>(std::min(scaled, 4294967295.0));
}

} // namespace

std::optional<WorldPoint> stop_position(const StopTable& table, std::int32_t stop) {
    const auto entry = static_cast<std::size_t>(stop);
    if (stop < 1 || entry >= table.stoplat.size() || entry >= table.stoplon.size())
        return std::nullopt;
    const auto lat = coordinate_degrees(table.stoplat[entry], CoordinateAxis::Latitude);
    const auto lon = coordinate_degrees(table.stoplon[entry], CoordinateAxis::Longitude);
    if (!lat || !lon)
        return std::nullopt;
    return project(*lat, *lon);
}

StopIndex::StopIndex(const StopTable& table) {
    const std::int32_t stops = std::max(0, std::min(table.stopcount, table.capacity()));
    struct Placed {
        Entry entry;
        std::uint8_t kind;
    };
    std::vector<Placed> placed;
    placed.reserve(static_cast<std::size_t>(stops));
    // Stop numbers start at 1, and the number is also the index into the table's columns.
    for (std::int32_t stop = 1; stop <= stops; ++stop) {
        const std::optional<WorldPoint> point = stop_position(table, stop);
        if (!point) {
            ++off_map_;
            continue;
        }
        const auto kind =
            static_cast<std::uint8_t>(kind_index(stop_kind_of(table.stop_type_code(stop))));
        placed.push_back({{fixed(point->x), fixed(point->y), stop}, kind});
    }
    starts_.assign(all_stop_kinds.size() * cells + 1, 0);
    if (placed.empty())
        return;
    std::uint32_t min_x = UINT32_MAX, min_y = UINT32_MAX, max_x = 0, max_y = 0;
    for (const Placed& p : placed) {
        min_x = std::min(min_x, p.entry.x);
        max_x = std::max(max_x, p.entry.x);
        min_y = std::min(min_y, p.entry.y);
        max_y = std::max(max_y, p.entry.y);
    }
    // Taken from the rounded positions rather than the projected ones, so that the bounds agree
    // exactly with what Entry::point returns.
    bounds_ = {min_x * fixed_unit, min_y * fixed_unit, max_x * fixed_unit, max_y * fixed_unit};
    // A little wider than the bounds, so that the last stop falls inside the last cell.
    cell_width_ = std::max((bounds_.right - bounds_.left) * (1 + 1e-9), 1e-12) / grid_size;
    // The least size of 1e-12 keeps the cells from having no height when all stops lie on one
    // line, as slot and cells_meeting divide by it.
    cell_height_ = std::max((bounds_.bottom - bounds_.top) * (1 + 1e-9), 1e-12) / grid_size;
    const auto slot = [this](const Placed& p) {
        const WorldPoint w = p.entry.point();
        const int cx =
            std::clamp(static_cast<int>((w.x - bounds_.left) / cell_width_), 0, grid_size - 1);
        const int cy =
            std::clamp(static_cast<int>((w.y - bounds_.top) / cell_height_), 0, grid_size - 1);
        // With 128 x 128 cells, kind 1, row 2 and column 3 give 16384 + 256 + 3 = 16643. The kind
        // counts most, then the row, then the column; count and run rely on that order.
        return static_cast<std::size_t>(p.kind) * cells + static_cast<std::size_t>(cy) * grid_size +
               static_cast<std::size_t>(cx);
    };
    // A counting sort by kind and cell; stops keep their table order within a cell.
    std::vector<std::uint32_t> slots(placed.size());
    for (std::size_t i = 0; i < placed.size(); ++i) {
        slots[i] = static_cast<std::uint32_t>(slot(placed[i]));
        // Counted one place further on, so that the running sum below turns counts into
        // beginnings: slots holding 2, 0 and 3 stops give 0, 2, 0, 3 and then 0, 2, 2, 5.
        ++starts_[slots[i] + 1];
    }
    for (std::size_t i = 1; i < starts_.size(); ++i)
        starts_[i] += starts_[i - 1];
    // A copy serves as the write positions, because starts_ itself must keep the beginnings for
    // later queries.
    std::vector<std::uint32_t> next(starts_.begin(), starts_.end() - 1);
    entries_.resize(placed.size());
    for (std::size_t i = 0; i < placed.size(); ++i)
        entries_[next[slots[i]]++] = placed[i].entry;
}

std::int32_t StopIndex::count(StopKind kind) const {
    // A default-constructed index has an empty starts_, which must not be read below.
    if (entries_.empty())
        return 0;
    const std::size_t k = kind_index(kind);
    return static_cast<std::int32_t>(starts_[(k + 1) * cells] - starts_[k * cells]);
}

std::optional<StopIndex::CellRange> StopIndex::cells_meeting(const WorldBox& box) const {
    if (entries_.empty() || box.empty() || box.right < bounds_.left || box.left > bounds_.right ||
        box.bottom < bounds_.top || box.top > bounds_.bottom)
        return std::nullopt;
    // Clamped while still a double, since a box reaching far beyond the bounds could give a number
    // too large for an int.
    const auto cell = [](double offset, double size) {
        return static_cast<int>(std::clamp(std::floor(offset / size), 0.0, grid_size - 1.0));
    };
    return CellRange{
        cell(box.left - bounds_.left, cell_width_), cell(box.right - bounds_.left, cell_width_),
        cell(box.top - bounds_.top, cell_height_), cell(box.bottom - bounds_.top, cell_height_)};
}

std::span<const StopIndex::Entry> StopIndex::run(StopKind kind, int y, int first_x,
                                                 int last_x) const {
    const std::size_t base = kind_index(kind) * cells + static_cast<std::size_t>(y) * grid_size;
    const std::uint32_t begin = starts_[base + static_cast<std::size_t>(first_x)];
    // Cells of one row lie next to each other in entries_, so the columns first_x to last_x, both
    // included, form one slice that ends where the next cell begins. For the very last cell that
    // is the extra element of starts_.
    const std::uint32_t end = starts_[base + static_cast<std::size_t>(last_x) + 1];
    return std::span<const Entry>(entries_).subspan(begin, end - begin);
}

std::optional<std::int32_t> StopIndex::nearest(WorldPoint point, double distance) const {
    // The square reaches further at its corners than the distance does, and whole cells are read,
    // so the squared distance is checked for each entry.
    const WorldBox around{point.x - distance, point.y - distance, point.x + distance,
                          point.y + distance};
    std::optional<std::int32_t> best;
    double best_squared = distance * distance;
    for (StopKind kind : all_stop_kinds) {
        visit(kind, around, [&](std::span<const Entry> entries) {
            for (const Entry& entry : entries) {
                const WorldPoint p = entry.point();
                const double squared =
                    (p.x - point.x) * (p.x - point.x) + (p.y - point.y) * (p.y - point.y);
                // Kinds are searched in turn, so between two stops equally near, the lower number
                // wins whatever their kinds.
                if (squared < best_squared ||
                    (squared == best_squared && best && entry.stop < *best)) {
                    best_squared = squared;
                    best = entry.stop;
                }
            }
        });
    }
    return best;
}

std::size_t StopIndex::bytes() const {
    return entries_.capacity() * sizeof(Entry) + starts_.capacity() * sizeof(std::uint32_t);
}

} // namespace corvane
