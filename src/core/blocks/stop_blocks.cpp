/*
 * Cuts a file's text into blocks at each "<Stop>" and reads a block's fields into a stop record.
 * Only offsets are stored, and blocks and raw values are views, so the text must outlive them.
 * read_block looks up each tag with field_value, then passes the raw value to the name or the
 * coordinate decoder, where it first becomes a string of its own.
 */
#include "blocks/stop_blocks.h"

#include "text/coordinate_value.h"
#include "text/name_value.h"
#include "text/text_search.h"
#include "text/xml_text.h"

#include <optional>

namespace corvane {

namespace {
constexpr std::string_view stop_marker = "<Stop>";
}

StopBlocks::StopBlocks(std::string_view text) : text_(text) {
    if (text.empty())
        return;
    for (std::size_t at = find_text(text, 0, stop_marker); at != std::string_view::npos;
         at = find_text(text, at + stop_marker.size(), stop_marker))
        starts_.push_back(at + stop_marker.size());
    // A text without a marker gives 0 here, which stays distinct from the -1 of an empty text.
    count_ = static_cast<std::int32_t>(starts_.size());
}

std::string_view StopBlocks::block(std::int32_t k) const {
    const auto index = static_cast<std::size_t>(k - 1);
    const std::size_t begin = starts_[index];
    // starts_ points past each marker, so the next marker's length comes off again. In
    // "ab<Stop>x<Stop>y" the starts are 8 and 15: block 1 runs from 8 to 15 - 6 = 9, and block 2
    // runs to the end.
    const std::size_t end =
        index + 1 < starts_.size() ? starts_[index + 1] - stop_marker.size() : text_.size();
    return text_.substr(begin, end - begin);
}

std::size_t whole_blocks_length(std::string_view text) {
    const std::size_t last = text.rfind(stop_marker);
    if (last == std::string_view::npos)
        return 0;
    constexpr std::string_view block_end = "</Stop>";
    // Searching from the last marker keeps an earlier block's end tag from counting.
    // "<Stop>a</Stop><Stop>b" finds none there and gives 14, the length of the first block.
    const std::size_t end = text.find(block_end, last);
    return end == std::string_view::npos ? last : end + block_end.size();
}

Result<FieldText> field_value(std::string_view block, std::string_view tag) {
    const std::size_t at = find_text(block, 0, tag);
    if (at == std::string_view::npos)
        return Error{ErrorKind::NotFound, "Tag " + std::string(tag) + " not found"};
    const std::size_t begin = at + tag.size();
    // A "<" that opens no CDATA section falls through to the search below, which finds it at once:
    // "<Lat></Lat>" gives an empty value, not an error.
    if (begin < block.size() && block[begin] == '<')
        if (const auto inside = cdata_content(block.substr(begin)))
            return FieldText{*inside, true};
    // The value ends at the first "<" after the tag, unless that "<" opens a second copy of
    // the tag: the text between two copies of the tag holds no "<" of its own then.
    const std::size_t lt = block.find('<', begin);
    if (lt == std::string_view::npos || block.substr(lt).starts_with(tag))
        return Error{ErrorKind::InvalidArgument,
                     "No \"<\" ends the value after tag " + std::string(tag)};
    return FieldText{block.substr(begin, lt - begin), false};
}

std::string name_field_value(const FieldText& field, SourceEncoding encoding) {
    return field.cdata ? name_value_from_cdata(field.raw, encoding)
                       : name_value(field.raw, encoding);
}

std::string coordinate_field_value(const FieldText& field, SourceEncoding encoding) {
    return decode_source_text(trim_coordinate(field.raw), encoding);
}

void read_block(std::string_view block, SourceEncoding encoding, StopRecord& stop) {
    // The record may still hold the errors of the block read before.
    stop.problems.clear();
    const auto field = [&](std::string_view tag) -> std::optional<FieldText> {
        auto value = field_value(block, tag);
        if (value)
            return value.value();
        // A missing field is noted and reading goes on, so one block can report several problems,
        // in the order the tags are asked for.
        stop.problems.push_back(value.error());
        return std::nullopt;
    };
    const auto lon = field("<Lon>");
    stop.lon = lon ? coordinate_field_value(*lon, encoding) : std::string();
    const auto lat = field("<Lat>");
    stop.lat = lat ? coordinate_field_value(*lat, encoding) : std::string();
    std::string street;
    if (const auto value = field("<Street>"))
        street = name_field_value(*value, encoding);
    std::string common_name;
    if (const auto common = field("<CommonName>"))
        common_name = name_field_value(*common, encoding);
    stop.label = stop_label(street, common_name);
}

} // namespace corvane
