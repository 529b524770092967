#pragma once

#include "archive/packing.h"
#include "common/chunk_input.h"
#include "common/result.h"

#include <cstdint>
#include <memory>
#include <string>

namespace corvane {

// The unpacked bytes of a packed file, read as a stream: nothing is unpacked to disk. A seek
// forward reads on; a seek back unpacks again from the start. Progress goes by the packed
// bytes taken from the file.
class PackedInput : public ChunkInput {
  public:
    bool opened() const { return opened_; }
    long read(char* buffer, std::size_t size) final;
    bool seek(std::uint64_t offset) final;
    // The unpacked size when the file gives it, else the packed size (less than that of any
    // text export it holds).
    std::uint64_t size() const override { return packed_size_; }
    std::uint64_t progress_total() const final { return packed_size_; }

    // The last failure lay in the packed bytes (the file is damaged or cut short), not in
    // reading the file.
    bool damaged() const { return damaged_; }
    // Unpacks the rest to its end, as the check of a document that ended before it: the
    // damage found there, or success.
    Status check_rest();

  protected:
    explicit PackedInput(std::string path);
    // Up to size unpacked bytes, as ChunkInput::read; a failure sets error_ through fail().
    virtual long unpack(char* buffer, std::size_t size) = 0;
    // Back to the start of the unpacked bytes; false with error_ set on failure.
    virtual bool rewind() = 0;
    void fail(bool damage, const std::string& why);
    void set_opened(bool opened) { opened_ = opened; }

    const std::string& path() const { return path_; }
    std::uint64_t packed_size() const { return packed_size_; }

  private:
    std::string path_;
    std::uint64_t packed_size_ = 0;
    std::uint64_t position_ = 0;
    bool opened_ = false;
    bool damaged_ = false;
};

// The input for a file of this packing (not None); member names the zip member to read.
std::unique_ptr<PackedInput> open_packed_input(const std::string& path, Packing packing,
                                               const std::string& member = {});

} // namespace corvane
