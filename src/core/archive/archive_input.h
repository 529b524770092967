#pragma once

#include "archive/packed_input.h"
#include "archive/packing.h"
#include "common/result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct archive;

namespace corvane {

struct ArchiveMember {
    std::string name; // its path inside the archive
    std::uint64_t size = 0;
};

// The file members of a zip file, in the order of its directory (of its headers, when the
// directory at its end is missing).
Result<std::vector<ArchiveMember>> zip_members(const std::string& path);

// The member of a zip export that holds its stops: its only member; of several, the stops table
// Stops.csv (in any folder, in any case), else the one XML file. None when there is neither.
std::optional<std::size_t> stops_member(const std::vector<ArchiveMember>& members);

// The unpacked bytes of an xz or bzip2 file, or of one member of a zip file, through
// libarchive.
class ArchiveInput : public PackedInput {
  public:
    // packing is Zip, Xz or Bzip2; member names the zip member to read and is ignored otherwise.
    ArchiveInput(std::string path, Packing packing, std::string member = {});
    ~ArchiveInput() override;
    ArchiveInput(const ArchiveInput&) = delete;
    ArchiveInput& operator=(const ArchiveInput&) = delete;

    // The member's size, which a zip file gives.
    std::uint64_t size() const override { return size_; }
    std::uint64_t progress(std::uint64_t offset) const override;

  protected:
    long unpack(char* buffer, std::size_t size) override;
    bool rewind() override;

  private:
    void close();
    void fail_in_read();

    Packing packing_;
    std::string member_;
    ::archive* archive_ = nullptr;
    std::string_view block_; // unpacked, not yet read
    std::uint64_t size_ = 0;
    bool at_end_ = false;
    bool damage_ahead_ = false; // found after the block being read
};

} // namespace corvane
