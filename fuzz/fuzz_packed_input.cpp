// Unpacks a fuzzed file as its first bytes say (zip, gzip, xz, bzip2), the zip member chosen
// as an import chooses it: a read never gives more than asked for, a failure always comes with
// its message, progress never passes the file's size, and reading again from the start gives
// the same bytes up to where the first reading ended.

#include "archive/archive_input.h"
#include "archive/packed_input.h"
#include "archive/packing.h"
#include "fuzz_require.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

using namespace corvane;

namespace {

constexpr std::size_t most_unpacked = 4 << 20; // a small file may unpack to far more

// Everything the input gives up to its end, its failure or most_unpacked.
std::string read_all(PackedInput& input, std::size_t chunk, long& last) {
    std::string bytes;
    std::string buffer(chunk, '\0');
    while (bytes.size() < most_unpacked) {
        last = input.read(buffer.data(), buffer.size());
        fuzz::require(last <= static_cast<long>(chunk), "a read gives at most what is asked");
        fuzz::require(last >= 0 || !input.error().empty(), "a failure has its message");
        fuzz::require(input.progress(bytes.size()) <= input.progress_total(),
                      "progress within the file");
        if (last <= 0)
            break;
        bytes.append(buffer.data(), static_cast<std::size_t>(last));
    }
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Packing packing = packing_of(bytes.substr(0, packing_magic_size));
    if (packing == Packing::None)
        return 0;
    const int fd = memfd_create("packed", MFD_CLOEXEC);
    fuzz::require(fd >= 0, "a memory file");
    fuzz::require(write(fd, data, size) == static_cast<ssize_t>(size), "the file written");
    const std::string path = "/proc/self/fd/" + std::to_string(fd);

    std::string member;
    if (packing == Packing::Zip) {
        const auto members = zip_members(path);
        const auto chosen = members ? stops_member(members.value()) : std::nullopt;
        if (chosen)
            member = members.value()[*chosen].name;
    }
    auto input = open_packed_input(path, packing, member);
    if (input->opened()) {
        long last = 0;
        const std::string first = read_all(*input, 4096, last);
        if (input->seek(0)) {
            long again = 0;
            const std::string second = read_all(*input, 65536, again);
            fuzz::require(second.substr(0, first.size()) == first.substr(0, second.size()),
                          "the same bytes from the start again");
            if (last == 0 && again == 0)
                fuzz::require(first == second, "the same bytes to the end again");
        }
    } else {
        fuzz::require(!input->error().empty(), "a file that does not open has its message");
    }
    close(fd);
    return 0;
}
