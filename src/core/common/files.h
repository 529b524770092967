#pragma once

#include "common/result.h"

#include <chrono>
#include <string>
#include <string_view>

namespace corvane {

// True when a regular file (not a folder, not hidden by permissions) is at the path.
// The last part of a path: what follows its last "/", the whole path without one.
std::string_view base_name(std::string_view path);

bool plain_file_exists(const std::string& path);

// True when anything is at the path, a link that leads nowhere included: what a rename
// over the path would replace.
bool path_present(const std::string& path);

// A path that File > Open may import: an existing plain file, without the "*" of a pattern.
bool is_openable_source(const std::string& path);

// Removes a file and waits until it is gone; an error when it cannot be removed or is
// still there after the timeout.
Status remove_file_and_wait(const std::string& path,
                            std::chrono::milliseconds timeout = std::chrono::seconds(3));

// Text of the last system error for an operation on a path, as "path: description".
std::string system_error_text(const std::string& path, int error_number);

// Replaces the content of a file so that readers see either the old or the new content.
Status write_file_atomically(const std::string& path, const std::string& content);

} // namespace corvane
