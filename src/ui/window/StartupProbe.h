#pragma once

class QWidget;

namespace tavrik {

// For the start-up benchmark and the process tests: with TAVRIK_STARTUP_PROBE set, prints
// "tavrik: main window shown" on standard output when the window is first painted; with the
// value "exit" it then closes the window, so the program shuts down normally.
void installStartupProbe(QWidget* window);

} // namespace tavrik
