#pragma once

#include <string>

namespace corvane {

// One StopPoint of a NaPTAN 2.x document, as written in the file and decoded to UTF-8.
// Names come from the stop's own Descriptor, never from its AlternativeDescriptors.
struct StopPointRecord {
    std::string atco_code;
    std::string naptan_code;
    std::string common_name;
    std::string street;
    std::string indicator;
    std::string landmark;
    std::string stop_type; // StopClassification/StopType
    std::string administrative_area;
    std::string status; // the Status attribute; has_status tells whether there was one
    bool has_status = false;
    // Place/Location/{Longitude,Latitude} or Place/Location/Translation/{...}, as written; for a
    // stop with only a grid reference the reader fills them from Easting/Northing.
    std::string longitude;
    std::string latitude;
    std::string grid_type;
    std::string easting;
    std::string northing;
    bool coordinates_from_grid = false;

    void clear();
    bool operator==(const StopPointRecord&) const = default;
};

// Why a stop is not handed on.
enum class LeftOutReason {
    Inactive,              // Status present and not "active"
    NoCoordinates,         // neither longitude and latitude nor a grid reference
    UnusableGridReference, // a grid reference PROJ cannot turn into longitude and latitude
    OutsideGridArea,       // a grid reference whose position lies outside its grid's area of use
};
inline constexpr int left_out_reason_count = 4;

} // namespace corvane
