/*
 * Tests the settings dialog that holds the path of mkgmap.jar, with a scripted file chooser in
 * place of the real one. Some tests build SettingsDialog directly to look at its controls; others
 * call locate_mkgmap, which runs it modally and writes the result into a Settings, so their clicks
 * are handed to when_modal_shows before the call. Two fields are kept apart throughout: mkgmappath
 * takes the box text on OK, whereas editorpath is set by a successful pick even if the dialog is
 * then dismissed. init gives each test a new temporary folder with a small mkgmap.jar in it.
 */
#include "layout/access_keys.h"
#include "settings/settings_dialog.h"

#include "support/modal.h"
#include "support/scripted_seams.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvane::app;
using corvane::app::testing::modal_as;
using corvane::app::testing::ScriptedSeams;
using corvane::app::testing::when_modal_shows;

namespace {
// QVERIFY leaves just this function when it fails, so the test is marked as failed but the caller
// runs on. The dialog is expected to accept a pick because the file exists, so two bytes of
// content are enough.
void write_file(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("PK");
}
} // namespace

class SettingsDialogTest : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test calls this before each test function, and for a data-driven one before each row.
    void init();

    void shows_the_current_path_and_its_controls();
    void ok_stores_the_box_verbatim_data();
    void ok_stores_the_box_verbatim();
    void close_box_keeps_the_path();
    void browse_sets_editorpath_even_when_closed_by_the_close_box();
    void browse_then_ok_stores_the_picked_path();
    void browse_changes_nothing_without_an_existing_file_data();
    void browse_changes_nothing_without_an_existing_file();
    void browse_starts_in_the_installed_mkgmap_folder();
    void empty_path_shows_the_installed_mkgmap_data();
    void empty_path_shows_the_installed_mkgmap();
    void enter_presses_nothing_and_escape_closes_as_the_close_box();
    void browse_button_is_drawn_in_its_colour();
    void keys_follow_the_screen();

  private:
    // Held by pointer so that init can replace it; the old QTemporaryDir deletes its folder as it
    // goes.
    std::unique_ptr<QTemporaryDir> folder_;
    QString picked_;
};

void SettingsDialogTest::init() {
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    picked_ = folder_->filePath(QStringLiteral("tools/mkgmap.jar"));
    QVERIFY(QDir().mkpath(folder_->filePath(QStringLiteral("tools"))));
    write_file(picked_);
}

void SettingsDialogTest::shows_the_current_path_and_its_controls() {
    ScriptedSeams scripted;
    SettingsDialog dialog(QStringLiteral("/opt/mkgmap/mkgmap.jar"), scripted.files);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Settings"));
    QCOMPARE(dialog.path_box()->text(), QStringLiteral("/opt/mkgmap/mkgmap.jar"));
    QCOMPARE(shown_text(dialog.findChild<QLabel*>(QStringLiteral("Label1_5"))->text()),
             QStringLiteral("mkgmap.jar"));
    QCOMPARE(dialog.browse_button()->text(), QStringLiteral("<<"));
    QCOMPARE(shown_text(dialog.ok_button()->text()), QStringLiteral("OK"));
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    // The size in pixels is pinned at 96 dpi and left unchecked at other resolutions.
    if (dialog.logicalDpiX() == 96 && dialog.logicalDpiY() == 96)
        QCOMPARE(dialog.size(), QSize(304, 172));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowMinMaxButtonsHint));
    QVERIFY(dialog.windowFlags() & Qt::WindowCloseButtonHint);
}

void SettingsDialogTest::ok_stores_the_box_verbatim_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("a path that names no file") << QStringLiteral("/nowhere/mkgmap.jar");
    QTest::newRow("blanks kept") << QStringLiteral(" /my tools/mkgmap.jar ");
    // An empty box is a valid answer: OK has to replace /old/mkgmap.jar with an empty path, not
    // keep the old one. The null QString here compares equal to the empty one read back.
    QTest::newRow("empty") << QString();
}

void SettingsDialogTest::ok_stores_the_box_verbatim() {
    QFETCH(QString, typed);
    ScriptedSeams scripted;
    Seams seams = scripted.seams();
    corvane::Settings settings;
    settings.mkgmappath = "/old/mkgmap.jar";
    when_modal_shows([typed](QWidget* modal) {
        SettingsDialog* dialog = modal_as<SettingsDialog>(modal);
        QCOMPARE(dialog->path_box()->text(), QStringLiteral("/old/mkgmap.jar"));
        dialog->path_box()->setText(typed);
        QTest::mouseClick(dialog->ok_button(), Qt::LeftButton);
    });
    locate_mkgmap(nullptr, settings, seams);
    QCOMPARE(QString::fromStdString(settings.mkgmappath), typed);
    // Typing a path and pressing OK leaves editorpath alone; it takes a pick through the browse
    // button to set it.
    QCOMPARE(settings.editorpath, std::string());
}

void SettingsDialogTest::close_box_keeps_the_path() {
    ScriptedSeams scripted;
    Seams seams = scripted.seams();
    corvane::Settings settings;
    settings.mkgmappath = "/old/mkgmap.jar";
    when_modal_shows([](QWidget* modal) {
        modal_as<SettingsDialog>(modal)->path_box()->setText(QStringLiteral("/typed/mkgmap.jar"));
        modal->close();
    });
    locate_mkgmap(nullptr, settings, seams);
    QCOMPARE(settings.mkgmappath, std::string("/old/mkgmap.jar"));
}

void SettingsDialogTest::browse_sets_editorpath_even_when_closed_by_the_close_box() {
    ScriptedSeams scripted;
    scripted.files.choices.push_back(picked_);
    Seams seams = scripted.seams();
    corvane::Settings settings;
    settings.mkgmappath = "/old/mkgmap.jar";
    // A local copy, so that the lambda need not capture this to reach the member.
    const QString picked = picked_;
    when_modal_shows([picked](QWidget* modal) {
        SettingsDialog* dialog = modal_as<SettingsDialog>(modal);
        QTest::mouseClick(dialog->browse_button(), Qt::LeftButton);
        QCOMPARE(dialog->path_box()->text(), picked);
        modal->close();
    });
    locate_mkgmap(nullptr, settings, seams);
    QCOMPARE(scripted.files.calls, 1);
    QCOMPARE(settings.mkgmappath, std::string("/old/mkgmap.jar"));
    QCOMPARE(QString::fromStdString(settings.editorpath), picked_);
}

void SettingsDialogTest::browse_then_ok_stores_the_picked_path() {
    ScriptedSeams scripted;
    const QString other = folder_->filePath(QStringLiteral("compiler.bin"));
    write_file(other); // any existing file is accepted, whatever its name
    scripted.files.choices.push_back(other);
    Seams seams = scripted.seams();
    corvane::Settings settings;
    when_modal_shows([](QWidget* modal) {
        SettingsDialog* dialog = modal_as<SettingsDialog>(modal);
        QTest::mouseClick(dialog->browse_button(), Qt::LeftButton);
        QTest::mouseClick(dialog->ok_button(), Qt::LeftButton);
    });
    locate_mkgmap(nullptr, settings, seams);
    QCOMPARE(QString::fromStdString(settings.mkgmappath), other);
    QCOMPARE(QString::fromStdString(settings.editorpath), other);
    QVERIFY(scripted.messages.shown.isEmpty());
}

void SettingsDialogTest::browse_changes_nothing_without_an_existing_file_data() {
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<QString>("chosen"); // relative to the temporary folder
    QTest::newRow("cancelled") << true << QString();
    QTest::newRow("initial name untouched") << false << QStringLiteral("*.jar");
    // The folder tools does hold mkgmap.jar, but the chosen text is taken as a literal file name
    // and the pattern is not expanded, so nothing is picked.
    QTest::newRow("pattern in a folder that holds jars") << false << QStringLiteral("tools/*.jar");
    QTest::newRow("no such file") << false << QStringLiteral("tools/missing.jar");
    // The path exists, yet it names a folder, so a plain test for existence would wrongly accept
    // it.
    QTest::newRow("a folder") << false << QStringLiteral("tools");
}

void SettingsDialogTest::browse_changes_nothing_without_an_existing_file() {
    QFETCH(bool, cancelled);
    QFETCH(QString, chosen);
    ScriptedSeams scripted;
    // std::nullopt plays the user cancelling the chooser; the other rows answer with a full path,
    // so tools/missing.jar becomes a path below the temporary folder.
    if (cancelled)
        scripted.files.choices.push_back(std::nullopt);
    else
        scripted.files.choices.push_back(folder_->filePath(chosen));
    Seams seams = scripted.seams();
    corvane::Settings settings;
    settings.mkgmappath = "/old/mkgmap.jar";
    settings.editorpath = "/old/editor";
    when_modal_shows([](QWidget* modal) {
        SettingsDialog* dialog = modal_as<SettingsDialog>(modal);
        QTest::mouseClick(dialog->browse_button(), Qt::LeftButton);
        QCOMPARE(dialog->path_box()->text(), QStringLiteral("/old/mkgmap.jar"));
        // Pressing OK rather than closing makes the check of mkgmappath count: the box content is
        // stored, so the old path survives because the pick never reached the box.
        QTest::mouseClick(dialog->ok_button(), Qt::LeftButton);
    });
    locate_mkgmap(nullptr, settings, seams);
    QCOMPARE(scripted.files.calls, 1);
    QCOMPARE(settings.mkgmappath, std::string("/old/mkgmap.jar"));
    QCOMPARE(settings.editorpath, std::string("/old/editor"));
    QVERIFY(scripted.messages.shown.isEmpty());
}

void SettingsDialogTest::browse_starts_in_the_installed_mkgmap_folder() {
    ScriptedSeams scripted;
    // The last argument is the path at which mkgmap would be installed. Since the file is there,
    // its folder tools becomes the starting folder of the chooser.
    SettingsDialog installed(QString(), scripted.files, nullptr, picked_);
    QTest::mouseClick(installed.browse_button(), Qt::LeftButton);
    QCOMPARE(scripted.files.last_initial_name, QStringLiteral("*.jar"));
    QCOMPARE(scripted.files.last_filter, QStringLiteral("*.jar"));
    QCOMPARE(scripted.files.last_folder, folder_->filePath(QStringLiteral("tools")));

    // Neither the folder none nor the jar in it exists, so the chooser is given an empty folder.
    SettingsDialog not_installed(QString(), scripted.files, nullptr,
                                 folder_->filePath(QStringLiteral("none/mkgmap.jar")));
    QTest::mouseClick(not_installed.browse_button(), Qt::LeftButton);
    QCOMPARE(scripted.files.last_folder, QString());
}

void SettingsDialogTest::empty_path_shows_the_installed_mkgmap_data() {
    QTest::addColumn<QString>("mkgmappath");
    QTest::addColumn<QString>("installed"); // "%1" is the test folder
    QTest::addColumn<QString>("shown");
    QTest::newRow("installed, nothing set") << ""
                                            << "%1/tools/mkgmap.jar"
                                            << "%1/tools/mkgmap.jar";
    QTest::newRow("installed, another set") << "/opt/mkgmap.jar"
                                            << "%1/tools/mkgmap.jar"
                                            << "/opt/mkgmap.jar";
    // An installed path with no file behind it is not offered, and the box stays empty.
    QTest::newRow("not installed") << ""
                                   << "%1/none/mkgmap.jar"
                                   << "";
}

void SettingsDialogTest::empty_path_shows_the_installed_mkgmap() {
    QFETCH(QString, mkgmappath);
    QFETCH(QString, installed);
    QFETCH(QString, shown);
    // The rows are built before init makes the folder for a run, so they cannot contain its path
    // and carry %1 instead. In the first row both texts become the path of the jar that init
    // wrote.
    installed.replace(QStringLiteral("%1"), folder_->path());
    shown.replace(QStringLiteral("%1"), folder_->path());
    ScriptedSeams scripted;
    SettingsDialog dialog(mkgmappath, scripted.files, nullptr, installed);
    QCOMPARE(dialog.path_box()->text(), shown);
    QCOMPARE(dialog.path_text(), shown);
}

void SettingsDialogTest::enter_presses_nothing_and_escape_closes_as_the_close_box() {
    ScriptedSeams scripted;
    SettingsDialog dialog(QStringLiteral("/old/mkgmap.jar"), scripted.files);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.path_box()->setFocus();
    // Either key could press a default button. The count of chooser calls shows that browse was
    // not pressed, and the visible dialog that OK was not.
    QTest::keyClick(dialog.path_box(), Qt::Key_Return);
    QTest::keyClick(dialog.path_box(), Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(dialog.isVisible());
    QCOMPARE(scripted.files.calls, 0);
    QTest::keyClick(dialog.path_box(), Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

// Tab from the top down; Alt+M goes to the path box its caption names, Alt+X ticks the box.
void SettingsDialogTest::keys_follow_the_screen() {
    ScriptedSeams scripted;
    SettingsDialog dialog(QStringLiteral("/old/mkgmap.jar"), scripted.files);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.mixed_case_box()->setFocus();
    QList<QWidget*> order{dialog.mixed_case_box()};
    for (int k = 0; k < 3; ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order.append(QApplication::focusWidget());
    }
    QCOMPARE(order, (QList<QWidget*>{dialog.mixed_case_box(), dialog.path_box(),
                                     dialog.browse_button(), dialog.ok_button()}));
    QTest::keyClick(dialog.ok_button(), Qt::Key_M, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), dialog.path_box());
    // The spy is attached before the key because the toggle comes late: a button reached by its
    // shortcut is clicked with a short animation, which needs the event loop. wait runs that loop
    // for up to five seconds.
    QSignalSpy toggled(dialog.mixed_case_box(), &QCheckBox::toggled);
    QTest::keyClick(dialog.path_box(), Qt::Key_X, Qt::AltModifier);
    QVERIFY(toggled.wait(5000));
    QVERIFY(dialog.mixed_case_labels());
    QVERIFY(dialog.isVisible());
}

void SettingsDialogTest::browse_button_is_drawn_in_its_colour() {
    ScriptedSeams scripted;
    SettingsDialog dialog(QString(), scripted.files);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // grab() paints the button into an image, so the colour checked is what the widget draws and
    // not what a palette or style sheet says.
    const QImage image = dialog.browse_button()->grab().toImage();
    // A point inside the border and away from the caption.
    QCOMPARE(image.pixelColor(3, image.height() / 2), QColor(255, 255, 128));
}

QTEST_MAIN(SettingsDialogTest)
#include "settings_dialog_test.moc"
