#pragma once

#include "model/region_filter.h"
#include "seams/message_boxes.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace corvane::app {

// Settings > "Region...": the area codes and the box whose stops an import keeps. Both empty
// keeps every stop. OK takes the two fields only when both are usable; otherwise it says why
// and the dialog stays open. Cancel and the close box change nothing.
class RegionDialog : public QDialog {
    Q_OBJECT
  public:
    RegionDialog(const corvane::RegionFilter& region, MessageBoxes& messages,
                 QWidget* parent = nullptr);

    const corvane::RegionFilter& region() const { return region_; }
    QLineEdit* area_box() const { return area_box_; }
    QLineEdit* bbox_box() const { return bbox_box_; }
    QPushButton* ok_button() const { return ok_button_; }
    QPushButton* cancel_button() const { return cancel_button_; }

    void accept() override;

  private:
    corvane::RegionFilter region_;
    MessageBoxes& messages_;
    QLineEdit* area_box_ = nullptr;
    QLineEdit* bbox_box_ = nullptr;
    QPushButton* ok_button_ = nullptr;
    QPushButton* cancel_button_ = nullptr;
};

// Shows the dialog modally; true when the user changed the region.
bool edit_region(QWidget* parent, corvane::RegionFilter& region, MessageBoxes& messages);

} // namespace corvane::app
