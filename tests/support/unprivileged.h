#pragma once

#include <functional>
#include <string>

namespace corvane::test_support {

// Root reads and writes files whatever their permission bits say, so a test of a file without
// read permission proves nothing as root (as under CI). These run such a check as the
// unprivileged user nobody when the caller is root, and as the caller otherwise.

// Runs check in a child process as that user and gives the exit status it returned; 125 when
// the child could not become that user.
int exit_status_unprivileged(const std::function<int()>& check);

// Gives path to that user (when the caller is root) and lets it pass through every folder from
// path's up to top, the test's own folder. False when that user still cannot reach path.
bool give_to_unprivileged(const std::string& path, const std::string& top);

} // namespace corvane::test_support
