#pragma once

#include "naptan/stop_point.h"
#include "text/source_encoding.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace corvane {

// Where the parser takes the document's bytes from, one piece at a time.
class ByteSource {
  public:
    virtual ~ByteSource() = default;
    // Up to size bytes into buffer: the count, 0 at the end, -1 after a read failure.
    // Returning false from keep_going() ends the parse early.
    virtual int read(char* buffer, int size) = 0;
    virtual bool keep_going() { return true; }
};

// Takes each StopPoint the parser completes; returning false ends the parse.
class StopPointHandler {
  public:
    virtual ~StopPointHandler() = default;
    virtual bool stop_point(StopPointRecord& stop) = 0;
};

// How a document's bytes are decoded: a UTF-16 one (known by its byte order mark or first
// character) as UTF-16, every other one by the block reader's rule, whatever encoding its
// declaration names (detect_source_format).
struct DocumentEncoding {
    bool utf16 = false;
    SourceEncoding bytes = SourceEncoding::Utf8;
};

struct ParseOutcome {
    bool well_formed = true;
    bool refused = false;  // not a NaPTAN document (message and line say why and where)
    bool stopped = false;  // the source or the handler ended the parse
    std::string message;   // the parser's message when not well-formed
    std::int64_t line = 0; // and the line it names
    // Elements named Stop: the block reader's stops, which a StopPoint document may also hold.
    // A StopPoint element with a Stop element inside is only its wrapper and not handed on.
    std::int64_t stop_elements = 0;
};

// Parses a NaPTAN 2.x document with libxml2's SAX2 interface and hands on the fields of each
// StopPoint element, in any namespace. Never holds more than one piece of the source.
class StopPointParser {
  public:
    explicit StopPointParser(StopPointHandler& handler);
    ~StopPointParser();
    StopPointParser(const StopPointParser&) = delete;
    StopPointParser& operator=(const StopPointParser&) = delete;

    // A start tag with more attributes than most_attributes ends the parse as refused.
    ParseOutcome parse(ByteSource& source, const DocumentEncoding& encoding);

    // Keeps the qualified names of the elements open at the end of the source, for a source
    // that holds only the beginning of a document.
    void track_open_elements();
    const std::vector<std::string>& open_elements() const;

    struct State;

  private:
    std::unique_ptr<State> state_;
};

} // namespace corvane
