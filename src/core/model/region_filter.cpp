/*
 * Parses the user's area codes and box, and tests stops against them. Each setter works on local
 * values and stores them only when the whole text has passed, so a refused text leaves the former
 * region in force. The two conditions are independent, and a stop has to meet each one that is
 * set. Box edges and stop coordinates go through the same number check.
 */
#include "model/region_filter.h"

#include "common/ascii.h"
#include "numtext/c_numbers.h"
#include "text/coordinate_value.h"

#include <cmath>
#include <cstdlib>

namespace corvane {

namespace {

std::string_view trimmed(std::string_view text) {
    return trim_ascii(text, " \t");
}

// Empty parts are kept, so "010,,020" gives three and a trailing comma adds an empty last one; the
// callers rely on this to refuse such lists. The parts are views into the caller's text.
std::vector<std::string_view> split_commas(std::string_view text) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t comma = text.find(',');
        parts.push_back(trimmed(text.substr(0, comma)));
        if (comma == std::string_view::npos)
            return parts;
        text.remove_prefix(comma + 1);
    }
}

// The coordinate a text holds, or nothing when it is not a plain decimal number.
std::optional<double> degrees(std::string_view text) {
    if (!is_decimal_coordinate(text))
        return std::nullopt;
    const std::string copy(text);
    const double value = c_strtod(copy);
    // A text can have the form of a number and still be too large for a double.
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& part : parts) {
        if (!out.empty())
            out += ',';
        out += part;
    }
    return out;
}

} // namespace

Status RegionFilter::set_area_codes(std::string_view text) {
    if (trimmed(text).empty()) {
        area_codes_.clear();
        return {};
    }
    std::vector<std::string> codes;
    for (std::string_view code : split_commas(text)) {
        if (code.empty())
            return Error{ErrorKind::InvalidArgument,
                         "The area codes \"" + std::string(text) + "\" hold an empty code."};
        // Stored in upper case because area_matches compares exactly after raising the stop's
        // code.
        codes.push_back(ascii_uppered(code));
    }
    area_codes_ = std::move(codes);
    return {};
}

Status RegionFilter::set_box(std::string_view text) {
    if (trimmed(text).empty()) {
        box_.reset();
        box_text_.clear();
        return {};
    }
    const auto refused = [text](const std::string& why) {
        return Error{ErrorKind::InvalidArgument, "The box \"" + std::string(text) + "\" " + why};
    };
    const std::vector<std::string_view> parts = split_commas(text);
    if (parts.size() != 4)
        return refused("needs four numbers: south, west, north, east.");
    double edges[4];
    for (std::size_t k = 0; k < 4; ++k) {
        const auto value = degrees(parts[k]);
        if (!value)
            return refused("holds \"" + std::string(parts[k]) + "\", which is not a number.");
        edges[k] = *value;
    }
    const GeoBox box{edges[0], edges[1], edges[2], edges[3]};
    if (box.south > box.north)
        return refused("has its south edge north of its north edge.");
    // A box across the 180 degree meridian, such as west 170 to east -170, is refused here too.
    // Equal edges pass.
    if (box.west > box.east)
        return refused("has its west edge east of its east edge.");
    box_ = box;
    // Keeps the digits as typed and drops only the blanks around them: "51.20, -0.5, 51.7, 0.3"
    // becomes "51.20,-0.5,51.7,0.3". The text takes part in operator==, so filters with 51.20 and
    // 51.2 compare as different.
    std::string normal;
    for (std::string_view part : parts)
        normal.append(normal.empty() ? "" : ",").append(part);
    box_text_ = std::move(normal);
    return {};
}

std::string RegionFilter::area_text() const {
    return joined(area_codes_);
}

std::string RegionFilter::box_text() const {
    return box_text_;
}

std::string RegionFilter::description() const {
    std::string out;
    if (by_area())
        out = "area " + area_text();
    if (box_)
        out.append(out.empty() ? "" : "; ").append("box " + box_text_);
    return out;
}

bool RegionFilter::area_matches(std::string_view area) const {
    const std::string code = ascii_uppered(trimmed(area));
    if (code.empty())
        return false;
    for (const std::string& wanted : area_codes_)
        if (wanted == code)
            return true;
    return false;
}

bool RegionFilter::keeps(const StopPlace& stop) const {
    if (by_area()) {
        // An area reference of blanks counts as none. The AtcoCode then decides: "0100ABC" gives
        // "010", and a shorter code gives what it has.
        const std::string_view area =
            !trimmed(stop.area_ref).empty() ? stop.area_ref : trimmed(stop.atco_code).substr(0, 3);
        if (!area_matches(area))
            return false;
    }
    if (box_) {
        const auto lat = degrees(stop.lat);
        const auto lon = degrees(stop.lon);
        if (!lat || !lon)
            return false;
        // Only a stop beyond an edge is left out: with north at 51.7, a latitude of 51.7 stays.
        if (*lat < box_->south || *lat > box_->north || *lon < box_->west || *lon > box_->east)
            return false;
    }
    return true;
}

std::string outside_region_message(std::int32_t left_out) {
    return std::to_string(left_out) + (left_out == 1 ? " stop outside the region was left out."
                                                     : " stops outside the region were left out.");
}

} // namespace corvane
