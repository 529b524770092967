#include "mapbuild/batch_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace corvane {

void Savebattext(const std::string& path, const std::string& line,
                 const std::function<void(const std::string&)>& report) {
    std::FILE* file = std::fopen(path.c_str(), "wbe");
    if (!file)
        report(path + " " + std::strerror(errno));
    const std::string text = line + "\r\n";
    if (!file) {
        report(path + " " + "Bad file name or number: the file is not open");
        return;
    }
    if (std::fwrite(text.data(), 1, text.size(), file) != text.size())
        report(path + " " + std::strerror(errno));
    if (std::fclose(file) != 0)
        report(path + " " + std::strerror(errno));
}

} // namespace corvane
