#pragma once

#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;

namespace corvane::app {

// The About window "Information": product name, version line with the author credit and the
// "Beta " mark. It shows no close box of its own; the window manager's close, like Escape,
// acts as its OK.
class AboutWindow : public QDialog {
    Q_OBJECT
  public:
    explicit AboutWindow(float progver, QWidget* parent = nullptr);

    // "Version ", the version in the user's number format, a blank and the author credit.
    static QString version_line(float progver);

    // Shows where naptan.dat and the maps are kept, on the band; a long path is cut in the
    // middle and shown whole as the tooltip.
    void set_program_folder(const QString& folder);

    QLabel* title_label() const { return title_label_; }
    QLabel* version_label() const { return version_label_; }
    QLabel* beta_label() const { return beta_label_; }
    QFrame* band() const { return band_; }
    QLabel* folder_label() const { return folder_label_; }
    QPushButton* ok_button() const { return ok_button_; }

  public slots:
    void reject() override; // Escape and the window manager's close: OK

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void fill_on_activation();

    float progver_;
    QLabel* title_label_ = nullptr;
    QLabel* version_label_ = nullptr;
    QLabel* beta_label_ = nullptr;
    QFrame* beta_frame_ = nullptr;
    QFrame* band_ = nullptr;
    QLabel* picture_ = nullptr;
    QLabel* folder_label_ = nullptr;
    QPushButton* ok_button_ = nullptr;
};

// File > "About": shows the window modally until OK.
void show_about(QWidget* parent, float progver, const QString& program_folder);

} // namespace corvane::app
