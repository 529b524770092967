#pragma once

#include <QFont>
#include <QList>

class QTreeView;

namespace corvane::app {

// The seven columns of the stop list and of the placeholder list beneath it: widths are the
// measured widths of fixed sample texts in the window font.
QList<int> stop_list_column_widths(const QFont& window_font);
void apply_stop_list_columns(QTreeView& list, const QList<int>& widths);

QFont window_measuring_font(); // Arial 12
QFont stop_list_font();        // Courier 8
QFont placeholder_list_font(); // Courier 9.75

} // namespace corvane::app
