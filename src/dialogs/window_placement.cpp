#include "dialogs/window_placement.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <utility>

namespace tolve::WindowPlacement {

QMargins FrameOf(const FrameStyle& own, const QMargins& ownFrame, const std::vector<FramedWindow>& framed)
{
    if (!own.framed) {
        return {};
    }
    if (!ownFrame.isNull()) {
        return ownFrame;
    }
    for (const FramedWindow& other : framed) {
        if (other.style == own) {
            return other.frame;
        }
    }
    if (framed.empty() || !framed.front().style.framed) {
        return {};
    }
    QMargins frame = framed.front().frame;
    if (!own.resizable && framed.front().style.resizable) {
        frame.setBottom(frame.left());
    }
    return frame;
}

QRect CentredPlace(const QSize& client, const QMargins& frame, const QRect& target, const QRect& available)
{
    const int width = client.width() + frame.left() + frame.right();
    const int height = client.height() + frame.top() + frame.bottom();
    const QPoint frameTopLeft(target.x() + (target.width() - width) / 2, target.y() + (target.height() - height) / 2);
    return PlaceInside(QRect(frameTopLeft + QPoint(frame.left(), frame.top()), client), frame, available);
}

QRect PlaceInside(const QRect& place, const QMargins& frame, const QRect& available)
{
    if (available.isEmpty()) {
        return place;
    }
    const QRect outer = place.marginsAdded(frame);
    const int left = std::max(available.x(), std::min(outer.x(), available.x() + available.width() - outer.width()));
    const int top = std::max(available.y(), std::min(outer.y(), available.y() + available.height() - outer.height()));
    return place.translated(left - outer.x(), top - outer.y());
}

namespace {

QMargins OwnFrame(const QWidget& window)
{
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// The frame the window system has drawn around the window; null until it
// has drawn one.
QMargins DrawnFrame(const QWidget& window)
{
    return window.testAttribute(Qt::WA_WState_Created) ? OwnFrame(window) : QMargins();
}

FrameStyle StyleOf(const QWidget& window)
{
    const Qt::WindowType type = window.windowType();
    FrameStyle style;
    style.framed = !window.windowFlags().testFlag(Qt::FramelessWindowHint) && type != Qt::SplashScreen &&
                   type != Qt::Popup && type != Qt::ToolTip;
    style.dialog = type == Qt::Dialog;
    style.resizable = window.minimumSize() != window.maximumSize();
    return style;
}

// The program's other windows with a frame that the window system has drawn,
// `first` (the owner) ahead of the rest.
std::vector<FramedWindow> FramedWindows(const QWidget& window, const QWidget* first)
{
    std::vector<FramedWindow> framed;
    const auto add = [&](const QWidget* other) {
        if (other == nullptr || other == &window) {
            return;
        }
        const FrameStyle style = StyleOf(*other);
        const QMargins frame = DrawnFrame(*other);
        if (style.framed && !frame.isNull()) {
            framed.push_back({style, frame});
        }
    };
    add(first);
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other != first) {
            add(other);
        }
    }
    return framed;
}

const QWidget* OwnerOf(const QWidget& window)
{
    return window.parentWidget() != nullptr ? window.parentWidget()->window() : nullptr;
}

const QScreen* ScreenOf(const QWidget& window)
{
    const QScreen* screen = window.screen();
    return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

// Places a window again when it is first shown, unless it has been moved
// since it was placed: a window placed before the window system had framed
// any window of the program is placed without a frame, and by the time it
// is shown a framed window may tell its frame.
class PlaceAgainWhenShown : public QObject {
public:
    PlaceAgainWhenShown(QWidget& window, const QPoint& placed, std::function<void()> place)
        : QObject(&window), window_(window), placed_(placed), place_(std::move(place))
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window_ && event->type() == QEvent::Show) {
            window_.removeEventFilter(this);
            if (window_.geometry().topLeft() == placed_) {
                place_();
            }
            deleteLater();
        }
        return false;
    }

private:
    QWidget& window_;
    QPoint placed_;
    std::function<void()> place_;
};

// Puts the client area at `place`; when no frame of the program was known,
// places the window again as `again` does once it is shown.
void Place(QWidget& window, const QRect& place, bool frameKnown, std::function<void()> again)
{
    window.setGeometry(place);
    if (!frameKnown && !window.isVisible() && StyleOf(window).framed) {
        new PlaceAgainWhenShown(window, window.geometry().topLeft(), std::move(again));
    }
}

// The window's frame as FrameOf gives it, and whether one was known.
std::pair<QMargins, bool> FrameFor(const QWidget& window, const QWidget* first)
{
    const QMargins own = DrawnFrame(window);
    const std::vector<FramedWindow> framed = FramedWindows(window, first);
    return {FrameOf(StyleOf(window), own, framed), !own.isNull() || !framed.empty()};
}

} // namespace

void CentreOnScreen(QWidget& window)
{
    const QScreen* screen = ScreenOf(window);
    if (screen == nullptr) {
        return;
    }
    const auto [frame, known] = FrameFor(window, OwnerOf(window));
    Place(window, CentredPlace(window.size(), frame, screen->geometry(), screen->availableGeometry()), known,
          [&window] { CentreOnScreen(window); });
}

void CentreOnOwner(QWidget& window, const QWidget& owner)
{
    const QWidget* top = owner.window();
    const QScreen* screen = ScreenOf(*top);
    if (!top->isVisible() || screen == nullptr) {
        CentreOnScreen(window);
        return;
    }
    const QMargins frame = FrameFor(window, top).first;
    window.setGeometry(CentredPlace(window.size(), frame, top->frameGeometry(), screen->availableGeometry()));
}

void ReturnTo(QWidget& window, const QRect& place)
{
    const QScreen* screen = QGuiApplication::screenAt(place.center());
    if (screen == nullptr) {
        screen = ScreenOf(window);
    }
    const QMargins frame = FrameFor(window, OwnerOf(window)).first;
    window.setGeometry(screen != nullptr ? PlaceInside(place, frame, screen->availableGeometry()) : place);
}

} // namespace tolve::WindowPlacement
