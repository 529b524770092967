#pragma once

#include "naptan/stop_point.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

class GridConverter;
class RegionFilter;

// What the caller of the StopPoint reader receives, on its own thread, in file order.
class StopPointSink {
  public:
    virtual ~StopPointSink() = default;
    // A stop that is kept; longitude and latitude are set (from the grid reference when
    // coordinates_from_grid). Must not throw: an exception ends the reading as stopped.
    virtual void stop(const StopPointRecord& stop) = 0;
    // A stop that is left out, with the reason and a detail for the message.
    virtual void left_out(const StopPointRecord&, LeftOutReason, const std::string& /*detail*/) {}
    // Between chunks of the file (between pieces when it is read in pieces): the bytes read
    // and handed to the parser so far, of file_size (of a packed file, the packed bytes taken
    // so far, of its size: ChunkInput::progress).
    virtual void progress(std::uint64_t /*bytes_read*/, std::uint64_t /*file_size*/) {}
    // Right after each progress report; false ends the reading (outcome Stopped).
    virtual bool keep_going() { return true; }
};

struct StopPointReadOptions {
    bool all_stops = false;           // keep stops whose Status is not "active"
    std::size_t chunk_size = 1 << 20; // bytes read from the file at a time
    // Parsing threads: 0 chooses by the machine, 1 parses in one go on the calling thread.
    // With more, a document that is not UTF-16 is cut into pieces of about piece_size
    // before StopPoint start tags and the pieces are parsed side by side; the sink still
    // gets every call on the calling thread, in file order.
    std::size_t threads = 0;
    std::size_t piece_size = 2 << 20;
    // A piece grows past piece_size while no StopPoint begins in it; beyond this size (0: 16
    // pieces, at least 64 MiB) the document is no longer cut and the rest is read in one go.
    std::size_t largest_piece = 0;
    // Turns grid references into coordinates; when none is given, each reading makes its own
    // on its first grid-only stop. A caller that reads many files can keep one for all.
    GridConverter* grid_converter = nullptr;
    // The stops the user wants; the others are only counted (outside_region), whether they
    // would have been kept or left out: they are not the user's concern. None keeps all.
    const RegionFilter* region = nullptr;
    // Each label ends with the stop's indicator (label_with_indicator), for a reading through
    // the interface of every reader (read_stop_points_to).
    bool indicator_in_label = false;
};

enum class StopPointReadOutcome {
    Completed,
    NotWellFormed, // the parser's message and line are in error and error_line
    NotNaptan,     // markup no NaPTAN document has; why and where in error and error_line
    Stopped,       // keep_going() returned false or the sink threw
    // The file holds Stop elements and no StopPoint: it belongs to the block reader. So does
    // a broken file that gave no StopPoint before the break and holds the bytes "<Stop>".
    StopMarkerFound,
    FileError, // the file could not be opened or read; the message is in error
};

// The counts: read are the StopPoint elements read to their end tag, kept those handed to
// StopPointSink::stop; outside_region those outside the region of the options.
struct StopPointReadSummary : StopPointCounts {
    StopPointReadOutcome outcome = StopPointReadOutcome::Completed;
    // Stop elements, the block reader's stops, in a document that also holds StopPoints: only
    // the StopPoints are read, and the message says how many Stop elements were not.
    std::int64_t stop_blocks = 0;
    std::string error;
    std::int64_t error_line = 0;
    std::uint64_t bytes_read = 0;
    std::uint64_t file_size = 0;
};

// Reads the StopPoint elements of a NaPTAN 2.x file with a streaming parser, one chunk at a
// time, and hands each stop to the sink. Stops read before a parse error are kept.
StopPointReadSummary read_stop_points(const std::string& path, const StopPointReadOptions& options,
                                      StopPointSink& sink);

// The same for a document in memory, and for one from any input.
class ChunkInput;
StopPointReadSummary read_stop_points_from(ChunkInput& input, const StopPointReadOptions& options,
                                           StopPointSink& sink);
StopPointReadSummary read_stop_points_in_memory(std::string_view bytes,
                                                const StopPointReadOptions& options,
                                                StopPointSink& sink);

// The one message that sums up a reading, in English.
std::string summary_message(const StopPointReadSummary& summary);

} // namespace corvane
