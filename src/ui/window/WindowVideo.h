#pragma once

namespace tavrik {

class MainWindow;

// The window's share of the live video: the device is released before the window closes, and the
// grab key F4 grabs a frame after login, bringing the diagnosis page forward first.
void attachWindowVideo(MainWindow& window);

// What F4 does; does nothing while the video does not run or before login.
void grabFromHotkey(MainWindow& window);

} // namespace tavrik
