#include "paths/arrival_segments.h"

#include <algorithm>
#include <cstddef>

#include "geometry/constants.h"
#include "geometry/geometry_intersections.h"
#include "geometry/geometry_points.h"
#include "geometry/point_class.h"
#include "paths/tangent_arc.h"
#include "paths/tangent_join.h"

namespace tolve {

namespace {

// One element as the tangent arc takes it: a circle (kind 1 or 2: centre,
// radius) or a directed line (kind 3: a point on it, its bearing).
struct Triple {
    PointRecord c;
    double r = 0;
    int16_t kind = 0;
};

// A lane line is kept 1.0 m clear of; an edge 1.5 m when it is kerbing and
// 1.0 m whatever else it is.
constexpr double LaneLineGap = 1.0;

double ArrivalEdgeClearance(int16_t edgeType) { return edgeType == 1 ? 1.5 : 1.0; }

double Bearing(const PointRecord& from, const PointRecord& to)
{
    double dist = 0;
    double bearing = 0;
    Geometry::CalcDistAndBearing(from, to, dist, bearing);
    return bearing;
}

// Which lines a path of one type follows on this leg.
struct Guides {
    const EdgeListClass* left = nullptr;
    const EdgeListClass* right = nullptr;
    const EdgeListClass* target = nullptr;
    bool leftIsLaneLine = false;
    bool rightIsLaneLine = false;
};

Guides ChooseGuides(const LegEdgeListClass& edges, int16_t pathType, int16_t lanes)
{
    Guides g;
    if (pathType == 2 && lanes > 1) {
        g.left = edges.EntLaneMarkings(1);
        g.right = &edges.EntRightEdges();
        g.target = &edges.EntInnerLaneCentreLine();
        g.leftIsLaneLine = true;
    } else if (pathType == 3 && lanes > 1) {
        g.left = &edges.EntLeftEdges();
        g.right = edges.EntLaneMarkings(static_cast<int16_t>(lanes - 1));
        g.target = &edges.EntOuterLaneCentreLine();
        g.rightIsLaneLine = true;
    } else {
        g.left = &edges.EntLeftEdges();
        g.right = &edges.EntRightEdges();
        g.target = &edges.EntCentreLine();
    }
    return g;
}

// Radius of the circle the arrival part of a path of this type touches;
// false when the circulating lane count leaves it undefined.
bool ReferenceCircleRadius(const CentreAreaClass& area, int16_t pathType, double& rc)
{
    const double rci = area.CentreIslandRadius();
    const double w = area.CirculatingRoadWidth();
    const int16_t n = area.NoOfCirculatingLanes();
    if (pathType == 1 || n == 1) {
        rc = rci + w / 2;
        return true;
    }
    if (n < 1)
        return false;
    rc = pathType == 2 ? rci + w / n / 2 : rci + w - w / n / 2;
    return true;
}

// The element as the next fit's previous element.
Triple AsTriple(const ArcEdgeClass& e)
{
    if (e.CurveType() == 3)
        return {ToPointRecord(e.EndPoint()), e.StartAngle(), 3};
    return {ToPointRecord(e.Centre()), e.Radius(), e.CurveType()};
}

// A target line element as the fit takes it. A straight becomes the line
// through its inner end, directed towards the roundabout (the element runs
// outwards, away from the roundabout); a straight of no length keeps its
// stored direction.
Triple TargetTriple(const ArcEdgeClass& e)
{
    if (e.CurveType() != 3)
        return {ToPointRecord(e.Centre()), e.Radius(), e.CurveType()};
    const PointRecord inner = ToPointRecord(e.StartPoint());
    const PointRecord outer = ToPointRecord(e.EndPoint());
    double length = 0;
    double bearing = 0;
    Geometry::CalcDistAndBearing(outer, inner, length, bearing);
    return {inner, length > 0 ? bearing : e.StartAngle(), 3};
}

void SetPoint(PointClass& dest, const PointRecord& p) { SetFromPointRecord(dest, p); }

// The angle an arc element sweeps in its direction of travel, from its
// StartPoint to its EndPoint, in [0, 2Pi).
double SweptAngle(const ArcEdgeClass& a)
{
    const PointRecord s = ToPointRecord(a.StartPoint());
    const PointRecord e = ToPointRecord(a.EndPoint());
    const PointRecord c = ToPointRecord(a.Centre());
    return a.CurveType() == 1 ? Geometry::CalcAngleAtVertex(e, c, s) : Geometry::CalcAngleAtVertex(s, c, e);
}

} // namespace

std::unique_ptr<EdgeListClass> GenerateArrivalSegments(const RoundaboutDataClass& data,
                                                       const RoundaboutGeometryClass& layout, int16_t fromLeg,
                                                       int16_t pathType, int16_t& segmentType,
                                                       std::vector<int16_t>& curveIndex)
{
    const LegClass* leg = data.Leg(fromLeg);
    const int16_t n = leg != nullptr ? std::max<int16_t>(leg->NoOfEntReverseCurves(), 0) : int16_t{0};
    curveIndex.assign(static_cast<std::size_t>(n) + 2, 0);
    const LegEdgeListClass* edges = layout.LegEdges(fromLeg);
    if (leg == nullptr || edges == nullptr || pathType < 1 || pathType > 3)
        return nullptr;

    const int16_t color = pathType == 1 ? int16_t{9} : pathType == 2 ? int16_t{11} : int16_t{13};
    double rc = 0;
    if (!ReferenceCircleRadius(data.CentreArea(), pathType, rc))
        return nullptr;

    const int16_t lanes = leg->EntNoOfLanes();
    const Guides guides = ChooseGuides(*edges, pathType, lanes);
    if (guides.left == nullptr || guides.right == nullptr || guides.target == nullptr)
        return nullptr;

    // The seed stands for the reference circle, travelled clockwise, until
    // the stage elements are in place.
    EdgeListClass work;
    work.AddArcEdge();
    {
        ArcEdgeClass& seed = *work.ArcEdge(1);
        seed.SetCurveType(2);
        seed.SetRadius(rc);
        seed.StartPoint().SetY(-rc);
        seed.EndPoint().SetY(rc);
        seed.SetStartAngle(0);
        seed.SetEndAngle(Pi);
    }
    Triple previous = AsTriple(*work.ArcEdge(1));

    int16_t i = 1;
    while (i <= n + 1) {
        const ArcEdgeClass* leftArc = guides.left->ArcEdge(i);
        const ArcEdgeClass* rightArc = guides.right->ArcEdge(i);
        if (leftArc == nullptr || rightArc == nullptr)
            return nullptr;

        int16_t leftType = leg->EntLeftEdgeType();
        int16_t rightType = leg->EntRightEdgeType();
        if (i > 1) {
            const ReverseCurveDetailsClass* curve = leg->EntReverseCurve(static_cast<int16_t>(i - 1));
            if (curve == nullptr)
                return nullptr;
            leftType = curve->LeftEdgeType();
            rightType = curve->RightEdgeType();
        }
        const double cL = guides.leftIsLaneLine ? LaneLineGap : ArrivalEdgeClearance(leftType);
        const double cR = guides.rightIsLaneLine ? LaneLineGap : ArrivalEdgeClearance(rightType);

        const int16_t kL = leftArc->CurveType();
        const Triple middle = kL == 1 ? Triple{ToPointRecord(leftArc->Centre()), leftArc->Radius() + cL, 1}
                                      : Triple{ToPointRecord(rightArc->Centre()), rightArc->Radius() + cR,
                                               rightArc->CurveType()};

        Triple target;
        double approachBearing = 0;
        const bool lastStage = i == n + 1;
        if (!lastStage) {
            const ArcEdgeClass* next = guides.target->ArcEdge(static_cast<int16_t>(i + 1));
            if (next == nullptr)
                return nullptr;
            target = TargetTriple(*next);
        } else {
            const LineEdgeClass* rightLine = guides.right->LineEdge(1);
            const LineEdgeClass* leftLine = guides.left->LineEdge(1);
            if (rightLine == nullptr || leftLine == nullptr)
                return nullptr;
            const PointRecord pR = ToPointRecord(rightLine->StartPoint());
            const PointRecord eR = ToPointRecord(rightLine->EndPoint());
            const PointRecord pL = ToPointRecord(leftLine->StartPoint());
            approachBearing = Bearing(eR, pR);
            const PointRecord p = kL == 1 ? Geometry::GetPointAtBearing(pR, cR, approachBearing - HalfPi)
                                          : Geometry::GetPointAtBearing(pL, cL, approachBearing + HalfPi);
            target = {p, approachBearing, 3};
        }

        PointRecord f;
        double r = 0;
        int16_t t = 0;
        if (!CalcTangentArc(previous.c, previous.r, previous.kind, middle.c, middle.r, middle.kind, target.c, target.r,
                            target.kind, f, r, t))
            return nullptr;

        // The stage element; T is its downstream end, where it meets the
        // previous element.
        ArcEdgeClass e;
        e.SetColor(color);
        e.SetCurveType(t);
        bool built = true;
        bool loops = false;
        PointRecord joint;
        if (t == 3) {
            if (previous.kind == 3) {
                built = false; // a straight never follows a straight
            } else {
                const double toJoint = previous.kind == 1 ? r + HalfPi : r - HalfPi;
                joint = Geometry::GetPointAtBearing(previous.c, previous.r, toJoint);
                e.SetRadius(StraightRadius);
                SetPoint(e.StartPoint(), Geometry::GetPointAtBearing(joint, 100, r + Pi));
                SetPoint(e.EndPoint(), joint);
                e.SetStartAngle(r);
                e.SetEndAngle(r);
            }
        } else {
            double g = 0;
            if (previous.kind == 3) {
                PointRecord foot;
                if (Geometry::IntersectLines(previous.c, previous.r, f, previous.r + HalfPi, foot))
                    g = Bearing(f, foot);
                else
                    built = false;
            } else if (previous.kind == t && r < previous.r) {
                g = Bearing(previous.c, f);
            } else {
                g = Bearing(f, previous.c);
            }
            if (built) {
                joint = Geometry::GetPointAtBearing(f, r, g);
                SetPoint(e.Centre(), f);
                e.SetRadius(r);
                SetPoint(e.EndPoint(), joint);
                if (t == 1)
                    e.SetEndAngle(g);
                else
                    e.SetStartAngle(g);
                if (lastStage) {
                    // Upstream end: where the arc runs along the approach.
                    const double toStart = t == 1 ? approachBearing + HalfPi : approachBearing - HalfPi;
                    const PointRecord s = Geometry::GetPointAtBearing(f, r, toStart);
                    SetPoint(e.StartPoint(), s);
                    if (t == 1)
                        e.SetStartAngle(Bearing(f, s));
                    else
                        e.SetEndAngle(Bearing(f, s));
                    // Met by the approach beyond the point where it meets the
                    // element before, the arc would run almost a full circle:
                    // that element is given up as if the join had failed.
                    loops = SweptAngle(e) > Pi;
                }
            }
        }

        // Join the stage element to the element of the stage before, whose
        // upstream end is still open.
        bool accept = false;
        if (built) {
            if (work.NoOfArcs() == 1) {
                if (loops)
                    return nullptr; // nothing left to give up
                accept = true;
            } else if (loops) {
                accept = false;
            } else {
                ArcEdgeClass& q = *work.ArcEdge(work.NoOfArcs());
                const ArcEdgeClass& beforeQ = *work.ArcEdge(static_cast<int16_t>(work.NoOfArcs() - 1));
                SetPoint(q.StartPoint(), joint);
                if (q.CurveType() == 3) {
                    double across = q.StartAngle() + HalfPi;
                    accept = FileManager::GetSideOfLine(ToPointRecord(q.EndPoint()), across, joint) == 1;
                } else {
                    const double atJoint = Bearing(ToPointRecord(q.Centre()), joint);
                    if (q.CurveType() == 1)
                        q.SetStartAngle(atJoint);
                    else
                        q.SetEndAngle(atJoint);
                    // An upstream end that lies beyond the downstream end
                    // would make the arc run almost a full circle back to
                    // it: like a straight of negative length, it is refused.
                    accept = IsTangentJoin(q, beforeQ) && SweptAngle(q) <= Pi;
                }
            }
        } else if (work.NoOfArcs() == 1) {
            return nullptr; // nothing left to give up
        }

        if (accept) {
            work.AddArcEdge();
            e.CopyDataTo(*work.ArcEdge(work.NoOfArcs()));
            curveIndex[static_cast<std::size_t>(i)] = static_cast<int16_t>(work.NoOfArcs() - 1);
            ++i;
        } else {
            // Give up the element of the stage before and fit this stage
            // again against the one before it.
            work.DeleteArcEdge(work.NoOfArcs());
        }
        previous = AsTriple(*work.ArcEdge(work.NoOfArcs()));
    }

    work.DeleteArcEdge(1);
    if (work.NoOfArcs() < 1)
        return nullptr;
    for (int16_t j = 1; j <= work.NoOfArcs(); ++j) {
        ArcEdgeClass& a = *work.ArcEdge(j);
        if (a.CurveType() == 3)
            a.SetLength(Geometry::CalcDistance2D(ToPointRecord(a.StartPoint()), ToPointRecord(a.EndPoint())));
        else
            a.SetLength(a.Radius() * SweptAngle(a));
    }
    segmentType = work.ArcEdge(1)->CurveType();

    // After drops, the entry of a stage whose element was given up may name
    // a position past the end of the list; the element fitted in its place
    // is the one at the next stage's position.
    for (std::size_t k = static_cast<std::size_t>(n); k >= 1; --k)
        curveIndex[k] = std::min(curveIndex[k], curveIndex[k + 1]);

    auto result = std::make_unique<EdgeListClass>();
    work.CopyDataTo(*result);
    return result;
}

} // namespace tolve
