#include "layout/approach_curve_lines.h"

#include "geometry/constants.h"
#include "geometry/geometry_intersections.h"
#include "geometry/geometry_points.h"
#include "geometry/point_class.h"
#include "layout/approach_curves.h"
#include "layout/layout_driver.h"
#include "model/user_prompt.h"

namespace tolve {

namespace {

// The new point of line index idx (0-based, in the order of the working
// lines) at its fraction of the way from RE towards LE.
PointRecord NewPoint(size_t idx, int16_t N, const PointRecord& RE, double d, double bc)
{
    const double lanes = static_cast<double>(N);
    const auto laneLines = static_cast<size_t>(N - 1);
    if (idx < laneLines)
        return Geometry::GetPointAtBearing(RE, (d / lanes) * static_cast<double>(idx + 1), bc);
    if (idx == laneLines)
        return Geometry::GetPointAtBearing(RE, d / 2, bc);
    if (idx == laneLines + 1)
        return Geometry::GetPointAtBearing(RE, d / lanes / 2, bc);
    return Geometry::GetPointAtBearing(RE, d - d / lanes / 2, bc);
}

// Adds to line its element from the end P of its last arc to Q and answers
// the line's new running type.
int16_t ExtendLine(ApproachLineWork& line, const PointRecord& Q, int16_t tR, UserPrompt* prompt)
{
    const ArcEdgeClass& prev = *line.list.ArcEdge(line.list.NoOfArcs());
    const PointRecord Cp = ToPointRecord(prev.Centre());
    const PointRecord P = ToPointRecord(prev.EndPoint());
    const int16_t t = line.runningType;

    ArcEdgeClass element;
    element.SetColor(LayoutStyle::Color);
    element.SetLineType(line.lineType);
    element.SetLineWidth(LayoutStyle::LineWidth);
    SetFromPointRecord(element.StartPoint(), P);
    SetFromPointRecord(element.EndPoint(), Q);

    const bool turning = (t == 1 || t == 2) && (tR == 1 || tR == 2);
    double dist = 0;
    if (turning) {
        const double a = t == 1 ? prev.StartAngle() : prev.EndAngle();
        double dq = 0;
        double bq = 0;
        Geometry::CalcDistAndBearing(Q, P, dq, bq);
        const PointRecord M = Geometry::GetPointAtBearing(Q, dq / 2, bq);
        PointRecord C;
        element.SetCurveType(tR);
        if (dq < ZeroPieceLength) {
            // A curve of zero length: the point has not moved, and the
            // bisector of P and Q has no direction. The element turns
            // nothing: it keeps the normal at P, with its centre on the
            // side its kind asks for, as an edge's arc of zero length does.
            const double rp = prev.Radius();
            double normal = a;
            if (tR == t) {
                SetFromPointRecord(element.Centre(), Geometry::GetPointAtBearing(P, rp, a + Pi));
            } else {
                SetFromPointRecord(element.Centre(), Geometry::GetPointAtBearing(P, rp, a));
                normal = a + Pi;
                Geometry::NormaliseAngle(normal);
            }
            element.SetRadius(rp);
            element.SetStartAngle(normal);
            element.SetEndAngle(normal);
        } else if (Geometry::IntersectLines(Cp, a, M, bq + HalfPi, C)) {
            // The circle through P and Q that touches the last element at P.
            double atP = 0;
            double atQ = 0;
            Geometry::CalcDistAndBearing(C, P, dist, atP);
            Geometry::CalcDistAndBearing(C, Q, dist, atQ);
            SetFromPointRecord(element.Centre(), C);
            element.SetRadius(dist);
            element.SetStartAngle(tR == 1 ? atQ : atP);
            element.SetEndAngle(tR == 1 ? atP : atQ);
        } else {
            if (prompt != nullptr)
                prompt->ShowMessage(ApproachLineErrorText, ApproachLineErrorTitle, UserPrompt::Kind::Information);
            // The chord P -> Q, stored as a straight whose angles and centre
            // keep the normal at Q, so that the chain and the final straight
            // go on from the chord's direction.
            double up = 0;
            Geometry::CalcDistAndBearing(P, Q, dist, up);
            double normal = tR == 1 ? up - HalfPi : up + HalfPi;
            Geometry::NormaliseAngle(normal);
            SetFromPointRecord(element.Centre(), Geometry::GetPointAtBearing(Q, StraightRadius, normal + Pi));
            element.SetRadius(StraightRadius);
            element.SetStartAngle(normal);
            element.SetEndAngle(normal);
        }
        line.list.AddArcEdge();
        element.CopyDataTo(*line.list.ArcEdge(line.list.NoOfArcs()));
        return tR;
    }

    // The right edge has turned straight: a straight piece, no centre search.
    double back = 0;
    Geometry::CalcDistAndBearing(Q, P, dist, back);
    element.SetCurveType(3);
    element.SetRadius(StraightRadius);
    element.SetStartAngle(back);
    element.SetEndAngle(back);
    line.list.AddArcEdge();
    element.CopyDataTo(*line.list.ArcEdge(line.list.NoOfArcs()));
    return 3;
}

} // namespace

void ExtendEntLinesAlongCurve(std::vector<ApproachLineWork>& lines, int16_t N, const PointRecord& RE,
                              const PointRecord& LE, int16_t tR, UserPrompt* prompt)
{
    if (N < 1)
        return;
    double d = 0;
    double bc = 0;
    Geometry::CalcDistAndBearing(RE, LE, d, bc);
    for (size_t idx = 0; idx < lines.size(); ++idx) {
        ApproachLineWork& line = lines[idx];
        if (line.list.NoOfArcs() < 1)
            continue; // a line that was never built stays empty
        line.runningType = ExtendLine(line, NewPoint(idx, N, RE, d, bc), tR, prompt);
    }
}

void AppendEntLinesFinalStraights(std::vector<ApproachLineWork>& lines, double legBearing)
{
    for (ApproachLineWork& line : lines)
        AppendApproachFinalStraight(line.list, line.runningType, line.lineType, legBearing);
}

} // namespace tolve
