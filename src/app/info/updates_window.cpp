/*
 * Runs a small modal dialog whose link label and Download button both lead to
 * visit_project_page(), which opens the project page, pumps events and accepts the dialog. The
 * link's colour depends on two handlers working together: eventFilter() sees moves over the label
 * and sets the hover colour, while mouseMoveEvent() sees moves over the rest of the window and
 * sets the normal one back. The manual is opened through the same shell seam, without a window.
 */
#include "info/updates_window.h"

#include "build_info.h"
#include "install/installed_layout.h"
#include "layout/twips.h"
#include "layout/widget_style.h"
#include "numtext/number_text.h"
#include "seams/busy_pointer.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace corvane::app {

namespace {
const QColor link_colour(0, 0, 255);
const QColor link_hover_colour(255, 0, 255);
const QColor frame_colour(64, 64, 0);
} // namespace

// The version is written to its label once, here, so progver is not kept. The seams are held by
// reference and must outlive the window.
UpdatesWindow::UpdatesWindow(float progver, Seams& seams, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      seams_(seams) {
    setObjectName(QStringLiteral("updat"));
    setWindowTitle(QStringLiteral("Updates"));
    setFont(control_font());
    setWindowIcon(QApplication::windowIcon());
    const TwipScale twips = TwipScale::of(*this);
    setFixedSize(twips.size(5250, 3255));
    // Without tracking, Qt reports moves only while a button is held down; the link label needs
    // its own setting below for the same reason.
    setMouseTracking(true);

    busyon();
    // An outline only: moves over its inside belong to the window's free area.
    frame_ = new QFrame(this);
    frame_->setObjectName(QStringLiteral("Shape4"));
    frame_->setFrameStyle(QFrame::Box | QFrame::Plain);
    set_colour(*frame_, QPalette::WindowText, frame_colour);
    frame_->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame_->setGeometry(twips.rect(75, 450, 5025, 1935));

    version_label_ = new QLabel(version_line(progver), this);
    version_label_->setObjectName(QStringLiteral("Label2"));
    version_label_->setFont(design_font(QStringLiteral("MS Sans Serif"), 9.75));
    version_label_->setGeometry(twips.rect(705, 690, 3645, 300));

    link_label_ = new QLabel(QStringLiteral("Click here to check website"), this);
    link_label_->setObjectName(QStringLiteral("Label1"));
    link_label_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    link_label_->setFont(design_font(QStringLiteral("Arial Narrow"), 13.5));
    link_label_->setMouseTracking(true);
    // A plain QLabel has no click signal, so its moves and presses are caught by this window's
    // eventFilter().
    link_label_->installEventFilter(this);
    set_link_colour(link_colour);
    link_label_->setGeometry(twips.rect(210, 1260, 4680, 585));

    download_button_ = new QPushButton(QStringLiteral("&Download"), this);
    download_button_->setObjectName(QStringLiteral("Command1"));
    download_button_->setGeometry(twips.rect(3990, 2685, 975, 465));
    cancel_button_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel_button_->setObjectName(QStringLiteral("Command2"));
    cancel_button_->setGeometry(twips.rect(2850, 2685, 975, 465));
    // Download comes first in the tab order although it stands to the right of Cancel, and it has
    // the focus when the window opens.
    setTabOrder(download_button_, cancel_button_);
    download_button_->setFocus();

    connect(download_button_, &QPushButton::clicked, this, &UpdatesWindow::visit_project_page);
    connect(cancel_button_, &QPushButton::clicked, this, &QDialog::reject);
    busyoff();
}

QString UpdatesWindow::version_line(float progver) {
    return QStringLiteral("Current Version:") +
           QString::fromStdString(classic_number_text_single(progver));
}

// Needs link_label_ to exist, so the constructor calls it only after creating the label.
void UpdatesWindow::set_link_colour(const QColor& colour) {
    set_colour(*link_label_, QPalette::WindowText, colour);
}

bool UpdatesWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == link_label_) {
        if (event->type() == QEvent::MouseMove) {
            // Taken here: passed on, the move would reach the window and restore blue.
            set_link_colour(link_hover_colour);
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress) {
            // accept() hides the window but does not destroy it, so returning through this filter
            // afterwards is still valid.
            visit_project_page();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void UpdatesWindow::mouseMoveEvent(QMouseEvent* event) {
    set_link_colour(link_colour);
    QDialog::mouseMoveEvent(event);
}

void UpdatesWindow::visit_project_page() {
    // The pumps below may deliver a second press or click; one visit is enough.
    if (visiting_)
        return;
    // Set before the first pump and never cleared: a window makes one visit and then closes. A
    // press that arrives during the pumps comes back into this method and returns at the check
    // above.
    visiting_ = true;
    busyon();
    seams_.shell.open_url(QString::fromUtf8(project_url));
    for (int i = 0; i < 3; ++i)
        seams_.events.pump();
    busyoff();
    // Closes the window only after the pumps, whether or not the page could be opened, as no
    // result is looked at.
    accept();
}

// The result of exec() is dropped, so a visit and Cancel look the same to the caller.
void show_updates(QWidget* parent, float progver, Seams& seams) {
    UpdatesWindow window(progver, seams, parent);
    window.exec();
}

// Reads the program's directory at each call, which needs the application object to exist already.
void load_manual(Seams& seams) {
    seams.shell.open_url(
        manual_address(QString::fromUtf8(manual_url), QCoreApplication::applicationDirPath()));
}

} // namespace corvane::app
