#include "mp/create_mp.h"

#include "import/stop_blocks.h"
#include "mp/mp_text.h"
#include "mp/poi_type.h"
#include "mp/text_writer.h"

namespace corvane {

bool stop_is_mappable(const StopTable& table, std::int32_t i) {
    const auto index = static_cast<std::size_t>(i);
    return is_decimal_coordinate(table.stoplat[index]) &&
           is_decimal_coordinate(table.stoplon[index]);
}

Result<CreateMpOutcome> create_mp(const std::string& mp_path, std::string_view type_box_text,
                                  const StopTable& table) {
    const std::string type = trim_blanks(type_box_text);
    switch (check_poi_type(type)) {
    case PoiTypeCheck::NotHex:
        return Error{ErrorKind::InvalidArgument, not_hex_type_message(type_box_text)};
    case PoiTypeCheck::Zero:
        return CreateMpOutcome::InvalidType;
    case PoiTypeCheck::Valid:
        break;
    }
    TextWriter writer(mp_path, TextWriter::Mode::Replace);
    writer.write_raw(getstart_mp());
    writer.write_raw("\r\n");
    const std::int32_t count = std::min(table.stopcount, table.capacity());
    for (std::int32_t i = 1; i <= count && !writer.failed(); ++i) {
        if (!stop_is_mappable(table, i))
            continue;
        const auto index = static_cast<std::size_t>(i);
        append_record_set(writer.buffer(), type, table.stopname[index], table.stoplat[index],
                          table.stoplon[index], create_img_set_level);
        writer.flush_if_large();
    }
    Status closed = writer.close();
    if (!closed)
        return closed.error();
    return CreateMpOutcome::Written;
}

} // namespace corvane
