#pragma once

#include <QByteArray>

namespace tavrik {

// The built-in personal template and remark collections that start-up writes when the files
// are missing: GBK text, CR LF line ends, no byte-order mark.
QByteArray defaultPersonalTemplateFile();
QByteArray defaultPersonalRemarkFile();

} // namespace tavrik
