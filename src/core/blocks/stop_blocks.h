#pragma once

#include "common/result.h"
// The label rule and the coordinate check that read_block applies to each block.
#include "model/stop_label.h"
#include "model/stop_record.h"
#include "text/coordinate_value.h"
#include "text/source_encoding.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// The file text cut at every "<Stop>": piece 0 is the text before the first marker, piece k
// the text after the k-th marker up to the next one or the end.
class StopBlocks {
  public:
    explicit StopBlocks(std::string_view text);

    // Number of markers; -1 for an empty text, which has no pieces at all.
    std::int32_t count() const { return count_; }
    // Block k, 1 <= k <= count().
    std::string_view block(std::int32_t k) const;

  private:
    std::string_view text_;
    std::vector<std::size_t> starts_; // start of each piece's text after its marker
    std::int32_t count_ = -1;
};

// How much of a text that breaks off (a damaged packed file) holds whole blocks: every block
// before the last "<Stop>", and the last one too when its "</Stop>" is there.
std::size_t whole_blocks_length(std::string_view text);

// The bytes of a field as the file holds them.
struct FieldText {
    std::string_view raw;
    bool cdata = false; // raw is the inside of a CDATA section, where "&" means itself
};

// The text after the first occurrence of tag up to the next "<", or the inside of a CDATA
// section that opens right after the tag; tag begins with "<".
Result<FieldText> field_value(std::string_view block, std::string_view tag);

// A street or common name from its field: decoded to UTF-8, entities and character
// references decoded (outside CDATA), every run of control characters one blank.
std::string name_field_value(const FieldText& field, SourceEncoding encoding);

// A latitude or longitude from its field: without the blanks and control characters around
// it, decoded to UTF-8.
std::string coordinate_field_value(const FieldText& field, SourceEncoding encoding);

// Reads a block, in the file's encoding, into the stop: its coordinates and its label, in
// UTF-8. Each failing field adds its error to the stop's problems and leaves its value empty;
// a stop without a common name has none, whatever the block before it had.
void read_block(std::string_view block, SourceEncoding encoding, StopRecord& stop);

} // namespace corvane
