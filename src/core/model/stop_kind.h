#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace corvane {

// What a stop serves, as its NaPTAN StopType code tells it. Each kind can have a POI type of
// its own on the map.
enum class StopKind { Bus, Rail, Tram, Ferry, Air, Taxi, Other };

inline constexpr std::array<StopKind, 7> all_stop_kinds = {
    StopKind::Bus, StopKind::Rail, StopKind::Tram, StopKind::Ferry,
    StopKind::Air, StopKind::Taxi, StopKind::Other};

// The kind of a StopType code (BCT, RLY, FER...); any code not known, an empty one included,
// is Other. Codes are compared exactly: NaPTAN writes them in capitals.
StopKind stop_kind_of(std::string_view stop_type_code);

// The name of a kind on the command line and in the settings: bus, rail, tram, ferry, air,
// taxi, other.
std::string_view kind_name(StopKind kind);
std::optional<StopKind> kind_from_name(std::string_view name);

inline constexpr std::size_t kind_index(StopKind kind) {
    return static_cast<std::size_t>(kind);
}

} // namespace corvane
