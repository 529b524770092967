/*
 * Writes a single line through ReplacingFile and hands each failure to the caller's report
 * function, so a caller that must know the outcome has to look for the file itself.
 */
#include "mapbuild/batch_file.h"

#include "common/replacing_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace corvane {

void Savebattext(const std::string& path, const std::string& line,
                 const std::function<void(const std::string&)>& report) {
    ReplacingFile file(path);
    if (!file.stream()) {
        report(path + " " + std::strerror(file.error()));
        report(path + " " + "Bad file name or number: the file is not open");
        return;
    }
    const std::string text = line + "\r\n";
    // A short write returns before commit, which is reached only with the whole text written.
    if (std::fwrite(text.data(), 1, text.size(), file.stream()) != text.size()) {
        report(path + " " + std::strerror(errno));
        return;
    }
    if (const int failure = file.commit(); failure != 0)
        report(path + " " + std::strerror(failure));
}

} // namespace corvane
