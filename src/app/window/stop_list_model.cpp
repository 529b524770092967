/*
 * Presents the stop table to a Qt view, last stop first, without copying it. show_table() and
 * clear() fix the row count; after that each cell is read from the table when the view asks for
 * it, through data() and then cell_text(). The model isn't told of changes in the table, so
 * show_table() has to be called again to show a new count.
 */
#include "stop_list_model.h"

#include "numtext/number_text.h"

#include <algorithm>

namespace corvane::app {

namespace {
// The order must match column_titles(), which is looked up by the same numbers; ColumnCount stays
// last.
enum Column { Number, Latitude, Longitude, Name, CommonName, StopType, Indicator, ColumnCount };
}

// Only a reference is kept, so the table must outlive the model.
StopListModel::StopListModel(const StopTable& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table) {}

const QStringList& StopListModel::column_titles() {
    static const QStringList titles =
        QStringLiteral("  ID,Latitude ,Longitude,Name,Common Name,Stop type,Indicator")
            .split(QLatin1Char(','));
    return titles;
}

void StopListModel::show_table() {
    beginResetModel();
    // Keeps the count between 0 and the capacity: a stopcount of 1200 with a capacity of 1000
    // gives 1000 rows. The reset around it makes views drop their old indexes.
    rows_ = std::max(0, std::min(table_.stopcount, table_.capacity()));
    endResetModel();
}

void StopListModel::clear() {
    beginResetModel();
    rows_ = 0;
    endResetModel();
}

int StopListModel::rowCount(const QModelIndex& parent) const {
    // Cells have no children, so a valid parent has no rows; a tree view would otherwise nest the
    // table in itself.
    return parent.isValid() ? 0 : rows_;
}

int StopListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant StopListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rows_)
        return {};
    return cell_text(index.row(), index.column());
}

QString StopListModel::cell_text(int row, int column) const {
    // Stops count from 1: with 3 rows, row 0 is stop 3 and row 2 is stop 1.
    const std::int32_t stop = rows_ - row;
    const auto entry = static_cast<std::size_t>(stop);
    switch (column) {
    case Number:
        return QString::fromStdString(classic_number_text(stop));
    case Latitude:
        return QString::fromUtf8(table_.stoplat[entry]);
    case Longitude:
        return QString::fromUtf8(table_.stoplon[entry]);
    case Name:
    case CommonName: {
        const std::string& label = table_.stopname[entry];
        // The label splits at its first comma: "High St,Stop A,north" gives "High St" and "Stop
        // A,north". Without a comma the whole label is the name.
        const std::size_t comma = label.find(',');
        if (column == Name)
            return QString::fromUtf8(label.substr(0, comma));
        // npos + 1 wraps to 0, so without this test a label that has no comma would appear in both
        // columns.
        return comma == std::string::npos ? QString() : QString::fromUtf8(label.substr(comma + 1));
    }
    case StopType: {
        const std::string_view code = table_.stop_type_code(stop);
        // A string_view need not end in a null character, so its length is passed along.
        return QString::fromUtf8(code.data(), static_cast<qsizetype>(code.size()));
    }
    case Indicator: {
        const std::string_view indicator = table_.indicator_of(stop);
        return QString::fromUtf8(indicator.data(), static_cast<qsizetype>(indicator.size()));
    }
    default:
        return {};
    }
}

QVariant StopListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return column_titles().at(section);
    // Horizontal headers are centred by default.
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    return {};
}

} // namespace corvane::app
