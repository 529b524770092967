/*
 * Drops access-key marks in one pass over the caption and links labels to boxes as Qt buddies.
 */
#include "layout/access_keys.h"

#include <QLabel>

namespace corvane::app {

QString shown_text(const QString& caption) {
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype k = 0; k < caption.size(); ++k) {
        // A last "&" marks nothing and stays: "A&&B&" gives "A&B&".
        if (caption.at(k) == QLatin1Char('&') && k + 1 < caption.size())
            ++k; // the mark goes; of "&&" one "&" stays
        shown.append(caption.at(k));
    }
    return shown;
}

void label_for(QLabel& label, QWidget& box) {
    label.setBuddy(&box);
}

} // namespace corvane::app
