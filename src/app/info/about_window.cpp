/*
 * Lays out a fixed-size dialog in twips and runs it modally for show_about(). The constructor
 * creates and places the controls, then calls fill_on_activation() for the version text, the beta
 * mark and the band's colour; showEvent() repeats that call whenever the window is shown. The
 * folder line is set separately, between construction and exec(). The OK button and reject() both
 * end in accept(), so the dialog closes with the same result whichever way it is left.
 */
#include "info/about_window.h"

#include "build_info.h"
#include "layout/locale_text.h"
#include "layout/readable_colours.h"
#include "layout/twips.h"
#include "layout/widget_style.h"
#include "numtext/number_text.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStyle>

namespace corvane::app {

namespace {
const QColor beta_colour(255, 0, 0);
const QColor band_colour(196, 239, 254);

// Falls back to the style's information icon when the application has no window icon, so that the
// picture label still has something to show.
QPixmap program_icon(const QWidget& window) {
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull())
        icon = window.style()->standardIcon(QStyle::SP_MessageBoxInformation);
    return icon.pixmap(32, 32);
}
} // namespace

// CustomizeWindowHint turns off the default title bar hints, so the title bar gets only what is
// named here.
AboutWindow::AboutWindow(float progver, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint),
      progver_(progver) {
    setObjectName(QStringLiteral("Info"));
    setWindowTitle(QStringLiteral("Information"));
    const TwipScale twips = TwipScale::of(*this);
    // A twip is 1/1440 inch: at 96 dots per inch 15 twips make a pixel, and the window is 308 by
    // 241 pixels.
    setFixedSize(twips.size(4620, 3615));
    move(twips.point(7200, 2085));
    setBackgroundRole(QPalette::Base);
    setForegroundRole(QPalette::Text);
    setAutoFillBackground(true);
    setFont(design_font(QStringLiteral("MS Sans Serif"), 8.25, true));

    // The shapes are drawn beneath every other control.
    beta_frame_ = new QFrame(this);
    beta_frame_->setObjectName(QStringLiteral("Shape1"));
    beta_frame_->setFrameStyle(QFrame::Box | QFrame::Plain);
    set_colour(*beta_frame_, QPalette::WindowText, Qt::black);
    beta_frame_->setGeometry(twips.rect(810, 1170, 3495, 1095));

    band_ = new QFrame(this);
    band_->setObjectName(QStringLiteral("Shape2"));
    // Its own role: children inherit the window's Base role otherwise.
    band_->setBackgroundRole(QPalette::Window);
    band_->setAutoFillBackground(true);
    // Reaches past both sides of the 4620 wide window, from -30 to 4635, so that rounding to
    // pixels leaves no gap at the edges.
    band_->setGeometry(twips.rect(-30, 2520, 4665, 345));

    folder_label_ = new QLabel(band_);
    folder_label_->setObjectName(QStringLiteral("ProgramFolder"));
    folder_label_->setFont(control_font());
    keep_text_readable_on(*folder_label_, band_colour);
    folder_label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Relative to the band, its parent, not to the window. set_program_folder() cuts its text to
    // this width, so the geometry must be set before that call.
    folder_label_->setGeometry(twips.rect(120, 0, 4440, 345));

    title_label_ = new QLabel(QStringLiteral("Corvane"), this);
    title_label_->setObjectName(QStringLiteral("Label9"));
    title_label_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    title_label_->setFont(design_font(QStringLiteral("Arial Narrow"), 16.5, true));
    title_label_->setGeometry(twips.rect(-15, 75, 4395, 480));

    version_label_ = new QLabel(this);
    version_label_->setObjectName(QStringLiteral("Label1"));
    version_label_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    version_label_->setFont(design_font(QStringLiteral("Arial Narrow"), 7.5, true));
    version_label_->setGeometry(twips.rect(60, 525, 4425, 255));

    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("Picture1"));
    picture_->setPixmap(program_icon(*this));
    picture_->move(twips.point(165, 1410));
    // The size hint follows the pixmap, which therefore has to be set first.
    picture_->resize(picture_->sizeHint());

    beta_label_ = new QLabel(this);
    beta_label_->setObjectName(QStringLiteral("Label10"));
    beta_label_->setFont(design_font(QStringLiteral("MS Sans Serif"), 9.75, true));
    // The window draws its text in the Text role; the mark keeps a role of its own.
    beta_label_->setForegroundRole(QPalette::WindowText);
    set_colour(*beta_label_, QPalette::WindowText, beta_colour);
    beta_label_->setGeometry(twips.rect(1068, 1452, 2832, 432));

    ok_button_ = new QPushButton(QStringLiteral("&OK"), this);
    ok_button_->setObjectName(QStringLiteral("Command1"));
    ok_button_->setFont(design_font(QStringLiteral("MS Sans Serif"), 8.25, false));
    ok_button_->setGeometry(twips.rect(3315, 2985, 840, 405));
    connect(ok_button_, &QPushButton::clicked, this, &QDialog::accept);
    // Must stay behind the creation of the labels and the band, whose pointers it uses.
    fill_on_activation();
}

QString AboutWindow::version_line(float progver) {
    return QStringLiteral("Version ") + user_number_text_in_locale(static_cast<double>(progver)) +
           QLatin1Char(' ') + QString::fromUtf8(author_credit);
}

void AboutWindow::set_program_folder(const QString& folder) {
    const QString line = QStringLiteral("Program folder: ") + folder;
    // The prefix is measured together with the path, so the whole line fits the label. The cut is
    // made once per call, which is enough while the window's size is fixed.
    folder_label_->setText(
        folder_label_->fontMetrics().elidedText(line, Qt::ElideMiddle, folder_label_->width()));
    folder_label_->setToolTip(folder);
}

// Sets the same values on every call, so running it from the constructor and again at each showing
// does no harm.
void AboutWindow::fill_on_activation() {
    beta_label_->setText(QStringLiteral("Beta "));
    version_label_->setText(version_line(progver_));
    set_colour(*band_, QPalette::Window, band_colour);
}

void AboutWindow::showEvent(QShowEvent* event) {
    fill_on_activation();
    QDialog::showEvent(event);
}

// QDialog sends Escape and a close request here; passing them to accept() makes exec() return
// Accepted for them too.
void AboutWindow::reject() {
    accept();
}

void show_about(QWidget* parent, float progver, const QString& program_folder) {
    AboutWindow window(progver, parent);
    window.set_program_folder(program_folder);
    window.exec();
}

} // namespace corvane::app
