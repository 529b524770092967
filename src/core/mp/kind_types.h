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

// A type of its own for each kind, so that the stop symbols (data/typ/corvane-stops.txt,
// built into every map) tell the kinds apart. Bus, rail and air take the types that mkgmap's
// own default style (styles/default/points in mkgmap.jar) gives the same places in
// OpenStreetMap, which devices know without the symbols: highway=bus_stop 0x2f17,
// railway=station 0x2f08, aeroway=aerodrome 0x2f04. The style gives trams and taxis the bus
// stop's type and ferries the station's; here they and the other stops take the next free
// types of the transport group, 0x2f18 to 0x2f1b, which only the symbols draw.
KindTypes suggested_kind_types();

// The types a StopPoint export is written with: those the user set, or the suggested types
// while no kind has one (the user set none).
const KindTypes& kind_types_in_effect(const KindTypes& set);

// The POI type a stop is written with: its kind's entry, else the type box's type.
const std::string& stop_poi_type(StopKind kind, const KindTypes& types,
                                 const std::string& box_type);

} // namespace corvane
