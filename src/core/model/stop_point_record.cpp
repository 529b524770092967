/*
 * Turns a stop point as read into the record handed on, and puts a reading's results into words.
 * One StopPointRecord can be refilled for stop after stop with clear() in between; to_stop_record
 * trims its coordinates, builds the label and points the detail fields at its strings. The message
 * functions share one table of reason texts, so the line for a single stop and the closing summary
 * word a reason alike.
 */
#include "model/stop_point_record.h"

#include "model/indicator_label.h"
#include "model/stop_label.h"
#include "text/coordinate_value.h"
#include "text/name_value.h"

namespace corvane {

namespace {

// Indexed by the value of LeftOutReason, so the texts keep the order of the enum; a new reason
// needs its text at the same place.
constexpr std::array<const char*, left_out_reason_count> reason_texts = {
    "inactive", "without coordinates", "with an unusable grid reference",
    "with a grid reference outside its grid"};

std::string stops(std::int64_t count) {
    return std::to_string(count) + (count == 1 ? " stop" : " stops");
}

std::string examples(const LeftOutStops& group) {
    std::string text;
    for (const std::string& code : group.first_atco_codes) {
        if (!text.empty())
            text += ", ";
        text += code.empty() ? "no AtcoCode" : code;
    }
    // The sorter stores at most five codes but goes on counting, so a group of 7 lists five and
    // ends in ", ...".
    if (group.count > static_cast<std::int64_t>(group.first_atco_codes.size()))
        text += ", ...";
    return text;
}

} // namespace

// A string field missing from this list would carry one stop's value into the next.
void StopPointRecord::clear() {
    // Cleared rather than replaced, so each field keeps its memory from one stop to the next.
    for (std::string* field :
         {&atco_code, &naptan_code, &common_name, &street, &indicator, &landmark, &stop_type,
          &administrative_area, &status, &longitude, &latitude, &grid_type, &easting, &northing})
        field->clear();
    has_status = false;
    coordinates_from_grid = false;
}

// Stops outside the region are not mentioned, so the numbers can add up to less than read. With 3
// read, 1 kept and inactive stops A and B the text is "3 stops read: 1 imported, 2 left out
// inactive (A, B)."
std::string stop_point_counts_message(const StopPointCounts& counts, bool ended_early) {
    std::string message =
        (ended_early ? "the " : "") + stops(counts.read) +
        (ended_early ? (counts.read == 1 ? " read before was kept: " : " read before were kept: ")
                     : " read: ") +
        std::to_string(counts.kept) + " imported";
    if (counts.from_grid > 0)
        message += " (" + std::to_string(counts.from_grid) + " with coordinates from their " +
                   "grid reference)";
    for (std::size_t r = 0; r < counts.left_out.size(); ++r) {
        const LeftOutStops& group = counts.left_out[r];
        if (group.count > 0)
            message += ", " + std::to_string(group.count) + " left out " + reason_texts[r] + " (" +
                       examples(group) + ")";
    }
    return message + ".";
}

std::string stop_in_message(std::string_view atco_code) {
    return atco_code.empty() ? std::string("(no AtcoCode)") : std::string(atco_code);
}

std::string stop_left_out_message(const StopPointRecord& stop, LeftOutReason reason,
                                  const std::string& detail) {
    return "Stop " + stop_in_message(stop.atco_code) + " left out " +
           reason_texts[static_cast<std::size_t>(reason)] + ": " + detail;
}

void to_stop_record(const StopPointRecord& stop, bool indicator_in_label, StopRecord& record) {
    // Trimmed as the block reader trims them: a pretty-printed value holds line breaks.
    record.lat = trim_coordinate(stop.latitude);
    record.lon = trim_coordinate(stop.longitude);
    // The reader has decoded the text; a control character left in a name (a line break in
    // an XML value or a quoted CSV field) would start a new line of the map source.
    record.label =
        stop_label(blank_control_runs(stop.street), blank_control_runs(stop.common_name));
    if (indicator_in_label)
        record.label = label_with_indicator(record.label, blank_control_runs(stop.indicator));
    record.name = stop_in_message(stop.atco_code);
    record.problems.clear();
    record.has_details = true;
    // From here on the texts are views into stop's strings, not copies: stop must stay alive and
    // unchanged while the record's details are in use.
    record.stop_type = stop.stop_type;
    record.indicator = stop.indicator;
    record.atco_code = stop.atco_code;
    record.naptan_code = stop.naptan_code;
    record.landmark = stop.landmark;
    record.administrative_area = stop.administrative_area;
    record.status = stop.status;
    record.coordinates_from_grid = stop.coordinates_from_grid;
}

} // namespace corvane
