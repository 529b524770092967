#pragma once

#include <string>

namespace corvane::test_support {

// A fresh folder under the temporary folder, removed with everything in it at the end.
class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    // Creates a sub-folder (and its parents) and gives its path.
    std::string folder(const std::string& name) const;
    void write(const std::string& name, const std::string& content) const;
    std::string read(const std::string& name) const { return read_file(file(name)); }
    bool exists(const std::string& name) const;

    static std::string read_file(const std::string& path);
    static void write_file(const std::string& path, const std::string& content);

  private:
    std::string path_;
};

// Names of the entries under a folder, recursively, relative to it.
std::string list_tree(const std::string& folder);

} // namespace corvane::test_support
