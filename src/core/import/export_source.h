#pragma once

#include "archive/packed_input.h"
#include "archive/packing.h"
#include "common/chunk_input.h"
#include "naptan/document_head.h"

#include <memory>
#include <string>

namespace corvane {

// An export opened for reading, told by its content and not by its name: a packed file (zip,
// gzip, xz, bzip2, by their first bytes) is read through its unpacked bytes.
struct ExportSource {
    Packing packing = Packing::None;
    std::unique_ptr<ChunkInput> input; // none when the file or its member could not be opened
    PackedInput* packed = nullptr;     // the input, when it unpacks
    std::string notice;                // which member of a zip file is read
    std::string error;                 // why there is no input
    bool no_member = false;            // a zip file read in full, with no member to read
};

// Opens a plain file. A zip file's member is the one stops_member chooses, and the notice
// names it: "Read Stops.csv from NaPTANcsv.zip.".
ExportSource open_export(const std::string& path);

// The reader the export's (unpacked) bytes need, told by their start; the input is back at its
// start after. This is the one place where a further format's test of the first bytes goes.
ExportFormat export_format_of(ChunkInput& input);

} // namespace corvane
