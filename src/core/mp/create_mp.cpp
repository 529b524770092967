/*
 * Checks the type box text, then writes the map source with the resulting type. The check comes
 * first, so a refused type leaves the existing file untouched.
 */
#include "mp/create_mp.h"

#include "mp/map_source_writer.h"
#include "mp/mp_text.h"
#include "mp/poi_type.h"

namespace corvane {

Result<CreateMpOutcome> create_mp(const std::string& mp_path, std::string_view type_box_text,
                                  const StopTable& table, const KindTypes* kinds) {
    const auto type = poi_type(type_box_text);
    if (!type) {
        // Only a zero type has the kind Invalid; the other refusals are passed on as errors.
        if (type.error().kind == ErrorKind::Invalid)
            return CreateMpOutcome::InvalidType;
        return type.error();
    }
    if (Status written =
            write_map_source(mp_path, table, type.value(), create_img_set_level, kinds);
        !written)
        return written.error();
    return CreateMpOutcome::Written;
}

} // namespace corvane
