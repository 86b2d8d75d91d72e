/*
 * Extends a leg's entry edges and its lane and centre lines through the chain of entry reverse
 * curves, then closes each list with a straight. Working copies start from each list's entry
 * element. For each curve, ExtendEdge adds one element to the right and left edges, and the lines
 * are then stretched between the edges' new ends. Finally every list gets its final straight and
 * is copied back. The lines vector must keep the order lane lines, then three centre lines,
 * because extension and copy back both index it by position.
 */
#include "layout/approach_curves.h"

#include <vector>

#include "geometry/constants.h"
#include "geometry/edge_list.h"
#include "geometry/geometry_points.h"
#include "geometry/layout_containers.h"
#include "geometry/point_class.h"
#include "geometry/run_time_error.h"
#include "geometry/tolve_utility.h"
#include "layout/approach_curve_lines.h"
#include "layout/layout_driver.h"
#include "layout/once_only_prompt.h"
#include "model/leg.h"
#include "model/reverse_curve.h"
#include "model/roundabout_data.h"

namespace tolve {

namespace {

// Length in metres of the straight that ends every list.
constexpr double FinalStraightLength = 100;

// A working list holding a copy of the entry element of source, or nothing
// when source is empty.
EdgeListClass StartWorkingList(const EdgeListClass* source)
{
    // Only the first element is copied, so an extension always restarts from the entry element,
    // and a null or empty source yields an empty list that later steps skip.
    EdgeListClass list;
    if (source != nullptr && source->ArcEdge(1) != nullptr) {
        list.AddArcEdge();
        source->ArcEdge(1)->CopyDataTo(*list.ArcEdge(1));
    }
    return list;
}

// Adds one edge's element for one approach curve and updates its running
// type t. A side that has turned straight, or that has no entry element,
// takes nothing.
void ExtendEdge(EdgeListClass& list, int16_t& t, double R, double L, bool compound)
{
    // Once a side has turned straight (kind 3), it stays so for every later curve, and its list
    // keeps that straight as its last element.
    if (t == 3 || list.NoOfArcs() < 1)
        return;
    const ArcEdgeClass& prev = *list.ArcEdge(list.NoOfArcs());
    const PointRecord Cp = ToPointRecord(prev.Centre());
    const double Rp = prev.Radius();
    const PointRecord P = ToPointRecord(prev.EndPoint());
    // a is the angle of P, the last EndPoint, on its circle: a kind 1 element holds its EndPoint
    // at StartAngle and a kind 2 element at EndAngle, the layout this function also writes for a
    // new arc.
    const double a = t == 1 ? prev.StartAngle() : prev.EndAngle();

    ArcEdgeClass element;
    element.SetColor(LayoutStyle::Color);
    element.SetLineType(LayoutStyle::Solid);
    element.SetLineWidth(LayoutStyle::LineWidth);
    SetFromPointRecord(element.StartPoint(), P);

    int16_t newKind = 0;
    if (R >= StraightRadius) {
        // The straight runs along the tangent at P, a quarter turn from a on the side t gives;
        // both angles hold the bearing from E back to P, and no centre is set.
        const double b = t == 1 ? a + HalfPi : a - HalfPi;
        const PointRecord E = Geometry::GetPointAtBearing(P, L, b);
        double dist = 0;
        double back = 0;
        Geometry::CalcDistAndBearing(E, P, dist, back);
        newKind = 3;
        element.SetRadius(R);
        SetFromPointRecord(element.EndPoint(), E);
        element.SetStartAngle(back);
        element.SetEndAngle(back);
    } else {
        // A compound curve keeps the last element's turning sense and a reverse curve flips it;
        // the centre then lies towards the old centre at R from P, or beyond P at Rp + R from the
        // old centre.
        newKind = compound ? t : (t == 1 ? int16_t{2} : int16_t{1});
        if (R == 0) {
            // A zero radius adds a point element at the joint.
            element.SetRadius(0);
            SetFromPointRecord(element.Centre(), P);
            SetFromPointRecord(element.EndPoint(), P);
            element.SetStartAngle(0);
            element.SetEndAngle(0);
        } else {
            const PointRecord C = compound ? Geometry::GetPointAtBearing(P, R, a + Pi)
                                           : Geometry::GetPointAtBearing(Cp, Rp + R, a);
            double dist = 0;
            double a0 = 0;
            Geometry::CalcDistAndBearing(C, P, dist, a0);
            // L / R is the arc's angle in radians: L = 10 and R = 50 turn 0.2 from the joint, with
            // the sign set by the turning sense.
            double a1 = newKind == 1 ? a0 + L / R : a0 - L / R;
            Geometry::NormaliseAngle(a1);
            const PointRecord E = Geometry::GetPointAtBearing(C, R, a1);
            Geometry::CalcDistAndBearing(C, E, dist, a1);
            element.SetRadius(R);
            SetFromPointRecord(element.Centre(), C);
            SetFromPointRecord(element.EndPoint(), E);
            element.SetStartAngle(newKind == 1 ? a1 : a0);
            element.SetEndAngle(newKind == 1 ? a0 : a1);
        }
    }
    element.SetCurveType(newKind);
    list.AddArcEdge();
    element.CopyDataTo(*list.ArcEdge(list.NoOfArcs()));
    t = newKind;
}

double PieceLength(const ArcEdgeClass& element)
{
    double dist = 0;
    double bearing = 0;
    Geometry::CalcDistAndBearing(ToPointRecord(element.StartPoint()), ToPointRecord(element.EndPoint()), dist,
                                 bearing);
    return dist;
}

// The direction of travel outward at the upstream end of element, read as
// an element of the given kind: the tangent at its EndPoint for kinds 1 and
// 2, its StartPoint -> EndPoint for anything else.
double UpstreamHeading(const ArcEdgeClass& element, int16_t kind)
{
    if (kind == 1)
        return element.StartAngle() + HalfPi;
    if (kind == 2)
        return element.EndAngle() - HalfPi;
    double dist = 0;
    double b = 0;
    Geometry::CalcDistAndBearing(ToPointRecord(element.StartPoint()), ToPointRecord(element.EndPoint()), dist, b);
    return b;
}

} // namespace

void AppendApproachFinalStraight(EdgeListClass& list, int16_t runningType, int16_t lineType, double legBearing)
{
    const ArcEdgeClass* last = list.ArcEdge(list.NoOfArcs());
    if (last == nullptr)
        return;
    const PointRecord E = ToPointRecord(last->EndPoint());
    double b = 0;
    if (PieceLength(*last) < ZeroPieceLength) {
        // A piece of zero length has no direction of its own (a straight
        // piece whose points coincide would give an arbitrary bearing).
        b = legBearing + Pi;
        // The nearest earlier piece with a length is read by its own CurveType, since runningType
        // describes only the last element; with none, or in a one-element list, the straight runs
        // along legBearing + Pi.
        for (int16_t k = static_cast<int16_t>(list.NoOfArcs() - 1); k >= 1; --k) {
            const ArcEdgeClass& before = *list.ArcEdge(k);
            if (PieceLength(before) >= ZeroPieceLength) {
                b = UpstreamHeading(before, before.CurveType());
                break;
            }
        }
    } else {
        b = UpstreamHeading(*last, runningType);
    }
    // The straight goes into the list's line edges, counted by NoOfLines, not among the arcs.
    list.AddLineEdge();
    LineEdgeClass& line = *list.LineEdge(list.NoOfLines());
    SetFromPointRecord(line.StartPoint(), E);
    SetFromPointRecord(line.EndPoint(), Geometry::GetPointAtBearing(E, FinalStraightLength, b));
    line.SetColor(LayoutStyle::Color);
    line.SetLineType(lineType);
    line.SetLineWidth(LayoutStyle::LineWidth);
}

void GenerateEntReverseCurves(const LegClass& leg, LegEdgeListClass& legEdges, UserPrompt* prompt)
{
    const int16_t noOfCurves = leg.NoOfEntReverseCurves();
    // Without reverse curves, the leg's lists are left as they were, with no final straights
    // added.
    if (noOfCurves < 1)
        return;
    // A long chain can fail the same way on every line and curve; the user
    // hears of it once.
    OnceOnlyPrompt once(prompt);
    // The once-only wrapper is passed only when there is a prompt, so a null prompt stays silent.
    UserPrompt* messages = prompt != nullptr ? &once : nullptr;

    EdgeListClass right = StartWorkingList(&legEdges.EntRightEdges());
    EdgeListClass left = StartWorkingList(&legEdges.EntLeftEdges());
    int16_t tRight = legEdges.EntRightCurveType();
    int16_t tLeft = legEdges.EntLeftCurveType();

    // Lane lines 1 .. N - 1, then the three centre lines.
    const int16_t N = leg.EntNoOfLanes();
    std::vector<ApproachLineWork> lines;
    if (N >= 1) {
        for (int16_t k = 1; k <= N - 1; ++k) {
            ApproachLineWork& line = lines.emplace_back();
            // A missing lane marking list gives an empty line, which is skipped while extending
            // and receives no final straight.
            line.list = StartWorkingList(legEdges.EntLaneMarkings(k));
            line.runningType = legEdges.EntLaneMarkingCurveType(k);
            line.lineType = LayoutStyle::Dashed;
        }
        const EdgeListClass* centreLists[] = {&legEdges.EntCentreLine(), &legEdges.EntInnerLaneCentreLine(),
                                              &legEdges.EntOuterLaneCentreLine()};
        const int16_t centreTypes[] = {legEdges.EntCentreLineCurveType(), legEdges.EntInnerCentreLineCurveType(),
                                       legEdges.EntOuterCentreLineCurveType()};
        for (int c = 0; c < 3; ++c) {
            ApproachLineWork& line = lines.emplace_back();
            line.list = StartWorkingList(centreLists[c]);
            line.runningType = centreTypes[c];
            line.lineType = LayoutStyle::DashDotDot;
        }
    }

    for (int16_t c = 1; c <= noOfCurves; ++c) {
        const ReverseCurveDetailsClass* curve = leg.EntReverseCurve(c);
        if (curve == nullptr)
            break;
        ExtendEdge(right, tRight, curve->RightRadius(), curve->RightLength(), curve->IsRightCurveCompound());
        ExtendEdge(left, tLeft, curve->LeftRadius(), curve->LeftLength(), curve->IsLeftCurveCompound());
        // The lines follow the new ends of both edges; without them they
        // stay as they are for this curve.
        const ArcEdgeClass* rightEnd = right.ArcEdge(right.NoOfArcs());
        const ArcEdgeClass* leftEnd = left.ArcEdge(left.NoOfArcs());
        // Both ends are the edges' last elements, so a side that has turned straight still offers
        // its old end; the lines turn with the right edge's running type.
        if (rightEnd != nullptr && leftEnd != nullptr)
            ExtendEntLinesAlongCurve(lines, N, ToPointRecord(rightEnd->EndPoint()), ToPointRecord(leftEnd->EndPoint()),
                                     tRight, messages);
    }

    // LegBearing is in degrees; the final straights expect radians.
    const double beta = TOLVE_Utility::DegToRad(leg.LegBearing());
    AppendApproachFinalStraight(right, tRight, LayoutStyle::Solid, beta);
    AppendApproachFinalStraight(left, tLeft, LayoutStyle::Solid, beta);
    AppendEntLinesFinalStraights(lines, beta);

    // Each working list, now the entry element, the curve elements and the final straight, is
    // written back to the leg.
    right.CopyDataTo(legEdges.EntRightEdges());
    left.CopyDataTo(legEdges.EntLeftEdges());
    if (N >= 1) {
        for (int16_t k = 1; k <= N - 1; ++k) {
            EdgeListClass* legList = legEdges.EntLaneMarkings(k);
            if (legList != nullptr)
                lines[static_cast<size_t>(k - 1)].list.CopyDataTo(*legList);
        }
        // The centre lines follow the N - 1 lane lines: with N = 2, they sit at positions 1, 2 and
        // 3.
        const auto base = static_cast<size_t>(N - 1);
        lines[base].list.CopyDataTo(legEdges.EntCentreLine());
        lines[base + 1].list.CopyDataTo(legEdges.EntInnerLaneCentreLine());
        lines[base + 2].list.CopyDataTo(legEdges.EntOuterLaneCentreLine());
    }
}

void GenerateEntReverseCurves(const RoundaboutDataClass& data, RoundaboutGeometryClass& layout, int16_t i,
                              UserPrompt* prompt)
{
    const LegClass* leg = data.Leg(i);
    LegEdgeListClass* legEdges = layout.LegEdges(i);
    // Both lookups are checked before any change, so a bad index raises a subscript error and
    // leaves the layout untouched.
    if (leg == nullptr || legEdges == nullptr)
        throw RunTimeError(ErrSubscriptOutOfRange, "Subscript out of range");
    GenerateEntReverseCurves(*leg, *legEdges, prompt);
}

} // namespace tolve
