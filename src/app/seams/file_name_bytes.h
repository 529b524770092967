#pragma once

#include <QString>

#include <string>

namespace corvane::app {

// The path as the file system holds it, for a path that Qt gives as text (a file dialog's
// answer). Qt shows a name that is not in the local encoding with U+FFFD in place of its
// odd bytes, and that text names no file: each such part of the path is matched against
// the names in its folder as Qt shows them, and the one name that matches gives its bytes.
// A path that names nothing, or that matches more than one name, comes back in the local
// encoding.
std::string file_name_bytes(const QString& path);

} // namespace corvane::app
