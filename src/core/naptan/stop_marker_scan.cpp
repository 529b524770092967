/*
 * Searches each piece by itself and then the seam with the five characters before it.
 */
#include "naptan/stop_marker_scan.h"

#include "text/text_search.h"

namespace corvane {

namespace {
constexpr std::string_view marker = "<Stop>";
constexpr std::size_t carried = marker.size() - 1;
} // namespace

bool StopMarkerScan::feed(std::string_view piece) {
    if (found_)
        return true;
    if (!tail_.empty()) {
        const std::string seam = tail_ + std::string(piece.substr(0, carried));
        found_ = seam.find(marker) != std::string::npos;
    }
    found_ = found_ || find_text(piece, 0, marker) != std::string_view::npos;
    // Short pieces add up: after "<S" and "to" the tail is "<Sto", so a piece "p>" completes the
    // marker.
    tail_ += piece.substr(piece.size() - std::min(piece.size(), carried));
    if (tail_.size() > carried)
        tail_.erase(0, tail_.size() - carried);
    return found_;
}

} // namespace corvane
