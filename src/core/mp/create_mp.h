#pragma once

#include "common/result.h"
#include "model/stop_table.h"
#include "mp/map_source_writer.h"

#include <string>
#include <string_view>

namespace corvane {

enum class CreateMpOutcome { Written, InvalidType };

// Replaces the map source with the header and the two-level record set of every mappable
// stop. A zero type writes nothing (InvalidType); a type that is not hexadecimal is an error.
// Stops with a stop type take their kind's type from kinds (see
// MapSourceWriter::use_kind_types) when kinds is given; without it, the type box.
Result<CreateMpOutcome> create_mp(const std::string& mp_path, std::string_view type_box_text,
                                  const StopTable& table, const KindTypes* kinds = nullptr);

} // namespace corvane
