/*
 * Turns the words of the command line into an Options value or one error message, and holds the
 * help text. parse_options() reads the command first, then walks the other arguments once; an
 * option is either dealt with in its own branch or leaves a pointer to its string field for the
 * shared code at the end of the loop. The first problem ends the parsing with options unset, which
 * is how the caller tells failure from success. Checks that concern several options wait until
 * after the loop, so the options may come in any order.
 */
#include "cli_options.h"

#include "mapbuild/mkgmap_command.h"

namespace corvane::cli {

std::string usage_text(const std::string& folder_in_use) {
    // Put together on the first call and kept. The first piece is made a std::string because two
    // string literals cannot be joined with +.
    static const std::string text =
        std::string(
            "Usage: corvane-cli import FILE [--type HEX] [--all-stops] [--home DIR]\n"
            "  or:  corvane-cli build FILE --id ID [OPTION]...\n"
            "  or:  corvane-cli preview FILE --out PNG [--size WxH] [OPTION]...\n"
            "  or:  corvane-cli --help | --version\n"
            "Turn a NaPTAN stop export into a Garmin map, as the Corvane window does.\n"
            "\n"
            "Commands:\n"
            "  import          read the NaPTAN XML export FILE and write DIR/temp.mp; print\n"
            "                  the stop count. FILE may be a NaPTAN 2.x export (StopPoint\n"
            "                  elements, the files published today) or the NaPTAN CSV\n"
            "                  export (Stops.csv): each stop or row left out is a line on\n"
            "                  standard error, then one summary line\n"
            "  build           import FILE, then have mkgmap build DIR/ID.img; print its path\n"
            "  preview         import FILE and draw its stops as the Map Preview window does,\n"
            "                  into the PNG picture given with --out; print its path. The\n"
            "                  region (--area, --bbox) greys the stops it leaves out. Needs\n"
            "                  no display and writes nothing else\n"
            "\n"
            "Options (--type, --all-stops, --kind-type, --indicator, --area, --bbox and --home\n"
            "for every command; --out, --size, --plain and --tiles for preview; the others for\n"
            "build only):\n"
            "      --type HEX      POI type as hexadecimal digits (default 0200)\n"
            "      --all-stops     keep the stops of a NaPTAN 2.x or CSV export whose\n"
            "                      Status is not active (default: they are left out)\n"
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
        "      --tiles N|auto|off  cut the map into N tiles by area (one map, one tile\n"
        "                      ID after another from ID); auto (the default) cuts a map\n"
        "                      of more than 25000 stops into tiles of about that many\n"
        "      --index         make the map searchable on the device (mkgmap --index)\n"
        "      --out PNG       preview: the picture to write\n"
        "      --size WxH      preview: its size in pixels (default 1600x1000)\n"
        "      --plain         preview: no legend and no counts, only the stops and the\n"
        "                      region\n"
        "      --tiles N|auto|off  preview: draw the tiles build would cut the map into,\n"
        "                      each with its stop count\n"
        "      --home DIR      program folder for temp.mp, run1.bat, naptan.dat and the\n"
        "                      maps (default: the window's program folder, below)\n"
        "  -h, --help          display this help and exit\n"
        "      --version       output version information and exit\n"
        "\n"
        "The program folder is the window's: DIR when --home is given; else the folder\n"
        "of corvane-cli when it is writable and not installed, as in its build folder;\n"
        "else the per-user folder $XDG_DATA_HOME/Corvane (~/.local/share/Corvane by\n"
        "default), made when first used.\n"
        "\n"
        "See also corvane(1), mkgmap(1) and the manual in the desktop program's Help\n"
        "menu.\n"
        "\n"
        // Last: the manual page makes this its EXIT STATUS section.
        "Exit status:\n"
        "  0  the import or the map build succeeded\n"
        "  1  it did not (the reason is on standard error), the file was not read in\n"
        "     full (a NaPTAN 2.x or CSV file that breaks off: the stops before are\n"
        "     written), or\n"
        "     it holds no NaPTAN stops (an empty file, a web page saved as .xml)\n"
        "  2  the command line was not usable\n"
        "  128+N  ended by signal N (SIGINT, SIGTERM, SIGHUP) after stopping mkgmap and\n"
        "         putting a replaced map back\n";
    // Either way the caller gets a copy, so the folder's paragraph never enters the kept text.
    if (folder_in_use.empty())
        return text;
    // Its own paragraph, which the manual page leaves out: it tells of this machine.
    return text + "\nProgram folder in use: " + folder_in_use + "\n";
}

namespace {
// "WxH", each from 16 to 8192 pixels.
bool parse_size(const std::string& text, int& width, int& height) {
    // The shape is checked in full before std::stoi, which throws on text without digits: one x,
    // with one to four digits on each side. In "1600x1000" the x is at 4 and the size is 9, so 9 -
    // 4 = 5 still passes; "16000x900" has its x at 5 and is refused.
    const auto x = text.find('x');
    if (x == std::string::npos || x == 0 || x + 1 == text.size() || x > 4 || text.size() - x > 5 ||
        text.find_first_not_of("0123456789x") != std::string::npos ||
        text.find('x', x + 1) != std::string::npos)
        return false;
    const int w = std::stoi(text.substr(0, x));
    const int h = std::stoi(text.substr(x + 1));
    // Four digits reach up to 9999, so the range needs a test of its own: "8192x16" passes,
    // "8193x16" does not.
    if (w < 16 || w > 8192 || h < 16 || h > 8192)
        return false;
    // Written only after every check, so a refused text leaves the caller's width and height as
    // they were.
    width = w;
    height = h;
    return true;
}

// Takes one to five digits and nothing else, so a sign, a space or a fraction is refused. The
// length limit keeps std::stoi within int, as 99999 is the most it can meet, and the range then
// ends at 86400, one day. Zero is refused because timeout_seconds uses it for "no limit". When the
// text is refused, seconds keeps its value.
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

// Expects the arguments without the program's name, so that the first one is the command. On
// success options is set and error stays empty; on failure it is the other way round.
ParsedOptions parse_options(const std::vector<std::string>& arguments) {
    ParsedOptions parsed;
    if (arguments.empty()) {
        parsed.error = "no command given";
        return parsed;
    }
    // Filled step by step and copied into parsed only on the returns that succeed, so a half-read
    // command line never reaches the caller.
    Options options;
    const std::string& command = arguments[0];
    // Nothing after the command is looked at here: "help --nonsense" still gives the help.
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
    else if (command == "preview")
        options.command = Command::Preview;
    else {
        parsed.error = "unknown command: " + command;
        return parsed;
    }
    // These two guard the branches below. An option that belongs to another command matches none
    // of them and ends as an unknown one: "import FILE --id 5" reports "unknown option: --id".
    const bool build = options.command == Command::Build;
    const bool preview = options.command == Command::Preview;
    bool have_file = false;
    // A region option given twice would silently keep the last: the user meant both, or
    // mistyped one.
    bool have_area = false;
    bool have_box = false;
    // The loop's counter also moves inside the body: value() steps over the word it takes, so that
    // word is not read again as an option or as the file.
    for (std::size_t k = 1; k < arguments.size(); ++k) {
        const std::string& argument = arguments[k];
        std::string name = argument;
        std::optional<std::string> inline_value;
        // Splits at the first equals sign only, so "--kind-type=bus=2f17" gives the name
        // "--kind-type" and the value "bus=2f17". A word that does not begin with two dashes stays
        // whole, since a file name may hold an equals sign.
        if (const auto eq = argument.find('=');
            argument.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = argument.substr(0, eq);
            inline_value = argument.substr(eq + 1);
        }
        // Gives the text after the equals sign when there was one, even an empty one; else the
        // next argument, even if that begins with dashes. The second case advances k, so a branch
        // may call this only once per option. It returns nullopt when the arguments have run out.
        const auto value = [&]() -> std::optional<std::string> {
            if (inline_value)
                return inline_value;
            if (k + 1 >= arguments.size())
                return std::nullopt;
            return arguments[++k];
        };
        // Options that merely store a string point this at their field and fall through to the
        // shared code below the chain. Every other branch must end in continue or return, or that
        // code would write through a null pointer.
        std::string* target = nullptr;
        if (name == "--help" || name == "-h") {
            // Asking for help overrides what was read so far and needs no file, but a faulty
            // option before it has already returned its error.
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
        else if (preview && name == "--out")
            target = &options.out;
        else if (preview && name == "--size") {
            auto size = value();
            if (!size || !parse_size(*size, options.width, options.height)) {
                parsed.error = "--size needs WIDTHxHEIGHT, each from 16 to 8192 pixels";
                return parsed;
            }
            continue;
        } else if (build && name == "--mkgmap") {
            // options.jar is an optional, which keeps "not given" apart from any path, so the
            // plain string target cannot point at it.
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
            // A switch takes no value. Written as "--all-stops=yes" it skips this branch and ends
            // as an unknown option, quoted whole in the message; the other switches behave alike.
            options.all_stops = true;
            continue;
        } else if (preview && name == "--plain" && !inline_value) {
            options.plain = true;
            continue;
        } else if (build && name == "--yes" && !inline_value) {
            options.yes = true;
            continue;
        } else if ((build || preview) && name == "--tiles") {
            // A missing value and an unreadable one both leave choice empty and so share one
            // message.
            auto given = value();
            const auto choice = given ? read_tile_choice(*given) : std::nullopt;
            if (!choice) {
                parsed.error = "--tiles needs auto, off or a number of tiles from 2 to 9999";
                return parsed;
            }
            options.road.tiles = *choice;
            // True for preview alone; without --tiles it keeps its default, false.
            options.draw_tiles = preview;
            continue;
        } else if (build && name == "--index" && !inline_value) {
            options.road.search_index = true;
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
            // Keeps its initial state when --install-to stores its folder, the one branch below
            // that does not assign it.
            Status taken;
            // A reference, so that the assignment below marks the flag of the option at hand. For
            // --kind-type and --install-to it refers to have_box, but the conditions on the name
            // keep both the test and the assignment from running for them.
            bool& given_before = name == "--area" ? have_area : have_box;
            if ((name == "--area" || name == "--bbox") && given_before) {
                parsed.error = name + " given twice: give all its " +
                               (name == "--area" ? "codes" : "edges") + " in one " + name;
                return parsed;
            }
            if (name == "--area" || name == "--bbox")
                given_before = true;
            // Each --kind-type is handed the same kind_types and is not refused for coming again,
            // unlike the two region options. What these calls reject comes back as a Status, whose
            // message is passed on unchanged.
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
            // The first word no branch above took and that does not begin with two dashes is the
            // file, so "-x" counts as one too. It may stand before, between or after the options;
            // a second such word is an error.
            options.file = argument;
            have_file = true;
            continue;
        } else {
            parsed.error = "unexpected argument: " + argument;
            return parsed;
        }
        // Reached only with target set. A repeated option simply overwrites its field, so of two
        // --type options the last one counts.
        auto given = value();
        if (!given) {
            parsed.error = name + " needs a value";
            return parsed;
        }
        // An empty value is refused here for --out and --home only. An empty --id= is stored and
        // then caught after the loop, where it reads as a missing --id.
        if (target == &options.out && given->empty()) {
            parsed.error = "--out needs a file";
            return parsed;
        }
        // An empty --home= would quietly mean the current folder.
        if (target == &options.home && given->empty()) {
            parsed.error = "--home needs a folder";
            return parsed;
        }
        *target = *given;
    }
    // The file is checked first, so a bare "build" reports the missing file, not the missing --id.
    if (!have_file) {
        parsed.error = "no NaPTAN file given";
        return parsed;
    }
    if (build && options.id.empty()) {
        parsed.error = "build needs --id";
        return parsed;
    }
    if (preview && options.out.empty()) {
        parsed.error = "preview needs --out";
        return parsed;
    }
    // No test of the command is needed: both options are accepted for build only, so as_gmapsupp
    // is false for the others.
    if (options.as_gmapsupp && !options.install_to) {
        parsed.error = "--as-gmapsupp needs --install-to DIR";
        return parsed;
    }
    parsed.options = options;
    return parsed;
}

} // namespace corvane::cli
