#pragma once

#include "seams/kept_text.h"

#include <QDialog>

#include <array>
#include <string>

class QLineEdit;
class QPushButton;

namespace corvane::app {

// The script editor: one box each for the POIS, POLYLINES and POLYGONS scripts. OK accepts,
// Cancel, the close box and Escape (which stands for the close box) reject; Enter presses
// nothing.
class ScriptEditorDialog : public QDialog {
    Q_OBJECT
  public:
    explicit ScriptEditorDialog(const std::array<std::string, 3>& scripts,
                                QWidget* parent = nullptr);

    // The scripts as the boxes hold them; a box left as it was keeps its script's bytes.
    std::array<std::string, 3> texts() const;
    QLineEdit* box(int index) const { return boxes_.at(static_cast<std::size_t>(index)); }
    QPushButton* ok_button() const { return ok_button_; }
    QPushButton* cancel_button() const { return cancel_button_; }

  private:
    std::array<KeptText, 3> scripts_;
    std::array<QLineEdit*, 3> boxes_{};
    QPushButton* ok_button_ = nullptr;
    QPushButton* cancel_button_ = nullptr;
};

// Settings > "Edit Script": OK stores all three boxes into scripts; Cancel and the close box
// keep them. Writes nothing to disk.
void edit_scripts(QWidget* parent, std::array<std::string, 3>& scripts);

} // namespace corvane::app
