#pragma once
// Keeps a fixed-size window at its size and in its normal state.
class QWidget;

// Fixes the window's size to its layout's and brings it back whenever it is maximised or made full
// screen. Qt's own title bar on Wayland offers maximise to every window and the compositor then
// dictates a size; a window that cannot take it is cut off by the compositor for breaking the
// protocol, and ends at once, with its copies and files left behind. So for the moment the window
// is maximised it may take any size, and it is put back straight away.
void keepFixedSize(QWidget& window);
