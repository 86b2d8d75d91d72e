#include "dialogs/window_placement.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace tolve::WindowPlacement {

namespace {

QMargins OwnFrame(const QWidget& window)
{
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// The frame around the window's client area: its own once the window system
// has framed it; before that the frame of `like` (a framed window of the same
// kind, such as the owner); none when neither is known.
QMargins FrameMargins(const QWidget& window, const QWidget* like)
{
    if (window.testAttribute(Qt::WA_WState_Created)) {
        const QMargins own = OwnFrame(window);
        if (!own.isNull()) {
            return own;
        }
    }
    if (like != nullptr && like->window()->isVisible()) {
        return OwnFrame(*like->window());
    }
    return {};
}

// The frame centred on `area`, placed by the client area's position.
void CentreIn(QWidget& window, const QRect& area, const QWidget* like)
{
    const QMargins frame = FrameMargins(window, like);
    const int width = window.width() + frame.left() + frame.right();
    const int height = window.height() + frame.top() + frame.bottom();
    const QPoint frameTopLeft(area.x() + (area.width() - width) / 2, area.y() + (area.height() - height) / 2);
    window.setGeometry(QRect(frameTopLeft + QPoint(frame.left(), frame.top()), window.size()));
}

} // namespace

void CentreOnScreen(QWidget& window, const QWidget* like)
{
    const QScreen* screen = window.screen();
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen != nullptr) {
        CentreIn(window, screen->geometry(), like);
    }
}

void CentreOnOwner(QWidget& window, const QWidget& owner)
{
    const QWidget* top = owner.window();
    if (!top->isVisible()) {
        CentreOnScreen(window, top);
        return;
    }
    CentreIn(window, top->frameGeometry(), top);
}

} // namespace tolve::WindowPlacement
