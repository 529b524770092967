/*
 * Opens an export by looking at its first bytes, then tells which reader its content needs.
 * open_export() gives back either an input or an error, with the input of a packed file already
 * unpacking; export_format_of() takes that input and works the same on plain and unpacked bytes.
 */
#include "import/export_source.h"

#include "archive/archive_input.h"
#include "common/files.h"
#include "csv/naptan_csv_reader.h"

#include <array>

namespace corvane {

namespace {

Packing packing_of_file(ChunkInput& file) {
    std::array<char, packing_magic_size> magic{};
    // A file shorter than the magic is judged by the bytes it has, since the view is as long as
    // what was read.
    return packing_of({magic.data(), read_up_to(file, magic.data(), magic.size())});
}

std::string member_list(const std::vector<ArchiveMember>& members) {
    std::string list;
    for (const ArchiveMember& member : members)
        list += (list.empty() ? "" : ", ") + member.name;
    return list.empty() ? std::string("no files") : list;
}

} // namespace

ExportSource open_export(const std::string& path) {
    ExportSource source;
    auto file = std::make_unique<FileInput>(path);
    if (!file->opened()) {
        source.error = file->error();
        return source;
    }
    source.packing = packing_of_file(*file);
    if (source.packing == Packing::None) {
        // The test of the packing has used up the first bytes, so the reading must go back to
        // them.
        if (file->seek(0))
            source.input = std::move(file);
        else
            source.error = file->error();
        return source;
    }
    // The packed input opens the path itself, so this handle is closed first. For packings other
    // than zip, member stays empty.
    file.reset();
    std::string member;
    if (source.packing == Packing::Zip) {
        auto members = zip_members(path);
        if (!members) {
            source.error = members.error().message;
            return source;
        }
        const auto chosen = stops_member(members.value());
        if (!chosen) {
            source.error =
                std::string(base_name(path)) +
                " holds neither Stops.csv nor one XML file: " + member_list(members.value()) + ".";
            source.no_member = true;
            return source;
        }
        member = members.value()[*chosen].name;
        source.notice = "Read " + member + " from " + std::string(base_name(path)) + ".";
    }
    std::unique_ptr<PackedInput> packed = open_packed_input(path, source.packing, member);
    if (!packed->opened()) {
        source.error = packed->error();
        return source;
    }
    // Taken before the move below; source.input owns the object, so this pointer is valid only as
    // long as that input lives.
    source.packed = packed.get();
    source.input = std::move(packed);
    return source;
}

ExportFormat export_format_of(ChunkInput& input) {
    // CSV is tested first, and that test leaves the input at its start, as detect_export_format
    // needs it.
    if (starts_as_naptan_csv(input))
        return ExportFormat::NaptanCsv;
    const ExportFormat format = detect_export_format(input);
    input.seek(0);
    return format;
}

} // namespace corvane
