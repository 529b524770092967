#include "mapbuild/mkgmap_command.h"

#include "mapbuild/stop_symbols.h"

namespace corvane {

namespace {
// Options that come before --remove-short-arcs.
std::vector<std::string> label_options(const MkgmapJob& job) {
    if (!job.mixed_case_labels)
        return {};
    return {"--code-page=1252", "--lower-case"};
}
} // namespace

std::vector<std::string> mkgmap_arguments(const MkgmapJob& job) {
    std::vector<std::string> arguments = label_options(job);
    arguments.insert(arguments.begin(), {"-jar", job.jar});
    arguments.insert(arguments.end(),
                     {"--remove-short-arcs", "--mapname=" + job.map_id, "--family-id=338",
                      "--keep-going", "--draw-priority=" + std::to_string(job.drawprio),
                      "--transparent", job.mp_path});
    if (!job.typ_path.empty())
        for (const std::string& argument : stop_symbols_arguments(job.typ_path))
            arguments.push_back(argument);
    return arguments;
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
    std::string options;
    for (const std::string& option : label_options(job))
        options += " " + option;
    std::string symbols;
    if (!job.typ_path.empty())
        for (const std::string& argument : stop_symbols_arguments(job.typ_path))
            symbols.append(" ").append(quoted_for_command_line(argument));
    return quoted_for_command_line(job.jar) + options +
           " --remove-short-arcs --mapname=" + job.map_id +
           " --family-id=338 --keep-going  --draw-priority=" + std::to_string(job.drawprio) +
           " --transparent " + quoted_for_command_line(job.mp_path) + symbols;
}

} // namespace corvane
