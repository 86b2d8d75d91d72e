#include "paths/left_turn_join.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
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

// How far the join arc j can move, each of its points by at most that
// much, and still cross the guide element through the crossing x: 0 where
// that cannot be shown. psi is the signed distance from the element's line
// or circle, margin how far x lies from the element's ends (a point nearer
// x than margin is still abreast of the element). A short piece of j about
// x with psi of opposite signs at its ends keeps crossing the element's
// line or circle while neither end moves across it, and the crossing stays
// on the element while the piece stays within margin of x.
template <typename SignedDistance>
double DepthThrough(const Span& j, const PointRecord& x, double margin, SignedDistance psi)
{
    const double along = Wrap(BearingOf(j.c, x) - j.from);
    if (!(along <= j.sweep) || !(margin > 0) || !(j.r > 0))
        return 0;
    const double halfAngle = std::min({along, j.sweep - along, 2 * std::asin(std::min(1.0, margin / (4 * j.r)))});
    if (!(halfAngle > 0))
        return 0;
    const double before = psi(At(j.c, j.r, j.from + along - halfAngle));
    const double after = psi(At(j.c, j.r, j.from + along + halfAngle));
    if (!(before * after < 0))
        return 0;
    const double reach = 2 * j.r * std::sin(halfAngle / 2);
    return std::max(0.0, std::min({std::fabs(before), std::fabs(after), margin - reach}));
}

// How far the join arc can move and still cross the guide element: 0 where
// it does not cross it.
double CrossingDepth(const Span& j, const ArcEdgeClass& guide)
{
    double best = 0;
    if (guide.IsStraight()) {
        const PointRecord p = ToPointRecord(guide.StartPoint()), q = ToPointRecord(guide.EndPoint());
        const double length = Dist(p, q);
        if (!(length > 0))
            return 0;
        const double ex = (q.X - p.X) / length, ey = (q.Y - p.Y) / length;
        const auto along = [&](const PointRecord& m) { return (m.X - p.X) * ex + (m.Y - p.Y) * ey; };
        const auto psi = [&](const PointRecord& m) { return ex * (m.Y - p.Y) - ey * (m.X - p.X); };
        const double t0 = along(j.c);
        const double h = psi(j.c);
        if (!(std::fabs(h) < j.r))
            return 0;
        const double half = std::sqrt(j.r * j.r - h * h);
        for (const double t : {t0 - half, t0 + half}) {
            const PointRecord x{p.X + t * ex, p.Y + t * ey, 0};
            best = std::max(best, DepthThrough(j, x, std::min(t, length - t), psi));
        }
        return best;
    }
    const Span g{ToPointRecord(guide.Centre()), guide.Radius(), Wrap(guide.EndAngle()),
                 Wrap(guide.StartAngle() - guide.EndAngle())};
    PointRecord x1, x2;
    if (!Geometry::IntersectCircles(j.c, j.r, g.c, g.r, x1, x2))
        return 0;
    const auto psi = [&](const PointRecord& m) { return Dist(g.c, m) - g.r; };
    for (const PointRecord& x : {x1, x2}) {
        const double in = Wrap(BearingOf(g.c, x) - g.from);
        if (!(in <= g.sweep))
            continue;
        const double angle = std::min(in, g.sweep - in);
        const double margin = angle >= HalfPi ? g.r : g.r * std::sin(angle);
        best = std::max(best, DepthThrough(j, x, margin, psi));
    }
    return best;
}

// What the clearances are kept from: the roundabout centre (kept
// islandClearance from), and the guide elements of a and d.
enum class Obstacle { Island, GuideA, GuideD };

// How the join arc of one step stands to its clearances: whether it keeps
// them all, by how much it comes nearer than allowed to the obstacle it
// misses most (0 when it keeps them), and each obstacle's distance.
struct ClearanceCheck {
    struct Distance {
        Obstacle obstacle;
        const ArcEdgeClass* guide; // none for the island
        double distance;
        double required;
    };
    Span join;
    bool keeps = true;
    double shortfall = 0;
    std::array<Distance, 3> distances{};
    int count = 0;

    const Distance* begin() const { return distances.data(); }
    const Distance* end() const { return distances.data() + count; }
};

ClearanceCheck CheckClearances(const Family& f, const PointRecord& c, double r, const PointRecord& t1,
                               const PointRecord& t2)
{
    ClearanceCheck out{JoinSpan(c, r, t1, t2)};
    const auto check = [&](Obstacle obstacle, double distance, double required, const ArcEdgeClass* guide) {
        if (distance < required) {
            out.keeps = false;
            out.shortfall = std::max(out.shortfall, required - distance);
        }
        out.distances[static_cast<size_t>(out.count++)] = {obstacle, guide, distance, required};
    };
    check(Obstacle::Island, PointToSpan(PointRecord{}, out.join), f.islandClearance - ClearanceTolerance, nullptr);
    for (const auto& [obstacle, g] : {std::pair{Obstacle::GuideA, &f.guideA}, std::pair{Obstacle::GuideD, &f.guideD}})
        if (*g && (*g)->edge != nullptr)
            check(obstacle, DistanceToGuide(c, r, t1, t2, *(*g)->edge), (*g)->clearance - ClearanceTolerance,
                  (*g)->edge);
    return out;
}

double Magnitude(const PointRecord& p) { return std::fabs(p.X) + std::fabs(p.Y); }

// The size of the coordinates a clearance distance is computed from, for
// the rounding error of the distance.
double GuideMagnitude(const std::optional<PathGuide>& g)
{
    if (!g || g->edge == nullptr)
        return 0;
    const ArcEdgeClass& e = *g->edge;
    if (e.IsStraight())
        return Magnitude(ToPointRecord(e.StartPoint())) + Magnitude(ToPointRecord(e.EndPoint()));
    return Magnitude(ToPointRecord(e.Centre())) + std::fabs(e.Radius());
}

// Radii between lo and hi at which the join arc's distance from an
// obstacle may take a given value.
struct EventSpan {
    double lo;
    double hi;
};

constexpr double Eps = std::numeric_limits<double>::epsilon();

// The family's circles, and the radii at which their join arcs come a
// given distance from an obstacle.
//
// In a frame with a's centre at the origin and d's centre at (d, 0), the
// family circle of radius r has its centre at (X(r), Y(r)), p = Ra - r
// from the origin and q = Rd - r from d's centre, so
//   X(r) = ((Ra - Rd)(Ra + Rd - 2r) + d^2) / 2d,  Y(r)^2 = (Ra - r)^2 - X(r)^2:
// X is linear and Y^2 quadratic in r. The touch points are a's centre plus
// Ra times the unit vector to the centre, and d's centre plus Rd times the
// unit vector to the centre.
//
// The distance between the join arc and an obstacle is taken between two
// points, each an end or an inner point of its element; where a point is
// an inner one, the line between the two passes through its circle's
// centre or is square to its straight. So where the distance equals t, one
// of these holds: the join circle's centre lies |r + s| from a point (an
// element's end or the roundabout centre, s = +-t; a guide circle's centre,
// s = +-Rg +- t) or (r + s) either side of a guide straight's line; or a
// touch point lies a given distance from a point or on a given line. Each
// reads beta Y(r) = L0 + L1 r, and squared, (L0 + L1 r)^2 = beta^2 Y(r)^2,
// a quadratic in r. Its roots, widened by a bound on their rounding, hold
// every radius at which the distance can equal t.
class FamilyEvents {
    // The events are found in extended precision: their conditions are
    // differences of squares of lengths far larger than the radii sought.
    using Real = long double;
    static constexpr Real Eps = std::numeric_limits<Real>::epsilon();

public:
    explicit FamilyEvents(const Family& f)
        : f_(f), a_(f.a.centre), ra_(f.a.radius), rd_(f.d.radius)
    {
        const Real dx = Real(f.d.centre.X) - f.a.centre.X, dy = Real(f.d.centre.Y) - f.a.centre.Y;
        d_ = std::sqrt(dx * dx + dy * dy);
        usable_ = d_ > 0 && ra_ > 0 && rd_ > 0;
        if (!usable_)
            return;
        ex_ = dx / d_;
        ey_ = dy / d_;
        x0_ = ((ra_ - rd_) * (ra_ + rd_) + d_ * d_) / (2 * d_);
        x1_ = -(ra_ - rd_) / d_;
        w_[2] = 1 - x1_ * x1_;
        w_[1] = -2 * ra_ - 2 * x0_ * x1_;
        w_[0] = ra_ * ra_ - x0_ * x0_;
        world_ = Magnitude(f.a.centre) + Magnitude(f.d.centre);
        ex0_ = 8 * Eps * ((ra_ + rd_) * std::fabs(ra_ - rd_) / d_ + d_ + world_);
        ew_[2] = 8 * Eps;
        ew_[1] = 8 * Eps * (2 * ra_ + 2 * std::fabs(x0_ * x1_)) + 2 * std::fabs(x1_) * ex0_;
        ew_[0] = 8 * Eps * (ra_ * ra_ + x0_ * x0_) + 2 * std::fabs(x0_) * ex0_;
    }

    bool Usable() const { return usable_; }

    // Every radius at which the join arc can come t from the obstacle.
    std::vector<EventSpan> Radii(Obstacle obstacle, Real t) const
    {
        std::vector<EventSpan> out;
        if (obstacle == Obstacle::Island) {
            PointEvents(PointRecord{}, t, out);
            return out;
        }
        const ArcEdgeClass& e = *(obstacle == Obstacle::GuideA ? f_.guideA : f_.guideD)->edge;
        if (e.IsStraight()) {
            const PointRecord p = ToPointRecord(e.StartPoint()), q = ToPointRecord(e.EndPoint());
            LineEvents(p, q, t, out);
            PointEvents(p, t, out);
            PointEvents(q, t, out);
            return out;
        }
        const Span g{ToPointRecord(e.Centre()), e.Radius(), Wrap(e.EndAngle()), Wrap(e.StartAngle() - e.EndAngle())};
        const Frame c = ToFrame(g.c);
        for (const Real s : {g.r + t, g.r - t, -g.r + t, -g.r - t})
            CentreFrom(c, s, out);
        TouchPointsFrom(c, g.r + t, out);
        TouchPointsFrom(c, std::fabs(g.r - t), out);
        PointEvents(g.Start(), t, out);
        PointEvents(g.End(), t, out);
        return out;
    }

private:
    static constexpr Real Inf = std::numeric_limits<Real>::infinity();

    // A span of radii, widened outwards to the nearest doubles.
    static void Push(std::vector<EventSpan>& out, Real lo, Real hi)
    {
        const double dInf = std::numeric_limits<double>::infinity();
        out.push_back({std::nextafter(static_cast<double>(lo), -dInf), std::nextafter(static_cast<double>(hi), dInf)});
    }

    // How far the rounding estimate of a root is widened.
    static constexpr Real Wide = 16;

    // A number and a bound on its rounding.
    struct Value {
        Real v;
        Real e;
    };

    struct Frame {
        Value x, y;
    };

    Frame ToFrame(const PointRecord& p) const
    {
        const Real dx = Real(p.X) - a_.X, dy = Real(p.Y) - a_.Y;
        const Real e = 4 * Eps * (Magnitude(p) + world_) * (1 + world_ / d_);
        return {{dx * ex_ + dy * ey_, e}, {ex_ * dy - ey_ * dx, e}};
    }

    static Value Sum(std::initializer_list<Value> terms)
    {
        Value out{0, 0};
        Real size = 0;
        for (const Value& t : terms) {
            out.v += t.v;
            out.e += t.e;
            size += std::fabs(t.v);
        }
        out.e += 4 * Eps * size;
        return out;
    }

    static Value Mul(Value a, Value b)
    {
        return {a.v * b.v, std::fabs(a.v) * b.e + std::fabs(b.v) * a.e + a.e * b.e + 2 * Eps * std::fabs(a.v * b.v)};
    }

    static Value Exact(Real v) { return {v, 2 * Eps * std::fabs(v)}; }

    Value X0() const { return {x0_, ex0_}; }
    Value X1() const { return {x1_, 4 * Eps * std::fabs(x1_) + ex0_ / d_}; }

    // The join circle's centre |r + s| from q:
    // 2 qy Y = (Ra^2 - 2 qx X0 + |q|^2 - s^2) + (-2 Ra - 2 qx X1 - 2 s) r.
    void CentreFrom(const Frame& q, Real s, std::vector<EventSpan>& out) const
    {
        const Value two = Exact(2);
        const Value l0 = Sum({Exact(ra_ * ra_), Mul(Exact(-2), Mul(q.x, X0())), Mul(q.x, q.x), Mul(q.y, q.y),
                              Exact(-s * s)});
        const Value l1 = Sum({Exact(-2 * ra_), Mul(Exact(-2), Mul(q.x, X1())), Exact(-2 * s)});
        Solve(Mul(two, q.y), l0, l1, out);
    }

    // A touch point rho from q. T1: qx X + qy Y = k (Ra - r) with
    // k = (Ra^2 + |q|^2 - rho^2) / 2Ra; T2 the same about d's centre.
    void TouchPointsFrom(const Frame& q, Real rho, std::vector<EventSpan>& out) const
    {
        for (const bool onA : {true, false}) {
            const Real radius = onA ? ra_ : rd_;
            const Value qx = onA ? q.x : Sum({q.x, Exact(-d_)});
            const Value x0 = onA ? X0() : Sum({X0(), Exact(-d_)});
            const Value qq = Sum({Mul(qx, qx), Mul(q.y, q.y)});
            Value k = Sum({Exact(radius * radius), qq, Exact(-rho * rho)});
            k = {k.v / (2 * radius), k.e / (2 * radius) + 2 * Eps * std::fabs(k.v / (2 * radius))};
            const Value l0 = Sum({Mul(k, Exact(radius)), Mul(Exact(-1), Mul(qx, x0))});
            const Value l1 = Sum({Mul(Exact(-1), k), Mul(Exact(-1), Mul(qx, X1()))});
            Solve(q.y, l0, l1, out);
        }
    }

    void PointEvents(const PointRecord& p, Real t, std::vector<EventSpan>& out) const
    {
        const Frame q = ToFrame(p);
        CentreFrom(q, t, out);
        CentreFrom(q, -t, out);
        TouchPointsFrom(q, t, out);
    }

    // The straight from p to q: its line with unit normal n, n.c = o in the
    // frame. The centre (r + s) either side of it: ny Y = (o + sigma s - nx X0)
    // + (sigma - nx X1) r. A touch point on the line moved by s: T1 with
    // nx X + ny Y = (o'/Ra)(Ra - r), T2 with nx (X - d) + ny Y =
    // ((o' - nx d)/Rd)(Rd - r).
    void LineEvents(const PointRecord& p, const PointRecord& q, Real t, std::vector<EventSpan>& out) const
    {
        const Real dx = Real(q.X) - p.X, dy = Real(q.Y) - p.Y;
        const Real length = std::sqrt(dx * dx + dy * dy);
        if (!(length > 0))
            return;
        const Real ux = dx / length, uy = dy / length;
        const Real eu = 4 * Eps * (Magnitude(p) + Magnitude(q)) / length + 4 * Eps;
        const Value nx{-uy * ex_ + ux * ey_, 2 * eu}, ny{ex_ * ux + ey_ * uy, 2 * eu};
        const Frame pf = ToFrame(p);
        const Value o = Sum({Mul(nx, pf.x), Mul(ny, pf.y)});
        for (const Real sigma : {1.0, -1.0})
            for (const Real s : {t, -t})
                Solve(ny, Sum({o, Exact(sigma * s), Mul(Exact(-1), Mul(nx, X0()))}),
                      Sum({Exact(sigma), Mul(Exact(-1), Mul(nx, X1()))}), out);
        for (const Real s : {t, -t}) {
            const Value moved = Sum({o, Exact(s)});
            for (const bool onA : {true, false}) {
                const Real radius = onA ? ra_ : rd_;
                const Value shift = onA ? Exact(0) : Mul(nx, Exact(d_));
                Value k = Sum({moved, Mul(Exact(-1), shift)});
                k = {k.v / radius, k.e / radius + 2 * Eps * std::fabs(k.v / radius)};
                const Value x0 = onA ? X0() : Sum({X0(), Exact(-d_)});
                Solve(ny, Sum({Mul(k, Exact(radius)), Mul(Exact(-1), Mul(nx, x0))}),
                      Sum({Mul(Exact(-1), k), Mul(Exact(-1), Mul(nx, X1()))}), out);
            }
        }
    }

    // The roots of (l0 + l1 r)^2 - beta^2 Y(r)^2 = 0, each widened by a
    // bound on its rounding. Where no bound can be had, a span of every
    // radius.
    void Solve(Value beta, Value l0, Value l1, std::vector<EventSpan>& out) const
    {
        const Value b2 = Mul(beta, beta);
        const Value w2{w_[2], ew_[2]}, w1{w_[1], ew_[1]}, w0{w_[0], ew_[0]};
        const Value qa = Sum({Mul(l1, l1), Mul(Exact(-1), Mul(b2, w2))});
        const Value qb = Sum({Mul(Exact(2), Mul(l0, l1)), Mul(Exact(-1), Mul(b2, w1))});
        const Value qc = Sum({Mul(l0, l0), Mul(Exact(-1), Mul(b2, w0))});
        if (!std::isfinite(qa.v + qb.v + qc.v + qa.e + qb.e + qc.e)) {
            Push(out, -Inf, Inf);
            return;
        }
        const Value disc = Sum({Mul(qb, qb), Mul(Exact(-4), Mul(qa, qc))});
        if (disc.v < -Wide * disc.e)
            return;
        // The rounding of the quadratic's value at r.
        const auto slack = [&](Real r) { return qa.e * r * r + qb.e * std::fabs(r) + qc.e; };
        if (!(std::fabs(qa.v) > Wide * qa.e)) {
            // Near a straight line in r: one root at -c/b, the other far
            // out, at |r| of at least |b| / 2(|a| + rounding).
            if (!(std::fabs(qb.v) > Wide * qb.e)) {
                if (!(std::fabs(qc.v) > Wide * qc.e))
                    Push(out, -Inf, Inf);
                return;
            }
            const Real r = -qc.v / qb.v;
            const Real err = Wide * slack(r) / std::fabs(qb.v) + 8 * Eps * std::fabs(r);
            Push(out, r - err, r + err);
            const Real far = std::fabs(qb.v) / (2 * (std::fabs(qa.v) + Wide * qa.e));
            Push(out, far, Inf);
            Push(out, -Inf, -far);
            return;
        }
        if (disc.v <= Wide * disc.e) {
            // A Real root, or two close ones, or none.
            const Real r = -qb.v / (2 * qa.v);
            const Real err = std::sqrt(2 * Wide * disc.e) / std::fabs(qa.v) + Wide * qb.e / std::fabs(qa.v) +
                               Wide * qa.e / std::fabs(qa.v) * std::fabs(r) + 8 * Eps * std::fabs(r);
            Push(out, r - err, r + err);
            return;
        }
        const Real sq = std::sqrt(disc.v);
        const Real half = -(qb.v + std::copysign(sq, qb.v)) / 2;
        for (const Real r : {half / qa.v, half != 0 ? qc.v / half : std::numeric_limits<Real>::quiet_NaN()}) {
            if (std::isnan(r))
                continue;
            // The quadratic's slope at a root is +-sqrt(disc).
            const Real err = Wide * (slack(r) + disc.e / sq * std::fabs(r)) / sq + 8 * Eps * std::fabs(r);
            if (!std::isfinite(r) || !std::isfinite(err))
                Push(out, -Inf, Inf);
            else
                Push(out, r - err, r + err);
        }
    }

    const Family& f_;
    PointRecord a_;
    Real ra_;
    Real rd_;
    Real d_ = 0;
    bool usable_ = false;
    Real ex_ = 1, ey_ = 0;
    Real x0_ = 0, x1_ = 0;
    Real w_[3] = {0, 0, 0};
    Real world_ = 0;
    Real ex0_ = 0;
    Real ew_[3] = {0, 0, 0};
};

// How fast the family's join arc moves as its radius is lowered.
//
// Lowering the radius by dr moves every point of the join arc (taken at
// the same fraction of its sweep) by at most L dr, so an arc that misses a
// clearance by s misses it for every radius within s / L below. With
// p = Ra - r and q = Rd - r the angle theta at the centre between a's and
// d's centres satisfies cos(theta/2)^2 = ((p+q)^2 - d^2) / 4pq. The centre
// moves at 1 / cos(theta/2) per metre of radius and the touch points turn
// about it at tan(theta/2) / p and tan(theta/2) / q, so
//   L = 1 / cos(theta/2) + 1 + r tan(theta/2) / min(p, q).
// As r falls, p and q grow by the same amount while d stays, so theta,
// and with it L, only falls: L at r holds for every radius below it.
//
// The centre's bearing from a's centre is acos(k) off the line of centres,
// k = (p^2 + d^2 - q^2) / 2pd, and k falls from its value at r towards
// (Ra - Rd) / d: where both are clear of -1 and 1 by more than rounding,
// every lower radius has its family circle on the same side, as the
// lowering finds it step by step, and the join arc's sweep changes
// smoothly. The computed distances carry rounding errors, of the computed
// centre above all; the bound on them here is widened generously.
class LoweringBound {
public:
    struct Motion {
        double speed = 0;  // L
        double error = 0;  // bound on the rounding of a computed distance
        double lowest = 0; // the least radius for which these hold
    };

    explicit LoweringBound(const Family& f)
        : ra_(f.a.radius), rd_(f.d.radius), d_(Dist(f.a.centre, f.d.centre)),
          scale_(Magnitude(f.a.centre) + Magnitude(f.d.centre) + f.a.radius + f.d.radius + d_),
          others_(GuideMagnitude(f.guideA) + GuideMagnitude(f.guideD) + f.islandClearance)
    {
        if (d_ > 0 && ra_ > 0 && rd_ > 0) {
            kLimit_ = (ra_ - rd_) / d_;
            // The least angle theta, reached as the radius falls to 0.
            const double gap = d_ - std::fabs(ra_ - rd_);
            if (gap > 0)
                thetaLimit_ =
                    2 * std::asin(std::min(1.0, std::sqrt(gap * (d_ + std::fabs(ra_ - rd_)) / (4 * ra_ * rd_))));
        }
    }

    // The motion at radius r, or none where the bound cannot be relied on.
    // centreError: a further error of that step's centre.
    std::optional<Motion> At(double r, double centreError) const
    {
        const double p = ra_ - r, q = rd_ - r, d = d_;
        if (!(p > 0 && q > 0 && d > 0 && thetaLimit_ > 0))
            return std::nullopt;
        const double sum = p + q;
        const double gapOuter = sum - d;
        const double gapInner = d - std::fabs(p - q);
        if (!(gapOuter > Sure * 4 * Eps * (sum + d) && gapInner > Sure * 4 * Eps * (d + std::fabs(p - q))))
            return std::nullopt;
        const double k = (p * p + d * d - q * q) / (2 * p * d);
        // Each square and the sum carry a relative error of about Eps.
        const double kError = 2 * Eps * (p * p + d * d + q * q) / (p * d) + 4 * Eps;
        const double kMax = std::max(std::fabs(k), std::fabs(kLimit_));
        if (!(1 - kMax > Sure * kError))
            return std::nullopt;
        const double sine = std::sqrt(1 - kMax * kMax);

        const double outer = gapOuter * (sum + d);
        const double secHalf = 2 * std::sqrt(p * q / outer);
        const double tanHalf = std::sqrt(gapInner * (d + std::fabs(p - q)) / outer);
        Motion m;
        m.speed = (secHalf + 1 + r * tanHalf / std::min(p, q)) * (1 + 1e-6);

        // Rounding: of the cosine k, of its arc cosine, of the centre, of
        // the touch points turned out to the arcs, of the distances.
        const double centre = ra_ * (kError + 2 * Eps) / sine + 4 * Eps * scale_ + centreError;
        const double touch = centre * std::max(ra_ / p, rd_ / q) + 4 * Eps * scale_;
        // The centre's side of the line of centres is sure.
        if (!(p * sine > Sure * centre))
            return std::nullopt;
        m.error = ErrorMargin * (centre + touch + 4 * Eps * (scale_ + others_)) + AbsoluteError;
        // Below this radius the bearings of the touch points seen from the
        // centre are too uncertain to be sure of the join arc's sweep.
        m.lowest = Sure * (centre + touch) / thetaLimit_;
        return m;
    }

private:
    // How far a quantity must stand clear of its rounding to be relied on.
    static constexpr double Sure = 8;
    // How far the rounding estimate of a distance is widened.
    static constexpr double ErrorMargin = 1.5;
    static constexpr double AbsoluteError = 1e-9;

    double ra_;
    double rd_;
    double d_;
    double scale_;
    double others_;
    double kLimit_ = 1;
    double thetaLimit_ = 0;
};

// The top of the spans that reach below r: -infinity where none does.
double UpTo(const std::vector<EventSpan>& spans, double r)
{
    double upTo = -std::numeric_limits<double>::infinity();
    for (const EventSpan& e : spans)
        if (e.lo < r)
            upTo = std::max(upTo, e.hi);
    return upTo;
}

// The lowest radius down to which every step below r is sure to miss a
// clearance, given what the step at r found: from the shortfall and how
// fast the join arc moves, or from the radii at which the distance from an
// obstacle it misses can come back to (nearly) its clearance. r itself
// where nothing can be passed over.
double MissesDownTo(const FamilyEvents& events, const LoweringBound& bound, double r, const ClearanceCheck& check,
                    double centreError)
{
    const std::optional<LoweringBound::Motion> m = bound.At(r, centreError);
    if (!m)
        return r;
    double lowest = r;
    const double room = check.shortfall - 2 * m->error;
    if (room > 0)
        lowest = r - room / m->speed;
    if (events.Usable()) {
        for (const ClearanceCheck::Distance& d : check) {
            // The computed distance is within error of the true one: while
            // the true one stays below t, every computed one misses. A join
            // arc that surely crosses a guide crosses it down to the first
            // radius at which the distance can be 0.
            if (!(d.distance < d.required))
                continue;
            double t = d.required - (1 + 1e-9) * m->error;
            if (d.guide != nullptr && d.required > 2 * m->error && CrossingDepth(check.join, *d.guide) > 2 * m->error)
                t = 0;
            else if (!(t > 0 && d.distance < t - m->error))
                continue;
            lowest = std::min(lowest, UpTo(events.Radii(d.obstacle, t), r));
        }
    }
    return std::max(lowest, m->lowest);
}

LeftTurnJoinFit FitFamily(const Family& f, JoinSearch search)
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

    // Lower the radius in steps of RadiusStep until the join keeps clear of
    // both guides: the first step that keeps them is the join. Below the
    // floor the lowering goes on only to tell a join too tight to drive from
    // none at all. The steps that are sure to miss a clearance are passed
    // over.
    const FamilyEvents events(f);
    const LoweringBound bound(f);
    PointRecord c = best->centre;
    LeftTurnJoinFit out;
    for (int64_t k = 0;;) {
        const double r = best->radius - static_cast<double>(k) * RadiusStep;
        if (r <= 0 || (k > 0 && !CentreFor(f, r, c)))
            return {std::nullopt, false, out.stepsTried};
        ++out.stepsTried;
        PointRecord t1, t2;
        TouchPoints(f, c, t1, t2);
        const ClearanceCheck check = CheckClearances(f, c, r, t1, t2);
        if (check.keeps) {
            if (r < MinLeftTurnRadius)
                out.tooTight = true;
            else
                out.join = LeftTurnCircle{c, r};
            return out;
        }
        int64_t next = k + 1;
        if (search == JoinSearch::Skip) {
            // The first circle is built through a touch point, not as the
            // family's circle of its radius: the difference is rounding.
            PointRecord familyCentre;
            double downTo = r;
            if (k > 0)
                downTo = MissesDownTo(events, bound, r, check, 0);
            else if (CentreFor(f, r, familyCentre))
                downTo = MissesDownTo(events, bound, r, check, Dist(c, familyCentre));
            // Every step above downTo misses; the next one tried is the
            // last of them, so that rounding in the steps' radii cannot
            // pass over the first that may keep the clearances.
            const double steps = std::floor((best->radius - downTo) / RadiusStep) - 1;
            if (steps > static_cast<double>(next))
                next = steps >= 9e15 ? static_cast<int64_t>(9e15) : static_cast<int64_t>(steps);
        }
        k = next;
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
                                double islandClearance, JoinSearch search)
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
    LeftTurnJoinFit guided = FitFamily(f, search);
    if (guided.join || guided.tooTight)
        return guided;
    f.tauKa = 0;
    f.tauKd = Extent(d);
    LeftTurnJoinFit ends = FitFamily(f, search);
    ends.stepsTried += guided.stepsTried;
    return ends;
}

} // namespace tolve
