#pragma once

// Packed copies of test documents, made with Debian's own gzip, xz, bzip2 and zip, and the
// documents themselves.
#include "archive/packing.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace corvane::test_support {

inline std::string shell_quoted(const std::string& text) {
    std::string quoted(1, '\'');
    for (char c : text) {
        if (c == '\'')
            quoted.append("'\\''");
        else
            quoted.push_back(c);
    }
    quoted.push_back('\'');
    return quoted;
}

// Runs a shell command quietly; true when it succeeded.
inline bool run_quietly(const std::string& command) {
    const std::string quiet = "{ " + command + "; } >/dev/null 2>&1";
    return std::system(quiet.c_str()) == 0;
}

inline const char* packing_name(Packing packing) {
    switch (packing) {
    case Packing::None:
        return "plain";
    case Packing::Zip:
        return "zip";
    case Packing::Gzip:
        return "gzip";
    case Packing::Xz:
        return "xz";
    case Packing::Bzip2:
        return "bzip2";
    }
    return "?";
}

// Packs the file at source into target with the packing's tool: false when the tool is
// missing or failed. A zip file holds the source under its own name; bzip2 uses blocks of
// 100 kB, so that a file of a few hundred kB has several.
inline bool pack_file(Packing packing, const std::string& source, const std::string& target) {
    const std::string from = shell_quoted(source);
    const std::string to = shell_quoted(target);
    switch (packing) {
    case Packing::None:
        return run_quietly("cp " + from + " " + to);
    case Packing::Zip:
        return run_quietly("rm -f " + to + " && zip -q -j " + to + " " + from);
    case Packing::Gzip:
        return run_quietly("gzip -c " + from + " > " + to);
    case Packing::Xz:
        return run_quietly("xz -c " + from + " > " + to);
    case Packing::Bzip2:
        return run_quietly("bzip2 -1 -c " + from + " > " + to);
    }
    return false;
}

// A zip file of the named files, in this order, each under its path below folder.
inline bool zip_files(const std::string& folder, const std::vector<std::string>& names,
                      const std::string& target) {
    std::string command("cd ");
    command.append(shell_quoted(folder)).append(" && rm -f ").append(shell_quoted(target));
    command.append(" && zip -q ").append(shell_quoted(target));
    for (const std::string& name : names)
        command.append(" ").append(shell_quoted(name));
    return run_quietly(command);
}

// The AtcoCode of the document's stop i (from 1).
inline std::string stop_code(int i) {
    std::string digits = std::to_string(i);
    return "490" + std::string(digits.size() < 6 ? 6 - digits.size() : 0, '0') + digits;
}

// A NaPTAN 2.x document of count StopPoints, each laid out as in the published files, named
// and placed after its number: about 600 bytes a stop.
inline std::string stop_points_document(int count) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<NaPTAN xmlns=\"http://www.naptan.org.uk/\" SchemaVersion=\"2.4\">\n"
                       "  <StopPoints>\n";
    for (int i = 1; i <= count; ++i) {
        const std::string n = std::to_string(i);
        const std::string lat = "52." + std::to_string(100000 + (i * 7919) % 900000);
        const std::string lon = "-1." + std::to_string(100000 + (i * 104729) % 900000);
        text += "    <StopPoint CreationDateTime=\"2021-03-04T10:11:12\" Status=\"active\">\n"
                "      <AtcoCode>" +
                stop_code(i) +
                "</AtcoCode>\n"
                "      <Descriptor>\n"
                "        <CommonName>Stop " +
                n + "</CommonName>\n        <Street>Road " + std::to_string(i % 97) +
                "</Street>\n"
                "      </Descriptor>\n"
                "      <Place>\n"
                "        <Location>\n"
                "          <Translation>\n"
                "            <Longitude>" +
                lon + "</Longitude>\n            <Latitude>" + lat +
                "</Latitude>\n"
                "          </Translation>\n"
                "        </Location>\n"
                "      </Place>\n"
                "      <StopClassification><StopType>BCT</StopType></StopClassification>\n"
                "    </StopPoint>\n";
    }
    return text + "  </StopPoints>\n</NaPTAN>\n";
}

} // namespace corvane::test_support
