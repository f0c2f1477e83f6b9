#pragma once

#include <QString>

namespace tavrik {

// A one-line setting typed on the settings page (title, mark): blanks, line breaks and other
// control characters removed, so it reads back from the settings file exactly as stored.
QString singleLineSetting(const QString& typed);

} // namespace tavrik
