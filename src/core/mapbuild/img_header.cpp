/*
 * Tells whether a file begins as a Garmin IMG by reading its first 72 bytes and comparing two
 * signatures in them. A file that cannot be opened or read that far is simply no IMG.
 */
#include "mapbuild/img_header.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>

namespace corvane {

namespace {

constexpr std::size_t disk_signature_at = 0x10;
constexpr std::size_t garmin_signature_at = 0x41;
// Both signatures with their ending zero byte.
constexpr std::string_view disk_signature{"DSKIMG\0", 7};
constexpr std::string_view garmin_signature{"GARMIN\0", 7};
// The header ends with the later signature: 0x41 + 7 = 72 bytes.
constexpr std::size_t header_size = garmin_signature_at + garmin_signature.size();

bool signature_at(const std::array<unsigned char, header_size>& header, std::size_t at,
                  std::string_view signature) {
    // With a mask of 0x5A, the letter D (0x44) is stored as 0x1E.
    const unsigned char mask = header[0];
    for (std::size_t i = 0; i < signature.size(); ++i)
        if ((header[at + i] ^ mask) != static_cast<unsigned char>(signature[i]))
            return false;
    return true;
}

} // namespace

bool is_garmin_img(const std::string& path) {
    // O_NOFOLLOW makes the open fail when the path itself is a symbolic link.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    std::array<unsigned char, header_size> header{};
    std::size_t have = 0;
    while (have < header.size()) {
        const ssize_t got =
            ::pread(fd, header.data() + have, header.size() - have, static_cast<off_t>(have));
        if (got < 0 && errno == EINTR)
            continue; // a signal is no verdict on the file
        // End of file before 72 bytes leaves have short, which the return below turns into false.
        if (got <= 0)
            break;
        have += static_cast<std::size_t>(got);
    }
    ::close(fd);
    return have == header.size() && signature_at(header, disk_signature_at, disk_signature) &&
           signature_at(header, garmin_signature_at, garmin_signature);
}

} // namespace corvane
