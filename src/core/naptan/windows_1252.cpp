/*
 * Turns single bytes into UTF-8 for libxml2: ASCII bytes are copied as they are, the others are
 * looked up in the code page's table and encoded.
 */
#include "naptan/windows_1252.h"

#include "text/source_encoding.h"
#include "text/utf8.h"
#include "text/windows1252.h"

#include <cstring>
#include <string>

namespace corvane {

namespace {

int decode(unsigned char* out, int* out_length, const unsigned char* in, int* in_length) {
    int read = 0;
    int written = 0;
    std::string encoded; // at most three bytes: never leaves the string's own buffer
    while (read < *in_length) {
        const unsigned char byte = in[read];
        if (byte < 0x80) {
            if (written == *out_length)
                break;
            out[written++] = byte;
        } else {
            encoded.clear();
            append_utf8(encoded, windows1252_code_point(byte));
            const auto size = static_cast<int>(encoded.size());
            // A character that does not fit whole stays unread: with two bytes of room, 0x80 (the
            // euro sign, three bytes in UTF-8) ends the loop, and both counts cover only what was
            // converted.
            if (written + size > *out_length)
                break;
            std::memcpy(out + written, encoded.data(), encoded.size());
            written += size;
        }
        ++read;
    }
    *out_length = written;
    *in_length = read;
    return written;
}

} // namespace

xmlCharEncodingHandlerPtr windows_1252_decoder() {
    // Created on the first call and shared by later ones; it has no encoder.
    static const xmlCharEncodingHandlerPtr handler =
        xmlNewCharEncodingHandler("WINDOWS-1252", decode, nullptr);
    return handler;
}

bool read_as_windows_1252(const char* declared_encoding) {
    return declared_encoding != nullptr && is_single_byte_encoding_name(declared_encoding);
}

} // namespace corvane
