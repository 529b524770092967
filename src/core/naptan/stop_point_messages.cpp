/*
 * Builds the message that tells how a reading ended: a lead-in for an early end, the counts, and a
 * note on Stop elements passed over. Completed and StopMarkerFound get no lead-in.
 */
#include "naptan/stop_point_reader.h"

namespace corvane {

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
    // The flag is true when a lead-in ending in "; " already stands before the counts.
    message += stop_point_counts_message(summary, !message.empty());
    // After StopMarkerFound the document belongs to the block reader, so saying that its Stop
    // elements were not read would mislead.
    if (summary.stop_blocks > 0 && summary.outcome != StopPointReadOutcome::StopMarkerFound)
        message += " The file also holds " + std::to_string(summary.stop_blocks) +
                   (summary.stop_blocks == 1 ? " <Stop> element" : " <Stop> elements") +
                   " of the older export format, which " +
                   (summary.stop_blocks == 1 ? "was" : "were") +
                   " not read: only its StopPoints were.";
    return message;
}

} // namespace corvane
