#pragma once

// Builders for the arc-edge segments of vehicle paths in the geometry tests.

#include <cmath>

#include "geometry/constants.h"
#include "geometry/edge_list.h"
#include "geometry/point_class.h"

namespace tolve::geometry_test {

inline void SetPt(PointClass& p, double x, double y)
{
    p.SetX(x);
    p.SetY(y);
}

inline PointClass Pt(double x, double y)
{
    PointClass p;
    SetPt(p, x, y);
    return p;
}

// The point at distance r and bearing b from (cx, cy).
inline PointClass AtBearing(double cx, double cy, double r, double b)
{
    return Pt(cx + r * std::sin(b), cy + r * std::cos(b));
}

// Appends an arc about (cx, cy) travelled from bearing `from` to bearing
// `to`, clockwise or anticlockwise, with the angles of the arc convention.
inline void AddArc(EdgeListClass& list, double cx, double cy, double r, double from, double to, bool clockwise)
{
    list.AddArcEdge();
    ArcEdgeClass& a = *list.ArcEdge(list.NoOfArcs());
    a.Centre() = Pt(cx, cy);
    a.SetRadius(r);
    a.StartPoint() = AtBearing(cx, cy, r, from);
    a.EndPoint() = AtBearing(cx, cy, r, to);
    a.SetStartAngle(clockwise ? to : from);
    a.SetEndAngle(clockwise ? from : to);
    double sweep = clockwise ? to - from : from - to;
    if (sweep < 0)
        sweep += TwoPi;
    a.SetLength(r * sweep);
}

// Appends a straight from (x1, y1) to (x2, y2), held as an arc of
// StraightRadius.
inline void AddStraight(EdgeListClass& list, double x1, double y1, double x2, double y2)
{
    list.AddArcEdge();
    ArcEdgeClass& a = *list.ArcEdge(list.NoOfArcs());
    a.SetRadius(StraightRadius);
    a.StartPoint() = Pt(x1, y1);
    a.EndPoint() = Pt(x2, y2);
    a.SetLength(std::hypot(x2 - x1, y2 - y1));
}

} // namespace tolve::geometry_test
