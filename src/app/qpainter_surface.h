#pragma once

#include <QColor>
#include <QFont>

#include "app/drawing_surface.h"

class QPainter;

namespace tolve {

// The palette colour of a colour index (0..15); other indexes give black.
QColor PaletteColor(int16_t index);

// A drawing surface on a QPainter: the screen canvas or a printer page.
// The surface is width by height twips; twips are turned into the painter's
// device units by the given resolution (device units per inch).
class QPainterSurface : public DrawingSurface {
public:
    QPainterSurface(QPainter& painter, double widthTwips, double heightTwips, double dotsPerInchX,
                    double dotsPerInchY);

    double Width() const override { return width_; }
    double Height() const override { return height_; }
    void SetDrawStyle(int16_t style) override { style_ = style; }
    void SetDrawWidth(int16_t width) override { penWidth_ = width; }
    void Line(double x1, double y1, double x2, double y2, int16_t color) override;
    void Circle(double cx, double cy, double radius, int16_t color, double startAngle, double endAngle) override;
    void SetFontTransparent(bool transparent) override { transparent_ = transparent; }
    void SetFontName(const std::string& name) override;
    void SetFontSize(double points) override;
    double TextWidth(const std::string& text) override;
    double TextHeight(const std::string& text) override;
    void SetCurrentX(double x) override { currentX_ = x; }
    void SetCurrentY(double y) override { currentY_ = y; }
    void Print(const std::string& text) override;

private:
    void UsePen(int16_t color);

    QPainter& painter_;
    double width_;
    double height_;
    double unitsPerTwipX_;
    double unitsPerTwipY_;
    int16_t style_ = 0;
    int16_t penWidth_ = 1;
    bool transparent_ = true;
    QFont font_;
    double currentX_ = 0;
    double currentY_ = 0;
};

} // namespace tolve
