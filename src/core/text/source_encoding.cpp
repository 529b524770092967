/*
 * Finds out how the bytes of an export are to be read and turns pieces of it into UTF-8.
 * detect_source_format looks at the start of the file, with declared_xml_encoding picking the name
 * out of the XML declaration, and its result is the encoding that append_decoded takes with each
 * piece. Nothing is kept between calls, so pieces can be decoded in any order. Decoding has no
 * failure result: a byte that is not read as UTF-8 goes through windows1252_code_point instead.
 */
#include "text/source_encoding.h"

#include "common/ascii.h"
#include "text/utf8.h"
#include "text/windows1252.h"

#include <array>

namespace corvane {

namespace {

// The declaration must come first; a longer one than this is no declaration an export writes.
constexpr std::size_t declaration_limit = 512;

// Names are compared whole, so "windows-1250" or a name with a blank around it matches none and
// the file is read as UTF-8.
constexpr std::array single_byte_names = {
    std::string_view("windows-1252"), std::string_view("cp1252"),
    std::string_view("x-cp1252"),     std::string_view("iso-8859-1"),
    std::string_view("iso8859-1"),    std::string_view("iso_8859-1"),
    std::string_view("latin1"),       std::string_view("latin-1"),
    std::string_view("l1"),           std::string_view("us-ascii"),
    std::string_view("ascii"),        std::string_view("ansi_x3.4-1968"),
};

} // namespace

std::string_view declared_xml_encoding(std::string_view text) {
    constexpr std::string_view opening = "<?xml";
    // The blank keeps out "<?xml-stylesheet"; the size is tested first because the text may end
    // right after the opening.
    if (!text.starts_with(opening) || text.size() == opening.size() ||
        !is_xml_blank(text[opening.size()]))
        return {};
    const std::size_t end = text.substr(0, declaration_limit).find("?>");
    if (end == std::string_view::npos)
        return {};
    const std::string_view declaration = text.substr(0, end);
    constexpr std::string_view name = "encoding";
    for (std::size_t at = declaration.find(name); at != std::string_view::npos;
         at = declaration.find(name, at + 1)) {
        // The match lies beyond "<?xml", so at - 1 stays in range. In <?xml version="1.0"
        // encoding="latin1"?> the name is at 20, the "=" at 28, and the value runs from 30 to the
        // quote at 36.
        if (!is_xml_blank(declaration[at - 1]))
            continue;
        std::size_t i = at + name.size();
        while (i < declaration.size() && is_xml_blank(declaration[i]))
            ++i;
        if (i == declaration.size() || declaration[i] != '=')
            continue;
        ++i;
        while (i < declaration.size() && is_xml_blank(declaration[i]))
            ++i;
        if (i == declaration.size() || (declaration[i] != '"' && declaration[i] != '\''))
            continue;
        const char quote = declaration[i++];
        const std::size_t close = declaration.find(quote, i);
        if (close == std::string_view::npos)
            return {};
        // A view into the caller's text, valid only as long as those bytes are.
        return declaration.substr(i, close - i);
    }
    return {};
}

SourceFormat detect_source_format(std::string_view file_start) {
    if (file_start.starts_with(utf8_byte_order_mark))
        return {SourceEncoding::Utf8, utf8_byte_order_mark.size()};
    // With no declared name the view is empty, which equals no entry of the list.
    if (is_single_byte_encoding_name(declared_xml_encoding(file_start)))
        return {SourceEncoding::Windows1252, 0};
    return {SourceEncoding::Utf8, 0};
}

bool is_single_byte_encoding_name(std::string_view name) {
    for (std::string_view single_byte : single_byte_names)
        if (equal_ignoring_ascii_case(name, single_byte))
            return true;
    return false;
}

void append_decoded(std::string& out, std::string_view raw, SourceEncoding encoding) {
    if (is_ascii(raw)) {
        out.append(raw);
        return;
    }
    // Room for half as much again, 150 bytes for 100; a lone byte can grow to three, and the
    // string then grows further by itself.
    out.reserve(out.size() + raw.size() + raw.size() / 2);
    for (std::size_t at = 0; at < raw.size();) {
        const auto byte = static_cast<unsigned char>(raw[at]);
        if (byte < 0x80) { // the ASCII run in one go
            std::size_t end = at + 1;
            while (end < raw.size() && static_cast<unsigned char>(raw[end]) < 0x80)
                ++end;
            out.append(raw.substr(at, end - at));
            at = end;
            continue;
        }
        if (encoding == SourceEncoding::Utf8) {
            const Utf8Char c = read_utf8(raw, at);
            // Length 0 must fall through to the single-byte step, or the loop would stay at this
            // byte. Under Utf8 the bytes C3 A9 are copied as they are, while a lone E9 becomes C3
            // A9 below.
            if (c.length != 0) {
                out.append(raw.substr(at, c.length));
                at += c.length;
                continue;
            }
        }
        append_utf8(out, windows1252_code_point(byte));
        ++at;
    }
}

std::string decode_source_text(std::string_view raw, SourceEncoding encoding) {
    std::string out;
    append_decoded(out, raw, encoding);
    return out;
}

} // namespace corvane
