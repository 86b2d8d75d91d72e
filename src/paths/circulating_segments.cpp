#include "paths/circulating_segments.h"

#include <cmath>
#include <optional>

#include "geometry/constants.h"
#include "geometry/geometry_intersections.h"
#include "geometry/geometry_points.h"
#include "geometry/geometry_tangent_circles.h"
#include "geometry/point_class.h"
#include "geometry/tolve_utility.h"
#include "model/error_reporter.h"
#include "model/process_globals.h"
#include "paths/arrival_segments.h"
#include "paths/departure_curve_fits.h"
#include "paths/departure_fitting.h"
#include "paths/left_turn_join.h"
#include "paths/segment_join_points.h"
#include "paths/tangent_join.h"

namespace tolve {

namespace {

const PointRecord Origin{};

// The orientation flags of the tangent-circle fits: the touch points in
// argument order follow each other clockwise (true) or anticlockwise.
constexpr bool Clockwise = true;
constexpr bool Anticlockwise = false;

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

int Side(const PointRecord& p, double b, const PointRecord& q)
{
    return FileManager::GetSideOfLine(p, b, q);
}

// Two bearings that agree to 4 decimals, 0 and 2Pi being one direction.
bool SameHeading(double a, double b)
{
    const double ra = TOLVE_Utility::RoundToDecimals(a, 4);
    const double rb = TOLVE_Utility::RoundToDecimals(b, 4);
    return ra == rb || std::fabs(std::fabs(ra - rb) - 6.2832) < 1e-9;
}

// A fitted circle counts only with a finite centre and a finite radius
// above 0.
bool UsableCircle(const PointRecord& f, double r)
{
    return std::isfinite(f.X) && std::isfinite(f.Y) && std::isfinite(r) && r > 0;
}

// The circulating segment a join case records.
struct Join {
    bool straight = false;
    bool anticlockwise = false; // arc travelled anticlockwise (a left-turn join)
    PointRecord centre;  // arc
    double radius = 0;   // arc
    PointRecord start;   // straight
    PointRecord end;     // straight
};

Join Arc(const PointRecord& centre, double radius)
{
    Join j;
    j.centre = centre;
    j.radius = radius;
    return j;
}

Join Straight(const PointRecord& start, const PointRecord& end)
{
    Join j;
    j.straight = true;
    j.start = start;
    j.end = end;
    return j;
}

// Everything one attempt reads.
struct Attempt {
    const RoundaboutDataClass& data;
    const RoundaboutGeometryClass& layout;
    VehiclePathClass& path;
    double rcl;
    // Arrival element 1, read at the start of the attempt.
    PointRecord ca;
    double ra;
    double aStart;
    double aEnd;
    // The departure element, read once per call.
    PointRecord cd;
    double rd;
    double dStart;
    double dEnd;
    // Set by a case whose fit fails in the way the user is told about.
    bool reportFailure = false;
    int16_t pathType = 1;

    ArcEdgeClass& A1() { return *path.ArrivalSegments().ArcEdge(1); }
    ArcEdgeClass& D1() { return *path.DepartSegments().ArcEdge(1); }
};

// The tangent-circle solvers compare squared distances for all but their
// first circle, so a circle that should lie inside the fitted one (flag -1)
// can come back larger than the fitted circle, and one that should contain
// it (flag 0) smaller: the circulating arc would then run through the
// island. Such a circle is no fit.
bool ContactHolds(int16_t flag, double given, double fitted)
{
    if (flag == -1)
        return fitted >= given;
    if (flag == 0)
        return fitted <= given;
    return true;
}

bool Fit2CirclesAndLine(const PointRecord& c1, double r1, const PointRecord& c2, double r2, const PointRecord& p,
                        double b, int16_t f1, int16_t f2, int16_t f3, bool orientation, PointRecord& f, double& r)
{
    return Geometry::CalcCircleTangentTo2CirclesAndLine(c1, r1, c2, r2, p, b, f1, f2, f3, orientation, f, r) &&
           UsableCircle(f, r) && ContactHolds(f1, r1, r) && ContactHolds(f2, r2, r);
}

bool Fit3Circles(const PointRecord& c1, double r1, const PointRecord& c2, double r2, const PointRecord& c3,
                 double r3, int16_t f1, int16_t f2, int16_t f3, bool orientation, PointRecord& f, double& r)
{
    return Geometry::CalcCircleTangentTo3Circles(c1, r1, c2, r2, c3, r3, f1, f2, f3, orientation, f, r) &&
           UsableCircle(f, r) && ContactHolds(f1, r1, r) && ContactHolds(f2, r2, r) && ContactHolds(f3, r3, r);
}

bool FitCircleAnd2Lines(const PointRecord& c, double rc, const PointRecord& p1, double b1, const PointRecord& p2,
                        double b2, int16_t f1, int16_t f2, int16_t f3, bool orientation, PointRecord& f, double& r)
{
    return Geometry::CalcCircleTangentToCircleAnd2Lines(c, rc, p1, b1, p2, b2, f1, f2, f3, orientation, f, r) &&
           UsableCircle(f, r) && ContactHolds(f1, rc, r);
}

// Both straight: in line, or a circle touching the clearance circle and both lines.
std::optional<Join> JoinStraightStraight(Attempt& at)
{
    const PointRecord sa = ToPointRecord(at.A1().StartPoint());
    const PointRecord ea = ToPointRecord(at.A1().EndPoint());
    const PointRecord sd = ToPointRecord(at.D1().StartPoint());
    const PointRecord ed = ToPointRecord(at.D1().EndPoint());
    const double ba = BearingTo(sa, ea);
    const double bd = BearingTo(sd, ed);
    if (SameHeading(bd, ba)) {
        if (Side(ea, ba, sd) == 0)
            return Straight(ea, sd);
        return std::nullopt;  // parallel but offset
    }
    PointRecord f;
    double r = 0;
    if (!FitCircleAnd2Lines(Origin, at.rcl, ea, ba, sd, bd, -1, 1, 1, Anticlockwise, f, r)) {
        at.reportFailure = true;
        return std::nullopt;
    }
    if (r >= StraightRadius)
        return Straight(ea, sd);
    return Arc(f, r);
}

// The straight arrival moved sideways onto the parallel through td, then the
// straight on to td.
std::optional<Join> ArrivalShiftJoin(Attempt& at, const PointRecord& td, double ba)
{
    const PointRecord sa = ToPointRecord(at.A1().StartPoint());
    const PointRecord ea = ToPointRecord(at.A1().EndPoint());
    PointRecord f;
    if (!Geometry::IntersectLines(td, ba, ea, ba + HalfPi, f))
        return std::nullopt;
    SetFromPointRecord(at.A1().StartPoint(), Geometry::GetPointAtBearing(sa, DistanceTo(ea, f), BearingTo(ea, f)));
    SetFromPointRecord(at.A1().EndPoint(), f);
    return Straight(f, td);
}

// Arrival straight, departure turning left.
std::optional<Join> JoinStraightLeft(Attempt& at)
{
    const PointRecord sa = ToPointRecord(at.A1().StartPoint());
    const PointRecord ea = ToPointRecord(at.A1().EndPoint());
    const double ba = BearingTo(sa, ea);
    const PointRecord td = Geometry::GetPointAtBearing(at.cd, at.rd, ba + HalfPi);
    const int s = Side(ea, ba, td);
    if (s == 0)
        return Straight(ea, td);
    if (s < 0)
        return std::nullopt;
    PointRecord f;
    double r = 0;
    const PointRecord q = Geometry::GetPointAtBearing(Origin, at.rcl - 0.001, ba - HalfPi);
    if (Side(q, ba, td) > 0) {
        if (Fit2CirclesAndLine(at.cd, at.rd, Origin, at.rcl, ea, ba, 1, -1, 1, Anticlockwise, f, r))
            return Arc(f, r);
        return std::nullopt;
    }
    const LegClass& leg = *at.data.Leg(at.path.FromLeg());
    const double d0 = leg.LegOffset() - leg.EntOffset() - EdgeClearance(leg.EntRightEdgeType());
    const PointRecord p0 = Geometry::GetPointAtBearing(Origin, d0, ba + HalfPi);
    if (Side(p0, ba, td) <= 0)
        return ArrivalShiftJoin(at, td, ba);
    const LegEdgeListClass* edges = at.layout.LegEdges(at.path.FromLeg());
    const ArcEdgeClass* e = edges != nullptr ? edges->EntRightEdges().ArcEdge(1) : nullptr;
    if (e == nullptr)
        return std::nullopt;
    if (e->Radius() >= StraightRadius || edges->EntRightCurveType() == 1)
        return ArrivalShiftJoin(at, td, ba);
    if (edges->EntRightCurveType() == 2 &&
        Fit2CirclesAndLine(at.cd, at.rd, ToPointRecord(e->Centre()), e->Radius() + EdgeClearance(leg.EntRightEdgeType()),
                           ea, ba, 1, -1, 1, Anticlockwise, f, r))
        return Arc(f, r);
    return std::nullopt;
}

// Arrival straight, departure turning right.
std::optional<Join> JoinStraightRight(Attempt& at)
{
    const PointRecord sa = ToPointRecord(at.A1().StartPoint());
    const PointRecord ea = ToPointRecord(at.A1().EndPoint());
    const double ba = BearingTo(sa, ea);
    const PointRecord td = Geometry::GetPointAtBearing(at.cd, at.rd, ba - HalfPi);
    if (Side(ea, ba, td) == 0)
        return Straight(ea, td);
    PointRecord f;
    double r = 0;
    if (Fit2CirclesAndLine(at.cd, at.rd, Origin, at.rcl, ea, ba, 0, -1, 1, Anticlockwise, f, r))
        return Arc(f, r);
    at.reportFailure = true;
    return std::nullopt;
}

// The straight departure moved sideways onto the parallel through ta, and
// the straight from ta to it.
std::optional<Join> DepartureShiftJoin(Attempt& at, const PointRecord& ta, double bdBack)
{
    const PointRecord sd = ToPointRecord(at.D1().StartPoint());
    const PointRecord ed = ToPointRecord(at.D1().EndPoint());
    PointRecord f;
    if (!Geometry::IntersectLines(ta, bdBack, sd, bdBack - HalfPi, f))
        return std::nullopt;
    SetFromPointRecord(at.D1().EndPoint(), Geometry::GetPointAtBearing(ed, DistanceTo(sd, f), BearingTo(sd, f)));
    SetFromPointRecord(at.D1().StartPoint(), f);
    return Straight(ta, f);
}

// Arrival turning left, departure straight: the mirror of JoinStraightLeft.
std::optional<Join> JoinLeftStraight(Attempt& at)
{
    const PointRecord sd = ToPointRecord(at.D1().StartPoint());
    const PointRecord ed = ToPointRecord(at.D1().EndPoint());
    const double bdBack = BearingTo(ed, sd);
    const PointRecord ta = Geometry::GetPointAtBearing(at.ca, at.ra, bdBack - HalfPi);
    const int s = Side(sd, bdBack, ta);
    if (s == 0)
        return Straight(ta, sd);
    if (s > 0)
        return std::nullopt;
    PointRecord f;
    double r = 0;
    const PointRecord q = Geometry::GetPointAtBearing(Origin, at.rcl - 0.001, bdBack + HalfPi);
    if (Side(q, bdBack, ta) < 0) {
        if (Fit2CirclesAndLine(at.ca, at.ra, Origin, at.rcl, sd, bdBack, 1, -1, -1, Clockwise, f, r))
            return Arc(f, r);
        return std::nullopt;
    }
    const LegClass& leg = *at.data.Leg(at.path.ToLeg());
    const double d0 = leg.ExitOffset() + leg.LegOffset() + EdgeClearance(leg.ExitRightEdgeType());
    const PointRecord p0 = Geometry::GetPointAtBearing(Origin, d0, bdBack + HalfPi);
    if (Side(p0, bdBack, ta) >= 0)
        return DepartureShiftJoin(at, ta, bdBack);
    const LegEdgeListClass* edges = at.layout.LegEdges(at.path.ToLeg());
    const ArcEdgeClass* x = edges != nullptr ? edges->ExitRightEdges().ArcEdge(1) : nullptr;
    if (x == nullptr)
        return std::nullopt;
    if (x->Radius() >= StraightRadius || edges->ExitRightCurveType() == 1)
        return DepartureShiftJoin(at, ta, bdBack);
    if (edges->ExitRightCurveType() == 2 &&
        Fit2CirclesAndLine(at.ca, at.ra, ToPointRecord(x->Centre()),
                           x->Radius() + EdgeClearance(leg.ExitRightEdgeType()), sd, bdBack, 1, -1, -1, Clockwise, f,
                           r))
        return Arc(f, r);
    return std::nullopt;
}

// Arrival turning right, departure straight.
std::optional<Join> JoinRightStraight(Attempt& at)
{
    const PointRecord sd = ToPointRecord(at.D1().StartPoint());
    const PointRecord ed = ToPointRecord(at.D1().EndPoint());
    const double bdBack = BearingTo(ed, sd);
    const PointRecord ta = Geometry::GetPointAtBearing(at.ca, at.ra, bdBack + HalfPi);
    if (Side(sd, bdBack, ta) == 0)
        return Straight(ta, sd);
    PointRecord f;
    double r = 0;
    if (Fit2CirclesAndLine(at.ca, at.ra, Origin, at.rcl, sd, bdBack, 0, -1, -1, Clockwise, f, r))
        return Arc(f, r);
    at.reportFailure = true;
    return std::nullopt;
}

// The guide the arrival element 1 was fitted against: that of the last stage
// whose curve index names element 1.
std::optional<PathGuide> ArrivalGuide(const Attempt& at)
{
    for (int k = at.path.NoOfArrivalCurveIndex(); k >= 1; --k)
        if (at.path.ArrivalCurveIndex(static_cast<int16_t>(k)) == 1)
            return ArrivalStageGuide(at.data, at.layout, at.path.FromLeg(), at.pathType, static_cast<int16_t>(k));
    return std::nullopt;
}

// Two left-turning arcs that cross at x1 and x2, joined by a left-turning
// arc inside both that touches each of them.
LeftTurnJoinFit LeftTurnJoin(Attempt& at, const PointRecord& x1, const PointRecord& x2)
{
    const LeftArc a{at.ca, at.ra, at.aStart, at.aEnd};
    const LeftArc d{at.cd, at.rd, at.dStart, at.dEnd};
    const std::optional<PathGuide> guideD =
        DepartureLeftCurveGuide(at.data, at.layout, at.path.ToLeg(), at.pathType);
    return FitLeftTurnJoin(a, d, x1, x2, ArrivalGuide(at), guideD, at.rcl);
}

// Both turning left: their outer tangent when it clears the clearance
// circle and the arcs do not cross; crossing arcs joined by a tighter left
// turn; else a circle touching all three.
std::optional<Join> JoinLeftLeft(Attempt& at)
{
    PointRecord t1;
    PointRecord t2;
    if (!Geometry::CalcOuterTangentRight(at.ca, at.ra, at.cd, at.rd, t1, t2))
        return std::nullopt;
    PointRecord x1;
    PointRecord x2;
    bool fit = Geometry::IntersectArcs(at.ca, at.ra, at.aStart, at.aEnd, at.cd, at.rd, at.dStart, at.dEnd, x1, x2);
    if (fit) {
        // Crossing arcs: going from the arrival arc onto the departure arc
        // needs a tighter left turn, which no clockwise arc can give. Where
        // only a turn tighter than a car can drive would join them, the fit
        // has failed.
        const LeftTurnJoinFit left = LeftTurnJoin(at, x1, x2);
        if (left.join) {
            Join j = Arc(left.join->centre, left.join->radius);
            j.anticlockwise = true;
            return j;
        }
        if (left.tooTight) {
            at.reportFailure = true;
            return std::nullopt;
        }
    } else {
        const double bt = BearingTo(t1, t2);
        const PointRecord q = Geometry::GetPointAtBearing(Origin, at.rcl - 0.001, bt - HalfPi);
        fit = Side(t1, bt, q) == -1;
    }
    if (!fit)
        return Straight(t1, t2);
    PointRecord f;
    double r = 0;
    if (!Fit3Circles(at.ca, at.ra, Origin, at.rcl, at.cd, at.rd, 1, -1, 1, Clockwise, f, r))
        return std::nullopt;
    if (r >= StraightRadius)
        return Straight(t1, t2);
    return Arc(f, r);
}

// The three-circle fits of the remaining arc pairs.
std::optional<Join> JoinArcArc(Attempt& at, int16_t f1, int16_t f3)
{
    PointRecord f;
    double r = 0;
    if (Fit3Circles(at.ca, at.ra, Origin, at.rcl, at.cd, at.rd, f1, -1, f3, Clockwise, f, r))
        return Arc(f, r);
    return std::nullopt;
}

std::optional<Join> RunJoinCase(Attempt& at)
{
    const int16_t arrival = at.path.ArrivalSegmentType();
    const int16_t departure = at.path.DepartSegmentType();
    switch (arrival * 10 + departure) {
    case 11:
        return JoinLeftLeft(at);
    case 12:
        return JoinArcArc(at, 1, 0);
    case 13:
        return JoinLeftStraight(at);
    case 21:
        return JoinArcArc(at, 0, 1);
    case 22:
        return JoinArcArc(at, 0, 0);
    case 23:
        return JoinRightStraight(at);
    case 31:
        return JoinStraightLeft(at);
    case 32:
        return JoinStraightRight(at);
    case 33:
        return JoinStraightStraight(at);
    default:
        return std::nullopt;
    }
}

void Record(VehiclePathClass& path, const Join& join, int16_t colour)
{
    EdgeListClass& cir = path.CirSegments();
    cir.AddArcEdge();
    ArcEdgeClass& c = *cir.ArcEdge(cir.NoOfArcs());
    if (join.straight) {
        path.SetCirSegmentType(3);
        c.SetRadius(StraightRadius);
        SetFromPointRecord(c.StartPoint(), join.start);
        SetFromPointRecord(c.EndPoint(), join.end);
    } else {
        path.SetCirSegmentType(join.anticlockwise ? 2 : 1);
        SetFromPointRecord(c.Centre(), join.centre);
        c.SetRadius(join.radius);
    }
    c.SetColor(colour);
}

// Drops arrival element 1; the curve indexes drop by one and the arrival
// type follows the new element 1, when there is one.
void DropFirstArrivalElement(VehiclePathClass& path)
{
    EdgeListClass& arrival = path.ArrivalSegments();
    arrival.DeleteArcEdge(1);
    if (arrival.NoOfArcs() < 1)
        return;
    for (int k = 1; k <= path.NoOfArrivalCurveIndex(); ++k)
        path.SetArrivalCurveIndex(k, static_cast<int16_t>(path.ArrivalCurveIndex(k) - 1));
    path.SetArrivalSegmentType(arrival.ArcEdge(1)->CurveType());
}

// A straight whose join points run against its direction of travel:
// the circulating segment touches its line beyond its far end (a departure
// straight) or before its upstream end (an arrival straight). Such a join
// would make the path double back; it does not stand.
bool TurnedAround(const ArcEdgeClass& before, const ArcEdgeClass& after)
{
    if (!before.IsStraight())
        return false;
    const double ux = before.EndPoint().X() - before.StartPoint().X();
    const double uy = before.EndPoint().Y() - before.StartPoint().Y();
    const double vx = after.EndPoint().X() - after.StartPoint().X();
    const double vy = after.EndPoint().Y() - after.StartPoint().Y();
    return ux * vx + uy * vy < 0;
}

// An arrival or departure arc that runs more than half a turn: its join
// point with the circulating segment lies behind its other end, so the path
// would loop round the whole circle.
bool LoopsRound(const ArcEdgeClass& e)
{
    return !e.IsStraight() && e.Length() > Pi * e.Radius();
}

// Heading of travel where an element starts (atStart) or ends; an arc turns
// anticlockwise (kind 1) or clockwise (any other kind).
double TravelHeading(const ArcEdgeClass& e, int16_t kind, bool atStart)
{
    if (e.IsStraight())
        return BearingTo(ToPointRecord(e.StartPoint()), ToPointRecord(e.EndPoint()));
    const double radial = BearingTo(ToPointRecord(e.Centre()), ToPointRecord(atStart ? e.StartPoint() : e.EndPoint()));
    return kind == 1 ? radial - HalfPi : radial + HalfPi;
}

// A circulating straight that runs back against the arrival element it
// follows or the departure element it leads into (a straight through a
// tangent point, or a shift join, whose far point lies behind its near one).
bool RunsBack(const VehiclePathClass& path)
{
    if (path.CirSegmentType() != 3)
        return false;
    const ArcEdgeClass& c = *path.CirSegments().ArcEdge(1);
    const PointRecord s = ToPointRecord(c.StartPoint());
    const PointRecord e = ToPointRecord(c.EndPoint());
    if (DistanceTo(s, e) < 1e-9)
        return false;
    const double b = BearingTo(s, e);
    const double arrival = TravelHeading(*path.ArrivalSegments().ArcEdge(1), path.ArrivalSegmentType(), false);
    const double departure = TravelHeading(*path.DepartSegments().ArcEdge(1), path.DepartSegmentType(), true);
    return std::cos(b - arrival) < 0 || std::cos(b - departure) < 0;
}

void ReportFailedFit(UserPrompt* prompt, int16_t pathType, const VehiclePathClass& path)
{
    const std::string text = CirSegmentFailureText(pathType, path.FromLeg(), path.ToLeg());
    if (prompt != nullptr && !SilentMode()) {
        prompt->ShowMessage(text, CirSegmentFailureTitle, UserPrompt::Kind::Information);
        return;
    }
    // Silent: the record goes to error.log only, through a reporter that
    // shows nothing. It names the path; the message's CR would hide its
    // first line in the CR LF log.
    std::string description = text;
    const std::size_t cr = description.find('\r');
    if (cr != std::string::npos)
        description.replace(cr, 1, " - ");
    const char* type = pathType == 2 ? "SIIL" : pathType == 3 ? "SIOL" : "CAL";
    ErrorClass().LogMessage("RoundaboutVPathClass.GenerateCirSegments", description,
                            "FromLeg=" + std::to_string(path.FromLeg()) + "  ToLeg=" + std::to_string(path.ToLeg()) +
                                "  PathType=" + std::to_string(pathType) + " (" + type + ")");
}

int16_t PathColour(int16_t pathType)
{
    switch (pathType) {
    case 2:
        return 11;
    case 3:
        return 13;
    default:
        return 9;
    }
}

} // namespace

double InnerClearanceRadius(const CentreAreaClass& area, int16_t pathType)
{
    const double rci = area.CentreIslandRadius();
    const int16_t n = area.NoOfCirculatingLanes();
    if (pathType == 3 && n > 1) {
        const double w = area.CirculatingRoadWidth();
        return rci + (n - 1) * w / n + 1.0;
    }
    return rci + EdgeClearance(area.CentreIslandEdgeType());
}

std::string CirSegmentFailureText(int16_t pathType, int16_t fromLeg, int16_t toLeg)
{
    const char* head = pathType == 2   ? "Cannot generate SIIL path from leg "
                       : pathType == 3 ? "Cannot generate SIOL path from leg "
                                       : "Cannot generate CAL path from leg ";
    return head + std::to_string(fromLeg) + "  to  " + std::to_string(toLeg) + "\r" + "Feature not yet implemented";
}

bool GenerateCirSegments(const RoundaboutDataClass& data, const RoundaboutGeometryClass& layout,
                         VehiclePathClass& path, int16_t pathType, UserPrompt* prompt)
{
    const ArcEdgeClass* d1 = path.DepartSegments().ArcEdge(1);
    if (d1 == nullptr)
        return false;
    Attempt at{data, layout, path, InnerClearanceRadius(data.CentreArea(), pathType), {}, 0, 0, 0,
               ToPointRecord(d1->Centre()), d1->Radius(), d1->StartAngle(), d1->EndAngle()};
    at.pathType = pathType;
    const int16_t colour = PathColour(pathType);
    // The join cases read the legs of the path.
    if (data.Leg(path.FromLeg()) == nullptr || data.Leg(path.ToLeg()) == nullptr)
        return false;

    bool ok = false;
    while (!ok && path.ArrivalSegments().NoOfArcs() >= 1) {
        const ArcEdgeClass& a1 = at.A1();
        at.ca = ToPointRecord(a1.Centre());
        at.ra = a1.Radius();
        at.aStart = a1.StartAngle();
        at.aEnd = a1.EndAngle();
        at.reportFailure = false;

        const std::optional<Join> join = RunJoinCase(at);
        if (!join) {
            if (at.reportFailure)
                ReportFailedFit(prompt, pathType, path);
            DropFirstArrivalElement(path);
            continue;
        }
        Record(path, *join, colour);
        ok = true;
        const ArcEdgeClass arrivalBefore = at.A1();
        const ArcEdgeClass departureBefore = at.D1();
        CalcSegmentJoinPoints(data, path);
        EdgeListClass& arrival = path.ArrivalSegments();
        const bool turned = TurnedAround(arrivalBefore, at.A1()) || TurnedAround(departureBefore, at.D1());
        const bool doublesBack = turned || RunsBack(path) || LoopsRound(at.A1()) || LoopsRound(at.D1());
        if (doublesBack || (arrival.NoOfArcs() > 1 && !IsTangentJoin(*arrival.ArcEdge(2), *arrival.ArcEdge(1)))) {
            // A departure element that these join points made double back
            // goes back as it was for the next attempt.
            if (doublesBack)
                departureBefore.CopyDataTo(at.D1());
            DropFirstArrivalElement(path);
            path.CirSegments().DeleteArcEdge(path.CirSegments().NoOfArcs());
            ok = false;
        }
    }
    return ok;
}

} // namespace tolve
