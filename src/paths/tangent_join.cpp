#include "paths/tangent_join.h"

#include <cmath>

#include "geometry/constants.h"
#include "geometry/geometry_points.h"
#include "geometry/point_class.h"
#include "geometry/tolve_utility.h"

namespace tolve {

namespace {

// Two bearings in [0, 2Pi] that are the same direction once rounded to 4
// decimals. A full turn rounds to 6.2832, so a bearing just below 2Pi and
// one just above 0 are one direction: rounded values that differ by exactly
// 6.2832 are equal.
bool SameRoundedHeading(double a, double b)
{
    const long long ra = std::llround(TOLVE_Utility::RoundToDecimals(a, 4) * 10000.0);
    const long long rb = std::llround(TOLVE_Utility::RoundToDecimals(b, 4) * 10000.0);
    const long long diff = ra > rb ? ra - rb : rb - ra;
    return diff == 0 || diff == 62832;
}

bool IsArcKind(int16_t kind) { return kind == 1 || kind == 2; }

double BearingOf(const PointRecord& from, const PointRecord& to)
{
    double dist = 0;
    double bearing = 0;
    Geometry::CalcDistAndBearing(from, to, dist, bearing);
    return bearing;
}

// The heading as a bearing in [0, 2Pi]: the bearing from the origin to the
// point 10 m away along it.
double AsBearing(double heading)
{
    const PointRecord origin{};
    return BearingOf(origin, Geometry::GetPointAtBearing(origin, 10, heading));
}

// Heading of travel at the upstream end (StartPoint) of an arc element.
double HeadingAtStart(const ArcEdgeClass& arc)
{
    return arc.ArcDirection() == 2 ? arc.StartAngle() - HalfPi : arc.EndAngle() + HalfPi;
}

// Heading of travel at the downstream end (EndPoint) of an arc element.
double HeadingAtEnd(const ArcEdgeClass& arc)
{
    return arc.ArcDirection() == 2 ? arc.EndAngle() - HalfPi : arc.StartAngle() + HalfPi;
}

} // namespace

bool IsTangentJoin(const ArcEdgeClass& first, const ArcEdgeClass& second)
{
    if (first.CurveType() == 3 || second.CurveType() == 3) {
        const bool firstIsStraight = first.CurveType() == 3;
        const ArcEdgeClass& straight = firstIsStraight ? first : second;
        const ArcEdgeClass& arc = firstIsStraight ? second : first;
        if (!IsArcKind(arc.CurveType()))
            return false;
        const double hs = BearingOf(ToPointRecord(straight.StartPoint()), ToPointRecord(straight.EndPoint()));
        const double ha = AsBearing(firstIsStraight ? HeadingAtStart(arc) : HeadingAtEnd(arc));
        return SameRoundedHeading(ha, hs);
    }
    // Two arcs (of any recorded kind): same kind running the same way from
    // StartPoint to EndPoint, or different kinds running opposite ways.
    const bool sameDirection = first.ArcDirection() == second.ArcDirection();
    const bool sameKind = first.CurveType() == second.CurveType();
    return sameDirection == sameKind;
}

} // namespace tolve
