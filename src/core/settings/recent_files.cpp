#include "settings/recent_files.h"

namespace corvane {

void updatmf(RecentFiles& recent, const std::string& path) {
    std::size_t hit = recent.size() - 1; // no hit: the oldest entry gives way
    for (std::size_t k = 0; k < recent.size(); ++k) {
        if (recent[k] == path) {
            hit = k;
            break;
        }
    }
    for (std::size_t j = hit; j > 0; --j)
        recent[j] = recent[j - 1];
    recent[0] = path;
}

} // namespace corvane
