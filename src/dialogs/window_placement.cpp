#include "dialogs/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace tolve::WindowPlacement {

QMargins FrameOf(const FrameStyle&, const QMargins& ownFrame, const std::vector<FramedWindow>& framed)
{
    if (!ownFrame.isNull()) {
        return ownFrame;
    }
    return framed.empty() ? QMargins() : framed.front().frame;
}

QRect CentredPlace(const QSize& client, const QMargins& frame, const QRect& target, const QRect&)
{
    const int width = client.width() + frame.left() + frame.right();
    const int height = client.height() + frame.top() + frame.bottom();
    const QPoint frameTopLeft(target.x() + (target.width() - width) / 2, target.y() + (target.height() - height) / 2);
    return {frameTopLeft + QPoint(frame.left(), frame.top()), client};
}

namespace {

QMargins OwnFrame(const QWidget& window)
{
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

FrameStyle StyleOf(const QWidget& window)
{
    FrameStyle style;
    style.framed = !window.windowFlags().testFlag(Qt::FramelessWindowHint);
    style.dialog = window.windowType() == Qt::Dialog;
    style.resizable = window.minimumSize() != window.maximumSize();
    return style;
}

// The frame around the window's client area: its own once the window system
// has framed it; before that the frame of `like` (a framed window of the same
// kind, such as the owner); none when neither is known.
QMargins FrameMargins(const QWidget& window, const QWidget* like)
{
    const QMargins own = window.testAttribute(Qt::WA_WState_Created) ? OwnFrame(window) : QMargins();
    std::vector<FramedWindow> framed;
    if (like != nullptr && like->window()->isVisible()) {
        framed.push_back({StyleOf(*like->window()), OwnFrame(*like->window())});
    }
    return FrameOf(StyleOf(window), own, framed);
}

// The frame centred on `target` of the screen, placed by the client area's
// position.
void CentreIn(QWidget& window, const QRect& target, const QScreen& screen, const QWidget* like)
{
    window.setGeometry(
        CentredPlace(window.size(), FrameMargins(window, like), target, screen.availableGeometry()));
}

} // namespace

void CentreOnScreen(QWidget& window, const QWidget* like)
{
    const QScreen* screen = window.screen();
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen != nullptr) {
        CentreIn(window, screen->geometry(), *screen, like);
    }
}

void CentreOnOwner(QWidget& window, const QWidget& owner)
{
    const QWidget* top = owner.window();
    if (!top->isVisible()) {
        CentreOnScreen(window, top);
        return;
    }
    const QScreen* screen = top->screen();
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen != nullptr) {
        CentreIn(window, top->frameGeometry(), *screen, top);
    }
}

} // namespace tolve::WindowPlacement
