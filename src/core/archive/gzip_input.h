#pragma once

#include "archive/packed_input.h"

#include <memory>
#include <string>
#include <vector>

namespace corvane {

class FileInput;

// The unpacked bytes of a gzip file (of all its members one after the other) through zlib,
// which checks each member's CRC and length: a changed byte that still unpacks is found too.
class GzipInput : public PackedInput {
  public:
    explicit GzipInput(std::string path);
    ~GzipInput() override;
    GzipInput(const GzipInput&) = delete;
    GzipInput& operator=(const GzipInput&) = delete;

    // The unpacked size the file's last member gives (modulo 4 GiB), when that is more than
    // the packed size: the whole size for a file of one member, a guess for others.
    std::uint64_t size() const override { return size_; }
    std::uint64_t progress(std::uint64_t offset) const override;

  protected:
    long unpack(char* buffer, std::size_t size) override;
    bool rewind() override;

  private:
    struct Stream;
    // More packed bytes: their count, 0 at the end of the file, -1 on failure.
    long refill();

    std::unique_ptr<Stream> stream_;
    std::unique_ptr<FileInput> file_;
    std::vector<unsigned char> packed_;
    std::uint64_t packed_read_ = 0;
    std::uint64_t size_ = 0;
    std::string damage_ahead_; // found after the bytes the last read gave
    bool in_member_ = false;
    bool at_end_ = false;
};

} // namespace corvane
