/*
 * Sizes the columns of a stop list from sample texts, sets up sorting by its header and supplies
 * the fonts. The widths come back in column order, and apply_stop_list_columns() takes them by
 * position, so both must follow the order of the model's columns.
 */
#include "stop_list_columns.h"

#include "layout/widget_style.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStringList>
#include <QTreeView>

namespace corvane::app {

namespace {
// The TypeWriter hint asks for a fixed-pitch substitute where Courier is not installed.
QFont courier(qreal points) {
    return design_font(QStringLiteral("Courier"), points, false, QFont::TypeWriter);
}
} // namespace

QList<int> stop_list_column_widths(const QFont& window_font) {
    const QFontMetrics metrics(window_font);
    const QString short_column = QStringLiteral("AAAAAAA ");
    // The five of the stop list, then the stop type code, the indicator and the AtcoCode of a
    // StopPoint.
    const QStringList samples = {short_column,
                                 short_column,
                                 short_column,
                                 QString(10, QLatin1Char('W')),
                                 QString(20, QLatin1Char('W')),
                                 QStringLiteral("Stop type "),
                                 QString(8, QLatin1Char('W')),
                                 QStringLiteral("0000AAAAAAAA ")};
    QList<int> widths;
    for (const QString& sample : samples)
        widths.append(metrics.horizontalAdvance(sample));
    return widths;
}

// The list needs its model first: without one its header has no sections to resize. The last
// section must not stretch, or it would fill the spare room instead of keeping its measured width.
void apply_stop_list_columns(QTreeView& list, const QList<int>& widths) {
    QHeaderView* header = list.header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    for (int column = 0; column < widths.size(); ++column)
        header->resizeSection(column, widths.at(column));
}

void let_header_sort(QTreeView& list) {
    QHeaderView* header = list.header();
    header->setSortIndicatorClearable(true);
    // This has to precede setSortingEnabled(true), which sorts at once by the column the indicator
    // shows; -1 means none, so the import's order stays.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    list.setSortingEnabled(true);
}

QFont window_measuring_font() {
    return design_font(QStringLiteral("Arial"), 12);
}

QFont stop_list_font() {
    return courier(8);
}
QFont placeholder_list_font() {
    return courier(9.75);
}

} // namespace corvane::app
