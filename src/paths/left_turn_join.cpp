#include "paths/left_turn_join.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/constants.h"
#include "geometry/geometry_intersections.h"
#include "geometry/geometry_points.h"

namespace tolve {

namespace {

// A join arc counts as keeping a guide's clearance when it comes no nearer
// than this below it: a join through the guide's touch point runs at the
// clearance exactly, up to rounding.
constexpr double ClearanceTolerance = 1e-6;
// Step by which the join radius is lowered to keep the clearance.
constexpr double RadiusStep = 0.001;

double Wrap(double a)
{
    double w = std::fmod(a, TwoPi);
    if (w < 0)
        w += TwoPi;
    return w >= TwoPi ? 0 : w;
}

double BearingOf(const PointRecord& from, const PointRecord& to) { return Wrap(std::atan2(to.X - from.X, to.Y - from.Y)); }

double Dist(const PointRecord& p, const PointRecord& q) { return std::hypot(q.X - p.X, q.Y - p.Y); }

PointRecord At(const PointRecord& c, double r, double b) { return {c.X + r * std::sin(b), c.Y + r * std::cos(b), 0}; }

// Position along a left-turning arc in its direction of travel.
double Tau(const LeftArc& a, const PointRecord& p) { return Wrap(a.startAngle - BearingOf(a.centre, p)); }
double Extent(const LeftArc& a) { return Wrap(a.startAngle - a.endAngle); }

// The part of a circle covering the bearings from `from` clockwise over `sweep`.
struct Span {
    PointRecord c;
    double r;
    double from;
    double sweep;

    bool Covers(double bearing) const { return Wrap(bearing - from) <= sweep; }
    PointRecord Start() const { return At(c, r, from); }
    PointRecord End() const { return At(c, r, from + sweep); }
};

double PointToSpan(const PointRecord& p, const Span& s)
{
    if (Dist(s.c, p) > 0 && s.Covers(BearingOf(s.c, p)))
        return std::fabs(Dist(s.c, p) - s.r);
    return std::min(Dist(p, s.Start()), Dist(p, s.End()));
}

double PointToSegment(const PointRecord& p, const PointRecord& a, const PointRecord& b)
{
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    const double len2 = dx * dx + dy * dy;
    const double t = len2 > 0 ? std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / len2, 0.0, 1.0) : 0.0;
    return Dist(p, {a.X + t * dx, a.Y + t * dy, 0});
}

// The distance between two circle spans: zero where they cross; otherwise
// the nearest points are ends of a span or lie on the line of centres.
double SpanToSpan(const Span& a, const Span& b)
{
    PointRecord x1, x2;
    if (Geometry::IntersectCircles(a.c, a.r, b.c, b.r, x1, x2)) {
        for (const PointRecord& x : {x1, x2})
            if (a.Covers(BearingOf(a.c, x)) && b.Covers(BearingOf(b.c, x)))
                return 0;
    }
    double best = std::min({PointToSpan(a.Start(), b), PointToSpan(a.End(), b), PointToSpan(b.Start(), a),
                            PointToSpan(b.End(), a)});
    if (Dist(a.c, b.c) > 0) {
        const double toB = BearingOf(a.c, b.c);
        for (const double ba : {toB, toB + Pi})
            for (const double bb : {toB, toB + Pi})
                if (a.Covers(ba) && b.Covers(bb))
                    best = std::min(best, Dist(At(a.c, a.r, ba), At(b.c, b.r, bb)));
    }
    return best;
}

// The distance between a circle span and a straight segment.
double SpanToSegment(const Span& s, const PointRecord& p, const PointRecord& q)
{
    double best = std::min({PointToSpan(p, s), PointToSpan(q, s), PointToSegment(s.Start(), p, q),
                            PointToSegment(s.End(), p, q)});
    const double dx = q.X - p.X, dy = q.Y - p.Y;
    const double len2 = dx * dx + dy * dy;
    if (len2 <= 0)
        return best;
    // Where the segment's line meets the circle, and its point nearest the centre.
    const double t0 = ((s.c.X - p.X) * dx + (s.c.Y - p.Y) * dy) / len2;
    const PointRecord foot{p.X + t0 * dx, p.Y + t0 * dy, 0};
    const double h = Dist(foot, s.c);
    std::vector<double> ts{t0};
    if (h <= s.r) {
        const double along = std::sqrt(s.r * s.r - h * h) / std::sqrt(len2);
        ts = {t0 - along, t0 + along};
    }
    for (const double t : ts) {
        if (t < 0 || t > 1)
            continue;
        const PointRecord m{p.X + t * dx, p.Y + t * dy, 0};
        if (Dist(s.c, m) > 0 && s.Covers(BearingOf(s.c, m)))
            best = std::min(best, std::fabs(Dist(s.c, m) - s.r));
    }
    return best;
}

// The join arc from T1 to T2, travelled anticlockwise, as the span it covers.
Span JoinSpan(const PointRecord& centre, double radius, const PointRecord& t1, const PointRecord& t2)
{
    const double from = BearingOf(centre, t2);
    return {centre, radius, from, Wrap(BearingOf(centre, t1) - from)};
}

// Where a left-turning arc touches its guide circle: the point of the arc's
// circle on the line of centres nearest the guide circle.
PointRecord TouchPoint(const LeftArc& a, const PathGuide& g)
{
    const double b = BearingOf(a.centre, g.centre);
    const PointRecord p = At(a.centre, a.radius, b);
    const PointRecord q = At(a.centre, a.radius, b + Pi);
    return std::fabs(Dist(p, g.centre) - g.radius) <= std::fabs(Dist(q, g.centre) - g.radius) ? p : q;
}

bool IsCircle(const std::optional<PathGuide>& g)
{
    return g && g->edge != nullptr && !g->edge->IsStraight() && g->radius > 0 && g->radius < StraightRadius;
}

// Everything the family of join circles is built from.
struct Family {
    const LeftArc& a;
    const LeftArc& d;
    PointRecord x;     // the crossing met first along a
    int xSide;         // side of the line a.centre -> d.centre on which x lies
    double tauKa;      // range of T1 on a: [tauKa, tau(x)]
    double tauKd;      // range of T2 on d: [tau(x), tauKd]
    const std::optional<PathGuide>& guideA;
    const std::optional<PathGuide>& guideD;
    double islandClearance; // radius about the roundabout centre the join keeps outside
};

int SideOfCentreLine(const Family& f, const PointRecord& p)
{
    const double ux = f.d.centre.X - f.a.centre.X, uy = f.d.centre.Y - f.a.centre.Y;
    const double cross = ux * (p.Y - f.a.centre.Y) - uy * (p.X - f.a.centre.X);
    return cross > 0 ? 1 : cross < 0 ? -1 : 0;
}

// The circle of radius r of the family: its centre at Ra - r from a's centre
// and Rd - r from d's, on the crossing's side of the line of centres.
bool CentreFor(const Family& f, double r, PointRecord& c)
{
    PointRecord c1, c2;
    if (!Geometry::IntersectCircles(f.a.centre, f.a.radius - r, f.d.centre, f.d.radius - r, c1, c2))
        return false;
    if (SideOfCentreLine(f, c1) == f.xSide)
        c = c1;
    else if (SideOfCentreLine(f, c2) == f.xSide)
        c = c2;
    else
        return false;
    return true;
}

bool InRange(double tau, double low, double high) { return low <= tau && tau <= high; }

void TouchPoints(const Family& f, const PointRecord& c, PointRecord& t1, PointRecord& t2)
{
    t1 = At(f.a.centre, f.a.radius, BearingOf(f.a.centre, c));
    t2 = At(f.d.centre, f.d.radius, BearingOf(f.d.centre, c));
}

// A circle of the family that touches one arc at a given point.
struct Candidate {
    PointRecord centre;
    double radius = 0;
};

// The circle of the family whose touch point on `first` is k: its centre
// lies on the ray from first's centre through k, at the distance s that
// solves |w + s e| = R2 - R1 + s (w from second's centre to first's, e the
// ray's direction).
std::optional<Candidate> CircleThrough(const LeftArc& first, const LeftArc& second, const PointRecord& k)
{
    const double b = BearingOf(first.centre, k);
    const double ex = std::sin(b), ey = std::cos(b);
    const double wx = first.centre.X - second.centre.X, wy = first.centre.Y - second.centre.Y;
    const double dr = second.radius - first.radius;
    const double denom = 2 * (wx * ex + wy * ey - dr);
    if (denom == 0)
        return std::nullopt;
    const double s = (dr * dr - (wx * wx + wy * wy)) / denom;
    return Candidate{At(first.centre, s, b), first.radius - s};
}

bool KeepsClearances(const Family& f, const PointRecord& c, double r, const PointRecord& t1, const PointRecord& t2)
{
    if (PointToSpan(PointRecord{}, JoinSpan(c, r, t1, t2)) < f.islandClearance - ClearanceTolerance)
        return false;
    for (const std::optional<PathGuide>* g : {&f.guideA, &f.guideD}) {
        if (!*g || (*g)->edge == nullptr)
            continue;
        if (DistanceToGuide(c, r, t1, t2, *(*g)->edge) < (*g)->clearance - ClearanceTolerance)
            return false;
    }
    return true;
}

LeftTurnJoinFit FitFamily(const Family& f)
{
    const double rMax = std::min(f.a.radius, f.d.radius);
    const double tauXa = Tau(f.a, f.x);
    const double tauXd = Tau(f.d, f.x);
    std::optional<Candidate> best;
    // A candidate stands when its radius lies between 0 and the smaller arc
    // radius, its centre on the crossing's side and its other touch point in
    // its range; the smaller of the two standing candidates is the largest
    // circle whose touch points both lie in their ranges.
    const auto consider = [&](const std::optional<Candidate>& c, bool throughA) {
        if (!c || !(c->radius > 0 && c->radius < rMax) || SideOfCentreLine(f, c->centre) != f.xSide)
            return;
        PointRecord t1, t2;
        TouchPoints(f, c->centre, t1, t2);
        const bool otherInRange =
            throughA ? InRange(Tau(f.d, t2), tauXd, f.tauKd) : InRange(Tau(f.a, t1), f.tauKa, tauXa);
        if (otherInRange && (!best || c->radius < best->radius))
            best = c;
    };
    if (f.tauKa <= tauXa)
        consider(CircleThrough(f.a, f.d, At(f.a.centre, f.a.radius, f.a.startAngle - f.tauKa)), true);
    if (tauXd <= f.tauKd)
        consider(CircleThrough(f.d, f.a, At(f.d.centre, f.d.radius, f.d.startAngle - f.tauKd)), false);
    if (!best)
        return {};

    // Lower the radius until the join keeps clear of both guides. Below the
    // floor the lowering goes on only to tell a join too tight to drive from
    // none at all.
    PointRecord c = best->centre;
    for (int k = 0;; ++k) {
        const double r = best->radius - k * RadiusStep;
        if (r <= 0 || (k > 0 && !CentreFor(f, r, c)))
            return {};
        PointRecord t1, t2;
        TouchPoints(f, c, t1, t2);
        if (KeepsClearances(f, c, r, t1, t2)) {
            if (r < MinLeftTurnRadius)
                return {std::nullopt, true};
            return {LeftTurnCircle{c, r}, false};
        }
    }
}

} // namespace

double DistanceToGuide(const PointRecord& centre, double radius, const PointRecord& t1, const PointRecord& t2,
                       const ArcEdgeClass& guide)
{
    const Span join = JoinSpan(centre, radius, t1, t2);
    if (guide.IsStraight())
        return SpanToSegment(join, ToPointRecord(guide.StartPoint()), ToPointRecord(guide.EndPoint()));
    const Span g{ToPointRecord(guide.Centre()), guide.Radius(), Wrap(guide.EndAngle()),
                 Wrap(guide.StartAngle() - guide.EndAngle())};
    return SpanToSpan(join, g);
}

LeftTurnJoinFit FitLeftTurnJoin(const LeftArc& a, const LeftArc& d, const PointRecord& x1, const PointRecord& x2,
                                const std::optional<PathGuide>& guideA, const std::optional<PathGuide>& guideD,
                                double islandClearance)
{
    if (!(a.radius > 0 && a.radius < StraightRadius && d.radius > 0 && d.radius < StraightRadius))
        return {};
    Family f{a, d, Tau(a, x1) <= Tau(a, x2) ? x1 : x2, 0, 0, Extent(d), guideA, guideD, islandClearance};
    f.xSide = SideOfCentreLine(f, f.x);
    if (f.xSide == 0)
        return {};

    // The guides' touch points, where they lie on their arcs.
    if (IsCircle(guideA)) {
        const double t = Tau(a, TouchPoint(a, *guideA));
        if (t <= Extent(a))
            f.tauKa = t;
    }
    if (IsCircle(guideD)) {
        const double t = Tau(d, TouchPoint(d, *guideD));
        if (t <= Extent(d))
            f.tauKd = t;
    }
    // A join there that only a circle below the floor gives is too tight,
    // and the fit ends; only where no circle at all keeps the clearances
    // with the guides' touch points are the arcs' own ends tried.
    const LeftTurnJoinFit guided = FitFamily(f);
    if (guided.join || guided.tooTight)
        return guided;
    f.tauKa = 0;
    f.tauKd = Extent(d);
    return FitFamily(f);
}

} // namespace tolve
