#include "paths/tangent_arc.h"

#include <cmath>

#include "geometry/constants.h"
#include "geometry/geometry_intersections.h"
#include "geometry/geometry_points.h"
#include "geometry/geometry_tangent_circles.h"

namespace tolve {

namespace {

// One element as the fitting takes it: a circle (kind 1 or 2) or a directed
// line (kind 3: point c, bearing r).
struct Element {
    PointRecord c;
    double r;
    int16_t kind;
};

bool IsArcKind(int16_t kind) { return kind == 1 || kind == 2; }

// Orientation -1 of the solvers' integer form means true (clockwise touch
// points), 0 false.
constexpr bool Clockwise = true;
constexpr bool Anticlockwise = false;

// A solver's answer counts only for a real circle.
bool IsUsableCircle(const PointRecord& f, double r)
{
    return std::isfinite(f.X) && std::isfinite(f.Y) && std::isfinite(r) && r > 0;
}

// The contact flag of a circle element of the middle circle's kind: 0 when
// the middle circle lies strictly inside it, else -1.
int16_t SameKindFlag(const Element& middle, const Element& e)
{
    return Geometry::IsCircleInsideCircle(middle.c, middle.r, e.c, e.r) ? int16_t{0} : int16_t{-1};
}

// Flag of a circle element: its same-kind flag, or 1 for the other kind.
int16_t CircleFlag(const Element& middle, const Element& e)
{
    return e.kind == middle.kind ? SameKindFlag(middle, e) : int16_t{1};
}

// Line flag: the fitted centre lies left of the line for a left-turning
// middle circle, right of it for a right-turning one.
int16_t LineFlag(const Element& middle) { return middle.kind == 1 ? int16_t{-1} : int16_t{1}; }

// True when the straight through p with bearing b keeps the middle circle
// on the inside of the turn: the point of the middle circle where travel in
// its own sense has heading b lies on the straight or on the side the middle
// circle turns to.
bool KeepsClearOfMiddle(const Element& middle, const PointRecord& p, double b)
{
    const double offset = middle.kind == 1 ? b + HalfPi : b - HalfPi;
    const PointRecord m = Geometry::GetPointAtBearing(middle.c, middle.r, offset);
    double bearing = b;
    const int side = FileManager::GetSideOfLine(p, bearing, m);
    return middle.kind == 1 ? side <= 0 : side >= 0;
}

// Common tangent of the target and previous circles, as a straight run from
// the target circle to the previous one: its touching point on the target
// circle and its bearing. False when that tangent does not exist.
bool TangentStraight(const Element& previous, const Element& target, PointRecord& f, double& bearing)
{
    PointRecord onTarget;
    PointRecord onPrevious;
    bool found = false;
    if (previous.kind == target.kind) {
        if (previous.kind == 1) {
            found = Geometry::CalcOuterTangentRight(target.c, target.r, previous.c, previous.r, onTarget, onPrevious);
        } else {
            found = Geometry::CalcOuterTangentRight(previous.c, previous.r, target.c, target.r, onPrevious, onTarget);
        }
    } else if (previous.kind == 1) {
        found = Geometry::CalcCrossTangentLeft(target.c, target.r, previous.c, previous.r, onTarget, onPrevious);
    } else {
        found = Geometry::CalcCrossTangentRight(target.c, target.r, previous.c, previous.r, onTarget, onPrevious);
    }
    if (!found)
        return false;
    double dist = 0;
    Geometry::CalcDistAndBearing(onTarget, onPrevious, dist, bearing);
    if (bearing >= TwoPi)
        bearing -= TwoPi; // a straight's bearing lies in [0, 2Pi)
    f = onTarget;
    return std::isfinite(f.X) && std::isfinite(f.Y) && std::isfinite(bearing);
}

// Three circles: previous, middle, target.
bool FitThreeCircles(const Element& previous, const Element& middle, const Element& target, PointRecord& f,
                     double& r)
{
    const int16_t f1 = CircleFlag(middle, previous);
    const int16_t f3 = CircleFlag(middle, target);
    const bool orientation = middle.kind == 1 ? Clockwise : Anticlockwise;
    PointRecord centre;
    double radius = 0;
    if (!Geometry::CalcCircleTangentTo3Circles(previous.c, previous.r, middle.c, middle.r, target.c, target.r, f1,
                                               -1, f3, orientation, centre, radius))
        return false;
    if (!IsUsableCircle(centre, radius))
        return false;
    f = centre;
    r = radius;
    return true;
}

// Previous and target both circles.
bool CalcBetweenCircles(const Element& previous, const Element& middle, const Element& target, PointRecord& f,
                        double& r, int16_t& k)
{
    if (FitThreeCircles(previous, middle, target, f, r)) {
        k = middle.kind;
        return true;
    }
    if (previous.kind == middle.kind && target.kind == middle.kind)
        return false; // all of one kind: no straight alternative
    PointRecord p;
    double bearing = 0;
    if (!TangentStraight(previous, target, p, bearing))
        return false;
    // A left turn out of a left-turning previous arc into a right-turning
    // target may take the crossing tangent whenever the middle circle is not
    // inside the previous circle.
    const bool acceptAnyway = previous.kind == 1 && middle.kind == 1 && target.kind == 2
                              && SameKindFlag(middle, previous) == -1;
    if (!acceptAnyway && !KeepsClearOfMiddle(middle, p, bearing))
        return false;
    f = p;
    r = bearing;
    k = 3;
    return true;
}

// Exactly one of previous and target is a line; circleFlag is the contact
// flag of the circle element.
bool FitCircleCircleLine(const Element& previous, const Element& middle, const Element& target,
                         int16_t circleFlag, PointRecord& f, double& r)
{
    PointRecord centre;
    double radius = 0;
    bool found = false;
    const int16_t lineFlag = LineFlag(middle);
    if (target.kind == 3) {
        if (previous.kind == 1 && middle.kind == 1) {
            // Left turn out of a left-turning previous arc: the middle circle
            // first, then the previous circle.
            found = Geometry::CalcCircleTangentTo2CirclesAndLine(middle.c, middle.r, previous.c, previous.r, target.c,
                                                                 target.r, -1, circleFlag, lineFlag, Anticlockwise,
                                                                 centre, radius);
        } else {
            const bool orientation = middle.kind == 1 ? Clockwise : Anticlockwise;
            found = Geometry::CalcCircleTangentTo2CirclesAndLine(previous.c, previous.r, middle.c, middle.r, target.c,
                                                                 target.r, circleFlag, -1, lineFlag, orientation,
                                                                 centre, radius);
        }
    } else {
        // The target circle first, the previous line last.
        const bool orientation = middle.kind == 1 ? Anticlockwise : Clockwise;
        found = Geometry::CalcCircleTangentTo2CirclesAndLine(target.c, target.r, middle.c, middle.r, previous.c,
                                                             previous.r, circleFlag, -1, lineFlag, orientation, centre,
                                                             radius);
    }
    if (!found || !IsUsableCircle(centre, radius))
        return false;
    f = centre;
    r = radius;
    return true;
}

// One line and one circle among previous and target.
bool CalcBesideLine(const Element& previous, const Element& middle, const Element& target, PointRecord& f,
                    double& r, int16_t& k)
{
    const Element& line = target.kind == 3 ? target : previous;
    const Element& circle = target.kind == 3 ? previous : target;
    int16_t circleFlag = 1;
    bool tryStraight = true;
    if (circle.kind == middle.kind) {
        circleFlag = SameKindFlag(middle, circle);
        tryStraight = circleFlag != 0;
    }
    if (tryStraight) {
        // The straight parallel to the line that touches the circle element.
        const double offset = circle.kind == 1 ? line.r + HalfPi : line.r - HalfPi;
        const PointRecord t = Geometry::GetPointAtBearing(circle.c, circle.r, offset);
        if (KeepsClearOfMiddle(middle, t, line.r)) {
            double bearing = line.r;
            Geometry::NormaliseAngle(bearing);
            if (bearing >= TwoPi)
                bearing -= TwoPi;
            f = t;
            r = bearing;
            k = 3;
            return true;
        }
    }
    if (!FitCircleCircleLine(previous, middle, target, circleFlag, f, r))
        return false;
    k = middle.kind;
    return true;
}

// Previous and target both lines.
bool CalcBetweenLines(const Element& previous, const Element& middle, const Element& target, PointRecord& f,
                      double& r, int16_t& k)
{
    const int16_t lineFlag = LineFlag(middle);
    const bool orientation = middle.kind == 1 ? Anticlockwise : Clockwise;
    PointRecord centre;
    double radius = 0;
    if (!Geometry::CalcCircleTangentToCircleAnd2Lines(middle.c, middle.r, previous.c, previous.r, target.c, target.r,
                                                      -1, lineFlag, lineFlag, orientation, centre, radius))
        return false;
    if (!IsUsableCircle(centre, radius))
        return false;
    f = centre;
    r = radius;
    k = middle.kind;
    return true;
}

} // namespace

bool CalcTangentArc(const PointRecord& c1, double r1, int16_t k1, const PointRecord& c2, double r2, int16_t k2,
                    const PointRecord& c3, double r3, int16_t k3, PointRecord& f, double& r, int16_t& k)
{
    const bool outerKindsValid = (IsArcKind(k1) || k1 == 3) && (IsArcKind(k3) || k3 == 3);
    if (!outerKindsValid || !IsArcKind(k2))
        return false;
    const Element previous{c1, r1, k1};
    const Element middle{c2, r2, k2};
    const Element target{c3, r3, k3};
    if (k1 != 3 && k3 != 3)
        return CalcBetweenCircles(previous, middle, target, f, r, k);
    if (k1 == 3 && k3 == 3)
        return CalcBetweenLines(previous, middle, target, f, r, k);
    return CalcBesideLine(previous, middle, target, f, r, k);
}

} // namespace tolve
