#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace corvane {

class CsvRow;

// The columns of a NaPTAN CSV export that the reader takes; the others are not looked at.
enum class CsvColumn {
    AtcoCode,
    NaptanCode,
    CommonName,
    Street,
    Indicator,
    Landmark,
    Longitude,
    Latitude,
    GridType,
    Easting,
    Northing,
    StopType,
    AdministrativeAreaCode,
    Status,
};
inline constexpr std::size_t csv_column_count = 14;

// Where the header puts each column. Names are matched without regard to letter case or the
// blanks around them (ATCOCode, AtcoCode); a name given twice is the first column of that name.
class CsvColumns {
  public:
    static CsvColumns of_header(const CsvRow& header);

    bool has(CsvColumn column) const { return index(column) != absent; }
    std::size_t index(CsvColumn column) const { return index_[static_cast<std::size_t>(column)]; }
    std::size_t count() const { return count_; } // the header's fields
    // By column of the file: true for those the reader takes.
    std::vector<bool> kept() const;

  private:
    static constexpr std::size_t absent = static_cast<std::size_t>(-1);
    std::array<std::size_t, csv_column_count> index_ = [] {
        std::array<std::size_t, csv_column_count> none{};
        none.fill(absent);
        return none;
    }();
    std::size_t count_ = 0;
};

// True when the line, read as a CSV header, has an ATCOCode column.
bool header_names_atco_code(std::string_view line);

} // namespace corvane
