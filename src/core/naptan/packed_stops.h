#pragma once

#include "naptan/stop_point.h"

#include <cstddef>
#include <string>

namespace corvane {

// StopPoint records held back while earlier pieces of a document are still being delivered,
// in one buffer of their field values: a record costs the bytes of its values and a few
// more, so a piece's stops never take much more memory than the piece's own bytes, even
// when it holds hundreds of thousands of empty StopPoints.
class PackedStops {
  public:
    void add(const StopPointRecord& stop);
    std::size_t size() const { return count_; }

    // Reads the records back in the order they were added.
    class Reader {
      public:
        explicit Reader(const PackedStops& stops) : bytes_(stops.bytes_) {}
        // Fills stop with the next record; false after the last.
        bool next(StopPointRecord& stop);

      private:
        const std::string& bytes_;
        std::size_t at_ = 0;
    };

  private:
    std::string bytes_;
    std::size_t count_ = 0;
};

} // namespace corvane
