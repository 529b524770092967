/*
 * Builds a fixed-size dialog with three labelled line boxes and hands the edited scripts back.
 * Index i means the same script in the row table, scripts_, boxes_ and the caller's array, so all
 * four must keep one order. The constructor fills each box from a KeptText, texts() puts the box's
 * text back through that same KeptText, and edit_scripts copies the result to the caller only
 * after an accepted run.
 */
#include "settings/script_editor_dialog.h"

#include "layout/access_keys.h"
#include "layout/twips.h"
#include "layout/widget_style.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace corvane::app {

namespace {
struct ScriptRow {
    const char* caption;
    int label_left, label_top;
    int box_left, box_top;
};
// Row 0 takes scripts[0], and so on. The letters after "&" (P, L, G) must differ from each other
// and from the C and O of the two buttons, or an access key would no longer name one control.
constexpr std::array<ScriptRow, 3> rows{{
    {"&POIS", 795, 585, 630, 1080},
    {"POLY&LINES", 780, 1845, 705, 2280},
    {"POLY&GONS", 750, 3165, 720, 3615},
}};
} // namespace

ScriptEditorDialog::ScriptEditorDialog(const std::array<std::string, 3>& scripts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
    setObjectName(QStringLiteral("codes"));
    setWindowTitle(QStringLiteral("Edit Script"));
    setFont(control_font());
    const TwipScale twips = TwipScale::of(*this);
    setFixedSize(twips.size(9165, 5325));

    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ScriptRow& row = rows[i];
        auto* label = new QLabel(QString::fromLatin1(row.caption), this);
        label->setObjectName(QStringLiteral("Label1_%1").arg(i));
        label->setGeometry(twips.rect(row.label_left, row.label_top, 2520, 240));
        // The original stays beside its box because after_edit needs it to recognise text that was
        // not changed.
        scripts_[i] = KeptText(scripts[i]);
        boxes_[i] = new QLineEdit(scripts_[i].shown(), this);
        boxes_[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        boxes_[i]->setGeometry(twips.rect(row.box_left, row.box_top, 7935, 495));
        label_for(*label, *boxes_[i]);
    }
    cancel_button_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel_button_->setObjectName(QStringLiteral("Command1_1"));
    cancel_button_->setGeometry(twips.rect(7080, 4770, 675, 330));
    ok_button_ = new QPushButton(QStringLiteral("&OK"), this);
    ok_button_->setObjectName(QStringLiteral("Command1_0"));
    ok_button_->setGeometry(twips.rect(8025, 4755, 675, 330));

    press_only_by_click(*ok_button_);
    press_only_by_click(*cancel_button_);
    // Cancel is created before OK, so without this chain Tab would reach Cancel first.
    setTabOrder(boxes_[0], boxes_[1]);
    setTabOrder(boxes_[1], boxes_[2]);
    setTabOrder(boxes_[2], ok_button_);
    setTabOrder(ok_button_, cancel_button_);
    boxes_[0]->setFocus();

    connect(ok_button_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_button_, &QPushButton::clicked, this, &QDialog::reject);
}

std::array<std::string, 3> ScriptEditorDialog::texts() const {
    std::array<std::string, 3> result;
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        result[i] = scripts_[i].after_edit(boxes_[i]->text());
    return result;
}

void edit_scripts(QWidget* parent, std::array<std::string, 3>& scripts) {
    ScriptEditorDialog dialog(scripts, parent);
    if (dialog.exec() == QDialog::Accepted)
        scripts = dialog.texts();
}

} // namespace corvane::app
