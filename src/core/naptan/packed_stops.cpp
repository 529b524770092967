#include "naptan/packed_stops.h"

#include <array>

namespace corvane {

namespace {

// Every text field of a record as the parser fills it, in the order they are packed.
constexpr std::array fields = {
    &StopPointRecord::atco_code,   &StopPointRecord::naptan_code,
    &StopPointRecord::common_name, &StopPointRecord::street,
    &StopPointRecord::indicator,   &StopPointRecord::landmark,
    &StopPointRecord::stop_type,   &StopPointRecord::administrative_area,
    &StopPointRecord::status,      &StopPointRecord::longitude,
    &StopPointRecord::latitude,    &StopPointRecord::grid_type,
    &StopPointRecord::easting,     &StopPointRecord::northing,
};

// Lengths as seven bits a byte, the high bit set on all bytes but the last: an empty or
// short value costs one byte.
void put_length(std::string& out, std::size_t length) {
    while (length >= 0x80) {
        out.push_back(static_cast<char>((length & 0x7F) | 0x80));
        length >>= 7;
    }
    out.push_back(static_cast<char>(length));
}

std::size_t get_length(const std::string& in, std::size_t& at) {
    std::size_t length = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(in[at++]);
        length |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0)
            return length;
    }
}

} // namespace

void PackedStops::add(const StopPointRecord& stop) {
    bytes_.push_back(
        static_cast<char>((stop.has_status ? 1 : 0) | (stop.coordinates_from_grid ? 2 : 0)));
    for (const auto field : fields) {
        const std::string& value = stop.*field;
        put_length(bytes_, value.size());
        bytes_.append(value);
    }
    ++count_;
}

bool PackedStops::Reader::next(StopPointRecord& stop) {
    if (at_ >= bytes_.size())
        return false;
    const auto flags = static_cast<unsigned char>(bytes_[at_++]);
    stop.has_status = (flags & 1) != 0;
    stop.coordinates_from_grid = (flags & 2) != 0;
    for (const auto field : fields) {
        const std::size_t length = get_length(bytes_, at_);
        (stop.*field).assign(bytes_, at_, length);
        at_ += length;
    }
    return true;
}

} // namespace corvane
