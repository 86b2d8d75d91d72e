#include "geometry/geometry_points.h"

#include <cmath>

#include "geometry/constants.h"
#include "geometry/geometry_intersections.h"
#include "geometry/run_time_error.h"

namespace tolve {

namespace Geometry {

namespace {

// Above this magnitude the angle is folded with one exact remainder instead
// of one subtraction per turn, which would take too long (or forever, once
// subtracting 2Pi no longer changes the value).
constexpr double LoopLimit = TwoPi * 65536;

} // namespace

double NormaliseAngle(double& angle)
{
    if (!std::isfinite(angle))
        throw RunTimeError(ErrOverflow, "Overflow");

    if (angle > LoopLimit) {
        // Same answer as the loop: a positive angle ends in (0, 2Pi].
        const double r = std::fmod(angle, TwoPi);
        angle = (r == 0) ? TwoPi : r;
    } else if (angle < -LoopLimit) {
        // A negative angle ends in [0, 2Pi).
        const double r = std::fmod(angle, TwoPi);
        angle = (r < 0) ? r + TwoPi : 0.0;
    }

    while (angle > TwoPi)
        angle = angle - TwoPi;
    while (angle < 0)
        angle = angle + TwoPi;
    return angle;
}

PointRecord GetPointAtBearing(const PointRecord& P, double d, double b)
{
    PointRecord result;
    result.X = P.X + d * std::sin(b);
    result.Y = P.Y + d * std::cos(b);
    result.Z = 0;
    return result;
}

void CalcDistAndBearing(const PointRecord& P, const PointRecord& Q, double& dist, double& bearing)
{
    const double dx = Q.X - P.X;
    const double dy = Q.Y - P.Y;
    dist = std::sqrt(dx * dx + dy * dy);

    double b;
    if (dy == 0) {
        b = (dx >= 0) ? HalfPi : HalfPi + Pi;
    } else {
        const double a = std::atan(dx / dy);
        if (dy < 0)
            b = a + Pi;
        else if (dx < 0)
            b = a + TwoPi;
        else
            b = a;
    }
    bearing = NormaliseAngle(b);
}

double CalcAngleAtVertex(const PointRecord& A, const PointRecord& V, const PointRecord& C)
{
    double dist = 0;
    double bA = 0;
    double bC = 0;
    CalcDistAndBearing(V, A, dist, bA);
    CalcDistAndBearing(V, C, dist, bC);

    double angle;
    if (bA > bC)
        angle = (TwoPi - bA) + bC;
    else if (bA < bC)
        angle = bC - bA;
    else
        angle = 0;
    return NormaliseAngle(angle);
}

int CalcOrientation(const PointRecord& P, const PointRecord& Q, const PointRecord& R)
{
    const double cross = (Q.X - P.X) * (R.Y - P.Y) - (Q.Y - P.Y) * (R.X - P.X);
    if (std::fabs(cross) < 0.000001)
        return 0;
    if (cross > 0)
        return -1;
    return 1;
}

double CalcDistance2D(const PointRecord& P, const PointRecord& Q)
{
    const double dx = Q.X - P.X;
    const double dy = Q.Y - P.Y;
    return std::sqrt(dx * dx + dy * dy);
}

double CalcBearing2D(const PointRecord& P, const PointRecord& Q)
{
    const double dx = Q.X - P.X;
    const double dy = Q.Y - P.Y;
    if (dy == 0)
        return (dx >= 0) ? HalfPi : 9.42477796076937 / 2;
    const double a = std::atan(dx / dy);
    if (dy < 0)
        return a + Pi;
    if (dx < 0)
        return a + TwoPi;
    return a;
}

void CalcDistAndBearing2D(const PointRecord& P, const PointRecord& Q, double& bearing, double& dist)
{
    bearing = CalcBearing2D(P, Q);
    dist = CalcDistance2D(P, Q);
}

void OffsetSegment(const PointRecord& P, const PointRecord& Q, double d, PointRecord& P2, PointRecord& Q2)
{
    double b = 0;
    double L = 0;
    CalcDistAndBearing2D(P, Q, b, L);
    MainModule::GetPointAtBearing2D(P, d, b + HalfPi, P2);
    MainModule::GetPointAtBearing2D(P2, L, b, Q2);
}

} // namespace Geometry

namespace MainModule {

void GetPointAtBearing2D(const PointRecord& src, double d, double b, PointRecord& dst)
{
    const double x = src.X + d * std::sin(b);
    const double y = src.Y + d * std::cos(b);
    dst.X = x;
    dst.Y = y;
}

} // namespace MainModule

namespace FileManager {

namespace {

// Bearings truncated to thousandths of a radian run from 0 to 6283; the two
// ends are the same direction (north).
bool SameTruncatedBearing(double c, double bn)
{
    const double tc = std::trunc(c * 1000);
    const double tn = std::trunc(bn * 1000);
    if (tc == tn)
        return true;
    const double north = std::trunc(TwoPi * 1000);
    return (tc == 0 && tn == north) || (tc == north && tn == 0);
}

} // namespace

int GetSideOfLine(const PointRecord& P, double& b, const PointRecord& Q)
{
    double dist = 0;

    // Bring the line's bearing into [0, 2Pi] through a probe point on it.
    const PointRecord A = Geometry::GetPointAtBearing(P, 10, b);
    Geometry::CalcDistAndBearing(P, A, dist, b);

    // Direction of the right-hand normal, through a probe point from Q.
    const PointRecord B = Geometry::GetPointAtBearing(Q, 10, b + HalfPi);
    double bn = 0;
    Geometry::CalcDistAndBearing(Q, B, dist, bn);

    // Foot of the perpendicular from Q on the line.
    PointRecord X;
    if (!Geometry::IntersectLines(P, b, Q, bn, X))
        return 0;

    double d = 0;
    double c = 0;
    Geometry::CalcDistAndBearing(X, Q, d, c);
    if (std::trunc(d * 100000) == 0)
        return 0;
    return SameTruncatedBearing(c, bn) ? 1 : -1;
}

} // namespace FileManager

} // namespace tolve
