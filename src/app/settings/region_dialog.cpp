/*
 * Edits a RegionFilter as two lines of text, the area codes and the box. The constructor shows the
 * current filter's texts; accept parses them into a new filter and closes the dialog only when
 * both are good. edit_region runs the dialog and hands the result to the caller if it differs.
 */
#include "settings/region_dialog.h"

#include "layout/widget_style.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::app {

// region_ is a copy, so the caller's filter is untouched while the dialog is open. messages is
// kept by reference and must outlive the dialog.
RegionDialog::RegionDialog(const corvane::RegionFilter& region, MessageBoxes& messages,
                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint),
      region_(region), messages_(messages) {
    setObjectName(QStringLiteral("region"));
    setWindowTitle(QStringLiteral("Region"));
    setFont(control_font());

    auto* form = new QFormLayout;
    area_box_ = new QLineEdit(QString::fromStdString(region.area_text()), this);
    area_box_->setObjectName(QStringLiteral("area_codes"));
    area_box_->setPlaceholderText(QStringLiteral("e.g. 010,020"));
    form->addRow(QStringLiteral("&Area codes:"), area_box_);
    bbox_box_ = new QLineEdit(QString::fromStdString(region.box_text()), this);
    bbox_box_->setObjectName(QStringLiteral("bbox"));
    bbox_box_->setPlaceholderText(QStringLiteral("south,west,north,east"));
    // Measures four signed coordinates with six decimals in the box's own font, so the minimum
    // width follows the font size.
    bbox_box_->setMinimumWidth(bbox_box_->fontMetrics().horizontalAdvance(
        QStringLiteral("-00.000000,-00.000000,-00.000000,-00.000000")));
    form->addRow(QStringLiteral("&Box:"), bbox_box_);

    auto* note = new QLabel(QStringLiteral("Only the stops of these areas and inside this box are "
                                           "imported. Leave both empty for every stop."),
                            this);
    note->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(this);
    ok_button_ = buttons->addButton(QDialogButtonBox::Ok);
    ok_button_->setObjectName(QStringLiteral("ok"));
    cancel_button_ = buttons->addButton(QDialogButtonBox::Cancel);
    cancel_button_->setObjectName(QStringLiteral("cancel"));
    // OK goes to this class's accept, which can refuse to close; Cancel goes straight to QDialog.
    connect(buttons, &QDialogButtonBox::accepted, this, &RegionDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(buttons);
}

// Both texts go into a new filter, so a refused one leaves region_ as it was. The box is tried
// only after the area codes are accepted: with both wrong, the user first hears of the codes and,
// at the next OK, of the box.
void RegionDialog::accept() {
    corvane::RegionFilter edited;
    Status taken = edited.set_area_codes(area_box_->text().toStdString());
    if (taken)
        taken = edited.set_box(bbox_box_->text().toStdString());
    if (!taken) {
        messages_.inform(this, QString::fromStdString(taken.error().message));
        // Returning without QDialog::accept keeps the dialog open with the texts as typed, ready
        // to be corrected.
        return;
    }
    // Set before QDialog::accept, so that region() already gives the new filter when the dialog
    // reports that it is done.
    region_ = std::move(edited);
    QDialog::accept();
}

// True means the region really changed. OK with the same region gives false, as Cancel does, and
// leaves the caller's filter alone.
bool edit_region(QWidget* parent, corvane::RegionFilter& region, MessageBoxes& messages) {
    RegionDialog dialog(region, messages, parent);
    if (dialog.exec() != QDialog::Accepted || dialog.region() == region)
        return false;
    region = dialog.region();
    return true;
}

} // namespace corvane::app
