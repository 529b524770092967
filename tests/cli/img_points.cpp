// Prints the type of each point of a Garmin map that holds only points, one per line as four
// hexadecimal digits (type and subtype), so a test can judge a built map by what it holds.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

unsigned word(const Bytes& data, std::size_t at) {
    return data.at(at) | data.at(at + 1) << 8;
}

unsigned long dword(const Bytes& data, std::size_t at) {
    return word(data, at) | static_cast<unsigned long>(word(data, at + 2)) << 16;
}

// The RGN subfile, put together from the blocks its directory entries name.
Bytes region_subfile(const Bytes& image) {
    const std::size_t block = std::size_t{1} << (image.at(0x61) + image.at(0x62));
    Bytes subfile;
    unsigned long size = 0;
    for (std::size_t entry = 0x600; entry + 512 <= image.size(); entry += 512) {
        if (image[entry] != 1 ||
            std::string(image.begin() + entry + 9, image.begin() + entry + 12) != "RGN")
            continue;
        if (word(image, entry + 16) == 0)
            size = dword(image, entry + 12);
        for (std::size_t k = 0; k < 240; ++k) {
            const unsigned number = word(image, entry + 32 + 2 * k);
            if (number == 0xFFFF)
                break;
            subfile.insert(subfile.end(), image.begin() + number * block,
                           image.begin() + (number + 1) * block);
        }
    }
    subfile.resize(size);
    return subfile;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: img_points MAP.img\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const Bytes image{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    try {
        const Bytes region = region_subfile(image);
        const unsigned long start = dword(region, 0x15);
        const unsigned long end = start + dword(region, 0x19);
        // A point: type, label offset (its top bit: a subtype follows), two coordinate deltas.
        for (unsigned long at = start; at < end;) {
            const unsigned type = region.at(at);
            const bool has_subtype = (region.at(at + 3) & 0x80) != 0;
            const unsigned subtype = has_subtype ? region.at(at + 8) : 0;
            std::printf("%02x%02x\n", type, subtype);
            at += has_subtype ? 9 : 8;
        }
    } catch (const std::out_of_range&) {
        std::fprintf(stderr, "img_points: %s is not a map of points\n", argv[1]);
        return 1;
    }
    return 0;
}
