#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace corvane::hardening {

struct MappedStop {
    std::string label;
    std::string lat;
    std::string lon;
};

// A file that an import must survive, and what the import then gives.
struct BadInputCase {
    std::string name;
    std::function<std::string()> content;
    std::int32_t stopcount;
    std::vector<MappedStop> mapped;                     // the stops in temp.mp, in order
    std::function<std::vector<std::string>()> failures; // the messages, in order
};

inline void PrintTo(const BadInputCase& c, std::ostream* out) {
    *out << c.name;
}

const std::vector<BadInputCase>& bad_input_cases();

// The temp.mp an import with type 0200 writes for these stops.
std::string expected_map_source(const std::vector<MappedStop>& stops);

// The messages for a stop block in which none of the four tags occurs.
std::vector<std::string> all_fields_missing(std::int32_t stop);

} // namespace corvane::hardening
