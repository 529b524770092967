/*
 * Fills the menu bar and records the entries in arrays, so that other code can reach them by
 * number. The File menu is numbered by a running counter, the other two by numbers written out.
 * The recent-file entries are created without text, and show_recent sets their captions later.
 */
#include "main_menu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace corvane::app {

namespace {
// A menu caption shows "&" as an access key; a path shows every "&" it holds.
QString without_access_keys(QString caption) {
    // "/maps/A&B" becomes "/maps/A&&B", which the menu draws with a single "&".
    return caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
}
} // namespace

template <std::size_t N>
void MainMenu::add_entry(QMenu& menu, std::array<QAction*, N>& group, int index,
                         const QString& caption) {
    // Only a lone "-" becomes a separator; "" and " " become ordinary entries that look blank. The
    // number must fit the group's array, as at() throws otherwise.
    QAction* entry = caption == QLatin1String("-") ? menu.addSeparator() : menu.addAction(caption);
    entry->setObjectName(QStringLiteral("%1_%2").arg(menu.objectName()).arg(index));
    group.at(static_cast<std::size_t>(index)) = entry;
}

MainMenu::MainMenu(QMenuBar& bar) : QObject(&bar) {
    QMenu* mfile = bar.addMenu(QStringLiteral("&File"));
    mfile->setObjectName(QStringLiteral("mf"));
    const QStringList file_captions = {
        QStringLiteral("&Open"), QStringLiteral("-"),      QString(),
        QStringLiteral("-"),     QStringLiteral("&About"), QStringLiteral("-"),
        QStringLiteral(" "),     QStringLiteral("E&xit"),  QStringLiteral("-")};
    // The nine captions take 2 to 10, so the next loop starts at 11, which is first_recent. Adding
    // or removing a caption would shift the recent files away from the numbers show_recent uses.
    int index = 2;
    for (const QString& caption : file_captions)
        add_entry(*mfile, mf_, index++, caption);
    for (; index <= last_recent; ++index)
        add_entry(*mfile, mf_, index, QString());
    copy_to_device_ = new QAction(QStringLiteral("&Copy to device"), mfile);
    copy_to_device_->setObjectName(QStringLiteral("mf_copy_to_device"));
    copy_to_device_->setEnabled(false);
    // Both extra actions go in before separator 3, so the order is Open, Copy to device, Map
    // Preview. They stay out of the group and leave its numbers alone.
    mfile->insertAction(mf(3), copy_to_device_);
    connect(copy_to_device_, &QAction::triggered, this, &MainMenu::copy_to_device_chosen);
    map_preview_ = new QAction(QStringLiteral("Map &Preview..."), mfile);
    map_preview_->setObjectName(QStringLiteral("mf_map_preview"));
    map_preview_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    mfile->insertAction(mf(3), map_preview_);
    connect(map_preview_, &QAction::triggered, this, &MainMenu::map_preview_chosen);

    QMenu* mtls = bar.addMenu(QStringLiteral("&Settings"));
    mtls->setObjectName(QStringLiteral("mtl"));
    add_entry(*mtls, mtl_, 2, QStringLiteral("&Locate mkgmap.jar"));
    add_entry(*mtls, mtl_, 3, QStringLiteral("-"));
    add_entry(*mtls, mtl_, 4, QStringLiteral("&Edit Script"));
    add_entry(*mtls, mtl_, 5, QStringLiteral("-"));
    add_entry(*mtls, mtl_, region_entry, QStringLiteral("&Region..."));
    add_entry(*mtls, mtl_, indicator_entry, QStringLiteral("&Indicator in labels"));
    mtl(indicator_entry)->setCheckable(true);
    add_entry(*mtls, mtl_, kind_types_entry, QStringLiteral("&POI Types by Stop Kind..."));

    QMenu* mhelp = bar.addMenu(QStringLiteral("&Help"));
    mhelp->setObjectName(QStringLiteral("mhlp"));
    add_entry(*mhelp, mhlp_, 0, QStringLiteral("Load &Manual"));
    add_entry(*mhelp, mhlp_, 1, QStringLiteral("-"));
    add_entry(*mhelp, mhlp_, 2, QString());
    add_entry(*mhelp, mhlp_, 3, QStringLiteral("-"));
    add_entry(*mhelp, mhlp_, 4, QStringLiteral("Check for &Updates"));

    mf(2)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    mf(9)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    mhlp(0)->setShortcut(QKeySequence(Qt::Key_F1));
}

void MainMenu::show_recent(const RecentFiles& recent) {
    for (int index = first_recent; index <= last_recent; ++index) {
        // Entry 11 takes recent file 0 and entry 15 takes file 4; an empty path leaves its entry
        // blank.
        const std::string& path = recent.at(static_cast<std::size_t>(index - first_recent));
        mf(index)->setText(without_access_keys(QString::fromStdString(path)));
    }
}

} // namespace corvane::app
