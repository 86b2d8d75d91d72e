#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

namespace tolve {

// Puts the windows that place themselves (the main window and the dialogs)
// on the screen by their outer frame, title bar and borders included: the
// frame centred on the screen or on the owner's frame, then moved the least
// that keeps it wholly in the screen's available area, its title bar always
// on the screen.
//
// The position goes to the window system once, as the position of the
// window's client area, with the frame's offset added here: a hidden window
// that has been shown before is never moved by a frame-inclusive position,
// which some window systems offset by the frame a second time.
namespace WindowPlacement {

// What decides the frame the window system puts around a window.
struct FrameStyle {
    bool framed = true;    // false for a window without any frame
    bool dialog = false;   // a dialog rather than a main window
    bool resizable = true; // false for a window of fixed size
    bool operator==(const FrameStyle&) const = default;
};

// A window whose frame the window system has drawn, and that frame.
struct FramedWindow {
    FrameStyle style;
    QMargins frame;
};

// The frame around the client area of a window of style `own`: `ownFrame`
// once the window system has framed the window (not null); until then the
// frame of the first window of the same style among `framed`, else the frame
// that the first of `framed` has, estimated for `own` style (a frame of fixed
// size has no resize handle: its bottom border is as wide as its sides);
// none when `framed` is empty or the style has no frame.
QMargins FrameOf(const FrameStyle& own, const QMargins& ownFrame, const std::vector<FramedWindow>& framed);

// The client area of a window of size `client` in `frame` whose frame stands
// centred on `target` (left = target left + (target width - frame width) / 2
// in whole pixels, top likewise), moved into `available` (PlaceInside).
QRect CentredPlace(const QSize& client, const QMargins& frame, const QRect& target, const QRect& available);

// The client area `place` moved the least that brings its frame wholly into
// `available`; a frame wider or taller than the area gets the area's left or
// top edge. An empty area leaves the place as it is.
QRect PlaceInside(const QRect& place, const QMargins& frame, const QRect& available);

// The window's frame centred on its screen, or on the frame of the owner's
// window (on the screen while the owner is hidden; within the available area
// of the owner's screen).
void CentreOnScreen(QWidget& window);
void CentreOnOwner(QWidget& window, const QWidget& owner);
// The window's client area at `place` (where it stood before), moved into the
// available area of the screen it is on.
void ReturnTo(QWidget& window, const QRect& place);

} // namespace WindowPlacement
} // namespace tolve
