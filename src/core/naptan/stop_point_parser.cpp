#include "naptan/stop_point_parser.h"

#include "naptan/decoding_source.h"
#include "naptan/xml_error_text.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <array>
#include <cstring>
#include <mutex>
#include <string_view>
#include <vector>

namespace corvane {

namespace {

// Where the parser is, relative to the StopPoint it is reading.
enum class Context : std::uint8_t {
    Outside, // not inside a StopPoint
    StopPoint,
    Descriptor,
    Place,
    Location,
    Translation,
    Classification,
    Field,  // an element whose text is wanted
    Ignored // anything else inside a StopPoint, AlternativeDescriptors among them
};

// The coordinates of one Location form: directly under Location or in its Translation.
enum Coordinate { Longitude, Latitude, GridType, Easting, Northing, coordinate_count };
using CoordinateSet = std::array<std::string, coordinate_count>;

// A field value can be no longer than this; the rest is dropped, so that a damaged or
// hostile file cannot make one value grow without bound.
constexpr std::size_t longest_value = 64 * 1024;

int coordinate_of(std::string_view name) {
    static constexpr std::array<std::string_view, coordinate_count> names = {
        "Longitude", "Latitude", "GridType", "Easting", "Northing"};
    for (std::size_t i = 0; i < names.size(); ++i)
        if (name == names[i])
            return static_cast<int>(i);
    return -1;
}

std::string_view local_name(const xmlChar* name) {
    return reinterpret_cast<const char*>(name);
}

void init_libxml2_once() {
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

} // namespace

struct StopPointParser::State {
    explicit State(StopPointHandler& handler) : handler(handler) {}

    StopPointHandler& handler;
    xmlParserCtxtPtr context = nullptr;
    ByteSource* source = nullptr;
    ParseOutcome outcome;
    bool first_error_kept = false;
    bool fatal_error_kept = false;
    bool tracking = false;
    std::vector<std::string> open; // qualified names of the open elements, when tracking

    std::vector<Context> contexts;
    std::string* field = nullptr; // the value being collected
    std::vector<std::string*> field_stack;
    StopPointRecord stop;
    std::array<CoordinateSet, 2> locations; // 0: directly under Location, 1: Translation
    std::vector<const std::string*> taken;  // fields already given a value in this stop
    bool stop_point_wraps_a_stop = false;   // a Stop element inside: no StopPoint of its own

    bool was_taken(const std::string* target) const {
        for (const std::string* t : taken)
            if (t == target)
                return true;
        return false;
    }

    void begin_stop(const xmlChar** attributes, int attribute_count) {
        stop.clear();
        for (CoordinateSet& set : locations)
            for (std::string& value : set)
                value.clear();
        taken.clear();
        stop_point_wraps_a_stop = false;
        for (int i = 0; i < attribute_count; ++i) {
            const xmlChar** attribute = attributes + 5 * i;
            if (attribute[1] == nullptr && local_name(attribute[0]) == "Status") {
                stop.has_status = true;
                stop.status.assign(reinterpret_cast<const char*>(attribute[3]),
                                   static_cast<std::size_t>(attribute[4] - attribute[3]));
            }
        }
    }

    // The form that gives both longitude and latitude, and the one that gives both easting
    // and northing; the form directly under Location comes first.
    void finish_stop() {
        for (const CoordinateSet& set : locations)
            if (!set[Longitude].empty() && !set[Latitude].empty()) {
                stop.longitude = set[Longitude];
                stop.latitude = set[Latitude];
                break;
            }
        for (const CoordinateSet& set : locations)
            if (!set[Easting].empty() && !set[Northing].empty()) {
                stop.grid_type = set[GridType];
                stop.easting = set[Easting];
                stop.northing = set[Northing];
                break;
            }
    }

    // The target of a wanted child element, or nullptr.
    std::string* field_target(Context parent, std::string_view name) {
        switch (parent) {
        case Context::StopPoint:
            if (name == "AtcoCode")
                return &stop.atco_code;
            if (name == "NaptanCode")
                return &stop.naptan_code;
            if (name == "AdministrativeAreaRef")
                return &stop.administrative_area;
            return nullptr;
        case Context::Descriptor:
            if (name == "CommonName")
                return &stop.common_name;
            if (name == "Street")
                return &stop.street;
            if (name == "Indicator")
                return &stop.indicator;
            if (name == "Landmark")
                return &stop.landmark;
            return nullptr;
        case Context::Classification:
            return name == "StopType" ? &stop.stop_type : nullptr;
        case Context::Location:
        case Context::Translation: {
            const int coordinate = coordinate_of(name);
            if (coordinate < 0)
                return nullptr;
            const int form = parent == Context::Location ? 0 : 1;
            return &locations[static_cast<std::size_t>(form)][static_cast<std::size_t>(coordinate)];
        }
        default:
            return nullptr;
        }
    }

    Context child_context(Context parent, std::string_view name) {
        switch (parent) {
        case Context::Outside:
            return name == "StopPoint" ? Context::StopPoint : Context::Outside;
        case Context::StopPoint:
            if (name == "Descriptor")
                return Context::Descriptor;
            if (name == "Place")
                return Context::Place;
            if (name == "StopClassification")
                return Context::Classification;
            return Context::Ignored;
        case Context::Place:
            return name == "Location" ? Context::Location : Context::Ignored;
        case Context::Location:
            return name == "Translation" ? Context::Translation : Context::Ignored;
        default:
            return Context::Ignored;
        }
    }

    void start(const xmlChar* localname, int attribute_count, const xmlChar** attributes) {
        const Context parent = contexts.empty() ? Context::Outside : contexts.back();
        const std::string_view name = local_name(localname);
        if (name == "Stop") {
            ++outcome.stop_elements;
            // An older export may wrap each of its Stop blocks in a StopPoint element.
            if (parent != Context::Outside)
                stop_point_wraps_a_stop = true;
        }
        if (std::string* target = field_target(parent, name)) {
            field_stack.push_back(field);
            // The first element of a name gives the value; a second copy is read past.
            field = was_taken(target) ? nullptr : target;
            if (field != nullptr)
                taken.push_back(target);
            contexts.push_back(Context::Field);
            return;
        }
        const Context context = child_context(parent, name);
        if (context == Context::StopPoint)
            begin_stop(attributes, attribute_count);
        if (context == Context::Ignored || context == Context::Field) {
            field_stack.push_back(field);
            field = nullptr;
        }
        contexts.push_back(context);
    }

    void end() {
        if (contexts.empty())
            return;
        const Context context = contexts.back();
        contexts.pop_back();
        if (context == Context::Field || context == Context::Ignored) {
            field = field_stack.back();
            field_stack.pop_back();
        } else if (context == Context::StopPoint) {
            finish_stop();
            if (!stop_point_wraps_a_stop && !handler.stop_point(stop)) {
                outcome.stopped = true;
                xmlStopParser(context_ptr());
            }
        }
    }

    void text(const xmlChar* characters, int length) {
        if (field == nullptr || field->size() >= longest_value)
            return;
        const auto size = std::min(static_cast<std::size_t>(length), longest_value - field->size());
        field->append(reinterpret_cast<const char*>(characters), size);
    }

    xmlParserCtxtPtr context_ptr() const { return context; }
};

namespace {

using State = StopPointParser::State;

State& state_of(void* user) {
    return *static_cast<State*>(user);
}

void on_start(void* user, const xmlChar* localname, const xmlChar* prefix, const xmlChar*, int,
              const xmlChar**, int attribute_count, int, const xmlChar** attributes) {
    State& state = state_of(user);
    if (state.tracking) {
        std::string name;
        if (prefix != nullptr)
            name.append(reinterpret_cast<const char*>(prefix)).append(1, ':');
        state.open.push_back(name.append(reinterpret_cast<const char*>(localname)));
    }
    state.start(localname, attribute_count, attributes);
}

void on_end(void* user, const xmlChar*, const xmlChar*, const xmlChar*) {
    State& state = state_of(user);
    if (state.tracking && !state.open.empty())
        state.open.pop_back();
    state.end();
}

void on_text(void* user, const xmlChar* characters, int length) {
    state_of(user).text(characters, length);
}

// The first fatal error is the one that ended the parse; a lesser error before it (a
// namespace error, say) is only kept when there is no fatal one.
void on_error(void* user, xmlErrorPtr error) {
    State& state = state_of(user);
    if (error == nullptr || error->level < XML_ERR_ERROR || state.fatal_error_kept)
        return;
    const bool fatal = error->level == XML_ERR_FATAL;
    if (!fatal && state.first_error_kept)
        return;
    state.first_error_kept = true;
    state.fatal_error_kept = fatal;
    std::string message = error->message != nullptr ? error->message : "unknown error";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
        message.pop_back();
    state.outcome.message = plain_xml_error(message);
    state.outcome.line = error->line;
}

void on_warning(void*, const char*, ...) {}

int on_read(void* user, char* buffer, int size) {
    State& state = state_of(user);
    // Halting libxml2 from inside its read breaks it; the end of the input ends it as well.
    if (!state.source->keep_going()) {
        state.outcome.stopped = true;
        return 0;
    }
    const int count = state.source->read(buffer, size);
    if (count == 0 && !state.source->keep_going())
        state.outcome.stopped = true;
    return count;
}

int on_close(void*) {
    return 0;
}

} // namespace

StopPointParser::StopPointParser(StopPointHandler& handler)
    : state_(std::make_unique<State>(handler)) {}

StopPointParser::~StopPointParser() = default;

void StopPointParser::track_open_elements() {
    state_->tracking = true;
}

const std::vector<std::string>& StopPointParser::open_elements() const {
    return state_->open;
}

ParseOutcome StopPointParser::parse(ByteSource& raw, const DocumentEncoding& encoding) {
    init_libxml2_once();
    State& state = *state_;
    state.outcome = {};
    state.first_error_kept = false;
    state.fatal_error_kept = false;
    state.contexts.clear();
    state.field_stack.clear();
    state.field = nullptr;
    DecodingSource source(raw, encoding);
    state.source = &source;
    state.open.clear();

    xmlSAXHandler sax;
    std::memset(&sax, 0, sizeof sax);
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = on_start;
    sax.endElementNs = on_end;
    sax.characters = on_text;
    sax.cdataBlock = on_text;
    sax.serror = on_error;
    sax.warning = on_warning;

    // The parser pulls the source through on_read; the callbacks get the state, not libxml2's
    // context, as their first argument.
    xmlParserCtxtPtr context =
        xmlCreateIOParserCtxt(&sax, &state, on_read, on_close, &state, XML_CHAR_ENCODING_NONE);
    if (context == nullptr) {
        state.outcome.well_formed = false;
        state.outcome.message = "The XML parser could not be started";
        return state.outcome;
    }
    state.context = context;
    int options = XML_PARSE_NONET | XML_PARSE_NOWARNING;
    // The source has decoded the document to UTF-8 already, whatever its declaration says.
    xmlSwitchEncoding(context, XML_CHAR_ENCODING_UTF8);
    options |= XML_PARSE_IGNORE_ENC;
    xmlCtxtUseOptions(context, options);
    xmlParseDocument(context);
    const bool well_formed = context->wellFormed != 0;
    // An entity declaration makes libxml2 build a document for it even for SAX alone; it is
    // the caller's to free.
    if (context->myDoc != nullptr) {
        xmlFreeDoc(context->myDoc);
        context->myDoc = nullptr;
    }
    xmlFreeParserCtxt(context);
    state.context = nullptr;
    state.source = nullptr;
    if (state.outcome.stopped)
        return state.outcome;
    if (source.refused()) {
        state.outcome.well_formed = false;
        state.outcome.refused = true;
        state.outcome.message = "a start tag has more than " + std::to_string(most_attributes) +
                                " attributes, which no NaPTAN element has";
        state.outcome.line = source.refused_line();
        return state.outcome;
    }
    state.outcome.well_formed = well_formed;
    if (!well_formed && state.outcome.message.empty())
        state.outcome.message = "The document is not well-formed";
    return state.outcome;
}

} // namespace corvane
