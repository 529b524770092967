/*
 * Turns a drop on the window into a call of the open_ callback with one file path. The event
 * filter accepts drag events only when they carry a local file, and leaves other events to the
 * default handling. The object is a child of the window and is deleted with it.
 */
#include "file_drop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace corvane::app {

namespace {
QString first_local_file(const QMimeData* data) {
    if (!data || !data->hasUrls())
        return {};
    // Links that are not local are skipped: a web link followed by /a and /b gives /a.
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            return url.toLocalFile();
    }
    return {};
}
} // namespace

FileDrop::FileDrop(QWidget& window, std::function<void(const QString&)> open)
    : QObject(&window), open_(std::move(open)) {
    window.setAcceptDrops(true);
    window.installEventFilter(this);
}

bool FileDrop::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        if (first_local_file(drag->mimeData()).isEmpty())
            return QObject::eventFilter(watched, event);
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString file = first_local_file(drop->mimeData());
        if (file.isEmpty())
            return QObject::eventFilter(watched, event);
        // Accepted before the call is queued, so the drag's source gets its answer without waiting
        // for open_.
        drop->acceptProposedAction();
        // Once the drop is over: the import's messages must not hold up the dragging program.
        QMetaObject::invokeMethod(
            this, [this, file] { open_(file); }, Qt::QueuedConnection);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace corvane::app
