// Texts and paths whose bytes are not UTF-8 (a Windows-1252 é) pass through the window as
// they are.
#include "modal.h"
#include "window_fixture.h"

#include "settings/script_editor_dialog.h"
#include "settings/settings.h"
#include "settings/settings_dialog.h"

#include <fcntl.h>
#include <unistd.h>

using namespace corvane::app;
using namespace corvane::app::testing;

namespace {

// A file of that name (bytes) in the folder; gives its full path as bytes.
std::string write_bytes_named(const QString& folder, const std::string& name,
                              const QByteArray& content) {
    // The name is joined on as raw bytes. Passed through a QString, a lone E9 byte would not come
    // back as it was.
    const std::string path = QFile::encodeName(folder).toStdString() + "/" + name;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return {};
    // A short write counts as a failure too, so a half-written file is not handed to a test.
    const bool written = ::write(fd, content.constData(),
                                 static_cast<std::size_t>(content.size())) == content.size();
    ::close(fd);
    // An empty path stands for any failure; the callers check for it before they go on.
    return written ? path : std::string();
}

// Gives the text a widget or file dialog would show for these bytes. The decoding loses
// information: a byte that is not UTF-8 becomes a replacement character, so caf\xE9.xml and
// caf\xE8.xml come out as the same text.
QString as_qt_shows(const std::string& bytes) {
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

} // namespace

// Each test puts a byte that is not UTF-8 into a setting or a file name, takes it through a dialog
// or menu entry, and compares std::string bytes at the far end. Qt's texts cannot carry such a
// byte, so the window has to keep or find the original behind the text it shows. Most tests then
// read naptan.dat back into a fresh Settings, so that the saved bytes are checked besides those in
// memory.
class WindowBytesTest : public QObject {
    Q_OBJECT

  private slots:
    void scripts_left_as_shown_keep_their_bytes();
    void the_mkgmap_path_left_as_shown_keeps_its_bytes();
    void a_jar_picked_by_the_browse_keeps_its_bytes();
    void an_open_dialog_path_with_such_a_byte_imports_that_file();
    void a_recent_entry_with_such_a_byte_imports_that_file();
};

void WindowBytesTest::scripts_left_as_shown_keep_their_bytes() {
    WindowFixture fixture;
    fixture.start();
    // A hex escape takes in every hex digit that follows it; the blank and the s end it here after
    // E9.
    const std::array<std::string, 3> before{"Caf\xE9 [POI]", "r\xE9seau", "plain"};
    fixture.window->settings().scripts = before;
    // The handler is set before the menu entry is triggered, because the dialog opens inside
    // trigger() and the next statement already reads the result.
    when_modal_shows([](QWidget* modal) {
        auto* dialog = modal_as<ScriptEditorDialog>(modal);
        // Only the third script is edited. The first two boxes still hold their lossy shown text
        // when OK is clicked, and taking that text over would destroy the E9 bytes.
        dialog->box(2)->setText(QStringLiteral("edited \u00E9"));
        QTest::mouseClick(dialog->ok_button(), Qt::LeftButton);
    });
    fixture.window->menu().mtl(4)->trigger();
    const std::array<std::string, 3> after = fixture.window->settings().scripts;
    QCOMPARE(after[0], before[0]);
    QCOMPARE(after[1], before[1]);
    // Text that was edited is stored as UTF-8, so U+00E9 becomes the two bytes C3 A9.
    QCOMPARE(after[2], std::string("edited \xC3\xA9"));

    // Closing the window writes the settings, so the file is read after it.
    fixture.window->close();
    corvane::Settings read;
    QVERIFY(corvane::loaddata(fixture.path(QStringLiteral("naptan.dat")).toStdString(), read).ok());
    QCOMPARE(read.scripts[0], before[0]);
}

void WindowBytesTest::the_mkgmap_path_left_as_shown_keeps_its_bytes() {
    WindowFixture fixture;
    fixture.start();
    const std::string jar = "/opt/caf\xE9/mkgmap.jar";
    fixture.window->settings().mkgmappath = jar;
    when_modal_shows([](QWidget* modal) {
        // OK with nothing touched: the path box shows a damaged text, and the setting must not be
        // overwritten with it.
        QTest::mouseClick(modal_as<SettingsDialog>(modal)->ok_button(), Qt::LeftButton);
    });
    fixture.window->menu().mtl(2)->trigger();
    QCOMPARE(fixture.window->settings().mkgmappath, jar);
    // The dialog writes the settings as it closes.
    corvane::Settings read;
    QVERIFY(corvane::loaddata(fixture.path(QStringLiteral("naptan.dat")).toStdString(), read).ok());
    QCOMPARE(read.mkgmappath, jar);
}

void WindowBytesTest::a_jar_picked_by_the_browse_keeps_its_bytes() {
    WindowFixture fixture;
    fixture.start();
    // The jar has to exist on disk, as its true name can be recovered from the shown text only by
    // looking in the folder.
    const std::string jar = write_bytes_named(fixture.home.path(), "mkgmap-caf\xE9.jar", "jar");
    QVERIFY(!jar.empty());
    // The file dialog hands back a QString, so the scripted choice is the lossy text and not the
    // real bytes.
    fixture.seams.files.choices.push_back(as_qt_shows(jar));
    when_modal_shows([](QWidget* modal) {
        auto* dialog = modal_as<SettingsDialog>(modal);
        // Browse takes its answer from the queued choice, and OK then accepts it; both clicks
        // belong to the one showing of the dialog.
        QTest::mouseClick(dialog->browse_button(), Qt::LeftButton);
        QTest::mouseClick(dialog->ok_button(), Qt::LeftButton);
    });
    fixture.window->menu().mtl(2)->trigger();
    QCOMPARE(fixture.window->settings().mkgmappath, jar);
    // Picking the jar sets this second path as well, with the same bytes.
    QCOMPARE(fixture.window->settings().editorpath, jar);
}

void WindowBytesTest::an_open_dialog_path_with_such_a_byte_imports_that_file() {
    WindowFixture fixture;
    fixture.start();
    const std::string source =
        write_bytes_named(fixture.home.path(), "caf\xE9.xml", naptan_xml(numbered_stops(3)));
    QVERIFY(!source.empty());
    fixture.open_through_dialog(as_qt_shows(source));
    // Three rows show that the file itself was opened, and the checks after it that its name was
    // kept byte for byte.
    QCOMPARE(fixture.window->stop_list_model().rowCount(), 3);
    QCOMPARE(fixture.window->srcfile(), source);
    QCOMPARE(fixture.window->settings().recent[0], source);
    fixture.window->close();
    corvane::Settings read;
    QVERIFY(corvane::loaddata(fixture.path(QStringLiteral("naptan.dat")).toStdString(), read).ok());
    QCOMPARE(read.recent[0], source);

    // Once two names show alike, the text names neither: nothing is imported, never a guess.
    QVERIFY(!write_bytes_named(fixture.home.path(), "caf\xE8.xml", naptan_xml(numbered_stops(1)))
                 .empty());
    fixture.start();
    // The same text as before, which now matches both the E9 and the E8 file.
    fixture.open_through_dialog(as_qt_shows(source));
    QCOMPARE(fixture.window->stop_list_model().rowCount(), 0);
    QVERIFY(fixture.window->srcfile().empty());
}

void WindowBytesTest::a_recent_entry_with_such_a_byte_imports_that_file() {
    WindowFixture fixture;
    const std::string source =
        write_bytes_named(fixture.home.path(), "caf\xE9.xml", naptan_xml(numbered_stops(4)));
    QVERIFY(!source.empty());
    // The settings file is made before the window starts, since the recent entries are filled from
    // it at the start.
    corvane::Settings earlier;
    earlier.progver = corvane::program_version;
    earlier.recent[0] = source;
    const std::string settings_path = fixture.path(QStringLiteral("naptan.dat")).toStdString();
    QVERIFY(corvane::savedata(settings_path, earlier).ok());
    fixture.start();

    fixture.window->menu().mf(MainMenu::first_recent)->trigger();
    // Triggering the entry directly skips open_through_dialog(), so the test waits for the import
    // itself.
    fixture.finish_import();
    QCOMPARE(fixture.window->stop_list_model().rowCount(), 4);
    QCOMPARE(fixture.window->srcfile(), source);
    fixture.window->close();
    corvane::Settings read;
    QVERIFY(corvane::loaddata(settings_path, read).ok());
    QCOMPARE(read.recent[0], source);
}

QTEST_MAIN(WindowBytesTest)
#include "window_bytes_test.moc"
