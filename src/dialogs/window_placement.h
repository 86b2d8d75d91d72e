#pragma once

class QWidget;

namespace tolve {

// Puts dialog windows on the screen by their outer frame (title bar and
// borders included), the same way on every showing.
//
// The position goes to the window system once, as the position of the
// window's client area, with the frame's offset added here: a hidden window
// that has been shown before is never moved by a frame-inclusive position,
// which some window systems offset by the frame a second time.
namespace WindowPlacement {

// The frame centred on the window's screen (CentreOnScreen) or on the frame
// of the owner's window (CentreOnOwner; on the screen while the owner is
// hidden), in whole pixels: left = area left + (area width - frame width) / 2,
// top likewise. Until the window system has framed the window, the frame of
// `like` (a framed window of the same kind, such as the owner) stands in
// for its own.
void CentreOnScreen(QWidget& window, const QWidget* like);
void CentreOnOwner(QWidget& window, const QWidget& owner);

} // namespace WindowPlacement
} // namespace tolve
