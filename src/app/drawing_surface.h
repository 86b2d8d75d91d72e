#pragma once

#include <cstdint>
#include <string>

namespace tolve {

// What the drawing draws on: the main window's canvas or a printed page.
// Coordinates are twips, X to the right and Y downward from the top-left
// corner. Colours are indexes into the 16-colour palette (0 black, 8 grey,
// 9 light blue, 11 light cyan, 13 light magenta, ...). Line styles: 0 solid,
// 1 dashed, 4 dash-dot-dot.
class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;

    // Extent of the surface in twips.
    virtual double Width() const = 0;
    virtual double Height() const = 0;

    // Pen of the following Line and Circle calls.
    virtual void SetDrawStyle(int16_t style) = 0;
    virtual void SetDrawWidth(int16_t width) = 0;

    virtual void Line(double x1, double y1, double x2, double y2, int16_t color) = 0;
    // The arc of the circle from startAngle counter-clockwise (as seen on
    // the surface) to endAngle; angles in radians from the rightward
    // direction. Equal angles draw the whole circle.
    virtual void Circle(double cx, double cy, double radius, int16_t color, double startAngle,
                        double endAngle) = 0;

    // Text: false paints an opaque background behind the next texts.
    virtual void SetFontTransparent(bool transparent) = 0;
    virtual void SetFontName(const std::string& name) = 0;
    virtual void SetFontSize(double points) = 0;
    virtual double TextWidth(const std::string& text) = 0;
    virtual double TextHeight(const std::string& text) = 0;
    // Top-left corner of the next printed text.
    virtual void SetCurrentX(double x) = 0;
    virtual void SetCurrentY(double y) = 0;
    virtual void Print(const std::string& text) = 0;
};

// A surface that only has an extent and draws nothing: for converting
// positions on a surface that is not being drawn on (the mouse position on
// the canvas).
class ExtentSurface : public DrawingSurface {
public:
    ExtentSurface(double width, double height) : width_(width), height_(height) {}
    double Width() const override { return width_; }
    double Height() const override { return height_; }
    void SetDrawStyle(int16_t) override {}
    void SetDrawWidth(int16_t) override {}
    void Line(double, double, double, double, int16_t) override {}
    void Circle(double, double, double, int16_t, double, double) override {}
    void SetFontTransparent(bool) override {}
    void SetFontName(const std::string&) override {}
    void SetFontSize(double) override {}
    double TextWidth(const std::string&) override { return 0; }
    double TextHeight(const std::string&) override { return 0; }
    void SetCurrentX(double) override {}
    void SetCurrentY(double) override {}
    void Print(const std::string&) override {}

private:
    double width_;
    double height_;
};

} // namespace tolve
