#pragma once

#include "common/chunk_input.h"
#include "naptan/stop_point_classifier.h"
#include "naptan/stop_point_reader.h"

#include <cstdint>
#include <string>

namespace corvane {

// How reading a document in pieces ended.
struct PieceRun {
    enum class End {
        Unsuitable, // nothing was read: the document is to be parsed in one go from the start
        Completed,
        FallBack, // parse in one go from resume_offset on, after the prolog
        Stopped,
        FileError, // after the stops of every piece before the failure
    };
    End end = End::Unsuitable;
    std::string prolog;              // the document up to its first StopPoint
    std::uint64_t resume_offset = 0; // where the first piece that failed begins
    std::int64_t line_offset = 0;    // lines between the prolog and resume_offset
};

// Cuts the document before StopPoint start tags into pieces of about options.piece_size,
// parses options.threads pieces at a time, each as the prolog, the piece and the end tags the
// prolog opened, and hands their stops to the classifier in file order on this thread. A
// piece that does not parse (a real error, or a cut inside a comment or CDATA section) ends
// the run with FallBack at that piece, the stops before it delivered; so does a stretch
// without StopPoints longer than options.largest_piece, after the pieces before it.
PieceRun read_in_pieces(ChunkInput& input, const DocumentEncoding& encoding,
                        const StopPointReadOptions& options, StopPointSink& sink,
                        StopPointReadSummary& summary, StopPointClassifier& classifier);

} // namespace corvane
