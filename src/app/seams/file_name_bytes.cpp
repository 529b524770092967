/*
 * Turns a path that Qt gave as text back into the bytes on disk. The plain local encoding is tried
 * first; only when it names nothing and the text holds U+FFFD is the path walked from left to
 * right, with each part resolved inside the folder found so far.
 */
#include "seams/file_name_bytes.h"

#include <QFile>
#include <QStringList>

#include <dirent.h>
#include <sys/stat.h>

namespace corvane::app {

namespace {

bool exists(const std::string& path) {
    // lstat() does not follow links, so a dangling symbolic link still counts as an existing name.
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// The one entry of the folder that Qt shows as name; empty when none or several do.
std::string entry_shown_as(const std::string& folder, const QString& name) {
    // The folder is empty for the first part of a relative path, which lies in the current
    // directory.
    DIR* listing = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!listing)
        return {};
    std::string found;
    int matches = 0;
    while (const dirent* entry = ::readdir(listing)) {
        if (QFile::decodeName(entry->d_name) == name) {
            found = entry->d_name;
            ++matches;
        }
    }
    ::closedir(listing);
    // Names that differ only in their odd bytes can look the same as text; with two matches,
    // picking one could name the wrong file.
    return matches == 1 ? found : std::string();
}

} // namespace

std::string file_name_bytes(const QString& path) {
    const std::string encoded = QFile::encodeName(path).toStdString();
    if (!path.contains(QChar::ReplacementCharacter) || exists(encoded))
        return encoded;
    std::string resolved = path.startsWith(QLatin1Char('/')) ? "/" : "";
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (qsizetype k = 0; k < parts.size(); ++k) {
        const std::string folder = resolved;
        // "/maps/x" grows from "/" to "/maps" without a separator, then to "/maps/x" with one.
        const std::string separator = folder.empty() || folder.back() == '/' ? "" : "/";
        std::string next = folder + separator + QFile::encodeName(parts[k]).toStdString();
        // A name that really contains U+FFFD exists as encoded and is kept without a search.
        if (!exists(next) && parts[k].contains(QChar::ReplacementCharacter)) {
            const std::string name = entry_shown_as(folder, parts[k]);
            if (name.empty())
                return encoded;
            next = folder + separator + name;
        }
        resolved = std::move(next);
    }
    // The split dropped a trailing slash, so it is put back. back() is valid here: the path holds
    // U+FFFD, so at least one part was added.
    if (path.endsWith(QLatin1Char('/')) && resolved.back() != '/')
        resolved += '/';
    return resolved;
}

} // namespace corvane::app
