#pragma once

#include <cstdint>

#include "geometry/point_class.h"

namespace tolve {

// A straight edge of the layout.
class LineEdgeClass {
public:
    // Back to the creation state: both points at (0, 0, 0), colour 0,
    // line type 0, line width 1.
    void Initialize() { *this = LineEdgeClass(); }
    // Deep copy into dest (dest is reset first).
    void CopyDataTo(LineEdgeClass& dest) const;

    PointClass& StartPoint() { return startPoint_; }
    const PointClass& StartPoint() const { return startPoint_; }
    PointClass& EndPoint() { return endPoint_; }
    const PointClass& EndPoint() const { return endPoint_; }

    int16_t Color() const { return color_; }
    void SetColor(int16_t v) { color_ = v; }
    int16_t LineType() const { return lineType_; }
    void SetLineType(int16_t v) { lineType_ = v; }
    int16_t LineWidth() const { return lineWidth_; }
    void SetLineWidth(int16_t v) { lineWidth_ = v; }

private:
    PointClass startPoint_;
    PointClass endPoint_;
    int16_t color_ = 0;
    int16_t lineType_ = 0;
    int16_t lineWidth_ = 1;
};

// An arc edge, or a straight piece stored as an arc (Radius at least
// StraightRadius). The arc covers the bearings swept clockwise from
// EndAngle to StartAngle; a full circle is StartAngle 2*pi, EndAngle 0.
class ArcEdgeClass {
public:
    // Back to the creation state: all numbers 0, line width 1, three points
    // at (0, 0, 0).
    void Initialize() { *this = ArcEdgeClass(); }
    // Deep copy into dest (dest is reset first).
    void CopyDataTo(ArcEdgeClass& dest) const;

    // 2 when StartPoint lies at StartAngle and EndPoint at EndAngle (the way
    // from StartPoint to EndPoint runs anticlockwise), 1 otherwise. Bearings
    // and angles are compared rounded to 4 decimals, without wrap-around.
    int16_t ArcDirection() const;

    PointClass& Centre() { return centre_; }
    const PointClass& Centre() const { return centre_; }
    double Radius() const { return radius_; }
    void SetRadius(double v) { radius_ = v; }
    PointClass& StartPoint() { return startPoint_; }
    const PointClass& StartPoint() const { return startPoint_; }
    PointClass& EndPoint() { return endPoint_; }
    const PointClass& EndPoint() const { return endPoint_; }
    double StartAngle() const { return startAngle_; }
    void SetStartAngle(double v) { startAngle_ = v; }
    double EndAngle() const { return endAngle_; }
    void SetEndAngle(double v) { endAngle_ = v; }
    double Length() const { return length_; }
    void SetLength(double v) { length_ = v; }

    int16_t Color() const { return color_; }
    void SetColor(int16_t v) { color_ = v; }
    int16_t LineType() const { return lineType_; }
    void SetLineType(int16_t v) { lineType_ = v; }
    int16_t LineWidth() const { return lineWidth_; }
    void SetLineWidth(int16_t v) { lineWidth_ = v; }
    int16_t CurveType() const { return curveType_; }
    void SetCurveType(int16_t v) { curveType_ = v; }

    // True for a straight piece (Radius >= StraightRadius).
    bool IsStraight() const;

private:
    PointClass centre_;
    double radius_ = 0;
    PointClass startPoint_;
    PointClass endPoint_;
    double startAngle_ = 0;
    double endAngle_ = 0;
    double length_ = 0;
    int16_t color_ = 0;
    int16_t lineType_ = 0;
    int16_t lineWidth_ = 1;
    int16_t curveType_ = 0;
};

} // namespace tolve
