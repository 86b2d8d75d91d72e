#include "layout/road_markings.h"

#include <optional>

#include "geometry/geometry_points.h"
#include "geometry/point_class.h"
#include "layout/layout_driver.h"
#include "geometry/layout_containers.h"
#include "model/centre_area.h"
#include "model/leg.h"
#include "model/roundabout_data.h"

namespace tolve {

namespace {

using OptPoint = std::optional<PointRecord>;

// The points where the four edges of one leg meet the outer circle; a
// point is missing when its leg has no such edge.
struct LegOuterPoints {
    OptPoint entRight;   // R_e
    OptPoint entLeft;    // L_e
    OptPoint exitRight;  // R_x
    OptPoint exitLeft;   // L_x
};

OptPoint StartOf(const EdgeListClass& list)
{
    const ArcEdgeClass* first = list.ArcEdge(1);
    if (first == nullptr)
        return std::nullopt;
    return ToPointRecord(first->StartPoint());
}

bool HasPoints(int16_t legType)
{
    return legType == 1 || legType == 2 || legType == 3;
}

LegOuterPoints ReadLegPoints(const RoundaboutDataClass& data, const RoundaboutGeometryClass& layout, int16_t i)
{
    LegOuterPoints pts;
    const LegClass* leg = data.Leg(i);
    const LegEdgeListClass* edges = layout.LegEdges(i);
    if (leg == nullptr || edges == nullptr || !HasPoints(leg->legType()))
        return pts;
    pts.entRight = StartOf(edges->EntRightEdges());
    pts.entLeft = StartOf(edges->EntLeftEdges());
    pts.exitRight = StartOf(edges->ExitRightEdges());
    pts.exitLeft = StartOf(edges->ExitLeftEdges());
    return pts;
}

double BearingFromCentre(const PointRecord& p)
{
    double dist = 0;
    double bearing = 0;
    Geometry::CalcDistAndBearing(PointRecord{}, p, dist, bearing);
    return bearing;
}

// Appends the arc of the outer circle that runs clockwise from start to end.
void AddOuterArc(EdgeListClass& list, double ro, const PointRecord& start, const PointRecord& end,
                 int16_t lineType)
{
    list.AddArcEdge();
    ArcEdgeClass& arc = *list.ArcEdge(list.NoOfArcs());
    arc.Centre().SetX(0);
    arc.Centre().SetY(0);
    arc.SetRadius(ro);
    SetFromPointRecord(arc.StartPoint(), start);
    SetFromPointRecord(arc.EndPoint(), end);
    arc.SetStartAngle(BearingFromCentre(end));
    arc.SetEndAngle(BearingFromCentre(start));
    arc.SetColor(LayoutStyle::Color);
    arc.SetLineType(lineType);
    arc.SetLineWidth(LayoutStyle::LineWidth);
}

} // namespace

void GenerateCentreAreaRoadMarkings(const RoundaboutDataClass& data, RoundaboutGeometryClass& layout)
{
    const double ro = data.CentreArea().CentreIslandRadius() + data.CentreArea().CirculatingRoadWidth();
    const PointRecord centre{};

    EdgeListClass work;
    const int16_t noOfLegs = data.NoOfLegs();
    if (noOfLegs <= 0)
        AddFullCircle(work, ro, LayoutStyle::Solid);

    for (int leg = 1; leg <= noOfLegs; ++leg) {
        const auto i = static_cast<int16_t>(leg);
        const int16_t type = data.Leg(i)->legType();
        if (!HasPoints(type))
            continue;
        const LegOuterPoints pts = ReadLegPoints(data, layout, i);

        OptPoint first;  // F, the leg's first point clockwise
        OptPoint last;   // Y, the leg's last point clockwise
        if (type == 1 || type == 3) {
            if (pts.entRight && pts.entLeft)
                AddOuterArc(work, ro, *pts.entRight, *pts.entLeft, LayoutStyle::Dashed);
            if (type == 3) {
                if (pts.exitRight && pts.entRight)
                    AddOuterArc(work, ro, *pts.exitRight, *pts.entRight, LayoutStyle::Solid);
                first = pts.exitLeft;
            } else {
                first = pts.entRight;
            }
            last = pts.entLeft;
        } else {
            first = pts.exitLeft;
            last = pts.exitRight;
        }

        const int16_t p = data.GetPrevLeg(i);
        const LegOuterPoints prev = ReadLegPoints(data, layout, p);
        const LegClass* prevLeg = data.Leg(p);
        const OptPoint x = (prevLeg != nullptr && prevLeg->legType() == 2) ? prev.exitRight : prev.entLeft;
        if (!first || !x)
            continue;

        // The previous leg overlaps this one on the outer circle when its
        // last point lies inside this leg's own span from F to Y; the kerb
        // arc then covers only the overlap, from F to X.
        bool reversed = false;
        if (last && p != i) {
            const double a = Geometry::CalcAngleAtVertex(*x, centre, *last);
            const double b = Geometry::CalcAngleAtVertex(*first, centre, *last);
            reversed = a < b;
        }
        if (reversed)
            AddOuterArc(work, ro, *first, *x, LayoutStyle::Solid);
        else
            AddOuterArc(work, ro, *x, *first, LayoutStyle::Solid);
    }

    work.CopyDataTo(layout.CentreAreaEdges().RoadMarkings());
}

} // namespace tolve
