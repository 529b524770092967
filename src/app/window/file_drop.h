#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace corvane::app {

// Watches a window for files dragged onto it: a drag of local files is accepted and the first
// one dropped is handed on once the drop is over, to be opened as File > Open would.
class FileDrop : public QObject {
    Q_OBJECT

  public:
    FileDrop(QWidget& window, std::function<void(const QString&)> open);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void(const QString&)> open_;
};

} // namespace corvane::app
