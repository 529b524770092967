/*
 * Turns the road settings into "key=value" text and back, and loads or saves that text as a file.
 * Reading starts from the defaults and lets each usable line change one setting, so a damaged or
 * partial file still gives a complete RoadSettings. The names written by road_settings_text() must
 * stay the ones read_road_settings_text() looks for, or saved values are silently skipped on the
 * next load.
 */
#include "settings/road_settings.h"

#include "common/file_text.h"
#include "common/files.h"

namespace corvane {

std::optional<TileChoice> read_tile_choice(std::string_view text) {
    if (text == "auto")
        return TileChoice{};
    if (text == "off")
        return TileChoice{TileChoice::Mode::Off, 0};
    // Digits only, so signs and blanks are refused. Four digits at most keep the sum below at 9999
    // or less, which cannot overflow.
    if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != text.npos)
        return std::nullopt;
    std::size_t count = 0;
    for (char c : text)
        count = count * 10 + static_cast<std::size_t>(c - '0');
    // Judged by value, not by length: "1" and "0001" are both refused, while "0012" gives 12.
    if (count < 2)
        return std::nullopt;
    return TileChoice{TileChoice::Mode::Count, count};
}

std::string tile_choice_text(const TileChoice& choice) {
    switch (choice.mode) {
    case TileChoice::Mode::Off:
        return "off";
    case TileChoice::Mode::Count:
        return std::to_string(choice.count);
    case TileChoice::Mode::Auto:
        break;
    }
    return "auto";
}

std::string road_settings_text(const RoadSettings& settings) {
    std::string out;
    const auto line = [&out](std::string_view key, std::string_view value) {
        out.append(key).append("=").append(value).append("\r\n");
    };
    line("indicator", settings.indicator ? "1" : "0");
    line("area", settings.region.area_text());
    line("box", settings.region.box_text());
    // Lines that came later are written only when they differ from the default, so that a
    // file of an earlier version reads back as it was written.
    if (settings.tiles != TileChoice{})
        line("tiles", tile_choice_text(settings.tiles));
    if (settings.search_index)
        line("index", "1");
    for (StopKind kind : all_stop_kinds)
        line(kind_name(kind), settings.kind_types.type_of(kind));
    return out;
}

RoadSettings read_road_settings_text(std::string_view text) {
    RoadSettings settings;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Each pass removes at least one character, so the loop ends; a last line without a line
        // feed is still read.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // The first "=" splits the line, so any later one belongs to the value.
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            continue;
        const std::string_view key = line.substr(0, eq);
        const std::string_view value = line.substr(eq + 1);
        // When a key is repeated, the later line acts on what the earlier one left: "tiles=4"
        // followed by "tiles=x" keeps 4, whereas for the two flags anything but "1" switches them
        // off.
        if (key == "indicator")
            settings.indicator = value == "1";
        else if (key == "area")
            (void)settings.region.set_area_codes(value);
        else if (key == "box")
            (void)settings.region.set_box(value);
        else if (key == "tiles")
            settings.tiles = read_tile_choice(value).value_or(settings.tiles);
        else if (key == "index")
            settings.search_index = value == "1";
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
