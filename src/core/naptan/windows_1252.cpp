#include "naptan/windows_1252.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace corvane {

namespace {

// Code points of the bytes 0x80 to 0x9F; the rest of the code page equals Unicode.
constexpr std::array<std::uint16_t, 32> high_range = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

int decode(unsigned char* out, int* out_length, const unsigned char* in, int* in_length) {
    int read = 0;
    int written = 0;
    while (read < *in_length) {
        const unsigned byte = in[read];
        const unsigned code = byte >= 0x80 && byte < 0xA0 ? high_range[byte - 0x80] : byte;
        const int size = code < 0x80 ? 1 : code < 0x800 ? 2 : 3;
        if (written + size > *out_length)
            break;
        if (size == 1) {
            out[written] = static_cast<unsigned char>(code);
        } else if (size == 2) {
            out[written] = static_cast<unsigned char>(0xC0 | (code >> 6));
            out[written + 1] = static_cast<unsigned char>(0x80 | (code & 0x3F));
        } else {
            out[written] = static_cast<unsigned char>(0xE0 | (code >> 12));
            out[written + 1] = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
            out[written + 2] = static_cast<unsigned char>(0x80 | (code & 0x3F));
        }
        written += size;
        ++read;
    }
    *out_length = written;
    *in_length = read;
    return written;
}

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
        if (upper(a[i]) != upper(b[i]))
            return false;
    }
    return true;
}

} // namespace

xmlCharEncodingHandlerPtr windows_1252_decoder() {
    static const xmlCharEncodingHandlerPtr handler =
        xmlNewCharEncodingHandler("WINDOWS-1252", decode, nullptr);
    return handler;
}

bool read_as_windows_1252(const char* declared_encoding) {
    if (declared_encoding == nullptr)
        return false;
    for (std::string_view name : {"windows-1252", "cp1252", "iso-8859-1", "iso_8859-1", "latin1",
                                  "l1", "us-ascii", "ascii"})
        if (same_name(declared_encoding, name))
            return true;
    return false;
}

} // namespace corvane
