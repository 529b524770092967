#pragma once

#include "seams/message_boxes.h"

#include <QListWidget>
#include <QString>
#include <QStringList>

namespace corvane::app {

// The map files of one folder: the names of its plain "*.img" files, sorted by name. The
// list reads the folder only when it is pointed at it and when it is refreshed, so files
// that appear or vanish in between show at the next refresh. At most one entry is selected.
class ImgFileList : public QListWidget {
    Q_OBJECT
  public:
    explicit ImgFileList(QWidget* parent = nullptr);

    void set_folder(const QString& folder); // also fills the list
    QString folder() const { return folder_; }
    void refresh();

    QString selected_name() const; // empty when nothing is selected
    QStringList names() const;

  private:
    QString folder_;
};

// The "Delete IMG" button: asks before deleting the selected map file, then refreshes the
// list. A file that cannot be deleted is not reported; the refreshed list still shows it.
void delete_selected_img(QWidget* parent, ImgFileList& list, MessageBoxes& messages);

} // namespace corvane::app
