/*
 * Turns a job into the arguments that start mkgmap, and into the same run written as one line of
 * text for run1.bat. The single-map pair of functions spells out its options twice, so an option
 * added to one has to be added to the other; the tiled pair derives its line from the argument
 * vector. Arguments stay unquoted in the vectors and gain quotes in the text forms, through
 * quoted_option and quoted_for_command_line.
 */
#include "mapbuild/mkgmap_command.h"

#include "mapbuild/stop_symbols.h"

namespace corvane {

namespace {
// The names and attribution of a map, and no overview map or tdb (only PC programs read
// them), when the job names the map.
std::vector<std::string> naming_options(const MapNaming& naming) {
    // The description alone decides: with it set, the other four fields are used unchecked, and an
    // empty one still yields its option with nothing after the equals sign.
    if (naming.description.empty())
        return {};
    return {"--description=" + naming.description,   "--family-name=" + naming.family_name,
            "--series-name=" + naming.series_name,   "--copyright-file=" + naming.copyright_file,
            "--license-file=" + naming.license_file, "--no-tdbfile"};
}

// An option keeps its name outside the quotes: --description="NaPTAN stops 1".
std::string quoted_option(const std::string& argument) {
    // Zero stands for an argument that does not start with two dashes, npos for an option without
    // a value; both are quoted whole. In --license-file=/a b/l.txt the split falls after the
    // equals sign, giving --license-file="/a b/l.txt".
    const std::size_t value_at = argument.rfind("--", 0) == 0 ? argument.find('=') : 0;
    if (value_at == std::string::npos || value_at == 0)
        return quoted_for_command_line(argument);
    return argument.substr(0, value_at + 1) +
           quoted_for_command_line(argument.substr(value_at + 1));
}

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
                      "--keep-going", "--draw-priority=" + std::to_string(job.drawprio)});
    for (std::string& option : naming_options(job.naming))
        arguments.push_back(std::move(option));
    arguments.insert(arguments.end(), {"--transparent", job.mp_path});
    if (!job.typ_path.empty())
        for (const std::string& argument : stop_symbols_arguments(job.typ_path))
            arguments.push_back(argument);
    return arguments;
}

std::string quoted_for_command_line(const std::string& path) {
    // Characters that a Windows command interpreter or a POSIX shell give a meaning to.
    static const std::string special = " \t&|<>^()%!;,=\"'`$*?[]{}~#\\";
    // Starting from false for an empty path makes it come out as "" instead of vanishing from the
    // line. The unsigned cast keeps bytes from 128 up, as in UTF-8 letters, from counting as
    // control characters where char is signed.
    bool plain = !path.empty();
    for (char c : path)
        plain =
            plain && special.find(c) == std::string::npos && static_cast<unsigned char>(c) >= 32;
    if (plain)
        return path;
    // A quote inside the path is doubled: a"b becomes "a""b".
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
    std::string naming;
    for (const std::string& option : naming_options(job.naming))
        naming.append(quoted_option(option)).append(" ");
    // The text begins at the jar's path, without java or -jar in front. Each naming option brings
    // its own trailing space, so an empty naming leaves a single space before --transparent.
    return quoted_for_command_line(job.jar) + options +
           " --remove-short-arcs --mapname=" + job.map_id +
           " --family-id=338 --keep-going  --draw-priority=" + std::to_string(job.drawprio) + " " +
           naming + "--transparent " + quoted_for_command_line(job.mp_path) + symbols;
}

std::vector<std::string> tiled_mkgmap_arguments(const TiledMkgmapJob& tiled) {
    const MkgmapJob& job = tiled.job;
    // JVM options have to stand before -jar; java would hand them to mkgmap if they came after the
    // jar.
    std::vector<std::string> arguments = tiled.jvm_options;
    arguments.insert(arguments.end(), {"-jar", job.jar});
    for (std::string& option : label_options(job))
        arguments.push_back(std::move(option));
    arguments.insert(arguments.end(),
                     {"--remove-short-arcs", "--mapname=" + job.map_id, "--family-id=338",
                      "--keep-going", "--draw-priority=" + std::to_string(job.drawprio),
                      "--transparent", "--output-dir=" + tiled.output_dir,
                      "--max-jobs=" + std::to_string(tiled.max_jobs)});
    // No overview map and tdb either (naming_options): the overview of every tile would be one
    // more step after the tiles.
    for (std::string& option : naming_options(tiled.naming))
        arguments.push_back(std::move(option));
    arguments.emplace_back("--gmapsupp");
    if (tiled.index)
        arguments.emplace_back("--index");
    arguments.insert(arguments.end(), tiled.inputs.begin(), tiled.inputs.end());
    // The symbols, compiled into the gmapsupp.img of every tile.
    if (!job.typ_path.empty())
        arguments.push_back(job.typ_path);
    return arguments;
}

std::string tiled_mkgmap_command_line(const TiledMkgmapJob& tiled) {
    std::string line = "java";
    for (const std::string& argument : tiled_mkgmap_arguments(tiled)) {
        line.push_back(' ');
        line.append(quoted_option(argument));
    }
    return line;
}

} // namespace corvane
