/*
 * Holds a POI type per stop kind and decides which one a stop is written with. Types are checked
 * in set(), whether they come from a command line option or from other code. Lookup takes two
 * steps: kind_types_in_effect picks the table, then stop_poi_type picks the kind's entry or the
 * box type.
 */
#include "mp/kind_types.h"

#include "mp/poi_type.h"

#include <algorithm>

namespace corvane {

bool KindTypes::empty() const {
    return std::all_of(types_.begin(), types_.end(),
                       [](const std::string& type) { return type.empty(); });
}

Status KindTypes::set(StopKind kind, std::string_view type_text) {
    if (trim_blanks(type_text).empty()) {
        clear(kind);
        return {};
    }
    // Checked before anything is stored, so a refused text leaves the kind's earlier type in
    // place.
    auto type = poi_type(type_text);
    if (!type)
        return type.error();
    types_.at(kind_index(kind)) = std::move(type).value();
    return {};
}

Status take_kind_type_option(std::string_view option, KindTypes& types) {
    const auto refused = [option](const std::string& why) {
        return Error{ErrorKind::InvalidArgument, "--kind-type " + std::string(option) + ": " + why};
    };
    const std::size_t eq = option.find('=');
    if (eq == std::string_view::npos)
        return refused("expected KIND=HEX");
    const auto kind = kind_from_name(option.substr(0, eq));
    if (!kind)
        return refused("KIND is one of bus, rail, tram, ferry, air, taxi, other");
    const std::string_view hex = option.substr(eq + 1);
    // set() takes a blank type as a request to clear the entry, so "bus=" has to be refused before
    // it gets there.
    if (trim_blanks(hex).empty())
        return refused("no type after \"=\"");
    if (Status taken = types.set(*kind, hex); !taken)
        return refused(taken.error().message);
    return {};
}

KindTypes suggested_kind_types() {
    KindTypes types;
    (void)types.set(StopKind::Bus, "2f17");
    (void)types.set(StopKind::Rail, "2f08");
    (void)types.set(StopKind::Tram, "2f18");
    (void)types.set(StopKind::Ferry, "2f19");
    (void)types.set(StopKind::Air, "2f04");
    (void)types.set(StopKind::Taxi, "2f1a");
    (void)types.set(StopKind::Other, "2f1b");
    return types;
}

// The choice is for the whole table: with only bus set, rail gets no suggested type and falls back
// to the box type. The result can refer to set itself, which must then outlive it.
const KindTypes& kind_types_in_effect(const KindTypes& set) {
    static const KindTypes suggested = suggested_kind_types();
    return set.empty() ? suggested : set;
}

const std::string& stop_poi_type(StopKind kind, const KindTypes& types,
                                 const std::string& box_type) {
    const std::string& own = types.type_of(kind);
    return own.empty() ? box_type : own;
}

} // namespace corvane
