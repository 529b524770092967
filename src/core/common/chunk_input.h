#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

// The bytes of a document, read front to back and read again from an earlier offset when a
// part has to be parsed a second time.
class ChunkInput {
  public:
    virtual ~ChunkInput() = default;
    // Up to size bytes: the count, 0 at the end, -1 on failure (message in error()).
    virtual long read(char* buffer, std::size_t size) = 0;
    virtual bool seek(std::uint64_t offset) = 0;
    virtual std::uint64_t size() const = 0;
    // How far through its file a reading at offset is, of progress_total(), for a progress
    // display: the offset itself, except for an input that unpacks its file.
    virtual std::uint64_t progress(std::uint64_t offset) const { return offset; }
    virtual std::uint64_t progress_total() const { return size(); }
    const std::string& error() const { return error_; }

  protected:
    std::string error_;
};

class FileInput : public ChunkInput {
  public:
    explicit FileInput(const std::string& path);
    ~FileInput() override;
    FileInput(const FileInput&) = delete;
    FileInput& operator=(const FileInput&) = delete;

    bool opened() const { return fd_ >= 0; }
    long read(char* buffer, std::size_t size) override;
    bool seek(std::uint64_t offset) override;
    std::uint64_t size() const override { return size_; }

  private:
    std::string path_;
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

// Reads until buffer holds size bytes or the input ends (or fails): the count read. An input
// may give fewer bytes than asked for before its end.
std::size_t read_up_to(ChunkInput& input, char* buffer, std::size_t size);

class MemoryInput : public ChunkInput {
  public:
    explicit MemoryInput(std::string_view bytes) : bytes_(bytes) {}
    long read(char* buffer, std::size_t size) override;
    bool seek(std::uint64_t offset) override;
    std::uint64_t size() const override { return bytes_.size(); }

  private:
    std::string_view bytes_;
    std::size_t offset_ = 0;
};

} // namespace corvane
