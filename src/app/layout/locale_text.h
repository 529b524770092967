#pragma once

#include <QString>

namespace corvane::app {

// User number text with the decimal separator of the user's locale (0.13 gives "0.13", or
// "0,13" where a comma separates decimals): the title and the About window show it alike.
QString user_number_text_in_locale(double value);

} // namespace corvane::app
