#pragma once

#include <QString>

namespace tavrik {

// Every file or folder name the workstation makes from a patient's name: the exported PDF
// ("张三2024年5月15日.pdf"), the exported page ("张三1.jpg") and the patient folder ("张三"). The
// name is followed by tail (a number, an ending, both or nothing), and the whole
// - holds none of the characters a file name may not hold on Linux or Windows (\ / : * ? " < > |
//   and control characters), so it never reaches outside its folder;
// - never starts with a full stop or a blank: never hidden, never "." or "..";
// - without a tail, never ends with a full stop or a blank (Windows drops them);
// - gets an underscore where it would be a name Windows keeps for a device ("COM" + "1.jpg"
//   gives "COM_1.jpg", "con" gives "con_");
// - fits the 255 bytes of UTF-8 a file name may have on Linux (Windows counts 255 UTF-16 units,
//   never more): the patient's name is cut between two characters, the tail is kept whole.
// Blanks inside the name are the caller's: each use removes or keeps them.
QString patientFileName(const QString& patientName, const QString& tail = QString());

} // namespace tavrik
