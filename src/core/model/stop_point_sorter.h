#pragma once

#include "model/stop_point_record.h"

#include <string>

namespace corvane {

class GridConverter;
class RegionFilter;

// Where the sorter sends each stop it has read.
class StopPointReceiver {
  public:
    virtual ~StopPointReceiver() = default;
    // Longitude and latitude are set (from the grid reference when coordinates_from_grid).
    virtual void kept(const StopPointRecord& stop) = 0;
    virtual void left_out(const StopPointRecord& stop, LeftOutReason reason,
                          const std::string& detail) = 0;
};

// The one rule of every reader of stop points: a stop that is not active is left out unless
// all_stops, one with only a grid reference gets its position from the grid converter (a
// position outside the grid's area of use leaves it out), and a stop outside the region is
// only counted, whatever else is wrong with it.
class StopPointSorter {
  public:
    StopPointSorter(bool all_stops, const RegionFilter* region, GridConverter& grid,
                    StopPointCounts& counts, StopPointReceiver& receiver)
        : all_stops_(all_stops), region_(region), grid_(grid), counts_(counts),
          receiver_(receiver) {}

    // A stop is in use when its Status, in the words both formats are read into, is "active",
    // or when it has none. What the receiver throws goes on to the caller.
    void sort(StopPointRecord& stop);

  private:
    void leave_out(const StopPointRecord& stop, LeftOutReason reason, const std::string& detail);
    bool outside_region(const StopPointRecord& stop) const;

    bool all_stops_;
    const RegionFilter* region_;
    GridConverter& grid_;
    StopPointCounts& counts_;
    StopPointReceiver& receiver_;
};

} // namespace corvane
