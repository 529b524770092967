#pragma once

#include "seams/seams.h"

#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;

namespace corvane::app {

// The Updates window: the running version and two ways to the project web page (a mouse
// press of any button on the link label, or "Download"), each of which then closes it.
class UpdatesWindow : public QDialog {
    Q_OBJECT
  public:
    UpdatesWindow(float progver, Seams& seams, QWidget* parent = nullptr);

    // "Current Version:" and the version in classic number text (0.13 gives " .13").
    static QString version_line(float progver);

    QLabel* version_label() const { return version_label_; }
    QLabel* link_label() const { return link_label_; }
    QPushButton* download_button() const { return download_button_; }
    QPushButton* cancel_button() const { return cancel_button_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override; // the window's free area

  private:
    void visit_project_page();
    void set_link_colour(const QColor& colour);

    Seams& seams_;
    QFrame* frame_ = nullptr;
    QLabel* version_label_ = nullptr;
    QLabel* link_label_ = nullptr;
    QPushButton* cancel_button_ = nullptr;
    QPushButton* download_button_ = nullptr;
    bool visiting_ = false;
};

// Help > the Updates entry: shows the window modally until a visit, Cancel or the close box.
void show_updates(QWidget* parent, float progver, Seams& seams);

// Help > "Load Manual": hands the manual's web address, or without one the installed manual,
// to the desktop; nothing is reported.
void load_manual(Seams& seams);

} // namespace corvane::app
