/*
 * The number is formatted with a point first, which is then swapped for the default QLocale's
 * decimal sign.
 */
#include "layout/locale_text.h"

#include "numtext/number_text.h"

#include <QLocale>

namespace corvane::app {

QString user_number_text_in_locale(double value) {
    QString number = QString::fromStdString(user_number_text(value, '.'));
    number.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return number;
}

} // namespace corvane::app
