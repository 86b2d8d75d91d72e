#include "paths/segment_join_points.h"

#include "geometry/constants.h"
#include "geometry/geometry_intersections.h"
#include "geometry/geometry_points.h"
#include "geometry/point_class.h"
#include "geometry/tolve_utility.h"

namespace tolve {

namespace {

double BearingTo(const PointRecord& from, const PointRecord& to)
{
    double d = 0;
    double b = 0;
    Geometry::CalcDistAndBearing(from, to, d, b);
    return b;
}

double DistanceTo(const PointRecord& from, const PointRecord& to)
{
    double d = 0;
    double b = 0;
    Geometry::CalcDistAndBearing(from, to, d, b);
    return d;
}

// The angle an arc sweeps from `from` to `to` about centre, clockwise from
// the ray to first to the ray to second. Two ends that are one point sweep
// nothing: rounding can put their bearings a hair apart, which would read
// as a whole turn.
double Sweep(const PointRecord& first, const PointRecord& centre, const PointRecord& second)
{
    if (DistanceTo(first, second) < 1e-9)
        return 0;
    return Geometry::CalcAngleAtVertex(first, centre, second);
}

// The values one element receives; written together once they are known.
struct ElementEnds {
    double length = 0;
    double startAngle = 0;
    double endAngle = 0;
    PointRecord start;
    PointRecord end;
};

void Write(ArcEdgeClass& element, const ElementEnds& v)
{
    element.SetLength(v.length);
    element.SetStartAngle(v.startAngle);
    element.SetEndAngle(v.endAngle);
    SetFromPointRecord(element.StartPoint(), v.start);
    SetFromPointRecord(element.EndPoint(), v.end);
}

// The point of the circulating element that an arrival or departure arc
// turns towards: the circulating straight's own end point, or the centre of
// the circulating arc, clockwise or anticlockwise (the touching point lies
// on the line of centres; for an arc inside the other's circle, on the ray
// from the larger centre through the smaller). Nothing for any other
// circulating type.
bool CirculatingTarget(int16_t cirType, const ArcEdgeClass& cir, const PointRecord& cirEnd, PointRecord& target)
{
    if (cirType == 3) {
        target = cirEnd;
        return true;
    }
    if (cirType == 1 || cirType == 2) {
        target = ToPointRecord(cir.Centre());
        return true;
    }
    return false;
}

bool ArrivalEnds(const ArcEdgeClass& a, int16_t arrType, const ArcEdgeClass& c, int16_t cirType, double thetaF,
                 int16_t noOfCurves, ElementEnds& v)
{
    const PointRecord ca = ToPointRecord(a.Centre());
    const PointRecord cc = ToPointRecord(c.Centre());
    const double r = a.Radius();
    if (arrType == 3) {
        v.start = ToPointRecord(a.StartPoint());
        const double b = BearingTo(v.start, ToPointRecord(a.EndPoint()));
        if (cirType == 1) {
            if (!Geometry::IntersectLines(v.start, b, cc, b - HalfPi, v.end))
                return false;
        } else if (cirType == 3) {
            v.end = ToPointRecord(c.StartPoint());
        } else {
            return false;
        }
        v.startAngle = b;
        v.endAngle = b;
        v.length = DistanceTo(v.start, v.end);
        return true;
    }
    if (arrType != 1 && arrType != 2)
        return false;
    PointRecord target;
    if (!CirculatingTarget(cirType, c, ToPointRecord(c.StartPoint()), target))
        return false;
    const double joinAngle = BearingTo(ca, target);
    if (arrType == 1) {
        v.start = noOfCurves < 1 ? Geometry::GetPointAtBearing(ca, r, thetaF + HalfPi) : ToPointRecord(a.StartPoint());
        v.startAngle = noOfCurves < 1 ? BearingTo(ca, v.start) : a.StartAngle();
        v.endAngle = joinAngle;
        v.end = Geometry::GetPointAtBearing(ca, r, v.endAngle);
        v.length = r * Sweep(v.end, ca, v.start);
    } else {
        v.start = noOfCurves < 1 ? Geometry::GetPointAtBearing(ca, r, thetaF - HalfPi) : ToPointRecord(a.StartPoint());
        v.endAngle = noOfCurves < 1 ? BearingTo(ca, v.start) : a.EndAngle();
        v.startAngle = joinAngle;
        v.end = Geometry::GetPointAtBearing(ca, r, v.startAngle);
        v.length = r * Sweep(v.start, ca, v.end);
    }
    return true;
}

bool DepartureEnds(const ArcEdgeClass& d, int16_t depType, const ArcEdgeClass& c, int16_t cirType, double thetaT,
                   ElementEnds& v)
{
    const PointRecord cd = ToPointRecord(d.Centre());
    const PointRecord cc = ToPointRecord(c.Centre());
    const double r = d.Radius();
    if (depType == 3) {
        v.end = ToPointRecord(d.EndPoint());
        const double b = BearingTo(ToPointRecord(d.StartPoint()), v.end);
        if (cirType == 1) {
            if (!Geometry::IntersectLines(v.end, b, cc, b - HalfPi, v.start))
                return false;
        } else if (cirType == 3) {
            v.start = ToPointRecord(c.EndPoint());
        } else {
            return false;
        }
        v.startAngle = b;
        v.endAngle = b;
        v.length = DistanceTo(v.start, v.end);
        return true;
    }
    if (depType != 1 && depType != 2)
        return false;
    PointRecord target;
    if (!CirculatingTarget(cirType, c, ToPointRecord(c.EndPoint()), target))
        return false;
    const double joinAngle = BearingTo(cd, target);
    if (depType == 1) {
        v.startAngle = joinAngle;
        v.start = Geometry::GetPointAtBearing(cd, r, v.startAngle);
        v.end = Geometry::GetPointAtBearing(cd, r, thetaT - HalfPi);
        v.endAngle = BearingTo(cd, v.end);
        v.length = r * Sweep(v.end, cd, v.start);
    } else {
        v.endAngle = joinAngle;
        v.start = Geometry::GetPointAtBearing(cd, r, v.endAngle);
        v.end = Geometry::GetPointAtBearing(cd, r, thetaT + HalfPi);
        v.startAngle = BearingTo(cd, v.end);
        v.length = r * Sweep(v.start, cd, v.end);
    }
    return true;
}

bool CirculatingEnds(const ArcEdgeClass& c, int16_t cirType, const PointRecord& arrivalEnd,
                     const PointRecord& departureStart, ElementEnds& v)
{
    if (cirType == 3) {
        v.start = ToPointRecord(c.StartPoint());
        v.end = ToPointRecord(c.EndPoint());
        v.startAngle = BearingTo(v.start, v.end);
        v.endAngle = v.startAngle;
        v.length = DistanceTo(v.start, v.end);
        return true;
    }
    if (cirType != 1 && cirType != 2)
        return false;
    // The arc runs from the arrival end to the departure start: clockwise
    // (type 1, from EndAngle round to StartAngle) or anticlockwise (type 2,
    // from StartAngle round to EndAngle).
    const PointRecord cc = ToPointRecord(c.Centre());
    const double r = c.Radius();
    const double atArrival = BearingTo(cc, arrivalEnd);
    v.start = Geometry::GetPointAtBearing(cc, r, atArrival);
    const double atDeparture = BearingTo(cc, departureStart);
    v.end = Geometry::GetPointAtBearing(cc, r, atDeparture);
    const bool clockwise = cirType == 1;
    v.startAngle = clockwise ? atDeparture : atArrival;
    v.endAngle = clockwise ? atArrival : atDeparture;
    v.length = r * (clockwise ? Sweep(v.start, cc, v.end) : Sweep(v.end, cc, v.start));
    return true;
}

} // namespace

bool CalcSegmentJoinPoints(const RoundaboutDataClass& data, VehiclePathClass& path)
{
    ArcEdgeClass* a = path.ArrivalSegments().ArcEdge(1);
    ArcEdgeClass* c = path.CirSegments().ArcEdge(1);
    ArcEdgeClass* d = path.DepartSegments().ArcEdge(1);
    const LegClass* fromLeg = data.Leg(path.FromLeg());
    const LegClass* toLeg = data.Leg(path.ToLeg());
    if (a == nullptr || c == nullptr || d == nullptr || fromLeg == nullptr || toLeg == nullptr)
        return false;
    const double thetaF = TOLVE_Utility::DegToRad(fromLeg->LegBearing());
    const double thetaT = TOLVE_Utility::DegToRad(toLeg->LegBearing());
    const int16_t cirType = path.CirSegmentType();

    ElementEnds arrival;
    if (!ArrivalEnds(*a, path.ArrivalSegmentType(), *c, cirType, thetaF, fromLeg->NoOfEntReverseCurves(), arrival))
        return false;
    Write(*a, arrival);

    ElementEnds departure;
    if (!DepartureEnds(*d, path.DepartSegmentType(), *c, cirType, thetaT, departure))
        return false;
    Write(*d, departure);

    ElementEnds circulating;
    if (!CirculatingEnds(*c, cirType, arrival.end, departure.start, circulating))
        return false;
    Write(*c, circulating);
    return true;
}

} // namespace tolve
