#pragma once

#include "archive/packing.h"
#include "common/chunk_input.h"
#include "common/result.h"

#include <cstdint>
#include <optional>
#include <string>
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

// The unpacked bytes of a gzip, xz or bzip2 file, or of one member of a zip file, read as a
// stream: nothing is unpacked to disk. A seek forward reads on; a seek back unpacks again from
// the start. Progress goes by the packed bytes taken from the file.
class ArchiveInput : public ChunkInput {
  public:
    // packing is not None; member names the zip member to read and is ignored otherwise.
    ArchiveInput(std::string path, Packing packing, std::string member = {});
    ~ArchiveInput() override;
    ArchiveInput(const ArchiveInput&) = delete;
    ArchiveInput& operator=(const ArchiveInput&) = delete;

    bool opened() const { return archive_ != nullptr; }
    long read(char* buffer, std::size_t size) override;
    bool seek(std::uint64_t offset) override;
    // The member's size when the zip file gives it, else the packed size (less than that of
    // any text export it holds).
    std::uint64_t size() const override { return size_; }
    std::uint64_t progress(std::uint64_t offset) const override;
    std::uint64_t progress_total() const override { return packed_size_; }

    // The last failure lay in the packed bytes (the file is damaged or cut short), not in
    // reading the file.
    bool damaged() const { return damaged_; }
    // Unpacks the rest to its end, as the check of a document that ended before it: the
    // damage found there, or success.
    Status check_rest();

  private:
    bool open();
    void close();
    void fail_in_read();

    std::string path_;
    Packing packing_;
    std::string member_;
    ::archive* archive_ = nullptr;
    std::uint64_t position_ = 0;
    std::uint64_t size_ = 0;
    std::uint64_t packed_size_ = 0;
    bool damaged_ = false;
    bool at_end_ = false;
};

} // namespace corvane
