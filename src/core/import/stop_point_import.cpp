#include "import/stop_point_import.h"

#include "text/coordinate_value.h"

namespace corvane {

StopPointImportSink::StopPointImportSink(StopTable& table, StopDetails& details,
                                         MapSourceWriter& map_source, ImportEvents& events,
                                         const RoadSettings& road)
    : filler_(table, details, road.indicator), table_(table), details_(details),
      map_source_(map_source), events_(events), region_(road.region) {}

bool StopPointImportSink::outside_region(const StopPointRecord& stop) const {
    // The coordinates as the table would hold them, those from a grid reference included.
    return region_.active() &&
           !region_.keeps({stop.administrative_area, stop.atco_code, trim_coordinate(stop.latitude),
                           trim_coordinate(stop.longitude)});
}

void StopPointImportSink::stop(const StopPointRecord& stop) {
    if (outside_region(stop)) {
        ++outside_region_;
        ++outside_region_kept_;
        if (stop.coordinates_from_grid)
            ++outside_region_from_grid_;
        return;
    }
    filler_.stop(stop);
    const std::int32_t i = table_.stopcount;
    if (!stop_is_mappable(table_, i)) {
        ++off_the_map_;
        events_.left_out("Stop " +
                         stop_in_message(details_.atco_code[static_cast<std::size_t>(i)]) + ": " +
                         not_mappable_message(table_, i));
        return;
    }
    if (map_source_.failed())
        return;
    map_source_.add(i);
    ++mapped_;
}

void StopPointImportSink::left_out(const StopPointRecord& stop, LeftOutReason reason,
                                   const std::string& detail) {
    // A stop outside the region is not the user's concern, whatever else is wrong with it.
    if (outside_region(stop)) {
        ++outside_region_;
        return;
    }
    LeftOutStops& inside = left_out_inside_[static_cast<std::size_t>(reason)];
    ++inside.count;
    if (inside.first_atco_codes.size() < left_out_examples)
        inside.first_atco_codes.push_back(stop.atco_code);
    events_.left_out(stop_left_out_message(stop, reason, detail));
}

void StopPointImportSink::progress(std::uint64_t bytes_read, std::uint64_t file_size) {
    if (file_size == 0)
        return;
    const double percent = static_cast<double>(bytes_read) / static_cast<double>(file_size) * 100;
    // The bar already stands at the loading share; it does not move back.
    if (percent > loading_percent)
        events_.progress(percent);
}

std::string stop_point_import_message(const StopPointReadSummary& summary,
                                      const StopPointImportSink& sink) {
    StopPointReadSummary imported = summary;
    imported.kept -= sink.outside_region_kept();
    imported.from_grid -= sink.outside_region_from_grid();
    if (sink.region_active())
        imported.left_out = sink.left_out_inside_region();
    std::string message = summary_message(imported);
    const std::int32_t off_the_map = sink.off_the_map();
    if (off_the_map > 0) {
        message += ' ';
        message += std::to_string(off_the_map);
        message += off_the_map == 1 ? " stop" : " stops";
        message += " listed but left off the map: latitude or longitude is not a number.";
    }
    return message;
}

} // namespace corvane
