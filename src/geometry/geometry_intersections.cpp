/*
 * Solves crossings and common tangents by measuring distance and bearing from a base point, then
 * projecting onto the given bearing or solving a law-of-cosines angle through ArcCos. Segment
 * tests build on IntersectLines, and arc tests build on IntersectLineCircle and IntersectCircles.
 * Arc tests then filter the raw candidates by arc and segment membership. PickCandidates folds the
 * survivors so that a single one fills both outputs.
 */
#include "geometry/geometry_intersections.h"

#include <cmath>

#include "geometry/constants.h"
#include "geometry/geometry_points.h"

namespace tolve::Geometry {

namespace {

// arccos k for |k| <= 1, in the arctangent form the solvers share.
double ArcCos(double k)
{
    // The general form divides by sqrt(1 - k*k), which is zero at k = ±1, so those ends are
    // answered exactly; 2*atan(1) is Pi/2, so k = 0 gives Pi/2.
    if (k == 1)
        return 0;
    if (k == -1)
        return Pi;
    return std::atan(-k / std::sqrt(1 - k * k)) + 2 * std::atan(1.0);
}

// Writes the qualifying candidates: both, or the one in both outputs.
bool PickCandidates(bool first, bool second, PointRecord& X1, PointRecord& X2)
{
    // With no candidate left it answers false and leaves both outputs as they were.
    if (first && second)
        return true;
    if (first) {
        X2 = X1;
        return true;
    }
    if (second) {
        X1 = X2;
        return true;
    }
    return false;
}

// Whether the bearing c from the centre lies on the arc (S, E already normalised).
bool BearingOnArc(double c, double S, double E)
{
    // For S > E the clockwise sweep from E to S does not pass north; for S < E it wraps through 0.
    // With S = 1 and E = 5, bearings 0.5 and 5.5 are on the arc and 3 is not. Equal S and E cover
    // nothing.
    if (S > E)
        return E <= c && c <= S;
    if (S < E)
        return (0 <= c && c <= S) || (E <= c && c <= TwoPi);
    return false;
}

// Bearings truncated to hundredths of a radian, with 0 and 2Pi (628) taken
// as the same direction (north).
bool SameHundredths(double a, double b)
{
    // For example 6.2831 truncates to 628 and 0.004 to 0, and the two are still taken as the same
    // bearing.
    const double ta = std::trunc(100 * a);
    const double tb = std::trunc(100 * b);
    if (ta == tb)
        return true;
    const double north = std::trunc(100 * TwoPi);
    return (ta == 0 && tb == north) || (ta == north && tb == 0);
}

// Whether X lies within the segment P-Q, seen along bearing bPQ.
bool WithinSegment(const PointRecord& X, const PointRecord& P, const PointRecord& Q, double bPQ)
{
    // The line through X is perpendicular to the segment. The first test rejects X when P lies
    // ahead of it along bPQ, and the second requires Q not to lie behind it.
    double b = bPQ + HalfPi;
    if (FileManager::GetSideOfLine(X, b, P) < 0)
        return false;
    // GetSideOfLine normalises its bearing argument in place, so b is rebuilt before the second
    // call.
    b = bPQ + HalfPi;
    return FileManager::GetSideOfLine(X, b, Q) <= 0;
}

enum class TangentKind { Outer, Cross };
enum class TangentSide { Left, Right };

// A common tangent of two circles. With B the bearing c1->c2 and d the
// distance, cos A = (r1 - r2) / d for an outer tangent and (r1 + r2) / d for
// a cross one. Circle 1 is touched at bearing B + A (right) or B - A (left);
// an outer tangent touches circle 2 at that same bearing, a cross tangent at
// the opposite one.
bool CalcCommonTangent(TangentKind kind, TangentSide side, const PointRecord& c1, double r1,
                       const PointRecord& c2, double r2, PointRecord& T1, PointRecord& T2)
{
    // Coincident centres give no bearing and no tangent.
    double B = 0;
    double d = 0;
    CalcDistAndBearing(c1, c2, d, B);
    if (d == 0)
        return false;
    const double k = kind == TangentKind::Outer ? (r1 - r2) / d : (r1 + r2) / d;
    // A magnitude above 1 means that, for an outer tangent, one circle encloses the other, or, for
    // a cross tangent, the circles overlap. For example r1 = 3, r2 = 1 and d = 4 give an outer k
    // of 0.5 and A = Pi/3.
    if (std::fabs(k) > 1)
        return false;
    const double A = ArcCos(k);
    const double toT1 = side == TangentSide::Right ? B + A : B - A;
    T1 = GetPointAtBearing(c1, r1, toT1);
    // A cross tangent passes between the centres, so circle 2 is touched at the bearing opposite
    // to circle 1's.
    T2 = GetPointAtBearing(c2, r2, kind == TangentKind::Outer ? toT1 : toT1 + Pi);
    return true;
}

} // namespace

bool IsCircleInsideCircle(const PointRecord& c1, double r1, const PointRecord& c2, double r2)
{
    double d = 0;
    double b = 0;
    // The strict comparison makes a circle that touches circle 2 from inside count as not inside.
    CalcDistAndBearing(c2, c1, d, b);
    return d + r1 < r2;
}

bool IntersectLineCircle(const PointRecord& P, double b, const PointRecord& C, double R,
                         PointRecord& X1, PointRecord& X2)
{
    double B = 0;
    double d = 0;
    CalcDistAndBearing(P, C, d, B);
    // a is the distance along the line to the foot of the perpendicular from C, e the offset of C
    // from the line, and h half the chord. With P at the origin, b = 0, C = (3, 4) and R = 5, a =
    // 4, e = 3 and h = 4, so X1 is P itself and X2 is (0, 8).
    const double t = B - b;
    const double a = d * std::cos(t);
    const double e = d * std::sin(t);
    // A tangent line gives h = 0, and both outputs receive the touching point.
    if (R * R - e * e < 0)
        return false;
    const double h = std::sqrt(R * R - e * e);
    X1 = GetPointAtBearing(P, a - h, b);
    X2 = GetPointAtBearing(P, a + h, b);
    return true;
}

bool IntersectCircles(const PointRecord& c1, double r1, const PointRecord& c2, double r2,
                      PointRecord& X1, PointRecord& X2)
{
    double B = 0;
    double d = 0;
    CalcDistAndBearing(c1, c2, d, B);
    // Guards the division below against coincident centres and against r1 <= 0.
    if (2 * r1 * d <= 0)
        return false;
    const double k = (r1 * r1 + d * d - r2 * r2) / (2 * r1 * d);
    if (std::fabs(k) > 1)
        return false;
    const double A = ArcCos(k);
    X1 = GetPointAtBearing(c1, r1, B - A);
    X2 = GetPointAtBearing(c1, r1, B + A);
    return true;
}

bool IntersectArcs(const PointRecord& c1, double r1, double S1, double E1,
                   const PointRecord& c2, double r2, double S2, double E2,
                   PointRecord& X1, PointRecord& X2)
{
    if (!IntersectCircles(c1, r1, c2, r2, X1, X2))
        return false;

    // Each arc's clockwise sweep from its end point to its start point is w; a candidate is on the
    // arc when its clockwise angle from the end point is smaller than w.
    const PointRecord PS1 = GetPointAtBearing(c1, r1, S1);
    const PointRecord PE1 = GetPointAtBearing(c1, r1, E1);
    const double w1 = CalcAngleAtVertex(PE1, c1, PS1);
    const PointRecord PS2 = GetPointAtBearing(c2, r2, S2);
    const PointRecord PE2 = GetPointAtBearing(c2, r2, E2);
    const double w2 = CalcAngleAtVertex(PE2, c2, PS2);

    auto onBoth = [&](const PointRecord& X) {
        return CalcAngleAtVertex(PE1, c1, X) < w1 && CalcAngleAtVertex(PE2, c2, X) < w2;
    };
    const bool first = onBoth(X1);
    const bool second = onBoth(X2);
    return PickCandidates(first, second, X1, X2);
}

bool IntersectLines(const PointRecord& P1, double b1, const PointRecord& P2, double b2, PointRecord& X)
{
    double B = 0;
    double d = 0;
    CalcDistAndBearing(P1, P2, d, B);
    const double t = B - b1;
    const double a = d * std::cos(t);
    const double e = d * std::sin(t);
    // cos w equals -sin(b2 - b1), so lines within about 0.0002 rad of parallel are refused.
    const double w = b2 + HalfPi - b1;
    if (std::fabs(std::cos(w)) < 0.0002)
        return false;
    const double s = a + e * std::tan(w);
    X = GetPointAtBearing(P1, s, b1);
    return true;
}

bool IntersectSegmentRay(const PointRecord& P, const PointRecord& Q, const PointRecord& R, double b,
                         PointRecord& X)
{
    double bPQ = 0;
    double dPQ = 0;
    CalcDistAndBearing(P, Q, dPQ, bPQ);
    if (!IntersectLines(P, bPQ, R, b, X))
        return false;

    double bPX = 0;
    double dPX = 0;
    CalcDistAndBearing(P, X, dPX, bPX);
    // X must lie from P in the segment's direction and no farther than Q, and then from R in the
    // ray's direction.
    if (!SameHundredths(bPX, bPQ) || dPX > dPQ)
        return false;

    double bRX = 0;
    double dRX = 0;
    CalcDistAndBearing(R, X, dRX, bRX);
    return SameHundredths(b, bRX);
}

bool IntersectSegments(const PointRecord& P, const PointRecord& Q, const PointRecord& R, const PointRecord& S,
                       PointRecord& X)
{
    double d = 0;
    double bRS = 0;
    CalcDistAndBearing(R, S, d, bRS);
    // Each segment must be crossed by the other's ray; the second call rewrites X with the same
    // crossing.
    if (!IntersectSegmentRay(P, Q, R, bRS, X))
        return false;
    double bPQ = 0;
    CalcDistAndBearing(P, Q, d, bPQ);
    return IntersectSegmentRay(R, S, P, bPQ, X);
}

bool IntersectLineArc(const PointRecord& P, double b, const PointRecord& C, double R, double& S, double& E,
                      PointRecord& X1, PointRecord& X2)
{
    if (!IntersectLineCircle(P, b, C, R, X1, X2))
        return false;
    // BearingOnArc expects S and E within [0, 2Pi].
    NormaliseAngle(S);
    NormaliseAngle(E);

    double d = 0;
    double c1 = 0;
    double c2 = 0;
    CalcDistAndBearing(C, X1, d, c1);
    CalcDistAndBearing(C, X2, d, c2);
    const bool first = BearingOnArc(c1, S, E);
    const bool second = BearingOnArc(c2, S, E);
    return PickCandidates(first, second, X1, X2);
}

bool IntersectSegmentArc(const PointRecord& P, const PointRecord& Q, const PointRecord& C, double R,
                         double& S, double& E, PointRecord& X1, PointRecord& X2)
{
    double d = 0;
    double bPQ = 0;
    CalcDistAndBearing(P, Q, d, bPQ);
    if (!IntersectLineArc(P, bPQ, C, R, S, E, X1, X2))
        return false;
    const bool first = WithinSegment(X1, P, Q, bPQ);
    const bool second = WithinSegment(X2, P, Q, bPQ);
    return PickCandidates(first, second, X1, X2);
}

// These wrappers fix the kind and side of CalcCommonTangent, whose arguments pass straight
// through.
bool CalcOuterTangentRight(const PointRecord& c1, double r1, const PointRecord& c2, double r2,
                           PointRecord& T1, PointRecord& T2)
{
    return CalcCommonTangent(TangentKind::Outer, TangentSide::Right, c1, r1, c2, r2, T1, T2);
}

bool CalcCrossTangentRight(const PointRecord& c1, double r1, const PointRecord& c2, double r2,
                           PointRecord& T1, PointRecord& T2)
{
    return CalcCommonTangent(TangentKind::Cross, TangentSide::Right, c1, r1, c2, r2, T1, T2);
}

bool CalcCrossTangentLeft(const PointRecord& c1, double r1, const PointRecord& c2, double r2,
                          PointRecord& T1, PointRecord& T2)
{
    // Left places T1 at bearing B - A from c1 instead of B + A.
    return CalcCommonTangent(TangentKind::Cross, TangentSide::Left, c1, r1, c2, r2, T1, T2);
}

} // namespace tolve::Geometry
