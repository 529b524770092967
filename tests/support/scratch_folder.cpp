/*
 * Gives a test its own uniquely named folder and reaches the entries below it by relative name.
 * The instance methods turn a name into a path with file(), and reading and writing then go
 * through the static methods, which throw on failure. Cleanup ignores errors, since a destructor
 * must not throw.
 */
#include "scratch_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>

namespace corvane::test_support {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "corvane-test-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and pattern
    // holds the real name afterwards.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // Permission bits left by a test must not keep the folder from going.
    for (auto it = fs::recursive_directory_iterator(path_, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored))
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

std::string ScratchFolder::folder(const std::string& name) const {
    const std::string path = file(name);
    fs::create_directories(path);
    return path;
}

void ScratchFolder::write(const std::string& name, const std::string& content) const {
    write_file(file(name), content);
}

bool ScratchFolder::exists(const std::string& name) const {
    struct stat info {};
    // lstat does not follow links, so a dangling symbolic link counts as existing.
    return ::lstat(file(name).c_str(), &info) == 0;
}

std::string ScratchFolder::read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void ScratchFolder::write_file(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    // A failed open or write leaves the stream failed, and the flush brings out errors of bytes
    // still buffered, so one test covers them all.
    if (!out.flush())
        throw std::runtime_error("cannot write " + path);
}

std::string list_tree(const std::string& folder) {
    std::ostringstream names;
    std::error_code ignored;
    // Entries come in no specified order, so a comparison of two listings has to sort them first.
    // A missing folder gives an empty string.
    for (auto it = fs::recursive_directory_iterator(folder, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored))
        names << fs::relative(it->path(), folder, ignored).string() << "\n";
    return names.str();
}

} // namespace corvane::test_support
