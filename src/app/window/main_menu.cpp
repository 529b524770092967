#include "main_menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace corvane::app {

namespace {
// A menu caption shows "&" as an access key; these captions have none.
QString without_access_keys(QString caption) {
    return caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
}
} // namespace

template <std::size_t N>
void MainMenu::add_entry(QMenu& menu, std::array<QAction*, N>& group, int index,
                         const QString& caption, void (MainMenu::*chosen)(int)) {
    QAction* entry = caption == QLatin1String("-") ? menu.addSeparator() : menu.addAction(caption);
    entry->setObjectName(QStringLiteral("%1_%2").arg(menu.objectName()).arg(index));
    connect(entry, &QAction::triggered, this, [this, chosen, index] { (this->*chosen)(index); });
    group.at(static_cast<std::size_t>(index)) = entry;
}

MainMenu::MainMenu(QMenuBar& bar) : QObject(&bar) {
    QMenu* mfile = bar.addMenu(QStringLiteral("File"));
    mfile->setObjectName(QStringLiteral("mf"));
    const QStringList file_captions = {
        QStringLiteral("Open"), QStringLiteral("-"),     QString(),
        QStringLiteral("-"),    QStringLiteral("About"), QStringLiteral("-"),
        QStringLiteral(" "),    QStringLiteral("Exit"),  QStringLiteral("-")};
    int index = 2;
    for (const QString& caption : file_captions)
        add_entry(*mfile, mf_, index++, caption, &MainMenu::file_chosen);
    for (; index <= last_recent; ++index)
        add_entry(*mfile, mf_, index, QString(), &MainMenu::file_chosen);
    copy_to_device_ = new QAction(QStringLiteral("Copy to device"), mfile);
    copy_to_device_->setObjectName(QStringLiteral("mf_copy_to_device"));
    copy_to_device_->setEnabled(false);
    mfile->insertAction(mf(3), copy_to_device_);
    connect(copy_to_device_, &QAction::triggered, this, &MainMenu::copy_to_device_chosen);

    QMenu* mtls = bar.addMenu(QStringLiteral("Settings"));
    mtls->setObjectName(QStringLiteral("mtl"));
    add_entry(*mtls, mtl_, 2, QStringLiteral("Locate mkgmap.jar"), &MainMenu::settings_chosen);
    add_entry(*mtls, mtl_, 3, QStringLiteral("-"), &MainMenu::settings_chosen);
    add_entry(*mtls, mtl_, 4, QStringLiteral("Edit Script"), &MainMenu::settings_chosen);
    add_entry(*mtls, mtl_, 5, QStringLiteral("-"), &MainMenu::settings_chosen);
    add_entry(*mtls, mtl_, region_entry, QStringLiteral("Region..."), &MainMenu::settings_chosen);
    add_entry(*mtls, mtl_, indicator_entry, QStringLiteral("Indicator in labels"),
              &MainMenu::settings_chosen);
    mtl(indicator_entry)->setCheckable(true);
    add_entry(*mtls, mtl_, kind_types_entry, QStringLiteral("POI Types by Stop Kind..."),
              &MainMenu::settings_chosen);

    QMenu* mhelp = bar.addMenu(QStringLiteral("Help"));
    mhelp->setObjectName(QStringLiteral("mhlp"));
    add_entry(*mhelp, mhlp_, 0, QStringLiteral("Load Manual"), &MainMenu::help_chosen);
    add_entry(*mhelp, mhlp_, 1, QStringLiteral("-"), &MainMenu::help_chosen);
    add_entry(*mhelp, mhlp_, 2, QString(), &MainMenu::help_chosen);
    add_entry(*mhelp, mhlp_, 3, QStringLiteral("-"), &MainMenu::help_chosen);
    add_entry(*mhelp, mhlp_, 4, QStringLiteral("Check for Updates"), &MainMenu::help_chosen);
}

void MainMenu::show_recent(const RecentFiles& recent) {
    for (int index = first_recent; index <= last_recent; ++index) {
        const std::string& path = recent.at(static_cast<std::size_t>(index - first_recent));
        mf(index)->setText(without_access_keys(QString::fromStdString(path)));
    }
}

} // namespace corvane::app
