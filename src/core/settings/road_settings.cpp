/*
 * Writes the road settings as key=value lines and reads them back on top of the defaults. Reading
 * goes by key, so the order of lines is free and a repeated key is applied again. Loading never
 * reports a failure, while saving passes on the status of the write.
 */
#include "settings/road_settings.h"

#include "common/file_text.h"
#include "common/files.h"

namespace corvane {

std::string road_settings_text(const RoadSettings& settings) {
    std::string out;
    const auto line = [&out](std::string_view key, std::string_view value) {
        out.append(key).append("=").append(value).append("\r\n");
    };
    line("indicator", settings.indicator ? "1" : "0");
    line("area", settings.region.area_text());
    line("box", settings.region.box_text());
    for (StopKind kind : all_stop_kinds)
        line(kind_name(kind), settings.kind_types.type_of(kind));
    return out;
}

RoadSettings read_road_settings_text(std::string_view text) {
    RoadSettings settings;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a line feed is still read: the whole rest is taken, which leaves
        // text empty and ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            continue;
        // The split is at the first "=", so a value may hold further ones: "area=A=B" gives the
        // value "A=B".
        const std::string_view key = line.substr(0, eq);
        const std::string_view value = line.substr(eq + 1);
        if (key == "indicator")
            settings.indicator = value == "1";
        else if (key == "area")
            (void)settings.region.set_area_codes(value);
        else if (key == "box")
            (void)settings.region.set_box(value);
        else if (const auto kind = kind_from_name(key))
            (void)settings.kind_types.set(*kind, value);
    }
    return settings;
}

RoadSettings load_road_settings(const std::string& path) {
    if (!plain_file_exists(path))
        return {};
    auto text = loadtext(path);
    if (!text)
        return {};
    return read_road_settings_text(text.value().view());
}

Status save_road_settings(const std::string& path, const RoadSettings& settings) {
    return write_file_atomically(path, road_settings_text(settings));
}

} // namespace corvane
