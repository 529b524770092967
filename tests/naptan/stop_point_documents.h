#pragma once

// Small NaPTAN 2.x documents made in the test, for readings that need many StopPoints.

#include <cstddef>
#include <ostream>
#include <string>

namespace corvane::testing {

inline std::string stop_point(int i) {
    return "<StopPoint><AtcoCode>S" + std::to_string(i) +
           "</AtcoCode><Descriptor><CommonName>Stop</CommonName></Descriptor><Place><Location>"
           "<Longitude>-1</Longitude><Latitude>52</Latitude></Location></Place></StopPoint>\n";
}

// A document of before + after StopPoints with between after the first before of them; head
// goes between the declaration and the root element.
inline std::string stop_point_document(int before, const std::string& between, int after,
                                       const std::string& head = {}) {
    std::string text = "<?xml version=\"1.0\"?>\n" + head +
                       "<NaPTAN xmlns=\"http://www.naptan.org.uk/\">\n<StopPoints>\n";
    for (int i = 0; i < before; ++i)
        text += stop_point(i);
    text += between;
    for (int i = before; i < before + after; ++i)
        text += stop_point(i);
    return text + "</StopPoints>\n</NaPTAN>\n";
}

// How a document is read: in one go, or cut into pieces parsed side by side.
struct ReadMode {
    const char* name;
    std::size_t threads;
};

inline void PrintTo(const ReadMode& mode, std::ostream* out) {
    *out << mode.name;
}

inline const ReadMode in_one_go_mode{"InOneGo", 1};
inline const ReadMode in_pieces_mode{"InPieces", 3};

} // namespace corvane::testing
