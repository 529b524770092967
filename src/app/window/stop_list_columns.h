#pragma once

#include <QFont>
#include <QList>

class QTreeView;

namespace corvane::app {

// The eight columns of the stop list and of the placeholder list beneath it: widths are the
// measured widths of fixed sample texts in the window font.
QList<int> stop_list_column_widths(const QFont& window_font);
void apply_stop_list_columns(QTreeView& list, const QList<int>& widths);

// A click on a column's title sorts the list by it, a second the other way up, a third gives
// the import's order back; the list shows the import's order at first.
void let_header_sort(QTreeView& list);

QFont window_measuring_font(); // Arial 12
QFont stop_list_font();        // Courier 8
QFont placeholder_list_font(); // Courier 9.75

} // namespace corvane::app
