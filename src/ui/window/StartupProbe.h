#pragma once

#include <functional>

class QWidget;

namespace tavrik {

// For the start-up benchmark and the process tests: with TAVRIK_STARTUP_PROBE set, prints
// "tavrik: main window shown" on standard output when the window is first painted; with the
// value "exit" it then closes the window, so the program shuts down normally.
void installStartupProbe(QWidget* window);

// Runs work once the window has been painted for the first time (from the event loop, after
// that paint): start-up work the first window does not need waits until it is shown.
void whenFirstPainted(QWidget* window, std::function<void()> work);

} // namespace tavrik
