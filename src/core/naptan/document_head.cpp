#include "naptan/document_head.h"

#include "naptan/stop_point_start.h"

#include <fstream>

namespace corvane {

namespace {

// The ASCII characters of the head, other characters as '?'.
std::string markup_text(std::string_view bytes, bool& utf16) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (bytes.size() >= 2) {
        int high = -1; // index of the more significant byte of each UTF-16 unit
        std::size_t start = 0;
        if (byte(0) == 0xFF && byte(1) == 0xFE) {
            high = 1;
            start = 2;
        } else if (byte(0) == 0xFE && byte(1) == 0xFF) {
            high = 0;
            start = 2;
        } else if (byte(0) == '<' && byte(1) == 0) {
            high = 1;
        } else if (byte(0) == 0 && byte(1) == '<') {
            high = 0;
        }
        if (high >= 0) {
            utf16 = true;
            std::string text;
            text.reserve(bytes.size() / 2);
            for (std::size_t i = start; i + 1 < bytes.size(); i += 2) {
                const unsigned hi = byte(i + static_cast<std::size_t>(high));
                const unsigned lo = byte(i + 1 - static_cast<std::size_t>(high));
                text.push_back(hi == 0 && lo < 0x80 ? static_cast<char>(lo) : '?');
            }
            return text;
        }
    }
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    return std::string(bytes);
}

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string declared_encoding(std::string_view text) {
    if (!text.starts_with("<?xml"))
        return {};
    const std::string_view declaration = text.substr(0, text.find("?>"));
    std::size_t at = declaration.find("encoding");
    if (at == std::string_view::npos)
        return {};
    at += 8;
    while (at < declaration.size() && is_blank(declaration[at]))
        ++at;
    if (at >= declaration.size() || declaration[at] != '=')
        return {};
    ++at;
    while (at < declaration.size() && is_blank(declaration[at]))
        ++at;
    if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\''))
        return {};
    const std::size_t end = declaration.find(declaration[at], at + 1);
    if (end == std::string_view::npos)
        return {};
    return std::string(declaration.substr(at + 1, end - at - 1));
}

// Position after the markup that may stand before the root element, or npos.
std::size_t skip_prolog_item(std::string_view text, std::size_t at) {
    const std::string_view rest = text.substr(at);
    if (rest.starts_with("<?")) {
        const std::size_t end = text.find("?>", at + 2);
        return end == std::string_view::npos ? end : end + 2;
    }
    if (rest.starts_with("<!--")) {
        const std::size_t end = text.find("-->", at + 4);
        return end == std::string_view::npos ? end : end + 3;
    }
    if (rest.starts_with("<!")) { // DOCTYPE, perhaps with an internal subset in brackets
        bool in_subset = false;
        for (std::size_t i = at + 2; i < text.size(); ++i) {
            if (text[i] == '[')
                in_subset = true;
            else if (text[i] == ']')
                in_subset = false;
            else if (text[i] == '>' && !in_subset)
                return i + 1;
        }
        return std::string_view::npos;
    }
    return at;
}

std::string root_name(std::string_view text) {
    std::size_t at = 0;
    for (;;) {
        while (at < text.size() && is_blank(text[at]))
            ++at;
        if (at >= text.size() || text[at] != '<')
            return {};
        const std::size_t next = skip_prolog_item(text, at);
        if (next == std::string_view::npos)
            return {};
        if (next == at)
            break;
        at = next;
    }
    std::size_t end = at + 1;
    while (end < text.size() && !is_blank(text[end]) && text[end] != '>' && text[end] != '/')
        ++end;
    if (end >= text.size())
        return {}; // the name may go on beyond the head
    std::string_view name = text.substr(at + 1, end - at - 1);
    if (const std::size_t colon = name.rfind(':'); colon != std::string_view::npos)
        name.remove_prefix(colon + 1);
    return std::string(name);
}

} // namespace

DocumentHead read_document_head(std::string_view bytes) {
    DocumentHead head;
    head.has_stop_marker = bytes.find("<Stop>") != std::string_view::npos;
    const std::string text = markup_text(bytes, head.utf16);
    head.declared_encoding = declared_encoding(text);
    head.root_name = root_name(text);
    return head;
}

ExportFormat export_format_of_head(const DocumentHead& head) {
    return head.root_name == "NaPTAN" ? ExportFormat::StopPoints : ExportFormat::StopBlocks;
}

ExportFormat detect_export_format(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::string bytes(document_head_size, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    const DocumentHead head = read_document_head(bytes);
    const ExportFormat format = export_format_of_head(head);
    // An older export, "<Stop>" blocks in a NaPTAN root, goes to the block reader at once
    // when no StopPoint can be in it: nothing is lost, and it is not parsed twice.
    if (format == ExportFormat::StopPoints && head.has_stop_marker &&
        !file_holds_stop_point_start(path))
        return ExportFormat::StopBlocks;
    return format;
}

} // namespace corvane
