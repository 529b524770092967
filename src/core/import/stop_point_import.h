#pragma once

#include "import/import_events.h"
#include "mp/map_source_writer.h"
#include "naptan/stop_table_filler.h"
#include "settings/road_settings.h"

#include <cstdint>
#include <string>

namespace corvane {

// Takes the StopPoints of a NaPTAN 2.x document into an import run: each stop kept goes into
// the stop table and its details and, when it can be mapped, into the map source as it is
// read. The reader applies the region (StopPointReadOptions::region): a stop outside it never
// reaches the sink. Stops left out by the reader become one line each, the progress follows the
// bytes read, and the run's keep_going decides whether the reading goes on.
class StopPointImportSink : public StopPointSink {
  public:
    // Empties the tables (StopTableFiller); the writer has its header written. The settings
    // give the indicator in the label.
    StopPointImportSink(StopTable& table, StopDetails& details, MapSourceWriter& map_source,
                        ImportEvents& events, const RoadSettings& road = {});

    void stop(const StopPointRecord& stop) override;
    void left_out(const StopPointRecord& stop, LeftOutReason reason,
                  const std::string& detail) override;
    void progress(std::uint64_t bytes_read, std::uint64_t file_size) override;
    bool keep_going() override { return events_.keep_going(); }

    std::int32_t mapped() const { return mapped_; }
    std::int32_t off_the_map() const { return off_the_map_; } // kept, but not mappable

  private:
    StopTableFiller filler_;
    const StopTable& table_;
    const StopDetails& details_;
    MapSourceWriter& map_source_;
    ImportEvents& events_;
    std::int32_t mapped_ = 0;
    std::int32_t off_the_map_ = 0;
};

// The one message at the end of a StopPoint import: the reader's summary, whose counts leave
// out the stops outside the region (told apart as for block files, left_out_message), and the
// stops that were kept but left off the map.
std::string stop_point_import_message(const StopPointReadSummary& summary,
                                      const StopPointImportSink& sink);

} // namespace corvane
