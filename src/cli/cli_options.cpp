#include "cli_options.h"

#include "mapbuild/mkgmap_command.h"

namespace corvane::cli {

const char* usage_text() {
    static const std::string text =
        std::string(
            "Usage: corvane-cli import FILE [--type HEX] [--all-stops] [--home DIR]\n"
            "  or:  corvane-cli build FILE --id ID [OPTION]...\n"
            "  or:  corvane-cli --help | --version\n"
            "Turn a NaPTAN stop export into a Garmin map, as the Corvane window does.\n"
            "\n"
            "Commands:\n"
            "  import          read the NaPTAN XML export FILE and write DIR/temp.mp; print\n"
            "                  the stop count. FILE may be a NaPTAN 2.x export (StopPoint\n"
            "                  elements, the files published today): each stop left out\n"
            "                  is a line on standard error, then one summary line\n"
            "  build           import FILE, then have mkgmap build DIR/ID.img; print its path\n"
            "\n"
            "Options (--type, --all-stops, --kind-type, --indicator, --area, --bbox and --home\n"
            "for both, the others for build only):\n"
            "      --type HEX      POI type as hexadecimal digits (default 0200)\n"
            "      --all-stops     keep the stops of a NaPTAN 2.x export whose Status is\n"
            "                      not active (default: they are left out)\n"
            "      --kind-type KIND=HEX  POI type for the stops of one kind: bus, rail,\n"
            "                      tram, ferry, air, taxi or other (once per kind);\n"
            "                      the others, and files without stop types, take --type.\n"
            "                      Without it, a NaPTAN 2.x export takes the suggested\n"
            "                      types, which the map's stop symbols draw: bus=2f17\n"
            "                      rail=2f08 tram=2f18 ferry=2f19 air=2f04 taxi=2f1a\n"
            "                      other=2f1b\n"
            "      --indicator     put the stop's indicator after its label: \"Main Road,\n"
            "                      Church (opp)\"\n"
            "      --area CODE[,CODE...]  keep only the stops of these administrative\n"
            "                      areas (AdministrativeAreaRef, or the first three\n"
            "                      characters of the AtcoCode)\n"
            "      --bbox SOUTH,WEST,NORTH,EAST  keep only the stops inside this box\n"
            "                      (degrees; the edges belong to it)\n"
            "      --id ID         the 8-digit map ID\n"
            "      --priority N    draw priority (default 31)\n"
            "      --mkgmap JAR    path of mkgmap.jar (default: the one set in DIR/naptan.dat,\n"
            "                      else ") +
        debian_mkgmap_jar +
        ")\n"
        "      --yes           answer Yes to the questions (replace a map, low priority,\n"
        "                      replace the map on the device)\n"
        "      --install-to DIR  copy the built map onto a device: into DIR/Garmin when\n"
        "                      DIR holds one (the device's mount point), else into DIR;\n"
        "                      print where it went\n"
        "      --as-gmapsupp   with --install-to: copy it as gmapsupp.img, the one name\n"
        "                      that older devices read (a gmapsupp.img there, which may be\n"
        "                      another map, is replaced only with --yes)\n"
        "      --mixed-case    labels with their letter case and accents (mkgmap\n"
        "                      --code-page=1252 --lower-case) instead of upper case\n"
        "      --timeout SECONDS  stop mkgmap when it runs longer, as a failed build\n"
        "      --home DIR      program folder for temp.mp, run1.bat, naptan.dat and the\n"
        "                      maps (default: the current folder)\n"
        "  -h, --help          display this help and exit\n"
        "      --version       output version information and exit\n"
        "\n"
        "Exit status:\n"
        "  0  the import or the map build succeeded\n"
        "  1  it did not (the reason is on standard error), the file was not read in\n"
        "     full (a NaPTAN 2.x file that breaks off: the stops before are written), or\n"
        "     it holds no NaPTAN stops (an empty file, a web page saved as .xml)\n"
        "  2  the command line was not usable\n"
        "  128+N  ended by signal N (SIGINT, SIGTERM, SIGHUP) after stopping mkgmap and\n"
        "         putting a replaced map back\n"
        "\n"
        "See also corvane(1) and the manual in the desktop program's Help menu.\n";
    return text.c_str();
}

namespace {
bool parse_seconds(const std::string& text, int& seconds) {
    if (text.empty() || text.size() > 5 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const int value = std::stoi(text);
    if (value < 1 || value > 86400)
        return false;
    seconds = value;
    return true;
}
} // namespace

ParsedOptions parse_options(const std::vector<std::string>& arguments) {
    ParsedOptions parsed;
    if (arguments.empty()) {
        parsed.error = "no command given";
        return parsed;
    }
    Options options;
    const std::string& command = arguments[0];
    if (command == "--help" || command == "-h" || command == "help") {
        options.command = Command::Help;
        parsed.options = options;
        return parsed;
    }
    if (command == "--version") {
        options.command = Command::Version;
        parsed.options = options;
        return parsed;
    }
    if (command == "import")
        options.command = Command::Import;
    else if (command == "build")
        options.command = Command::Build;
    else {
        parsed.error = "unknown command: " + command;
        return parsed;
    }
    const bool build = options.command == Command::Build;
    bool have_file = false;
    // A region option given twice would silently keep the last: the user meant both, or
    // mistyped one.
    bool have_area = false;
    bool have_box = false;
    for (std::size_t k = 1; k < arguments.size(); ++k) {
        const std::string& argument = arguments[k];
        std::string name = argument;
        std::optional<std::string> inline_value;
        if (const auto eq = argument.find('=');
            argument.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = argument.substr(0, eq);
            inline_value = argument.substr(eq + 1);
        }
        const auto value = [&]() -> std::optional<std::string> {
            if (inline_value)
                return inline_value;
            if (k + 1 >= arguments.size())
                return std::nullopt;
            return arguments[++k];
        };
        std::string* target = nullptr;
        if (name == "--help" || name == "-h") {
            options.command = Command::Help;
            parsed.options = options;
            return parsed;
        } else if (name == "--type")
            target = &options.type;
        else if (name == "--home")
            target = &options.home;
        else if (build && name == "--id")
            target = &options.id;
        else if (build && name == "--priority")
            target = &options.priority;
        else if (build && name == "--mkgmap") {
            auto jar = value();
            if (!jar) {
                parsed.error = "--mkgmap needs a value";
                return parsed;
            }
            options.jar = *jar;
            continue;
        } else if (build && name == "--timeout") {
            auto seconds = value();
            if (!seconds || !parse_seconds(*seconds, options.timeout_seconds)) {
                parsed.error = "--timeout needs a whole number of seconds from 1 to 86400";
                return parsed;
            }
            continue;
        } else if (name == "--all-stops" && !inline_value) {
            options.all_stops = true;
            continue;
        } else if (build && name == "--yes" && !inline_value) {
            options.yes = true;
            continue;
        } else if (build && name == "--as-gmapsupp" && !inline_value) {
            options.as_gmapsupp = true;
            continue;
        } else if (build && name == "--mixed-case" && !inline_value) {
            options.mixed_case = true;
            continue;
        } else if (name == "--indicator" && !inline_value) {
            options.road.indicator = true;
            continue;
        } else if (name == "--kind-type" || name == "--area" || name == "--bbox" ||
                   (build && name == "--install-to")) {
            auto given = value();
            if (!given) {
                parsed.error = name + " needs a value";
                return parsed;
            }
            Status taken;
            bool& given_before = name == "--area" ? have_area : have_box;
            if ((name == "--area" || name == "--bbox") && given_before) {
                parsed.error = name + " given twice: give all its " +
                               (name == "--area" ? "codes" : "edges") + " in one " + name;
                return parsed;
            }
            if (name == "--area" || name == "--bbox")
                given_before = true;
            if (name == "--kind-type")
                taken = take_kind_type_option(*given, options.road.kind_types);
            else if (name == "--area")
                taken = options.road.region.set_area_codes(*given);
            else if (name == "--bbox")
                taken = options.road.region.set_box(*given);
            else if (given->empty())
                taken = Error{ErrorKind::InvalidArgument, "--install-to needs a folder"};
            else
                options.install_to = *given;
            if (!taken) {
                parsed.error = taken.error().message;
                return parsed;
            }
            continue;
        } else if (argument.rfind("--", 0) == 0) {
            parsed.error = "unknown option: " + argument;
            return parsed;
        } else if (!have_file) {
            options.file = argument;
            have_file = true;
            continue;
        } else {
            parsed.error = "unexpected argument: " + argument;
            return parsed;
        }
        auto given = value();
        if (!given) {
            parsed.error = name + " needs a value";
            return parsed;
        }
        // An empty --home= would quietly mean the current folder.
        if (target == &options.home && given->empty()) {
            parsed.error = "--home needs a folder";
            return parsed;
        }
        *target = *given;
    }
    if (!have_file) {
        parsed.error = "no NaPTAN file given";
        return parsed;
    }
    if (build && options.id.empty()) {
        parsed.error = "build needs --id";
        return parsed;
    }
    if (options.as_gmapsupp && !options.install_to) {
        parsed.error = "--as-gmapsupp needs --install-to DIR";
        return parsed;
    }
    parsed.options = options;
    return parsed;
}

} // namespace corvane::cli
