#include "model/stop_kind.h"

#include <algorithm>

namespace corvane {

namespace {

struct KindCodes {
    StopKind kind;
    std::array<std::string_view, 6> codes; // empty places are unused
};

// Bus and coach: on-street stops, bays of a station, its entrances and access areas.
// Rail: station entrances, the station area, platforms. Tram and metro: the same three.
// Ferry: terminal entrances, terminal areas, berths. Air: airport entrances and gates.
// Taxi: ranks and shared-taxi ranks.
constexpr std::array<KindCodes, 6> kind_codes = {{
    {StopKind::Bus, {"BCT", "BCS", "BCQ", "BST", "BCE", "BCP"}},
    {StopKind::Rail, {"RLY", "RSE", "RPL"}},
    {StopKind::Tram, {"TMU", "MET", "PLT"}},
    {StopKind::Ferry, {"FER", "FTD", "FBT"}},
    {StopKind::Air, {"AIR", "GAT"}},
    {StopKind::Taxi, {"TXR", "STR"}},
}};

constexpr std::array<std::string_view, 7> kind_names = {"bus", "rail", "tram", "ferry",
                                                        "air", "taxi", "other"};

} // namespace

StopKind stop_kind_of(std::string_view stop_type_code) {
    if (stop_type_code.empty())
        return StopKind::Other;
    for (const KindCodes& entry : kind_codes)
        if (std::find(entry.codes.begin(), entry.codes.end(), stop_type_code) != entry.codes.end())
            return entry.kind;
    return StopKind::Other;
}

std::string_view kind_name(StopKind kind) {
    return kind_names.at(kind_index(kind));
}

std::optional<StopKind> kind_from_name(std::string_view name) {
    for (StopKind kind : all_stop_kinds)
        if (kind_name(kind) == name)
            return kind;
    return std::nullopt;
}

} // namespace corvane
