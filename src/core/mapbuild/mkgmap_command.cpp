#include "mapbuild/mkgmap_command.h"

namespace corvane {

std::vector<std::string> mkgmap_arguments(const MkgmapJob& job) {
    return {"-jar",
            job.jar,
            "--remove-short-arcs",
            "--mapname=" + job.map_id,
            "--family-id=338",
            "--keep-going",
            "--draw-priority=" + std::to_string(job.drawprio),
            "--transparent",
            job.mp_path};
}

std::string quoted_for_command_line(const std::string& path) {
    // Characters that a Windows command interpreter or a POSIX shell give a meaning to.
    static const std::string special = " \t&|<>^()%!;,=\"'`$*?[]{}~#\\";
    bool plain = !path.empty();
    for (char c : path)
        plain =
            plain && special.find(c) == std::string::npos && static_cast<unsigned char>(c) >= 32;
    if (plain)
        return path;
    std::string quoted = "\"";
    for (char c : path)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string mkgmap_command_line(const MkgmapJob& job) {
    return quoted_for_command_line(job.jar) + " --remove-short-arcs --mapname=" + job.map_id +
           " --family-id=338 --keep-going  --draw-priority=" + std::to_string(job.drawprio) +
           " --transparent " + quoted_for_command_line(job.mp_path);
}

} // namespace corvane
