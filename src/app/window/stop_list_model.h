#pragma once

#include "model/stop_details.h"
#include "model/stop_table.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace corvane::app {

// The stop list over the engine's stop table. Each stop went in at the top of the list, so
// row 0 is the last stop read and the last row the first, until the list is sorted by a
// column. The row count changes only through show_table() and clear(), never while an import
// resizes the table under the view.
class StopListModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    StopListModel(const StopTable& table, const StopDetails& details, QObject* parent = nullptr);
    // Over a table without StopPoint details.
    explicit StopListModel(const StopTable& table, QObject* parent = nullptr);

    static const QStringList& column_titles();

    // Shows every stop the table holds now, in the order the list is sorted by.
    void show_table();
    // Shows no rows.
    void clear();

    // The stop shown in a row.
    std::int32_t stop_at(int row) const;
    // The row that shows a stop, in the order the list is sorted by; -1 for none.
    int row_of(std::int32_t stop) const;
    // The first row after the given one (-1: from the top), going round past the last, whose
    // stop's name, common name or code holds the text (letter case aside); -1 when none does.
    int find_row(const QString& text, int after_row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    // A column below 0 gives the order of the import back.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

  private:
    QString cell_text(int row, int column) const;
    void order_rows();

    const StopTable& table_;
    const StopDetails& details_;
    int rows_ = 0;
    int sort_column_ = -1;
    Qt::SortOrder sort_order_ = Qt::AscendingOrder;
    std::vector<std::int32_t> order_; // the stop of each row; empty: the import's order
};

} // namespace corvane::app
