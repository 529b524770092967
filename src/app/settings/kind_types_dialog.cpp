/*
 * Edits a KindTypes as a table with one row per stop kind. The table's texts are the working
 * state: show_types writes them, check tests them after a change and switches OK, and types reads
 * them back into a new KindTypes. edit_kind_types wraps this in a modal call and touches the
 * caller's value only after OK.
 */
#include "settings/kind_types_dialog.h"

#include "layout/widget_style.h"
#include "model/stop_kind.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace corvane::app {

namespace {
constexpr int type_column = 1;

// Rows follow the order of all_stop_kinds, and types and check find a row's kind by this number
// alone. Sorting or moving rows would give a type to the wrong kind.
int row_of(std::size_t index) {
    return static_cast<int>(index);
}
} // namespace

KindTypesDialog::KindTypesDialog(const KindTypes& types, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint) {
    setObjectName(QStringLiteral("kind_types"));
    setWindowTitle(QStringLiteral("POI type by stop kind"));
    setFont(control_font());

    auto* note = new QLabel(
        QStringLiteral("The POI type of the stops of each kind; an empty entry takes the type "
                       "box. With every entry empty, the stops take the suggested types. Files "
                       "without stop kinds always take the type box."),
        this);
    note->setWordWrap(true);

    table_ = new QTableWidget(row_of(all_stop_kinds.size()), 2, this);
    table_->setObjectName(QStringLiteral("types"));
    table_->setHorizontalHeaderLabels({QStringLiteral("Stop kind"), QStringLiteral("POI type")});
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    for (std::size_t k = 0; k < all_stop_kinds.size(); ++k) {
        auto* kind = new QTableWidgetItem(QString::fromLatin1(kind_name(all_stop_kinds[k])));
        // Enabled alone leaves the kind's name neither editable nor selectable.
        kind->setFlags(Qt::ItemIsEnabled);
        table_->setItem(row_of(k), 0, kind);
        // Each row needs an item even while empty, because show_types, types and check use item()
        // without testing for null.
        table_->setItem(row_of(k), type_column, new QTableWidgetItem());
    }
    table_->resizeColumnToContents(0);
    table_->resizeRowsToContents();
    // Adds up the header, the frame above and below, and the rows, so that all kinds show without
    // scrolling. A header of 24, a frame of 1 and 5 rows of 30 would give 24 + 2 + 150 = 176. The
    // rows must have their final heights by now.
    int height = table_->horizontalHeader()->height() + 2 * table_->frameWidth();
    for (int row = 0; row < table_->rowCount(); ++row)
        height += table_->rowHeight(row);
    table_->setMinimumHeight(height);

    suggest_button_ = new QPushButton(QStringLiteral("&Use suggested types"), this);
    suggest_button_->setObjectName(QStringLiteral("suggest"));
    // Push buttons in a dialog are auto-default, so Enter could otherwise press this one and
    // overwrite the entries.
    suggest_button_->setAutoDefault(false);

    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("problem"));
    problem_->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(this);
    ok_button_ = buttons->addButton(QDialogButtonBox::Ok);
    ok_button_->setObjectName(QStringLiteral("ok"));
    buttons->addButton(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(table_, 1);
    layout->addWidget(suggest_button_, 0, Qt::AlignLeft);
    layout->addWidget(problem_);
    layout->addWidget(buttons);

    // Comes after the label and the OK button are made, since check, called at its end, uses both.
    show_types(types);
    // The signal comes when an edited entry is put into the table, not at each key.
    connect(table_, &QTableWidget::itemChanged, this, [this] { check(); });
    connect(suggest_button_, &QPushButton::clicked, this,
            [this] { show_types(suggested_kind_types()); });
}

// Replaces the entries of all rows. The table's signals are held back meanwhile, or check would
// run after each changed row on a half-filled table; one call at the end covers them all.
void KindTypesDialog::show_types(const KindTypes& types) {
    const QSignalBlocker quiet(table_);
    for (std::size_t k = 0; k < all_stop_kinds.size(); ++k)
        table_->item(row_of(k), type_column)
            ->setText(QString::fromStdString(types.type_of(all_stop_kinds[k])));
    check();
}

// Gives each text to KindTypes::set, the same test check uses, and stops at the first one refused,
// so a partly filled result never gets out.
std::optional<KindTypes> KindTypesDialog::types() const {
    KindTypes types;
    for (std::size_t k = 0; k < all_stop_kinds.size(); ++k) {
        const QString text = table_->item(row_of(k), type_column)->text();
        if (!types.set(all_stop_kinds[k], text.toStdString()))
            return std::nullopt;
    }
    return types;
}

void KindTypesDialog::check() {
    QString problem;
    // Stops at the first wrong entry: if rows 2 and 5 are wrong, the line names row 2's kind, and
    // row 5's once row 2 is right.
    for (std::size_t k = 0; k < all_stop_kinds.size() && problem.isEmpty(); ++k) {
        // A new probe for each row keeps the verdict on one entry free of the others.
        KindTypes probe;
        const QString text = table_->item(row_of(k), type_column)->text();
        if (const Status set = probe.set(all_stop_kinds[k], text.toStdString()); !set)
            problem = QString::fromLatin1(kind_name(all_stop_kinds[k])) + QStringLiteral(": ") +
                      QString::fromStdString(set.error().message);
    }
    problem_->setText(problem);
    ok_button_->setEnabled(problem.isEmpty());
}

// types is written in one step at the end, so after Cancel it is as it was. OK with unchanged
// types also gives false, as the comparison is with the value passed in.
bool edit_kind_types(QWidget* parent, KindTypes& types) {
    KindTypesDialog dialog(types, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const std::optional<KindTypes> edited = dialog.types();
    if (!edited || *edited == types)
        return false;
    types = *edited;
    return true;
}

} // namespace corvane::app
