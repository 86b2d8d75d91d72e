/*
 * Draws lines, circles and text given in twips onto a QPainter, scaling each coordinate by device
 * units per twip, which the constructor works out once from the given resolution. Pen colour, dash
 * style and width are kept as state and applied to the painter by UsePen at each Line or Circle
 * call. Font, transparency and the current text position are kept likewise and used by TextWidth,
 * TextHeight and Print. Print moves the current Y down one line after each call. Line, Circle and
 * Print draw nothing when a coordinate they use is not finite.
 */
#include "app/qpainter_surface.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QString>

#include <cmath>

#include "geometry/constants.h"

namespace tolve {
namespace {

// An inch is 1440 twips, so a 96 dpi device has 96/1440 ≈ 0.0667 device units per twip.
constexpr double TwipsPerInch = 1440.0;

// True only when every value is finite (not NaN or infinite); an empty list gives true.
bool Finite(std::initializer_list<double> values)
{
    for (double v : values) {
        if (!std::isfinite(v)) {
            return false;
        }
    }
    return true;
}

} // namespace

QColor PaletteColor(int16_t index)
{
    static const QColor palette[16] = {
        QColor(0, 0, 0),       QColor(0, 0, 128),     QColor(0, 128, 0),     QColor(0, 128, 128),
        QColor(128, 0, 0),     QColor(128, 0, 128),   QColor(128, 128, 0),   QColor(192, 192, 192),
        QColor(128, 128, 128), QColor(0, 0, 255),     QColor(0, 255, 0),     QColor(0, 255, 255),
        QColor(255, 0, 0),     QColor(255, 0, 255),   QColor(255, 255, 0),   QColor(255, 255, 255),
    };
    // A negative index or one above 15 falls back to entry 0 rather than reading outside the
    // table.
    if (index < 0 || index > 15) {
        return palette[0];
    }
    return palette[index];
}

QPainterSurface::QPainterSurface(QPainter& painter, double widthTwips, double heightTwips, double dotsPerInchX,
                                 double dotsPerInchY)
    : painter_(painter),
      width_(widthTwips),
      height_(heightTwips),
      unitsPerTwipX_(dotsPerInchX / TwipsPerInch),
      unitsPerTwipY_(dotsPerInchY / TwipsPerInch),
      font_(QStringLiteral("Courier New"))
{
    // The TypeWriter hint lets Qt fall back to a monospace font when the named family is not
    // installed.
    font_.setStyleHint(QFont::TypeWriter);
    font_.setPointSizeF(10);
}

void QPainterSurface::UsePen(int16_t color)
{
    QPen pen(PaletteColor(color));
    // The width is in device units, not twips; zero and negative widths are drawn 1 unit wide.
    pen.setWidthF(penWidth_ < 1 ? 1.0 : static_cast<double>(penWidth_));
    // Styles 1 to 4 pick Qt dash patterns; every other value, including 0, draws solid.
    switch (style_) {
    case 1:
        pen.setStyle(Qt::DashLine);
        break;
    case 2:
        pen.setStyle(Qt::DotLine);
        break;
    case 3:
        pen.setStyle(Qt::DashDotLine);
        break;
    case 4:
        pen.setStyle(Qt::DashDotDotLine);
        break;
    default:
        pen.setStyle(Qt::SolidLine);
        break;
    }
    painter_.setPen(pen);
    // Circles and arcs are outlines only, so any brush left by earlier painting is cleared.
    painter_.setBrush(Qt::NoBrush);
}

void QPainterSurface::Line(double x1, double y1, double x2, double y2, int16_t color)
{
    if (!Finite({x1, y1, x2, y2})) {
        return;
    }
    UsePen(color);
    painter_.drawLine(QPointF(x1 * unitsPerTwipX_, y1 * unitsPerTwipY_), QPointF(x2 * unitsPerTwipX_, y2 * unitsPerTwipY_));
}

void QPainterSurface::Circle(double cx, double cy, double radius, int16_t color, double startAngle, double endAngle)
{
    // A zero or negative radius draws nothing.
    if (!Finite({cx, cy, radius, startAngle, endAngle}) || radius <= 0) {
        return;
    }
    UsePen(color);
    // Angles that coincide up to rounding (a full circle's two ends) draw
    // the whole circle.
    constexpr double Coincident = 1e-9;
    // fmod keeps the sign of its first argument, so a negative difference is moved into 0..2π.
    // Example: start 3π/2 and end π/2 give −π, which becomes π.
    double span = std::fmod(endAngle - startAngle, TwoPi);
    if (span < 0) {
        span += TwoPi;
    }
    // Start 0 and end 2π reduce to a span of 0 under fmod. That span, and any span within 1e-9 of
    // 0 or of 2π, is drawn as a whole circle.
    const bool whole = span < Coincident || span > TwoPi - Coincident;
    // The bounding box is in device units; X and Y are scaled separately, so unequal resolutions
    // still draw a round circle.
    const QRectF box((cx - radius) * unitsPerTwipX_, (cy - radius) * unitsPerTwipY_, 2 * radius * unitsPerTwipX_,
                     2 * radius * unitsPerTwipY_);
    // Qt takes sixteenths of a degree, counter-clockwise on the screen.
    const auto sixteenths = [](double radians) { return static_cast<int>(std::lround(radians * 180.0 / Pi * 16.0)); };
    if (whole) {
        painter_.drawEllipse(box);
    } else {
        // The arc starts at startAngle and sweeps span; for example, π/2 radians becomes 90 × 16 =
        // 1440 sixteenths.
        painter_.drawArc(box, sixteenths(startAngle), sixteenths(span));
    }
}

void QPainterSurface::SetFontName(const std::string& name)
{
    font_.setFamily(QString::fromStdString(name));
    font_.setStyleHint(QFont::TypeWriter);
}

void QPainterSurface::SetFontSize(double points)
{
    // A zero or negative size is ignored and the previous size stays.
    if (points > 0) {
        font_.setPointSizeF(points);
    }
}

double QPainterSurface::TextWidth(const std::string& text)
{
    // The text is measured against the painter's device, so the width matches its resolution; it
    // is then divided back into twips.
    const QFontMetricsF metrics(font_, painter_.device());
    return metrics.horizontalAdvance(QString::fromStdString(text)) / unitsPerTwipX_;
}

double QPainterSurface::TextHeight(const std::string&)
{
    const QFontMetricsF metrics(font_, painter_.device());
    // The height of one line in this font; the text itself is not used, so every string gives the
    // same height.
    return metrics.height() / unitsPerTwipY_;
}

void QPainterSurface::Print(const std::string& text)
{
    // A non-finite position prints nothing and leaves the position unchanged.
    if (!Finite({currentX_, currentY_})) {
        return;
    }
    const QString s = QString::fromStdString(text);
    painter_.setFont(font_);
    const QFontMetricsF metrics(font_, painter_.device());
    const QRectF box(currentX_ * unitsPerTwipX_, currentY_ * unitsPerTwipY_, metrics.horizontalAdvance(s),
                     metrics.height());
    // An opaque font first blanks the text's box in white; transparent_ starts out true.
    if (!transparent_) {
        painter_.fillRect(box, Qt::white);
    }
    painter_.setPen(Qt::black);
    painter_.drawText(box, Qt::AlignLeft | Qt::AlignTop, s);
    // The next Print lands one line lower, in twips; currentX_ is left unchanged.
    currentY_ += metrics.height() / unitsPerTwipY_;
}

} // namespace tolve
