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

// What one stage fits against: the guide edge moved in by its clearance and
// the element the path runs in from.
struct Stage {
    Triple middle;
    Triple target;
    bool last = false;
    double approachBearing = 0; // direction of travel on the approach line (last stage)
};

// The guide elements of stage i and the clearances kept from them.
struct StageGuides {
    const ArcEdgeClass* leftArc = nullptr;
    const ArcEdgeClass* rightArc = nullptr;
    double cL = 0;
    double cR = 0;
    bool leftTurn = false;

    // The guide on the inside of a left turn, else the median-side guide.
    const ArcEdgeClass& Middle() const { return leftTurn ? *leftArc : *rightArc; }
    double MiddleClearance() const { return leftTurn ? cL : cR; }
};

// False when the layout or the leg lacks an element of stage i.
bool ReadStageGuides(const LegClass& leg, const Guides& guides, int16_t i, StageGuides& sg)
{
    sg.leftArc = guides.left->ArcEdge(i);
    sg.rightArc = guides.right->ArcEdge(i);
    if (sg.leftArc == nullptr || sg.rightArc == nullptr)
        return false;

    // Stage 1 lies along the entry curve, stage i > 1 along approach curve i - 1.
    int16_t leftType = leg.EntLeftEdgeType();
    int16_t rightType = leg.EntRightEdgeType();
    if (i > 1) {
        const ReverseCurveDetailsClass* curve = leg.EntReverseCurve(static_cast<int16_t>(i - 1));
        if (curve == nullptr)
            return false;
        leftType = curve->LeftEdgeType();
        rightType = curve->RightEdgeType();
    }
    sg.cL = guides.leftIsLaneLine ? LaneLineGap : ArrivalEdgeClearance(leftType);
    sg.cR = guides.rightIsLaneLine ? LaneLineGap : ArrivalEdgeClearance(rightType);
    sg.leftTurn = sg.leftArc->CurveType() == 1;
    return true;
}

// Reads stage i of n + 1 from the guides; false when the layout lacks an
// element the stage needs.
bool ReadStage(const LegClass& leg, const Guides& guides, int16_t i, int16_t n, Stage& stage)
{
    StageGuides sg;
    if (!ReadStageGuides(leg, guides, i, sg))
        return false;
    const ArcEdgeClass* leftArc = sg.leftArc;
    const ArcEdgeClass* rightArc = sg.rightArc;
    const double cL = sg.cL;
    const double cR = sg.cR;

    // The clearance is added to the middle guide's radius whichever way it turns.
    const bool leftTurn = sg.leftTurn;
    stage.middle = leftTurn ? Triple{ToPointRecord(leftArc->Centre()), leftArc->Radius() + cL, 1}
                            : Triple{ToPointRecord(rightArc->Centre()), rightArc->Radius() + cR, rightArc->CurveType()};

    stage.last = i == n + 1;
    if (!stage.last) {
        const ArcEdgeClass* next = guides.target->ArcEdge(static_cast<int16_t>(i + 1));
        if (next == nullptr)
            return false;
        stage.target = TargetTriple(*next);
        return true;
    }
    // The approach line: parallel to the approach, cR inside the median-side
    // guide after a left turn, else cL inside the kerb-side guide.
    const LineEdgeClass* rightLine = guides.right->LineEdge(1);
    const LineEdgeClass* leftLine = guides.left->LineEdge(1);
    if (rightLine == nullptr || leftLine == nullptr)
        return false;
    const PointRecord pR = ToPointRecord(rightLine->StartPoint());
    const double b = Bearing(ToPointRecord(rightLine->EndPoint()), pR);
    const PointRecord p = leftTurn ? Geometry::GetPointAtBearing(pR, cR, b - HalfPi)
                                   : Geometry::GetPointAtBearing(ToPointRecord(leftLine->StartPoint()), cL, b + HalfPi);
    stage.target = {p, b, 3};
    stage.approachBearing = b;
    return true;
}

// The element fitted for a stage, and the point where it meets the element
// before it (its downstream end).
struct StageElement {
    ArcEdgeClass edge;
    PointRecord joint;
    bool built = false; // false: a straight right after a straight, or no foot on the previous line
    bool loops = false; // the outermost arc would run almost a full circle
};

// Builds the element (f, r, t) that the fit gave after the element previous.
StageElement BuildElement(const Triple& previous, const PointRecord& f, double r, int16_t t, int16_t color,
                          const Stage& stage)
{
    StageElement el;
    ArcEdgeClass& e = el.edge;
    e.SetColor(color);
    e.SetCurveType(t);
    if (t == 3) {
        if (previous.kind == 3)
            return el; // a straight never follows a straight
        // Where the previous arc runs in the straight's direction r.
        const double toJoint = previous.kind == 1 ? r + HalfPi : r - HalfPi;
        el.joint = Geometry::GetPointAtBearing(previous.c, previous.r, toJoint);
        e.SetRadius(StraightRadius);
        SetPoint(e.StartPoint(), Geometry::GetPointAtBearing(el.joint, 100, r + Pi)); // provisional, 100 m back
        SetPoint(e.EndPoint(), el.joint);
        e.SetStartAngle(r);
        e.SetEndAngle(r);
        el.built = true;
        return el;
    }

    // The direction g from the centre to the touching point.
    double g = 0;
    if (previous.kind == 3) {
        PointRecord foot;
        if (!Geometry::IntersectLines(previous.c, previous.r, f, previous.r + HalfPi, foot))
            return el;
        g = Bearing(f, foot);
    } else if (previous.kind == t && r < previous.r) {
        g = Bearing(previous.c, f); // inside the previous circle
    } else {
        g = Bearing(f, previous.c);
    }
    el.joint = Geometry::GetPointAtBearing(f, r, g);
    SetPoint(e.Centre(), f);
    e.SetRadius(r);
    SetPoint(e.EndPoint(), el.joint);
    if (t == 1)
        e.SetEndAngle(g);
    else
        e.SetStartAngle(g);
    if (stage.last) {
        // Upstream end: where the arc runs along the approach.
        const double b = stage.approachBearing;
        const PointRecord start = Geometry::GetPointAtBearing(f, r, t == 1 ? b + HalfPi : b - HalfPi);
        SetPoint(e.StartPoint(), start);
        if (t == 1)
            e.SetStartAngle(Bearing(f, start));
        else
            e.SetEndAngle(Bearing(f, start));
        // Met by the approach beyond the point where it meets the element
        // before, the arc would run almost a full circle.
        el.loops = SweptAngle(e) > Pi;
    }
    el.built = true;
    return el;
}

enum class JoinOutcome { Append, Drop, Fail };

// Closes the last element of the work list (the one of the stage before,
// whose upstream end is still open) at the new element's joint, and decides
// whether the new element can follow it.
JoinOutcome Join(EdgeListClass& work, const StageElement& el)
{
    const bool onlySeed = work.NoOfArcs() == 1;
    if (!el.built || el.loops)
        return onlySeed ? JoinOutcome::Fail : JoinOutcome::Drop; // nothing left to give up: fail
    if (onlySeed)
        return JoinOutcome::Append;

    ArcEdgeClass& q = *work.ArcEdge(work.NoOfArcs());
    const ArcEdgeClass& beforeQ = *work.ArcEdge(static_cast<int16_t>(work.NoOfArcs() - 1));
    SetPoint(q.StartPoint(), el.joint);
    if (q.CurveType() == 3) {
        // The joint must lie strictly upstream of the straight's downstream end.
        double across = q.StartAngle() + HalfPi;
        const bool upstream = FileManager::GetSideOfLine(ToPointRecord(q.EndPoint()), across, el.joint) == 1;
        return upstream ? JoinOutcome::Append : JoinOutcome::Drop;
    }
    const double atJoint = Bearing(ToPointRecord(q.Centre()), el.joint);
    if (q.CurveType() == 1)
        q.SetStartAngle(atJoint);
    else
        q.SetEndAngle(atJoint);
    // A joint beyond the arc's downstream end would make it run almost a
    // full circle back to it: like a straight of negative length, it is
    // refused.
    const bool joins = IsTangentJoin(q, beforeQ) && SweptAngle(q) <= Pi;
    return joins ? JoinOutcome::Append : JoinOutcome::Drop;
}

} // namespace

std::optional<PathGuide> ArrivalStageGuide(const RoundaboutDataClass& data, const RoundaboutGeometryClass& layout,
                                           int16_t fromLeg, int16_t pathType, int16_t stage)
{
    const LegClass* leg = data.Leg(fromLeg);
    const LegEdgeListClass* edges = layout.LegEdges(fromLeg);
    if (leg == nullptr || edges == nullptr || pathType < 1 || pathType > 3 || stage < 1 ||
        stage > std::max<int16_t>(leg->NoOfEntReverseCurves(), 0) + 1)
        return std::nullopt;
    const Guides guides = ChooseGuides(*edges, pathType, leg->EntNoOfLanes());
    StageGuides sg;
    if (guides.left == nullptr || guides.right == nullptr || !ReadStageGuides(*leg, guides, stage, sg))
        return std::nullopt;
    const ArcEdgeClass& e = sg.Middle();
    return PathGuide{&e, sg.MiddleClearance(), ToPointRecord(e.Centre()), e.Radius() + sg.MiddleClearance()};
}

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
    const Guides guides = ChooseGuides(*edges, pathType, leg->EntNoOfLanes());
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

    // i rises only on an append and every drop removes an element an append
    // added, so the loop ends after at most 2 (n + 1) fits.
    int i = 1;
    while (i <= n + 1) {
        Stage stage;
        if (!ReadStage(*leg, guides, i, n, stage))
            return nullptr;
        PointRecord f;
        double r = 0;
        int16_t t = 0;
        if (!CalcTangentArc(previous.c, previous.r, previous.kind, stage.middle.c, stage.middle.r, stage.middle.kind,
                            stage.target.c, stage.target.r, stage.target.kind, f, r, t))
            return nullptr;
        const StageElement el = BuildElement(previous, f, r, t, color, stage);
        switch (Join(work, el)) {
        case JoinOutcome::Fail:
            return nullptr;
        case JoinOutcome::Append:
            work.AddArcEdge();
            el.edge.CopyDataTo(*work.ArcEdge(work.NoOfArcs()));
            curveIndex[static_cast<std::size_t>(i)] = static_cast<int16_t>(work.NoOfArcs() - 1);
            ++i;
            break;
        case JoinOutcome::Drop:
            // Give up the element of the stage before and fit this stage
            // again against the one before it.
            work.DeleteArcEdge(work.NoOfArcs());
            break;
        }
        previous = AsTriple(*work.ArcEdge(work.NoOfArcs()));
    }

    work.DeleteArcEdge(1);
    if (work.NoOfArcs() < 1)
        return nullptr;
    for (int j = 1; j <= work.NoOfArcs(); ++j) {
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
