#include "blocks/block_place.h"

#include "blocks/stop_blocks.h"
#include "text/coordinate_value.h"

namespace corvane {

namespace {
std::string_view value_or_empty(std::string_view block, std::string_view tag) {
    const auto value = field_value(block, tag);
    return value ? value.value().raw : std::string_view();
}
} // namespace

StopPlace block_place(std::string_view block, const RegionFilter& region) {
    StopPlace place;
    if (region.by_area())
        place.atco_code = value_or_empty(block, "<AtcoCode>");
    if (region.box()) {
        // As the table will hold them: a pretty-printed value is padded with blanks.
        place.lat = trim_coordinate(value_or_empty(block, "<Lat>"));
        place.lon = trim_coordinate(value_or_empty(block, "<Lon>"));
    }
    return place;
}

} // namespace corvane
