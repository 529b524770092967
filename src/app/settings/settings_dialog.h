#pragma once

#include "mapbuild/mkgmap_command.h"
#include "seams/kept_text.h"
#include "seams/seams.h"
#include "settings/road_settings.h"
#include "settings/settings.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace corvane::app {

// The Settings window: the path of mkgmap.jar, typed or picked, and whether labels keep their
// letter case. OK accepts the dialog; the close box rejects it, and so does Escape, which stands
// for the close box as there is no Cancel button.
class SettingsDialog : public QDialog {
    Q_OBJECT
  public:
    SettingsDialog(const QString& mkgmappath, FileDialogs& files, QWidget* parent = nullptr,
                   // The browse starts in this jar's folder when it is there.
                   const QString& installed_jar = QString::fromLatin1(debian_mkgmap_jar));

    QString path_text() const;
    // The bytes for the path in the box: those of the last file picked while the box shows
    // it, those of before while it shows that, else the box's text.
    std::string path_bytes(const KeptText& before) const;
    // The bytes of the last file picked by the browse; empty when none was.
    const std::string& picked_bytes() const { return picked_.bytes(); }
    bool mixed_case_labels() const;
    void set_mixed_case_labels(bool on);
    // "Searchable on the device (index)": the map carries the device's search index.
    bool search_index() const;
    void set_search_index(bool on);
    QCheckBox* index_box() const { return index_box_; }
    // "Tiles": auto, off or a number of tiles for a map (a road setting, as the index is).
    corvane::TileChoice tiles() const;
    void set_tiles(const corvane::TileChoice& tiles);
    QComboBox* tiles_box() const { return tiles_box_; }
    QLabel* tiles_label() const { return tiles_label_; }
    QLineEdit* path_box() const { return path_box_; }
    QPushButton* browse_button() const { return browse_button_; }
    QPushButton* ok_button() const { return ok_button_; }
    QCheckBox* mixed_case_box() const { return mixed_case_box_; }

  signals:
    // Every successful browse, whether the dialog is then confirmed or not.
    void path_picked(const QString& path);

  private:
    void browse();

    FileDialogs& files_;
    QString start_folder_;
    KeptText picked_;
    QLabel* label_ = nullptr;
    QLineEdit* path_box_ = nullptr;
    QPushButton* browse_button_ = nullptr;
    QPushButton* ok_button_ = nullptr;
    QCheckBox* mixed_case_box_ = nullptr;
    QCheckBox* index_box_ = nullptr;
    QLabel* tiles_label_ = nullptr;
    QComboBox* tiles_box_ = nullptr;
};

// Settings > "Locate mkgmap.jar": shows the dialog modally. OK stores the box into
// settings.mkgmappath and the check box into settings.mixed_case_labels; every successful browse
// stores its path into settings.editorpath at once, so it stays even when the dialog is closed by
// its close box. The caller writes naptan.dat (savedata) right after this returns, however the
// dialog was closed. With search_index, the index box shows it and OK stores the box there
// (a road setting: the caller writes corvane-road.dat when it changed).
// tiles the same for the tile choice.
void locate_mkgmap(QWidget* parent, corvane::Settings& settings, Seams& seams,
                   bool* search_index = nullptr, corvane::TileChoice* tiles = nullptr);

} // namespace corvane::app
