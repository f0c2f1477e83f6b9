#pragma once

namespace tavrik {

// Makes Qt's own texts speak Simplified Chinese whatever the machine's locale: the buttons of
// message boxes and the file dialogs through Qt's Chinese translations, and dates, month names
// and numbers through the Chinese locale. Run once after the application object exists. Returns
// false when Qt's Chinese translations could not be found (Qt's texts then stay English).
// Our own texts for the Qt strings that catalogue lacks are installed beside it.
bool installChineseLocale();

} // namespace tavrik
