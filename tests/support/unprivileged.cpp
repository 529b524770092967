#include "unprivileged.h"

#include <filesystem>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace corvane::test_support {

namespace {

// The user and group IDs of nobody and nogroup on Debian.
constexpr uid_t nobody = 65534;
constexpr gid_t nogroup = 65534;

// In the child: leaves root for nobody, supplementary groups included.
bool become_unprivileged() {
    if (::geteuid() != 0)
        return true;
    return ::setgroups(0, nullptr) == 0 && ::setresgid(nogroup, nogroup, nogroup) == 0 &&
           ::setresuid(nobody, nobody, nobody) == 0;
}

} // namespace

int exit_status_unprivileged(const std::function<int()>& check) {
    const pid_t child = ::fork();
    if (child < 0)
        return 125;
    if (child == 0)
        ::_exit(become_unprivileged() ? check() : 125);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool give_to_unprivileged(const std::string& path, const std::string& top) {
    if (::geteuid() == 0) {
        if (::lchown(path.c_str(), nobody, nogroup) != 0)
            return false;
        namespace fs = std::filesystem;
        std::error_code error;
        for (fs::path above = fs::path(path).parent_path();; above = above.parent_path()) {
            fs::permissions(above, fs::perms::others_exec, fs::perm_options::add, error);
            if (error || above == fs::path(top) || above == above.parent_path())
                break;
        }
        if (error)
            return false;
    }
    // Whether that user can now look the path up.
    return exit_status_unprivileged([&] {
               struct stat info;
               return ::lstat(path.c_str(), &info) == 0 ? 0 : 1;
           }) == 0;
}

} // namespace corvane::test_support
