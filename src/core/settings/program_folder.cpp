/*
 * Picks the folder the program keeps its files in, by splitting the choice into facts and a rule.
 * program_folder_facts() looks at the environment and the disk, choose_program_folder() decides
 * from those facts alone, and locate_program_folder() joins the two and creates the folder when
 * the per-user one is chosen. Disk errors do not throw here: they become a false, an empty string,
 * a fallback path or the problem text of the result.
 */
#include "settings/program_folder.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace corvane {

namespace {

bool is_folder(const std::string& path) {
    // The error_code overload keeps a path that cannot be examined from throwing; it counts as no
    // folder.
    std::error_code failed;
    return std::filesystem::is_directory(path, failed);
}

std::string home_folder() {
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    // HOME may be unset or empty, for example under a service, so the user database is asked next.
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return "/";
}

} // namespace

std::string absolute_folder(const std::string& folder) {
    std::error_code failed;
    std::filesystem::path path = std::filesystem::absolute(folder, failed);
    // If the current folder cannot be determined, the path stays as typed and is still tidied
    // below.
    if (failed)
        path = folder;
    std::string clean = path.lexically_normal().string();
    // lexically_normal() keeps a trailing separator: "/a/b/../c/" becomes "/a/c/" and this loop
    // makes it "/a/c". The size test leaves the root "/" intact.
    while (clean.size() > 1 && clean.back() == '/')
        clean.pop_back();
    return clean;
}

ProgramFolder choose_program_folder(const ProgramFolderFacts& facts) {
    if (!facts.home.empty())
        return {absolute_folder(facts.home), ProgramFolderKind::Home, {}};
    // Root may write into an installed bin folder; the settings still belong to the user.
    if (facts.installed || !facts.executable_folder_writable)
        return {absolute_folder(facts.per_user_folder), ProgramFolderKind::PerUser, {}};
    return {absolute_folder(facts.executable_folder), ProgramFolderKind::OwnFolder, {}};
}

std::string running_executable_folder() {
    std::error_code failed;
    const std::filesystem::path executable =
        std::filesystem::read_symlink("/proc/self/exe", failed);
    return failed ? std::string() : executable.parent_path().string();
}

std::string data_folder_beside(const std::string& executable_folder) {
    return (std::filesystem::path(executable_folder) / CORVANE_DATA_FROM_BIN)
        .lexically_normal()
        .string();
}

std::string per_user_program_folder() {
    const char* data_home = std::getenv("XDG_DATA_HOME");
    // The first-character test also turns down an empty value, which then falls back to the home
    // folder like a relative one.
    const std::string base =
        data_home && data_home[0] == '/' ? std::string(data_home) : home_folder() + "/.local/share";
    return base + "/Corvane";
}

ProgramFolderFacts program_folder_facts(const std::string& home,
                                        const std::string& executable_folder) {
    ProgramFolderFacts facts;
    facts.home = home;
    facts.executable_folder = executable_folder;
    // An empty executable folder counts as not writable, so an executable that could not be
    // located leads to the per-user folder unless a home was given.
    facts.executable_folder_writable =
        !executable_folder.empty() && ::access(executable_folder.c_str(), W_OK) == 0;
    std::string data = data_folder_beside(executable_folder);
    while (data.size() > 1 && data.back() == '/')
        data.pop_back();
    facts.installed = !executable_folder.empty() && is_folder(data);
    facts.per_user_folder = per_user_program_folder();
    return facts;
}

ProgramFolder locate_program_folder(const std::string& home, const std::string& executable_folder) {
    ProgramFolder folder = choose_program_folder(program_folder_facts(home, executable_folder));
    if (folder.kind == ProgramFolderKind::PerUser) {
        std::error_code failed;
        std::filesystem::create_directories(folder.path, failed);
        // What counts is whether a folder is there afterwards, so an error is kept only when none
        // is.
        if (failed && !is_folder(folder.path))
            folder.problem =
                "Cannot make the program folder " + folder.path + ": " + failed.message();
    }
    return folder;
}

std::string program_folder_description(const ProgramFolder& folder) {
    switch (folder.kind) {
    case ProgramFolderKind::Home:
        return "folder given by --home " + folder.path;
    case ProgramFolderKind::PerUser:
        return "per-user folder " + folder.path;
    case ProgramFolderKind::OwnFolder:
        break;
    }
    return "program's own folder " + folder.path;
}

} // namespace corvane
