#pragma once

#include "import/import_events.h"
#include "model/stop_details.h"
#include "model/stop_table.h"
#include "settings/road_settings.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace corvane {

struct ImportRequest {
    ImportRequest() = default;
    ImportRequest(std::string srcfile_, std::string apppath_, std::string type_box_text_,
                  RoadSettings road_ = {})
        : srcfile(std::move(srcfile_)), apppath(std::move(apppath_)),
          type_box_text(std::move(type_box_text_)), road(std::move(road_)) {}

    std::string srcfile;
    std::string apppath;       // program folder, no trailing separator
    std::string type_box_text; // exactly as typed
    RoadSettings road;         // kinds, indicator and region; the defaults change nothing
    bool all_stops = false;    // a StopPoint document keeps its stops that are not active
};

enum class ImportOutcome {
    Refused,   // the type check failed: nothing was touched
    Abandoned, // a stale file could not be removed, or the program is ending
    Completed,
};

struct ImportSummary {
    ImportOutcome outcome = ImportOutcome::Refused;
    std::int32_t stopcount = 0; // the stops kept: without a region, those of the file
    std::int32_t left_out = 0;  // stops outside the region, which never entered the table
    std::int32_t mapped = 0;    // stops written to the map source
    std::int32_t failures = 0;  // problems reported after the type check
    bool map_source_written = false;
    bool source_read = false; // the whole file was read
    bool stop_points = false; // read as a NaPTAN 2.x StopPoint document
    // Read in full, the file held no stop of either format: no "<Stop>" block and no
    // StopPoint. Not the same as stops that all were left out.
    bool holds_no_stops = false;
};

inline constexpr const char* temp_mp_name = "/temp.mp";
inline constexpr const char* exchange_file_name = "/bus2.gpx";

// Imports srcfile into the table and writes a fresh temp.mp in the program folder. A NaPTAN 2.x
// StopPoint document also fills the details, indexed like the table; the block reader leaves
// them with entry 0 only.
ImportSummary get_busdata(const ImportRequest& request, StopTable& table, StopDetails& details,
                          ImportEvents& events);
// The same for a caller that has no use for the details.
ImportSummary get_busdata(const ImportRequest& request, StopTable& table, ImportEvents& events);

// What a completed run whose file holds no stops tells the user: the file's name as the user
// gave it, then " holds no NaPTAN stops.".
std::string no_stops_message(std::string_view file_name);

// Removes the map source of a run that was stopped part-way: half a map source would pass
// for the map of the whole file.
void remove_map_source(const std::string& apppath);

} // namespace corvane
