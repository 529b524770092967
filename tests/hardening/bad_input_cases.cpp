/*
 * Builds the table of odd input files and, for each, the stop count, the mapped stops and the
 * messages an import must give. File contents and messages are held as functions, so large ones
 * are made only when a test asks for them. The message helpers spell out the expected texts in
 * full, whereas expected_map_source() calls getstart_mp() and append_record_set() to put the map
 * text together.
 */
#include "bad_input_cases.h"

#include "mp/mp_text.h"

namespace corvane::hardening {

namespace {

std::string not_found(std::int32_t stop, const std::string& tag) {
    return "Stop " + std::to_string(stop) + ": Tag " + tag + " not found";
}

std::string unterminated(std::int32_t stop, const std::string& tag) {
    return "Stop " + std::to_string(stop) + ": No \"<\" ends the value after tag " + tag;
}

std::string left_off(std::int32_t stop, const std::string& lat, const std::string& lon) {
    return "Stop " + std::to_string(stop) + ": latitude \"" + lat + "\" or longitude \"" + lon +
           "\" is not a number within -90..90 and -180..180; the stop is left off the map";
}

// Longitude comes before latitude here, the reverse of left_off() and MappedStop. In the output
// the names stand before the coordinates, and TruncatedLastBlock relies on that to lose only the
// latitude.
std::string stop_xml(const std::string& lon, const std::string& lat, const std::string& street,
                     const std::string& common, const std::string& eol = "\n") {
    return "  <Stop>" + eol + "   <CommonName>" + common + "</CommonName>" + eol + "   <Street>" +
           street + "</Street>" + eol + "   <Lon>" + lon + "</Lon>" + eol + "   <Lat>" + lat +
           "</Lat>" + eol + "  </Stop>" + eol;
}

std::string document(const std::string& stops, const std::string& eol = "\n") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + eol + "<NaPTAN>" + eol + " <StopPoints>" +
           eol + stops + " </StopPoints>" + eol + "</NaPTAN>" + eol;
}

// Bytes of every value from 0 to 255, mixed by a fixed generator so the case never changes.
std::string binary_bytes(std::size_t size) {
    std::string bytes(size, '\0');
    // The seed may be any value but zero: shifts and XOR would keep zero at zero, and every byte
    // would be 0.
    std::uint32_t state = 2463534242u;
    for (auto& byte : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<char>(state & 0xFF);
    }
    return bytes;
}

std::vector<std::string> none() {
    return {};
}

// The expected count, labels and coordinates are the same for each line end. The second label is
// only "Station Road", since the street already contains the common name "Station"; the first
// joins "Main Road" and "Church" with a comma.
BadInputCase line_end_case(const std::string& name, const std::string& eol) {
    return {name,
            [eol] {
                return document(stop_xml("-4.2518", "55.8642", "Main Road", "Church", eol) +
                                    stop_xml("-4.2571", "55.8606", "Station Road", "Station", eol),
                                eol);
            },
            2,
            {{"Main Road,Church", "55.8642", "-4.2518"}, {"Station Road", "55.8606", "-4.2571"}},
            none};
}

const std::string cp1252_street = "Caf\xe9 \x93Le Ch\xe2teau\x94 \x80 \x96 \xa0";
const std::string bad_utf8_common = "\xc3\x28 \xa0\xa1 \xf0\x28\x8c\xbc \xff\xfe \xed\xa0\x80";
// The two as the stop table holds them.
const std::string cp1252_street_read =
    "Caf\xc3\xa9 \xe2\x80\x9cLe Ch\xc3\xa2teau\xe2\x80\x9d \xe2\x82\xac \xe2\x80\x93 \xc2\xa0";
// The pair \xc3\x28 shows the rule: \xc3 lacks a valid second byte, so it is read alone as U+00C3,
// stored as \xc3\x83, and \x28 stays "(".
const std::string bad_utf8_common_read = "\xc3\x83( \xc2\xa0\xc2\xa1 \xc3\xb0(\xc5\x92\xc2\xbc "
                                         "\xc3\xbf\xc3\xbe \xc3\xad\xc2\xa0\xe2\x82\xac";

constexpr std::int32_t empty_block_count = 10000;
constexpr int repeat_count = 5000;

std::string repeated(const std::string& text, int times) {
    std::string out;
    out.reserve(text.size() * static_cast<std::size_t>(times));
    for (int k = 0; k < times; ++k)
        out += text;
    return out;
}

} // namespace

// The order counts, as tests compare the whole list: the four tags first, then the line that drops
// the stop, so five messages a block.
std::vector<std::string> all_fields_missing(std::int32_t stop) {
    return {not_found(stop, "<Lon>"), not_found(stop, "<Lat>"), not_found(stop, "<Street>"),
            not_found(stop, "<CommonName>"), left_off(stop, "", "")};
}

std::string expected_map_source(const std::vector<MappedStop>& stops) {
    std::string text = getstart_mp() + "\r\n";
    for (const auto& stop : stops)
        append_record_set(text, "0200", stop.label, stop.lat, stop.lon, import_set_level);
    return text;
}

const std::vector<BadInputCase>& bad_input_cases() {
    // A count of -1 means there was no text to read; 0 means text without a stop block. The table
    // copies some of the strings above while it is built, so the first call must come after they
    // have been initialised.
    static const std::vector<BadInputCase> cases = {
        {"EmptyFile",
         [] { return std::string(); },
         -1,
         {},
         [] {
             return std::vector<std::string>{
                 "The file holds no text, so there is no stop table to fill."};
         }},
        // Not a NaPTAN root, so no StopPoint document either: the block reader finds no marker.
        {"NoStopMarker",
         [] {
             // StopPoint and the lower-case stop resemble the Stop marker, but neither may be
             // counted as one.
             return "<?xml version=\"1.0\"?>\n<Export>\n"
                    "  <StopPoint>\n   <Lon>1</Lon><Lat>2</Lat><Street>A</Street>"
                    "<CommonName>B</CommonName>\n  </StopPoint>\n  <stop><Lon>1</Lon></stop>\n"
                    "</Export>\n";
         },
         0,
         {},
         none},
        {"BinaryData",
         [] {
             // 96 * 1024 bytes are three times 32768, so a marker goes between the thirds: noise,
             // block 1, block 2. The count of 2 relies on noise that holds no marker itself, and
             // the fixed generator keeps it the same in each run.
             const std::string noise = binary_bytes(96 * 1024);
             return noise.substr(0, 32768) + "<Stop>" + noise.substr(32768, 32768) + "<Stop>" +
                    noise.substr(65536);
         },
         2,
         {},
         [] {
             auto messages = all_fields_missing(1);
             for (auto& m : all_fields_missing(2))
                 messages.push_back(m);
             return messages;
         }},
        {"NulBytes",
         [] {
             using namespace std::string_literals;
             // The s suffix keeps the NULs: a plain literal would end at the first one when turned
             // into a std::string.
             return "\0\0<NaPTAN>\0"s + stop_xml("-1.5", "52.5", "Main\0Road"s, "Chu\0rch"s) +
                    "\0"s + stop_xml("1\0"s, "2", "High Street", "High Street");
         },
         2,
         // A NUL is a control character: one blank inside a name, trimmed off a coordinate.
         {{"Main Road,Chu rch", "52.5", "-1.5"}, {"High Street", "2", "1"}},
         none},
        {"TruncatedLastBlock",
         [] {
             const std::string whole =
                 document(stop_xml("-4.2518", "55.8642", "Main Road", "Church") +
                          stop_xml("-4.2571", "55.8606", "Station Road", "Station"));
             const std::string cut =
                 stop_xml("-4.2502", "55.8611", "George Square", "Queen Street");
             // The first part stops before the closing tags. The added block ends right after
             // "55.86", the five characters counted by + 5, so the latitude has no closing "<"
             // while names and longitude are whole.
             return whole.substr(0, whole.find(" </StopPoints>")) +
                    cut.substr(0, cut.find("55.86") + 5);
         },
         3,
         {{"Main Road,Church", "55.8642", "-4.2518"}, {"Station Road", "55.8606", "-4.2571"}},
         [] {
             return std::vector<std::string>{unterminated(3, "<Lat>"), left_off(3, "", "-4.2502")};
         }},
        {"Windows1252AndInvalidUtf8",
         [] {
             return "\xef\xbb\xbf" +
                    document(stop_xml("-0.1276", "51.5072", cp1252_street, bad_utf8_common));
         },
         1,
         // Each byte that is no part of well-formed UTF-8 is read as Windows-1252, so temp.mp,
         // written in Windows-1252, holds the file's bytes again.
         {{cp1252_street_read + "," + bad_utf8_common_read, "51.5072", "-0.1276"}},
         none},
        line_end_case("LineEndsLf", "\n"),
        line_end_case("LineEndsCr", "\r"),
        line_end_case("LineEndsCrLf", "\r\n"),
        {"TagsRepeatedThousandsOfTimes",
         [] {
             // The first block repeats whole elements and still gives one stop. In the second, Lon
             // and Street are opened again and again without a value, which must be reported as
             // unterminated, once per tag and not 5000 times.
             return document("  <Stop>" + repeated("<Lon>-1.25</Lon>", repeat_count) +
                             repeated("<Lat>53.5</Lat>", repeat_count) +
                             repeated("<Street>Mill Lane</Street>", repeat_count) +
                             repeated("<CommonName>Mill</CommonName>", repeat_count) + "</Stop>\n" +
                             "  <Stop>" + repeated("<Lon>", repeat_count) + "<Lat>53.6</Lat>" +
                             repeated("<Street>", repeat_count) +
                             "<CommonName>Ford</CommonName></Stop>\n");
         },
         2,
         {{"Mill Lane", "53.5", "-1.25"}},
         [] {
             return std::vector<std::string>{unterminated(2, "<Lon>"), unterminated(2, "<Street>"),
                                             left_off(2, "53.6", "")};
         }},
        {"ThousandsOfEmptyStopBlocks",
         [] { return repeated("<Stop>", empty_block_count); },
         empty_block_count,
         {},
         [] {
             std::vector<std::string> messages;
             // Five messages for each of 10000 blocks, 50000 in all, in stop order with numbers
             // from 1.
             for (std::int32_t i = 1; i <= empty_block_count; ++i)
                 for (auto& m : all_fields_missing(i))
                     messages.push_back(std::move(m));
             return messages;
         }},
    };
    return cases;
}

} // namespace corvane::hardening
