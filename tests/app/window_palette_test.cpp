// Under a dark desktop (light text in its palette) the texts the window design puts on panels
// and controls of a fixed colour stay readable, and the boxes of the white panel show their
// texts whole.
#include "window_fixture.h"

#include "info/about_window.h"
#include "layout/readable_colours.h"
#include "progress_frame.h"
#include "settings/settings_dialog.h"
#include "under_ci.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyleFactory>

#include <memory>

using namespace corvane::app;
using namespace corvane::app::testing;

namespace {

// Light text on dark backgrounds for each role the tests read. A control that fixes only its
// background and takes its text from here becomes nearly unreadable, which is what the tests look
// for.
QPalette dark_palette() {
    QPalette dark;
    const QColor window(53, 53, 53), base(35, 35, 35), text(238, 238, 236);
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, text);
    dark.setColor(QPalette::Base, base);
    dark.setColor(QPalette::AlternateBase, window);
    dark.setColor(QPalette::Text, text);
    dark.setColor(QPalette::Button, window);
    dark.setColor(QPalette::ButtonText, text);
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::ToolTipBase, base);
    dark.setColor(QPalette::ToolTipText, text);
    return dark;
}

// Holds copies of the colours, so a pair stays valid when the widget it came from changes or goes
// away.
struct Pair {
    QString name;
    QColor text;
    QColor background;
};

// A control's text colour on its own background role.
Pair own(const QWidget& control, QPalette::ColorRole text, QPalette::ColorRole background) {
    return {control.objectName(), control.palette().color(text),
            control.palette().color(background)};
}

// A transparent label's text on the panel it lies on.
Pair on_panel(const QWidget& label, const QWidget& panel) {
    // The label paints no background, so its own Window colour would say nothing; the panel's
    // colour is what lies behind the text.
    return {label.objectName(), label.palette().color(label.foregroundRole()),
            panel.palette().color(QPalette::Window)};
}

// Returns one line for each pair below 4.5, and a pair at exactly 4.5 passes. A Label4 in the dark
// palette's text colour on white would give "Label4: #eeeeec on #ffffff, 1.16".
QStringList unreadable(const QList<Pair>& pairs) {
    QStringList found;
    for (const Pair& pair : pairs) {
        const double ratio = contrast_ratio(pair.text, pair.background);
        if (ratio < 4.5)
            found.append(QStringLiteral("%1: %2 on %3, %4")
                             .arg(pair.name, pair.text.name(), pair.background.name())
                             .arg(ratio, 0, 'f', 2));
    }
    return found;
}

// Looks for the object name at any depth. QVERIFY cannot be used in a function that returns a
// value, so a missing widget ends the program through qFatal, and the reference returned is never
// null.
template <typename T> T& child(const QWidget& root, const char* name) {
    T* found = root.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no %s", name);
    return *found;
}

} // namespace

class WindowPaletteTest : public QObject {
    Q_OBJECT

  private slots:
    void contrast_ratio_follows_its_definition_data();
    void contrast_ratio_follows_its_definition();
    void fixed_colour_texts_stay_readable_data();
    void fixed_colour_texts_stay_readable();
    void cleanup();

  private:
    // Read when the test object is made, before a test changes the application. The style is kept
    // by name because QApplication deletes the old style object when a new one is set.
    const QPalette original_palette_ = QApplication::palette();
    const QString original_style_ = QApplication::style()->name();
};

void WindowPaletteTest::contrast_ratio_follows_its_definition_data() {
    QTest::addColumn<QColor>("first");
    QTest::addColumn<QColor>("second");
    QTest::addColumn<double>("ratio");
    // White has luminance 1 and black 0, so the ratio is (1 + 0.05) / (0 + 0.05) = 21, the largest
    // possible; equal colours give 1, the smallest.
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("the same") << QColor(128, 64, 32) << QColor(128, 64, 32) << 1.0;
    QTest::newRow("either way") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    // Grey 118 is the lightest grey that reads on white (4.54).
    QTest::newRow("grey on white") << QColor(118, 118, 118) << QColor(Qt::white) << 4.54;
    QTest::newRow("light text on the type panel")
        << QColor(238, 238, 236) << QColor(Qt::white) << 1.16;
}

void WindowPaletteTest::contrast_ratio_follows_its_definition() {
    QFETCH(QColor, first);
    QFETCH(QColor, second);
    QFETCH(double, ratio);
    // The expected values are rounded to two decimals, so a difference below 0.01 is accepted.
    QVERIFY2(qAbs(contrast_ratio(first, second) - ratio) < 0.01,
             qPrintable(QString::number(contrast_ratio(first, second))));
}

void WindowPaletteTest::fixed_colour_texts_stay_readable_data() {
    QTest::addColumn<QString>("style");
    QTest::newRow("Fusion, dark palette") << "Fusion";
    QTest::newRow("Adwaita-Dark") << "Adwaita-Dark";
}

void WindowPaletteTest::fixed_colour_texts_stay_readable() {
    QFETCH(QString, style);
    QStyle* desktop = QStyleFactory::create(style);
    if (!desktop)
        CORVANE_QSKIP_UNLESS_CI(qPrintable(style + QStringLiteral(" style not installed")));
    // Style and palette are set before the fixture exists, so the window is built under them as on
    // a dark desktop. The application takes ownership of the style.
    QApplication::setStyle(desktop);
    // Fusion gets the palette built above, while the other style brings a dark one of its own.
    QApplication::setPalette(style == QLatin1String("Fusion") ? dark_palette()
                                                              : desktop->standardPalette());
    // Proves that the dark palette is in force, since under a light one the checks could pass
    // without testing anything. The text colour above has a lightness of 237.
    QVERIFY(QApplication::palette().color(QPalette::WindowText).lightness() > 200);

    WindowFixture fixture;
    fixture.start();
    const QWidget& client = *fixture.window->centralWidget();
    const WindowControls& c = fixture.controls();
    // Text is put in the band directly, without an import, so that the fit check at the end covers
    // it too.
    c.notice->setText(QStringLiteral("examples/empty.xml holds no NaPTAN stops."));
    c.frm1->show();
    const auto& grey = child<QWidget>(client, "Shape2_1");
    const auto& panel = child<QWidget>(client, "Shape3");
    const auto& band = child<QWidget>(client, "Shape1");
    // The combo box and its line edit are listed separately, as each has a palette of its own and
    // a fix to one need not reach the other.
    QList<Pair> pairs = {
        on_panel(*c.label1_0, grey),
        on_panel(child<QLabel>(client, "Label4"), panel),
        on_panel(child<QLabel>(client, "Label2"), panel),
        on_panel(child<QLabel>(client, "Label3"), panel),
        on_panel(*c.notice, band),
        own(*c.file1, QPalette::Text, QPalette::Base),
        own(*c.combo1, QPalette::Text, QPalette::Base),
        own(*c.combo1->lineEdit(), QPalette::Text, QPalette::Base),
        own(*c.text1, QPalette::Text, QPalette::Base),
        own(*c.text2, QPalette::Text, QPalette::Base),
        own(child<QPushButton>(*c.frm1, "Command2"), QPalette::ButtonText, QPalette::Button),
        own(child<QLabel>(*c.frm1, "Label6"), QPalette::WindowText, QPalette::Window),
        on_panel(child<QLabel>(*c.frm1, "Label9"), *c.frm1),
    };
    // The designed colours of the panels themselves are kept.
    QCOMPARE(c.file1->palette().color(QPalette::Base), QColor(196, 239, 254));
    // Contrast alone would also be met by turning the panels dark, so the designed backgrounds are
    // checked too: it is the text colour that has to adapt.
    QCOMPARE(panel.palette().color(QPalette::Window), QColor(Qt::white));

    // Made before the dialog that is given its files, and so destroyed after it.
    ScriptedSeams scripted;
    SettingsDialog settings(QStringLiteral("/usr/share/mkgmap/mkgmap.jar"), scripted.files);
    pairs.append(own(*settings.browse_button(), QPalette::ButtonText, QPalette::Button));
    QCOMPARE(settings.browse_button()->palette().color(QPalette::Button), QColor(255, 255, 128));
    AboutWindow about(0.13f);
    about.set_program_folder(QStringLiteral("/home/someone/.local/share/Corvane"));
    pairs.append(on_panel(*about.folder_label(), *about.band()));

    // All pairs are gathered first and judged together, so one failure message names every
    // unreadable text and not just the first.
    const QStringList found = unreadable(pairs);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    // The boxes of the white panel show "31", "0200" and "11110001" whole.
    const QStringList cut = texts_that_do_not_fit(client);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

// QTest calls this after each test and each row, also after a failure or a skip, so a dark style
// cannot leak into the next one. A fresh style object is made from the saved name.
void WindowPaletteTest::cleanup() {
    QApplication::setStyle(QStyleFactory::create(original_style_));
    QApplication::setPalette(original_palette_);
}

// Creates the QApplication before the test object, which the two saved fields rely on when they
// are initialised.
QTEST_MAIN(WindowPaletteTest)
#include "window_palette_test.moc"
