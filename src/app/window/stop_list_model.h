#pragma once

#include "model/stop_table.h"

#include <QAbstractTableModel>
#include <QStringList>

namespace corvane::app {

// The stop list over the engine's stop table. Each stop went in at the top of the list, so
// row 0 is the last stop read and the last row the first. The row count changes only through
// show_table() and clear(), never while an import resizes the table under the view.
class StopListModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    explicit StopListModel(const StopTable& table, QObject* parent = nullptr);

    static const QStringList& column_titles();

    // Shows every stop the table holds now.
    void show_table();
    // Shows no rows.
    void clear();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    QString cell_text(int row, int column) const;

    const StopTable& table_;
    int rows_ = 0;
};

} // namespace corvane::app
