#pragma once

#include "common/chunk_input.h"
#include "naptan/stop_marker_scan.h"
#include "naptan/stop_point_parser.h"
#include "naptan/stop_point_reader.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// Hands the parser a prefix and then the input from an offset on, one chunk at a time.
// Between chunks it reports progress, asks the sink whether to go on and watches for the
// block reader's marker, which counts only in a document that breaks before its first
// StopPoint (in one that parses, only a Stop element does).
class StreamSource : public ByteSource {
  public:
    StreamSource(ChunkInput& input, std::size_t chunk_size, StopPointSink& sink,
                 StopPointReadSummary& summary);

    // Reads the first chunk from the start of the input; false on a read failure.
    bool start();
    std::string_view first_chunk() const { return {buffer_.data(), length_}; }
    // Parses again from offset, after prefix (the document's own beginning).
    bool restart(std::string_view prefix, std::uint64_t offset);

    bool marker_found() const { return scan_.found(); }
    // Reads the rest of the input through the marker watch alone, without progress reports:
    // a broken document without StopPoints that holds the marker belongs to the block reader.
    void scan_rest();
    bool failed() const { return failed_; }

    bool keep_going() override { return going_; }
    int read(char* out, int size) override;

  private:
    bool refill();

    ChunkInput& input_;
    StopPointSink& sink_;
    StopPointReadSummary& summary_;
    std::vector<char> buffer_;
    std::string_view prefix_;
    std::size_t offset_ = 0;
    std::size_t length_ = 0;
    std::uint64_t position_ = 0; // in the input, after the buffer's bytes
    bool at_end_ = false;
    bool going_ = true;
    bool failed_ = false;
    StopMarkerScan scan_;
};

} // namespace corvane
