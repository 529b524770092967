#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// Many short texts in one buffer: a national export's half a million stops cost a few bytes
// of bookkeeping each instead of a whole string object.
class TextColumn {
  public:
    void clear() {
        bytes_.clear();
        ends_.clear();
    }
    void push_back(std::string_view text) {
        bytes_.append(text);
        ends_.push_back(static_cast<std::uint64_t>(bytes_.size()));
    }
    std::size_t size() const { return ends_.size(); }
    std::string_view operator[](std::size_t i) const {
        const std::uint64_t begin = i == 0 ? 0 : ends_[i - 1];
        return std::string_view(bytes_).substr(static_cast<std::size_t>(begin),
                                               static_cast<std::size_t>(ends_[i] - begin));
    }

  private:
    std::string bytes_;
    std::vector<std::uint64_t> ends_;
};

} // namespace corvane
