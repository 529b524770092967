/*
 * Lays out the settings window and moves its values between the controls and the caller's
 * settings. locate_mkgmap loads the controls, runs the dialog and reads them back only when it was
 * accepted. A browse works differently: it keeps the picked name as bytes in picked_, shows it in
 * the path box and emits path_picked, whose handler stores the bytes while the dialog is still
 * open. path_bytes then decides whether the box stands for the picked file, the earlier path or
 * newly typed text.
 */
#include "settings/settings_dialog.h"

#include "common/files.h"
#include "layout/access_keys.h"
#include "layout/readable_colours.h"
#include "layout/twips.h"
#include "layout/widget_style.h"
#include "seams/file_name_bytes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace corvane::app {

namespace {
// The button's style sheet in the constructor repeats this colour as rgb(255, 255, 128); change
// both together, or the readable text colour is worked out for the wrong background.
const QColor browse_colour(255, 255, 128);

// An empty result also means that no such file exists. The constructor relies on this:
// start_folder_ tells it both where to browse and whether the installed jar is there.
QString folder_of_existing_file(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() ? info.absolutePath() : QString();
}
} // namespace

SettingsDialog::SettingsDialog(const QString& mkgmappath, FileDialogs& files, QWidget* parent,
                               const QString& installed_jar)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      files_(files), start_folder_(folder_of_existing_file(installed_jar)) {
    setObjectName(QStringLiteral("settings"));
    setWindowTitle(QStringLiteral("Settings"));
    setFont(control_font());
    const TwipScale twips = TwipScale::of(*this);
    setFixedSize(twips.size(4560, 2580));

    mixed_case_box_ = new QCheckBox(QStringLiteral("Mi&xed-case labels"), this);
    mixed_case_box_->setObjectName(QStringLiteral("Check1"));
    mixed_case_box_->setGeometry(twips.rect(105, 840, 3570, 285));

    // In the free room above the fixed controls: a switch of the road settings.
    index_box_ = new QCheckBox(QStringLiteral("Searchable on the device (&index)"), this);
    index_box_->setObjectName(QStringLiteral("Check2"));
    index_box_->setGeometry(twips.rect(105, 420, 3570, 285));
    tiles_label_ = new QLabel(QStringLiteral("&Tiles"), this);
    tiles_label_->setObjectName(QStringLiteral("tiles_label"));
    tiles_label_->setGeometry(twips.rect(105, 75, 900, 285));
    tiles_box_ = new QComboBox(this);
    tiles_box_->setObjectName(QStringLiteral("tiles"));
    tiles_box_->setGeometry(twips.rect(1035, 45, 1200, 330));
    tiles_box_->setToolTip(QStringLiteral("A map of many stops is built as tiles: auto cuts one of "
                                          "more than 25,000 stops, off never cuts"));
    // The texts must be ones read_tile_choice understands, since tiles() reads the choice back
    // from the shown text.
    for (const char* choice : {"auto", "off", "2", "4", "8", "16", "32", "64"})
        tiles_box_->addItem(QString::fromLatin1(choice));
    tiles_label_->setBuddy(tiles_box_);

    label_ = new QLabel(QStringLiteral("&mkgmap.jar"), this);
    label_->setObjectName(QStringLiteral("Label1_5"));
    label_->setGeometry(twips.rect(375, 1230, 1935, 240));

    // A first start finds Debian's mkgmap already filled in; OK takes it.
    const bool use_installed = mkgmappath.isEmpty() && !start_folder_.isEmpty();
    // The installed jar is offered only when no path was saved and the jar exists. A saved path is
    // shown as it is, even if its file is gone.
    path_box_ = new QLineEdit(use_installed ? installed_jar : mkgmappath, this);
    path_box_->setObjectName(QStringLiteral("Text1_1"));
    path_box_->setGeometry(twips.rect(105, 1515, 3570, 330));

    browse_button_ = new QPushButton(QStringLiteral("<<"), this);
    browse_button_->setObjectName(QStringLiteral("Command2_0"));
    browse_button_->setGeometry(twips.rect(3795, 1530, 564, 264));
    // Styles other than Fusion ignore the palette's button colour; a style sheet does not.
    keep_text_readable_on(*browse_button_, browse_colour);
    browse_button_->setStyleSheet(
        QStringLiteral("QPushButton { background-color: rgb(255, 255, 128); color: black;"
                       " border: 1px solid rgb(128, 128, 128); }"
                       "QPushButton:pressed { border-style: inset; }"));

    ok_button_ = new QPushButton(QStringLiteral("&OK"), this);
    ok_button_->setObjectName(QStringLiteral("Command3"));
    ok_button_->setGeometry(twips.rect(3690, 2040, 690, 360));

    // Enter in the path box must not press a button: neither is a default button.
    press_only_by_click(*browse_button_);
    press_only_by_click(*ok_button_);
    label_for(*label_, *path_box_);
    // Each call puts its second widget right behind its first, giving labels box, path, browse,
    // OK. The index and tiles boxes are not named here and so come after OK.
    setTabOrder(mixed_case_box_, path_box_);
    setTabOrder(path_box_, browse_button_);
    setTabOrder(browse_button_, ok_button_);
    connect(browse_button_, &QPushButton::clicked, this, &SettingsDialog::browse);
    connect(ok_button_, &QPushButton::clicked, this, &QDialog::accept);
}

QString SettingsDialog::path_text() const {
    return path_box_->text();
}

std::string SettingsDialog::path_bytes(const KeptText& before) const {
    const QString now = path_text();
    // The pick is tried first, and by its shown text: pick a.jar, then type b.jar, and the box no
    // longer matches, so the text is compared with the earlier path instead. Typing a.jar's full
    // path again brings the picked bytes back.
    if (!picked_.bytes().empty() && now == picked_.shown())
        return picked_.bytes();
    return before.after_edit(now);
}

bool SettingsDialog::mixed_case_labels() const {
    return mixed_case_box_->isChecked();
}

void SettingsDialog::set_mixed_case_labels(bool on) {
    mixed_case_box_->setChecked(on);
}

bool SettingsDialog::search_index() const {
    return index_box_->isChecked();
}

void SettingsDialog::set_search_index(bool on) {
    index_box_->setChecked(on);
}

// A text that cannot be read gives a default TileChoice rather than an error.
corvane::TileChoice SettingsDialog::tiles() const {
    return corvane::read_tile_choice(tiles_box_->currentText().toStdString())
        .value_or(corvane::TileChoice{});
}

void SettingsDialog::set_tiles(const corvane::TileChoice& tiles) {
    const QString text = QString::fromStdString(corvane::tile_choice_text(tiles));
    // The box is not editable, so setCurrentText can only select an entry that is in the list. A
    // text missing from it must be added first, or the box would go on showing another choice and
    // OK would store that one.
    if (tiles_box_->findText(text) < 0)
        tiles_box_->addItem(text); // a count set with corvane-cli or in the file
    tiles_box_->setCurrentText(text);
}

void SettingsDialog::browse() {
    const std::optional<QString> chosen =
        files_.open_file(this, QStringLiteral("*.jar"), QStringLiteral("*.jar"), start_folder_);
    // A cancelled file dialog and a name with "*" in it, such as the pattern "*.jar" itself, both
    // leave the box and the earlier pick as they were.
    if (!chosen || chosen->contains(QLatin1Char('*')))
        return;
    std::string bytes = file_name_bytes(*chosen);
    if (!plain_file_exists(bytes))
        return;
    // picked_ must be set before the signal goes out: the handler in locate_mkgmap runs inside the
    // emit and reads picked_bytes(), so it would otherwise store the previous pick.
    picked_ = KeptText(std::move(bytes));
    path_box_->setText(picked_.shown());
    emit path_picked(*chosen);
}

void locate_mkgmap(QWidget* parent, corvane::Settings& settings, Seams& seams, bool* search_index,
                   corvane::TileChoice* tiles) {
    const KeptText before(settings.mkgmappath);
    SettingsDialog dialog(before.shown(), seams.files, parent);
    dialog.set_mixed_case_labels(settings.mixed_case_labels);
    // A null pointer means the caller does not offer this setting: the box is unchecked and
    // hidden, and nothing is written back.
    dialog.set_search_index(search_index && *search_index);
    dialog.index_box()->setVisible(search_index != nullptr);
    if (tiles)
        dialog.set_tiles(*tiles);
    dialog.tiles_box()->setVisible(tiles != nullptr);
    dialog.tiles_label()->setVisible(tiles != nullptr);
    // Capturing by reference is sound here, as the connection ends with the dialog and settings
    // outlives it.
    QObject::connect(&dialog, &SettingsDialog::path_picked, &dialog,
                     [&settings, &dialog] { settings.editorpath = dialog.picked_bytes(); });
    if (dialog.exec() == QDialog::Accepted) {
        settings.mkgmappath = dialog.path_bytes(before);
        settings.mixed_case_labels = dialog.mixed_case_labels();
        if (search_index)
            *search_index = dialog.search_index();
        if (tiles)
            *tiles = dialog.tiles();
    }
}

} // namespace corvane::app
