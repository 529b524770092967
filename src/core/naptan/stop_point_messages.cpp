#include "naptan/stop_point_reader.h"

#include <array>

namespace corvane {

namespace {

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
    if (group.count > static_cast<std::int64_t>(group.first_atco_codes.size()))
        text += ", ...";
    return text;
}

} // namespace

std::string summary_message(const StopPointReadSummary& summary) {
    std::string message;
    switch (summary.outcome) {
    case StopPointReadOutcome::Completed:
    case StopPointReadOutcome::StopMarkerFound:
        break;
    case StopPointReadOutcome::NotWellFormed:
        message = "The file is not well-formed XML: " + summary.error + " (line " +
                  std::to_string(summary.error_line) + "). The import ended there; ";
        break;
    case StopPointReadOutcome::NotNaptan:
        message = "The file is not a NaPTAN document: " + summary.error + " (line " +
                  std::to_string(summary.error_line) + "). The import ended there; ";
        break;
    case StopPointReadOutcome::Stopped:
        message = "The import was stopped; ";
        break;
    case StopPointReadOutcome::FileError:
        message = summary.error + ". The import ended there; ";
        break;
    }
    const bool ended_early = !message.empty();
    message +=
        (ended_early ? "the " : "") + stops(summary.read) +
        (ended_early ? (summary.read == 1 ? " read before was kept: " : " read before were kept: ")
                     : " read: ") +
        std::to_string(summary.kept) + " imported";
    if (summary.from_grid > 0)
        message += " (" + std::to_string(summary.from_grid) + " with coordinates from their " +
                   "grid reference)";
    for (std::size_t r = 0; r < summary.left_out.size(); ++r) {
        const LeftOutStops& group = summary.left_out[r];
        if (group.count > 0)
            message += ", " + std::to_string(group.count) + " left out " + reason_texts[r] + " (" +
                       examples(group) + ")";
    }
    message += ".";
    if (summary.stop_blocks > 0 && summary.outcome != StopPointReadOutcome::StopMarkerFound)
        message += " The file also holds " + std::to_string(summary.stop_blocks) +
                   (summary.stop_blocks == 1 ? " <Stop> element" : " <Stop> elements") +
                   " of the older export format, which " +
                   (summary.stop_blocks == 1 ? "was" : "were") +
                   " not read: only its StopPoints were.";
    return message;
}

std::string stop_in_message(std::string_view atco_code) {
    return atco_code.empty() ? std::string("(no AtcoCode)") : std::string(atco_code);
}

std::string stop_left_out_message(const StopPointRecord& stop, LeftOutReason reason,
                                  const std::string& detail) {
    return "Stop " + stop_in_message(stop.atco_code) + " left out " +
           reason_texts[static_cast<std::size_t>(reason)] + ": " + detail;
}

} // namespace corvane
