#pragma once

namespace tavrik {

class MainWindow;

// The window's share of the pictures: "记录备案" stores the composed report picture, and once the
// window is up the desktop picture folders are checked for their size.
void attachWindowPictures(MainWindow& window);

} // namespace tavrik
