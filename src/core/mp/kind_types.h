#pragma once

#include "common/result.h"
#include "model/stop_kind.h"

#include <array>
#include <string>
#include <string_view>

namespace corvane {

// The POI type of each stop kind, as hexadecimal digits; an empty entry means the type box.
// All entries empty (the start) gives every stop the type box, as without kinds.
class KindTypes {
  public:
    const std::string& type_of(StopKind kind) const { return types_.at(kind_index(kind)); }
    bool empty() const;

    // Sets a kind's type from a text checked as the type box is (blanks around it are
    // dropped, a zero or non-hexadecimal type is refused with the type box's message); an
    // empty or blank text clears the entry.
    Status set(StopKind kind, std::string_view type_text);
    void clear(StopKind kind) { types_.at(kind_index(kind)).clear(); }

    bool operator==(const KindTypes& other) const = default;

  private:
    std::array<std::string, all_stop_kinds.size()> types_;
};

// Takes one --kind-type value, "KIND=HEX" (bus=2f17), into the table.
Status take_kind_type_option(std::string_view option, KindTypes& types);

// The types that mkgmap's own default style (styles/default/points in mkgmap.jar) gives the
// same places in OpenStreetMap: highway=bus_stop and railway=tram_stop 0x2f17,
// railway=station and amenity=ferry_terminal 0x2f08, aeroway=aerodrome 0x2f04, amenity=taxi
// 0x2f17. The bus kind holds the bus stations too, which the style gives 0x2f08; most stops
// of that kind are on-street stops, so the kind takes the bus stop's type. Other stays empty.
KindTypes suggested_kind_types();

// The POI type a stop is written with: its kind's entry, else the type box's type.
const std::string& stop_poi_type(StopKind kind, const KindTypes& types,
                                 const std::string& box_type);

} // namespace corvane
