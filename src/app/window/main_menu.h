#pragma once

#include "settings/recent_files.h"

#include <QObject>
#include <QString>

#include <array>

class QAction;
class QMenu;
class QMenuBar;

namespace corvane::app {

// The File, Settings and Help menus. Each menu is one indexed group of entries; the gaps in
// the indexes are part of the design (other parts of the program and its tests name entries
// by them). The window connects each command's entry to a slot of its own.
class MainMenu : public QObject {
    Q_OBJECT

  public:
    static constexpr int first_recent = 11;
    static constexpr int last_recent = 15;

    explicit MainMenu(QMenuBar& bar);

    // The entries mf(11) to mf(15) show the recent files, newest first.
    void show_recent(const RecentFiles& recent);

    QAction* mf(int index) const { return mf_.at(static_cast<std::size_t>(index)); }
    QAction* mtl(int index) const { return mtl_.at(static_cast<std::size_t>(index)); }
    QAction* mhlp(int index) const { return mhlp_.at(static_cast<std::size_t>(index)); }
    // File > "Copy to device", after Open: enabled while there is a map to copy.
    QAction* copy_to_device() const { return copy_to_device_; }
    // File > "Map Preview..." (Ctrl+M), after "Copy to device".
    QAction* map_preview() const { return map_preview_; }
    // Settings > "Region...", the "Indicator in labels" switch and "POI Types by Stop Kind...".
    static constexpr int region_entry = 6;
    static constexpr int indicator_entry = 7;
    static constexpr int kind_types_entry = 8;

  signals:
    void copy_to_device_chosen();
    void map_preview_chosen();

  private:
    template <std::size_t N>
    void add_entry(QMenu& menu, std::array<QAction*, N>& group, int index, const QString& caption);

    std::array<QAction*, 16> mf_{};
    std::array<QAction*, 9> mtl_{};
    QAction* copy_to_device_ = nullptr;
    QAction* map_preview_ = nullptr;
    std::array<QAction*, 5> mhlp_{};
};

} // namespace corvane::app
