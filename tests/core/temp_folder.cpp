/*
 * Makes a uniquely named folder for a test, writes and reads files in it byte for byte, and
 * removes it when the owning object goes.
 */
#include "temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace corvane::testing {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "corvane-test-XXXXXX").string();
    // mkdtemp writes the unique part over the six X in place, so it needs a writable buffer and
    // pattern holds the final path afterwards.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // Given an error code, remove_all does not throw for a file system error; an exception leaving
    // a destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void TempFolder::write(const std::string& name, const std::string& content) const {
    write_to(file(name), content);
}

void TempFolder::write_to(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string TempFolder::read(const std::string& name) const { return read_file(file(name)); }

bool TempFolder::exists(const std::string& name) const {
    return std::filesystem::exists(file(name));
}

} // namespace corvane::testing
