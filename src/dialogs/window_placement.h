#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

#include <vector>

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

// The frame around a window's client area: `ownFrame` once the window system
// has framed the window (not null); until then the frame of the first of
// `framed`; none when that is empty.
QMargins FrameOf(const FrameStyle& own, const QMargins& ownFrame, const std::vector<FramedWindow>& framed);

// The client area of a window of size `client` whose frame stands centred
// on `target`, in whole pixels: frame left = target left + (target width -
// frame width) / 2, top likewise.
QRect CentredPlace(const QSize& client, const QMargins& frame, const QRect& target, const QRect& available);

// The frame centred on the window's screen (CentreOnScreen) or on the frame
// of the owner's window (CentreOnOwner; on the screen while the owner is
// hidden). Until the window system has framed the window, the frame of
// `like` (a framed window of the same kind, such as the owner) stands in
// for its own.
void CentreOnScreen(QWidget& window, const QWidget* like);
void CentreOnOwner(QWidget& window, const QWidget& owner);

} // namespace WindowPlacement
} // namespace tolve
