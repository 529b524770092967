#pragma once

#include "import/import_events.h"
#include "mp/map_source_writer.h"
#include "naptan/stop_table_filler.h"
#include "settings/road_settings.h"

#include <array>
#include <cstdint>
#include <string>

namespace corvane {

// Takes the StopPoints of a NaPTAN 2.x document into an import run: each stop kept goes into
// the stop table and its details and, when it can be mapped, into the map source as it is
// read. A stop outside the road settings' region is only counted: it never enters the table.
// Stops left out by the reader become one line each, the progress follows the bytes read, and
// the run's keep_going decides whether the reading goes on.
class StopPointImportSink : public StopPointSink {
  public:
    // Empties the tables (StopTableFiller); the writer has its header written. The settings
    // give the indicator in the label and the region; they must outlive the sink.
    StopPointImportSink(StopTable& table, StopDetails& details, MapSourceWriter& map_source,
                        ImportEvents& events, const RoadSettings& road = {});

    void stop(const StopPointRecord& stop) override;
    void left_out(const StopPointRecord& stop, LeftOutReason reason,
                  const std::string& detail) override;
    void progress(std::uint64_t bytes_read, std::uint64_t file_size) override;
    bool keep_going() override { return events_.keep_going(); }

    std::int32_t mapped() const { return mapped_; }
    std::int32_t off_the_map() const { return off_the_map_; } // kept, but not mappable
    // The stops outside the region: those the reader kept, and all with those it left out.
    std::int32_t outside_region() const { return outside_region_; }
    std::int32_t outside_region_kept() const { return outside_region_kept_; }
    bool region_active() const { return region_.active(); }
    // The stops the reader left out that lie inside the region, by reason.
    const std::array<LeftOutStops, left_out_reason_count>& left_out_inside_region() const {
        return left_out_inside_;
    }
    // Of those, the stops whose coordinates came from their grid reference.
    std::int32_t outside_region_from_grid() const { return outside_region_from_grid_; }

  private:
    bool outside_region(const StopPointRecord& stop) const;

    StopTableFiller filler_;
    const StopTable& table_;
    const StopDetails& details_;
    MapSourceWriter& map_source_;
    ImportEvents& events_;
    const RegionFilter& region_;
    std::int32_t mapped_ = 0;
    std::int32_t outside_region_ = 0;
    std::int32_t outside_region_kept_ = 0;
    std::array<LeftOutStops, left_out_reason_count> left_out_inside_{};
    std::int32_t outside_region_from_grid_ = 0;
    std::int32_t off_the_map_ = 0;
};

// The one message at the end of a StopPoint import: the reader's summary, counting as
// imported only the stops that entered the table, and the stops that were kept but left off
// the map. The stops outside the region are told apart, as for block files
// (outside_region_message).
std::string stop_point_import_message(const StopPointReadSummary& summary,
                                      const StopPointImportSink& sink);

} // namespace corvane
