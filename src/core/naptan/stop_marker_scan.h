#pragma once

#include <string>
#include <string_view>

namespace corvane {

// Finds the block reader's marker "<Stop>" in a file read piece by piece, also where the
// marker spans two pieces.
class StopMarkerScan {
  public:
    // True once the marker has been seen in the pieces fed so far.
    bool feed(std::string_view piece);
    bool found() const { return found_; }
    // The next piece does not follow the last one: no marker spans the two. One found stays.
    void restart() { tail_.clear(); }

  private:
    std::string tail_; // the end of the previous piece that may begin a marker
    bool found_ = false;
};

} // namespace corvane
