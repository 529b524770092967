#pragma once

#include <QWidget>

class QLineEdit;
class QTreeView;

namespace corvane::app {

class MessageBoxes;
class StopListModel;

// Ctrl+F in the main window: a box in the band across the top finds a stop of the list by its
// name, common name or code and selects it; Enter finds the next one, Escape puts the box
// away. When none matches it says "No stop matches" and the text.
class StopFindBar : public QWidget {
    Q_OBJECT

  public:
    StopFindBar(QWidget& client, const QRect& place);

    // The list it searches and selects in, and where it says that nothing matched; the
    // window's Ctrl+F shows it.
    void attach(QWidget& window, QTreeView& list, const StopListModel& model,
                MessageBoxes& messages);

    QLineEdit* box() const { return box_; }
    // Finds the next stop after the list's current row; false when none matches.
    bool find_next();
    void open();

    static QString no_match_message(const QString& text);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLineEdit* box_ = nullptr;
    QTreeView* list_ = nullptr;
    const StopListModel* model_ = nullptr;
    MessageBoxes* messages_ = nullptr;
};

} // namespace corvane::app
