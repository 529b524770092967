#pragma once

#include "mp/kind_types.h"

#include <QDialog>

#include <optional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace corvane::app {

// Settings > "POI Types by Stop Kind...": one row per stop kind with its POI type (empty: the
// type box; all empty: the suggested types), a "Use suggested types" button that fills in the types mkgmap's default style
// gives the same places, and a line saying what is wrong with an entry. OK is off while an
// entry is not a usable type; nothing is taken before OK, and Cancel changes nothing.
class KindTypesDialog : public QDialog {
    Q_OBJECT
  public:
    explicit KindTypesDialog(const corvane::KindTypes& types, QWidget* parent = nullptr);

    // The entries, or nothing while one is not a usable type.
    std::optional<corvane::KindTypes> types() const;

    QTableWidget* table() const { return table_; }
    QPushButton* suggest_button() const { return suggest_button_; }
    QPushButton* ok_button() const { return ok_button_; }
    QLabel* problem_label() const { return problem_; }

  private:
    void show_types(const corvane::KindTypes& types);
    void check();

    QTableWidget* table_ = nullptr;
    QPushButton* suggest_button_ = nullptr;
    QPushButton* ok_button_ = nullptr;
    QLabel* problem_ = nullptr;
};

// Shows the dialog modally; true when the user changed the types.
bool edit_kind_types(QWidget* parent, corvane::KindTypes& types);

} // namespace corvane::app
