/*
 * Presents the stop table as rows, through a row count taken at a reset and an optional list of
 * stop numbers in sorted order. Stops are numbered from 1 and rows from 0, and stop_at() and
 * row_of() convert between them. Cell text is read from the table on request, while order_ stays
 * as it was until show_table() or sort() rebuilds it.
 */
#include "stop_list_model.h"

#include "stop_list_order.h"

#include "common/ascii.h"
#include "numtext/number_text.h"

#include <algorithm>

namespace corvane::app {

namespace {
// The model keeps a reference to its details, so the empty ones must be a static object; a
// temporary would be gone after construction.
const StopDetails& no_details() {
    static const StopDetails none;
    return none;
}
} // namespace

StopListModel::StopListModel(const StopTable& table, const StopDetails& details, QObject* parent)
    : QAbstractTableModel(parent), table_(table), details_(details) {}

StopListModel::StopListModel(const StopTable& table, QObject* parent)
    : StopListModel(table, no_details(), parent) {}

// The titles are split at commas, so none may contain one, and they must stay in the order of
// StopColumn because headerData() looks them up by section.
const QStringList& StopListModel::column_titles() {
    static const QStringList titles =
        QStringLiteral("  ID,Latitude ,Longitude,Name,Common Name,Stop type,Indicator,ATCO code")
            .split(QLatin1Char(','));
    return titles;
}

void StopListModel::show_table() {
    beginResetModel();
    // The count is held within 0 and the table's capacity: a stopcount of 12 with room for 10
    // gives 10 rows. The order is rebuilt inside the reset, so a view never sees a new count with
    // an old order.
    rows_ = std::max(0, std::min(table_.stopcount, table_.capacity()));
    order_rows();
    endResetModel();
}

void StopListModel::clear() {
    beginResetModel();
    rows_ = 0;
    order_.clear();
    endResetModel();
}

void StopListModel::order_rows() {
    if (sort_column_ < 0 || sort_column_ >= StopColumnCount)
        order_.clear();
    else
        order_ =
            sorted_stops(table_, details_, rows_, sort_column_, sort_order_ == Qt::DescendingOrder);
}

// Without a sort, 5 rows show stop 5 in row 0 and stop 1 in row 4. The row is not checked, so
// callers must keep it between 0 and rows_ - 1.
std::int32_t StopListModel::stop_at(int row) const {
    return order_.empty() ? rows_ - row : order_[static_cast<std::size_t>(row)];
}

int StopListModel::row_of(std::int32_t stop) const {
    if (stop < 1 || stop > rows_)
        return -1;
    if (order_.empty())
        return rows_ - stop; // row 0 is the last stop read
    const auto at = std::find(order_.begin(), order_.end(), stop);
    return at == order_.end() ? -1 : static_cast<int>(at - order_.begin());
}

void StopListModel::sort(int column, Qt::SortOrder order) {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<std::int32_t> stops;
    stops.reserve(static_cast<std::size_t>(before.size()));
    // The stops must be noted before order_rows() changes what stop_at() answers. Stops start at
    // 1, so 0 can mark an invalid index.
    for (const QModelIndex& index : before)
        stops.push_back(index.isValid() ? stop_at(index.row()) : 0);
    sort_column_ = column;
    sort_order_ = order;
    order_rows();
    // The rows the view keeps (its selection, its current row) follow their stops.
    std::vector<int> row_of(static_cast<std::size_t>(rows_) + 1, -1);
    // Inverting the order once spares a search through order_ for each kept index. Entry 0 is
    // unused, hence the extra element.
    for (int row = 0; row < rows_; ++row)
        row_of[static_cast<std::size_t>(stop_at(row))] = row;
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype k = 0; k < before.size(); ++k) {
        const std::int32_t stop = stops[static_cast<std::size_t>(k)];
        after.append(stop > 0 ? index(row_of[static_cast<std::size_t>(stop)], before.at(k).column())
                              : QModelIndex());
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int StopListModel::find_row(const QString& text, int after_row) const {
    const std::string lowered = ascii_lowered(text.toUtf8().toStdString());
    for (int step = 1; step <= rows_; ++step) {
        // With 5 rows and after_row 3 the rows tried are 4, 0, 1, 2 and 3, so the starting row
        // comes last and a lone match finds itself again. With no rows the loop is skipped, and
        // with it the division by zero.
        const int row = (std::max(after_row, -1) + step) % rows_;
        if (stop_matches(table_, details_, stop_at(row), lowered))
            return row;
    }
    return -1;
}

int StopListModel::rowCount(const QModelIndex& parent) const {
    // Cells have no children; answering rows_ for a valid parent would make a tree view see a
    // nested list under each row.
    return parent.isValid() ? 0 : rows_;
}

int StopListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : StopColumnCount;
}

QVariant StopListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rows_)
        return {};
    return cell_text(index.row(), index.column());
}

QString StopListModel::cell_text(int row, int column) const {
    const std::int32_t stop = stop_at(row);
    if (column == NumberColumn)
        return QString::fromStdString(classic_number_text(stop));
    const std::string_view text = stop_cell_bytes(table_, details_, stop, column);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QVariant StopListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= StopColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return column_titles().at(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    return {};
}

} // namespace corvane::app
