#pragma once

#include <cstdint>
#include <optional>

#include "geometry/edges.h"
#include "geometry/point_record.h"

// The join of two left-turning arcs that cross each other: the arrival arc
// A1 reaches the lane-middle circle downstream of where the departure arc D1
// leaves it, so going from A1 onto D1 needs a tighter left turn. The join is
// a circle inside both arc circles and tangent to both (internal tangency),
// travelled anticlockwise from its touch point T1 on A1 to its touch point
// T2 on D1.
//
// Both arcs turn left: each covers the bearings swept clockwise from its
// EndAngle to its StartAngle and is travelled from StartAngle to EndAngle.
// Along an arc, tau(P) = (StartAngle - bearing(centre -> P)) in [0, 2Pi)
// orders points by travel.
namespace tolve {

// The tightest left-turn join a car can drive: about the radius of a
// passenger car's centre line on full lock (its inner wheel runs at about
// 4.4 m, its outer front corner at 7.3-7.8 m).
constexpr double MinLeftTurnRadius = 6.0;

// A circle an arc was fitted to keep clear of: the guide element (an edge or
// lane line element, an arc or a straight) and the circle of its clearance
// (the guide's circle enlarged by `clearance`, or further where the fit
// enlarged it).
struct PathGuide {
    const ArcEdgeClass* edge = nullptr;
    double clearance = 0;
    PointRecord centre;
    double radius = 0;
};

// One left-turning arc as the join reads it.
struct LeftArc {
    PointRecord centre;
    double radius = 0;
    double startAngle = 0;
    double endAngle = 0;
};

struct LeftTurnCircle {
    PointRecord centre;
    double radius = 0;
};

// The outcome of fitting a join: the join circle, or none. With none,
// tooTight tells a corner that only a circle tighter than MinLeftTurnRadius
// would join (a turn no car can drive) from one that no circle joins at all.
struct LeftTurnJoinFit {
    std::optional<LeftTurnCircle> join;
    bool tooTight = false;
    // How many radii the lowering tried, both families together.
    int64_t stepsTried = 0;
};

// How the join radius is lowered: Skip passes over the runs of steps that
// a bound on how fast the join arc moves shows cannot keep the clearances;
// Walk tries every step. Both find the same circle.
enum class JoinSearch { Skip, Walk };

// The join circle of arrival arc a and departure arc d, which cross at x1
// and x2 (the same point when they cross once). The touch point T1 lies on
// a between the point where a touches its guide (else a's upstream end) and
// the crossing reached first along a; T2 lies on d between that crossing and
// the point where d touches its guide (else d's downstream end). Of the
// circles that fit, the largest is taken; then its radius is lowered in
// steps of 1 mm while the join arc comes nearer a guide element than that
// guide's clearance, or enters the inner clearance circle of radius
// islandClearance about the roundabout centre. A circle below
// MinLeftTurnRadius is no join: the fit ends there with tooTight. Only where
// no circle of any radius fits with the guide touch points are the arcs'
// ends tried instead, under the same floor. No join and not tooTight when
// nothing fits either way.
LeftTurnJoinFit FitLeftTurnJoin(const LeftArc& a, const LeftArc& d, const PointRecord& x1,
                                const PointRecord& x2, const std::optional<PathGuide>& guideA,
                                const std::optional<PathGuide>& guideD, double islandClearance,
                                JoinSearch search = JoinSearch::Skip);

// Smallest distance between the arc from T1 to T2 travelled anticlockwise
// about centre and the guide element (an arc over its own extent, or a
// straight between its points).
double DistanceToGuide(const PointRecord& centre, double radius, const PointRecord& t1, const PointRecord& t2,
                       const ArcEdgeClass& guide);

} // namespace tolve
