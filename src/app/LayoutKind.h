#pragma once

namespace tavrik {

// Which main window is in use; chosen once at start-up.
enum class LayoutKind { Compact = 1, Large = 2 };

} // namespace tavrik
