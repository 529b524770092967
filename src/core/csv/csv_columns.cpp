/*
 * Finds out where a header row puts the columns the reader takes. The header's fields are matched
 * against a table of names, and the result answers by column where its text lies in every later
 * row. From the same positions comes the list a row splitter uses to store only those columns. A
 * single line can also be tested for being such a header, by running it through a splitter of its
 * own.
 */
#include "csv/csv_columns.h"

#include "common/ascii.h"
#include "csv/csv_rows.h"

namespace corvane {

namespace {

// In the order of the CsvColumn enumerators: of_header stores by position in this table and
// index() reads by enumerator value.
constexpr std::array<std::string_view, csv_column_count> names = {"ATCOCode",
                                                                  "NaptanCode",
                                                                  "CommonName",
                                                                  "Street",
                                                                  "Indicator",
                                                                  "Landmark",
                                                                  "Longitude",
                                                                  "Latitude",
                                                                  "GridType",
                                                                  "Easting",
                                                                  "Northing",
                                                                  "StopType",
                                                                  "AdministrativeAreaCode",
                                                                  "Status"};

class HeaderCheck : public CsvRowHandler {
  public:
    bool names_atco_code = false;
    bool row(const CsvRow& row) override {
        names_atco_code = CsvColumns::of_header(row).has(CsvColumn::AtcoCode);
        // The first row settles the question, so the splitter is told to stop.
        return false;
    }
};

} // namespace

CsvColumns CsvColumns::of_header(const CsvRow& header) {
    CsvColumns columns;
    columns.count_ = header.fields;
    for (std::size_t i = 0; i < header.fields; ++i) {
        const std::string_view name = trim_ascii(header.field(i), xml_blanks);
        // A column already found is passed over, so of "ATCOCode,Street,atcocode" the first column
        // gets index 0 and the third changes nothing.
        for (std::size_t c = 0; c < csv_column_count; ++c)
            if (columns.index_[c] == absent && equal_ignoring_ascii_case(name, names[c]))
                columns.index_[c] = i;
    }
    return columns;
}

std::vector<bool> CsvColumns::kept() const {
    std::vector<bool> kept;
    for (const std::size_t i : index_) {
        if (i == absent)
            continue;
        // The list ends at the last column taken: indexes 0 and 4 give five entries, true at both
        // ends and false between.
        if (i >= kept.size())
            kept.resize(i + 1, false);
        kept[i] = true;
    }
    return kept;
}

bool header_names_atco_code(std::string_view line) {
    CsvRowSplitter splitter;
    HeaderCheck check;
    // feed() returns true here when no row has come yet, as with a line that has no line feed;
    // finish() then hands it on.
    if (splitter.feed(line, check))
        splitter.finish(check);
    return check.names_atco_code;
}

} // namespace corvane
