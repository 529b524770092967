/*
 * Joins a street and a common name with a comma, or gives the street alone when it already
 * contains the common name.
 */
#include "model/stop_label.h"

namespace corvane {

std::string stop_label(std::string_view street, std::string_view common_name) {
    // An empty street never counts as containing the name, so "" with "Station" gives ",Station".
    const bool contained = !street.empty() && (common_name.empty() ||
                                               street.find(common_name) != std::string_view::npos);
    std::string label;
    if (contained) {
        label.assign(street);
    } else {
        label.reserve(street.size() + 1 + common_name.size());
        label.append(street).append(1, ',').append(common_name);
    }
    return label;
}

} // namespace corvane
