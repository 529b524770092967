#include "naptan/document_head.h"

#include "common/chunk_input.h"
#include "naptan/root_element_scan.h"
#include "naptan/stop_point_start.h"
#include "text/source_encoding.h"

namespace corvane {

namespace {

// How a file's bytes carry the ASCII characters of its markup.
enum class Units {
    Bytes,          // UTF-8 or a single-byte encoding
    Utf16HighFirst, // UTF-16, big-endian
    Utf16LowFirst,  // UTF-16, little-endian
};

// The units of a file from its first bytes, and how many bytes its byte order mark takes.
Units units_of(std::string_view bytes, std::size_t& mark_size) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    mark_size = 0;
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        mark_size = 3;
        return Units::Bytes;
    }
    if (bytes.size() < 2)
        return Units::Bytes;
    if (byte(0) == 0xFF && byte(1) == 0xFE) {
        mark_size = 2;
        return Units::Utf16LowFirst;
    }
    if (byte(0) == 0xFE && byte(1) == 0xFF) {
        mark_size = 2;
        return Units::Utf16HighFirst;
    }
    if (byte(0) == '<' && byte(1) == 0)
        return Units::Utf16LowFirst;
    if (byte(0) == 0 && byte(1) == '<')
        return Units::Utf16HighFirst;
    return Units::Bytes;
}

// The ASCII characters of the bytes, other characters of UTF-16 as '?'. A piece of UTF-16
// starts on a unit's first byte.
std::string markup_text(std::string_view bytes, Units units) {
    if (units == Units::Bytes)
        return std::string(bytes);
    const std::size_t high = units == Units::Utf16HighFirst ? 0 : 1;
    std::string text;
    text.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto hi = static_cast<unsigned char>(bytes[i + high]);
        const auto lo = static_cast<unsigned char>(bytes[i + 1 - high]);
        text.push_back(hi == 0 && lo < 0x80 ? static_cast<char>(lo) : '?');
    }
    return text;
}

// The head of a file read so far, and the search for its root element, which may go on
// beyond the head.
class HeadReading {
  public:
    explicit HeadReading(std::string_view first_bytes) {
        head_.has_stop_marker = first_bytes.find("<Stop>") != std::string_view::npos;
        head_.has_stop_point_start = first_stop_point_start(first_bytes) != std::string_view::npos;
        std::size_t mark_size = 0;
        units_ = units_of(first_bytes, mark_size);
        head_.utf16 = units_ != Units::Bytes;
        const std::string text = markup_text(first_bytes.substr(mark_size), units_);
        head_.declared_encoding = std::string(declared_xml_encoding(text));
        scan_.feed(text);
    }

    bool looking() const { return scan_.state() == RootElementScan::State::Looking; }
    void more(std::string_view bytes) { scan_.feed(markup_text(bytes, units_)); }

    DocumentHead head() const {
        DocumentHead head = head_;
        if (scan_.state() == RootElementScan::State::Found)
            head.root_name = std::string(scan_.name());
        return head;
    }

  private:
    DocumentHead head_;
    Units units_ = Units::Bytes;
    RootElementScan scan_;
};

} // namespace

DocumentHead read_document_head(std::string_view bytes) {
    return HeadReading(bytes).head();
}

ExportFormat export_format_of_head(const DocumentHead& head) {
    return head.root_name == "NaPTAN" ? ExportFormat::StopPoints : ExportFormat::StopBlocks;
}

DocumentHead read_document_head_of_input(ChunkInput& input) {
    std::string bytes(document_head_size, '\0');
    bool at_end = false;
    // A whole piece unless the input ends: an input may give fewer bytes than asked for.
    const auto read_piece = [&] {
        const std::size_t got = at_end ? 0 : read_up_to(input, bytes.data(), bytes.size());
        at_end = at_end || got < bytes.size();
        return std::string_view(bytes.data(), got);
    };
    HeadReading reading(read_piece());
    // Pieces of an even size keep UTF-16 units whole.
    for (std::size_t searched = document_head_size;
         reading.looking() && !at_end && searched < root_search_limit;
         searched += document_head_size)
        reading.more(read_piece());
    return reading.head();
}

DocumentHead read_document_head_of_file(const std::string& path) {
    FileInput file(path);
    return read_document_head_of_input(file);
}

ExportFormat detect_export_format(const std::string& path) {
    FileInput file(path);
    return detect_export_format(file);
}

ExportFormat detect_export_format(ChunkInput& input) {
    const DocumentHead head = read_document_head_of_input(input);
    const ExportFormat format = export_format_of_head(head);
    // An older export, "<Stop>" blocks in a NaPTAN root, goes to the block reader at once: it
    // is not parsed twice. Whether a StopPoint is in it after all is for its whole text to tell.
    if (format == ExportFormat::StopPoints && head.has_stop_marker && !head.has_stop_point_start)
        return ExportFormat::StopBlocksUnlessStopPoints;
    return format;
}

} // namespace corvane
