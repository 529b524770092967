#pragma once

#include "model/stop_record.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// One NaPTAN stop point as its file writes it, decoded to UTF-8: an element of a NaPTAN 2.x
// document or a row of the CSV export (Stops.csv). Names come from the stop's own Descriptor
// (or the row's own columns), never from its alternative descriptors.
struct StopPointRecord {
    std::string atco_code;
    std::string naptan_code;
    std::string common_name;
    std::string street;
    std::string indicator;
    std::string landmark;
    std::string stop_type; // StopClassification/StopType, the CSV's StopType
    std::string administrative_area;
    std::string status; // has_status tells whether the file gave one
    bool has_status = false;
    // As written; for a stop with only a grid reference the reader fills them from
    // Easting/Northing.
    std::string longitude;
    std::string latitude;
    std::string grid_type; // as GridConverter names the grids: UKOS, IrishOS or empty
    std::string easting;
    std::string northing;
    bool coordinates_from_grid = false;

    void clear();
    bool operator==(const StopPointRecord&) const = default;
};

// Why a stop is not handed on.
enum class LeftOutReason {
    Inactive,              // Status present and not active
    NoCoordinates,         // neither longitude and latitude nor a grid reference
    UnusableGridReference, // a grid reference PROJ cannot turn into longitude and latitude
    OutsideGridArea,       // a grid reference whose position lies outside its grid's area of use
};
inline constexpr int left_out_reason_count = 4;

struct LeftOutStops {
    std::int64_t count = 0;
    std::vector<std::string> first_atco_codes; // at most left_out_examples
};
inline constexpr std::size_t left_out_examples = 5;

// What a reading of stop points did with its stops, whatever the file's format.
struct StopPointCounts {
    std::int64_t read = 0;      // stop points read whole
    std::int64_t kept = 0;      // handed on
    std::int64_t from_grid = 0; // of those, with coordinates from their grid reference
    // Read, but outside the region: neither kept nor counted as left out.
    std::int64_t outside_region = 0;
    std::int64_t outside_region_left_out = 0; // of those, the stops that were not usable either
    std::array<LeftOutStops, left_out_reason_count> left_out; // inside the region

    const LeftOutStops& left_out_for(LeftOutReason reason) const {
        return left_out[static_cast<std::size_t>(reason)];
    }
    // Every stop point read could be used, inside the region or outside it.
    bool all_usable() const { return kept + outside_region - outside_region_left_out == read; }
};

// The counts in the words of the end summary: "N stops read: K imported (...), M left out
// inactive (codes)." With ended_early the reading broke off: "the N stops read before were
// kept: ...", after the caller's own words of why.
std::string stop_point_counts_message(const StopPointCounts& counts, bool ended_early);

// How a message names a stop: its AtcoCode, or "(no AtcoCode)".
std::string stop_in_message(std::string_view atco_code);

// One line for one stop left out, for a log or stderr.
std::string stop_left_out_message(const StopPointRecord& stop, LeftOutReason reason,
                                  const std::string& detail);

// A stop point as every reader hands on its stops. The label is stop_label(street, common
// name) of the stop's own names: a stop without a common name has an empty one, never the
// previous stop's. With indicator_in_label the stop's indicator follows
// (label_with_indicator).
void to_stop_record(const StopPointRecord& stop, bool indicator_in_label, StopRecord& record);

} // namespace corvane
