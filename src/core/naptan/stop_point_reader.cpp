/*
 * Reads a document's stop points and returns a summary of how it went. Each entry point puts its
 * input into a Reading for one go(): read() takes the encoding from the first chunk, then has the
 * document parsed in pieces or by a single parser. Both ways share classifier_ and summary_, so
 * the single parser can carry on where a run in pieces broke off. At the end go() decides whether
 * the document is the block reader's instead.
 */
#include "naptan/stop_point_reader.h"

#include "common/chunk_input.h"
#include "naptan/document_head.h"
#include "naptan/piece_reader.h"
#include "naptan/stop_point_classifier.h"
#include "naptan/stream_source.h"

#include <algorithm>
#include <thread>

namespace corvane {

namespace {

std::size_t threads_for(const StopPointReadOptions& options) {
    if (options.threads > 0)
        return options.threads;
    const unsigned cores = std::thread::hardware_concurrency();
    // hardware_concurrency() may return 0 when the count is unknown: 0 or 1 gives one thread, 4
    // gives 3 and 16 gives 8. A number set in the options is not capped.
    return std::clamp<std::size_t>(cores > 1 ? cores - 1 : 1, 1, 8);
}

class Reading {
  public:
    Reading(ChunkInput& input, const StopPointReadOptions& options, StopPointSink& sink)
        : input_(input), options_(options), sink_(sink), classifier_(options, sink, summary_),
          stream_(input, options.chunk_size, sink, summary_) {}

    StopPointReadSummary go();

  private:
    void read();
    void parse_in_one_go(std::string_view prolog, std::uint64_t offset, std::int64_t line_offset);
    void end_with(StopPointReadOutcome outcome, std::string error = {}) {
        summary_.outcome = outcome;
        summary_.error = std::move(error);
    }

    ChunkInput& input_;
    const StopPointReadOptions& options_;
    StopPointSink& sink_;
    // Stays declared before classifier_ and stream_: members are built in this order, and both are
    // handed it.
    StopPointReadSummary summary_;
    StopPointClassifier classifier_;
    StreamSource stream_;
    DocumentEncoding encoding_;
};

// A document of Stop elements alone belongs to the block reader, and so does a broken one
// that gave no StopPoint and holds the block reader's marker: that reader does not need XML.
StopPointReadSummary Reading::go() {
    read();
    const bool nothing_read = summary_.read == 0;
    if ((summary_.outcome == StopPointReadOutcome::Completed ||
         summary_.outcome == StopPointReadOutcome::NotWellFormed) &&
        nothing_read && summary_.stop_blocks > 0)
        end_with(StopPointReadOutcome::StopMarkerFound);
    // Covers a document that broke before the parser reached a Stop element, so stop_blocks is 0
    // and only the marker seen in the text tells.
    if (summary_.outcome == StopPointReadOutcome::NotWellFormed && nothing_read &&
        stream_.marker_found())
        end_with(StopPointReadOutcome::StopMarkerFound);
    return summary_;
}

void Reading::read() {
    summary_.file_size = input_.progress_total();
    if (!stream_.start()) {
        end_with(StopPointReadOutcome::FileError, input_.error());
        return;
    }
    const DocumentHead head = read_document_head(stream_.first_chunk().substr(
        0, std::min(stream_.first_chunk().size(), document_head_size)));
    encoding_ = {head.utf16, detect_source_format(stream_.first_chunk()).encoding};
    StopPointReadOptions cut_options = options_;
    cut_options.threads = threads_for(options_);
    if (cut_options.threads > 1 && input_.size() > options_.piece_size &&
        !encoding_.utf16) { // elsewhere "<" is one byte that is part of no other character
        const PieceRun run =
            read_in_pieces(input_, encoding_, cut_options, sink_, summary_, classifier_);
        switch (run.end) {
        case PieceRun::End::Unsuitable:
            break;
        case PieceRun::End::Completed:
            return;
        case PieceRun::End::FallBack:
            parse_in_one_go(run.prolog, run.resume_offset, run.line_offset);
            return;
        case PieceRun::End::Stopped:
            end_with(StopPointReadOutcome::Stopped);
            return;
        case PieceRun::End::FileError:
            end_with(StopPointReadOutcome::FileError, input_.error());
            return;
        }
        // read_in_pieces was given the same input, so the stream goes back to offset 0 before the
        // whole document is parsed.
        if (!stream_.restart({}, 0)) {
            end_with(StopPointReadOutcome::FileError, input_.error());
            return;
        }
    }
    parse_in_one_go({}, 0, 0);
}

void Reading::parse_in_one_go(std::string_view prolog, std::uint64_t offset,
                              std::int64_t line_offset) {
    // After a run in pieces the prolog goes in again ahead of the rest, so the parser sees the
    // enclosing elements opened. At offset 0 read() has already placed the stream.
    if (offset > 0 && !stream_.restart(prolog, offset)) {
        end_with(StopPointReadOutcome::FileError, input_.error());
        return;
    }
    StopPointParser parser(classifier_);
    const ParseOutcome parsed = parser.parse(stream_, encoding_);
    summary_.stop_blocks += parsed.stop_elements;
    // The parser gave up early; the rest is scanned so that go() can ask marker_found() about the
    // whole file.
    if (!parsed.well_formed && !parsed.stopped && summary_.read == 0)
        stream_.scan_rest();
    // The order matters: a sink that threw also shows as stopped, and a failed read can look like
    // broken XML, so the causes are tested before their symptoms.
    if (classifier_.sink_failed())
        end_with(StopPointReadOutcome::Stopped);
    else if (stream_.failed())
        end_with(StopPointReadOutcome::FileError, input_.error());
    else if (parsed.stopped)
        end_with(StopPointReadOutcome::Stopped);
    else if (!parsed.well_formed) {
        end_with(parsed.refused ? StopPointReadOutcome::NotNaptan
                                : StopPointReadOutcome::NotWellFormed,
                 parsed.message);
        summary_.error_line = parsed.line + line_offset;
    }
}

} // namespace

StopPointReadSummary read_stop_points(const std::string& path, const StopPointReadOptions& options,
                                      StopPointSink& sink) {
    FileInput input(path);
    if (!input.opened()) {
        StopPointReadSummary summary;
        summary.outcome = StopPointReadOutcome::FileError;
        summary.error = input.error();
        return summary;
    }
    return Reading(input, options, sink).go();
}

StopPointReadSummary read_stop_points_from(ChunkInput& input, const StopPointReadOptions& options,
                                           StopPointSink& sink) {
    return Reading(input, options, sink).go();
}

StopPointReadSummary read_stop_points_in_memory(std::string_view bytes,
                                                const StopPointReadOptions& options,
                                                StopPointSink& sink) {
    MemoryInput input(bytes);
    return Reading(input, options, sink).go();
}

} // namespace corvane
