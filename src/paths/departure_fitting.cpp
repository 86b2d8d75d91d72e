/*
 * Picks and builds the single segment with which a path of one member type leaves its reference
 * circle on a leg, or, mirrored, reaches it on entry. FittingCarriageway wraps one leg's data and
 * layout, and answers each query from the exit or entry fields according to its side, with lateral
 * positions already signed. ChooseFittedSegment builds one carriageway and computes the reference
 * radius and the reference and path-line points. From the boundary kinds and the side tests it
 * then either builds a straight through MakeStraightSegment or hands over to the left or right
 * curve fit. The departure generators at the end only bind a member and the departure side.
 */
#include "paths/departure_fitting.h"

#include "geometry/constants.h"
#include "geometry/geometry_points.h"
#include "geometry/point_class.h"
#include "geometry/run_time_error.h"
#include "geometry/tolve_utility.h"
#include "paths/departure_curve_fits.h"

namespace tolve {

namespace {

// The roundabout centre O; every frame point below is placed from it by bearing and distance.
const PointRecord Origin{};

// The circle of the first element of a lane line, enlarged by the lane-line
// clearance; none for a missing lane line, one without elements, or one
// whose first element is a straight.
std::optional<BoundaryCircle> LaneLineBoundary(const EdgeListClass* laneLine)
{
    const ArcEdgeClass* arc = laneLine != nullptr ? laneLine->ArcEdge(1) : nullptr;
    if (arc == nullptr || arc->Radius() >= StraightRadius) {
        return std::nullopt;
    }
    return BoundaryCircle{ToPointRecord(arc->Centre()), arc->Radius() + LaneLineClearance};
}

// Unlike LaneLineBoundary there is no straight test here: any present first arc yields a circle,
// enlarged by the clearance of its edge type.
std::optional<BoundaryCircle> EdgeBoundary(const ArcEdgeClass* arc, int16_t edgeType)
{
    if (arc == nullptr) {
        return std::nullopt;
    }
    return BoundaryCircle{ToPointRecord(arc->Centre()), arc->Radius() + EdgeClearance(edgeType)};
}

} // namespace

double EdgeClearance(int16_t edgeType)
{
    switch (edgeType) {
    case 1:
        return 1.5;
    case 2:
        return 1.0;
    default:
        return 0.0;
    }
}

// Example: island radius 10 and circulating width 8. CAL takes the carriageway middle, 10 + 4 =
// 14. With two lanes each is 4 wide, so SIIL's inner lane gives 10 + 0 + 2 = 12 and SIOL's outer
// lane gives 10 + 4 + 2 = 16. The n < 1 test keeps w / n from dividing by zero or a negative
// count.
std::optional<double> ReferenceRadius(const CentreAreaClass& area, const FittingMember& member)
{
    const double rci = area.CentreIslandRadius();
    const double w = area.CirculatingRoadWidth();
    if (!member.circulatesInLane) {
        return rci + w / 2;
    }
    const int16_t n = area.NoOfCirculatingLanes();
    if (n < 1) {
        return std::nullopt;
    }
    const double laneWidth = w / n;
    const int16_t lanesInside = member.circulatesInOuterLane ? static_cast<int16_t>(n - 1) : int16_t{0};
    return rci + (lanesInside * laneWidth + laneWidth / 2);
}

// The object keeps pointers into data and layout, so both must outlive it. Leg and layout are
// checked only here, and the accessors below dereference them without further tests.
FittingCarriageway::FittingCarriageway(const RoundaboutDataClass& data, const RoundaboutGeometryClass& layout,
                                       int16_t leg, FittingSide side)
    : side_(side), area_(&data.CentreArea()), leg_(data.Leg(leg)), edges_(layout.LegEdges(leg))
{
    if (leg_ == nullptr || edges_ == nullptr) {
        throw RunTimeError(ErrSubscriptOutOfRange, "Subscript out of range");
    }
}

double FittingCarriageway::Theta() const { return TOLVE_Utility::DegToRad(leg_->LegBearing()); }

// This and the accessors down to LaneLine differ only in reading the exit field for Departure and
// the entry field for Entry.
int16_t FittingCarriageway::NoOfLanes() const
{
    return side_ == FittingSide::Departure ? leg_->ExitNoOfLanes() : leg_->EntNoOfLanes();
}

double FittingCarriageway::Offset() const
{
    return side_ == FittingSide::Departure ? leg_->ExitOffset() : leg_->EntOffset();
}

double FittingCarriageway::RoadWidth() const
{
    return side_ == FittingSide::Departure ? leg_->ExitRoadWidth() : leg_->EntRoadWidth();
}

int16_t FittingCarriageway::RightEdgeType() const
{
    return side_ == FittingSide::Departure ? leg_->ExitRightEdgeType() : leg_->EntRightEdgeType();
}

int16_t FittingCarriageway::LeftEdgeType() const
{
    return side_ == FittingSide::Departure ? leg_->ExitLeftEdgeType() : leg_->EntLeftEdgeType();
}

const EdgeListClass& FittingCarriageway::LeftEdges() const
{
    return side_ == FittingSide::Departure ? edges_->ExitLeftEdges() : edges_->EntLeftEdges();
}

const EdgeListClass& FittingCarriageway::RightEdges() const
{
    return side_ == FittingSide::Departure ? edges_->ExitRightEdges() : edges_->EntRightEdges();
}

int16_t FittingCarriageway::LeftEdgeKind() const
{
    return side_ == FittingSide::Departure ? edges_->ExitLeftCurveType() : edges_->EntLeftCurveType();
}

int16_t FittingCarriageway::RightEdgeKind() const
{
    return side_ == FittingSide::Departure ? edges_->ExitRightCurveType() : edges_->EntRightCurveType();
}

int16_t FittingCarriageway::NoOfLaneLines() const
{
    return side_ == FittingSide::Departure ? edges_->NoOfExitLaneMarkingCurves()
                                           : edges_->NoOfEntLaneMarkingCurves();
}

int16_t FittingCarriageway::LaneLineKind(int16_t k) const
{
    return side_ == FittingSide::Departure ? edges_->ExitLaneMarkingCurveType(k)
                                           : edges_->EntLaneMarkingCurveType(k);
}

const EdgeListClass* FittingCarriageway::LaneLine(int16_t k) const
{
    return side_ == FittingSide::Departure ? edges_->ExitLaneMarkings(k) : edges_->EntLaneMarkings(k);
}

// With a single lane there is no lane line to keep to, so the edges bound the path whatever the
// member asks for.
bool FittingCarriageway::MedianLaneLineBoundsKerbSide(const FittingMember& member) const
{
    return member.keepsToMedianLane && NoOfLanes() > 1;
}

bool FittingCarriageway::LastLaneLineBoundsMedianSide(const FittingMember& member) const
{
    return member.keepsToKerbLane && NoOfLanes() > 1;
}

// Lanes are taken as equal strips from the right edge outwards, so the last lane line lies width -
// width/n beyond it. Example: departure, LegOffset 0, offset 2, width 7, two lanes. SIOL's line is
// 2 + 3.5 + 1 = 6.5; otherwise, with kerbing on the right, it is 2 + 1.5 = 3.5. For Entry, s = -1
// mirrors each term.
double FittingCarriageway::RightPathLateral(const FittingMember& member) const
{
    const double s = Sign();
    const double rightEdge = leg_->LegOffset() + s * Offset();
    if (LastLaneLineBoundsMedianSide(member)) {
        const double width = RoadWidth();
        return rightEdge + s * (width - width / NoOfLanes()) + s * LaneLineClearance;
    }
    return rightEdge + s * EdgeClearance(RightEdgeType());
}

double FittingCarriageway::LeftPathLateral(const FittingMember& member) const
{
    const double s = Sign();
    const double rightEdge = leg_->LegOffset() + s * Offset();
    if (MedianLaneLineBoundsKerbSide(member)) {
        return rightEdge + s * (RoadWidth() / NoOfLanes()) - s * LaneLineClearance;
    }
    return rightEdge + s * RoadWidth() - s * EdgeClearance(LeftEdgeType());
}

// The signed lateral is passed as the distance along theta + Pi/2, so its sign carries the
// carriageway side.
PointRecord FittingCarriageway::RightPathPoint(const FittingMember& member) const
{
    return Geometry::GetPointAtBearing(Origin, RightPathLateral(member), Theta() + HalfPi);
}

PointRecord FittingCarriageway::LeftPathPoint(const FittingMember& member) const
{
    return Geometry::GetPointAtBearing(Origin, LeftPathLateral(member), Theta() + HalfPi);
}

// The cast side gives theta + Pi/2 for Departure and theta - Pi/2 for Entry, so a positive rref
// lands on the carriageway's own side.
PointRecord FittingCarriageway::ReferencePoint(double rref) const
{
    return Geometry::GetPointAtBearing(Origin, rref, Theta() + static_cast<int>(side_) * HalfPi);
}

int16_t FittingCarriageway::LeftKind(const FittingMember& member) const
{
    return MedianLaneLineBoundsKerbSide(member) ? LaneLineKind(1) : LeftEdgeKind();
}

int16_t FittingCarriageway::RightKind(const FittingMember& member) const
{
    return LastLaneLineBoundsMedianSide(member) ? LaneLineKind(NoOfLaneLines()) : RightEdgeKind();
}

const ArcEdgeClass* FittingCarriageway::LeftEdgeArc() const { return LeftEdges().ArcEdge(1); }

const ArcEdgeClass* FittingCarriageway::RightEdgeArc() const { return RightEdges().ArcEdge(1); }

std::optional<BoundaryCircle> FittingCarriageway::LeftBoundary(const FittingMember& member) const
{
    if (MedianLaneLineBoundsKerbSide(member)) {
        return LaneLineBoundary(LaneLine(1));
    }
    return EdgeBoundary(LeftEdgeArc(), LeftEdgeType());
}

// clearance is written on every path, even when the element returned is nullptr.
const ArcEdgeClass* FittingCarriageway::LeftBoundaryElement(const FittingMember& member, double& clearance) const
{
    if (MedianLaneLineBoundsKerbSide(member)) {
        clearance = LaneLineClearance;
        const EdgeListClass* laneLine = LaneLine(1);
        return laneLine != nullptr ? laneLine->ArcEdge(1) : nullptr;
    }
    clearance = EdgeClearance(LeftEdgeType());
    return LeftEdgeArc();
}

std::optional<BoundaryCircle> FittingCarriageway::RightBoundary(const FittingMember& member) const
{
    if (LastLaneLineBoundsMedianSide(member)) {
        return LaneLineBoundary(LaneLine(NoOfLaneLines()));
    }
    return EdgeBoundary(RightEdgeArc(), RightEdgeType());
}

std::unique_ptr<EdgeListClass> MakeStraightSegment(const PointRecord& anchor, double len, double theta,
                                                   FittingSide side, int16_t color)
{
    // far lies len outwards along theta + Pi, away from the roundabout, because theta is the
    // direction of approaching traffic; the side only decides which end is the start.
    const PointRecord far = Geometry::GetPointAtBearing(anchor, len, theta + Pi);
    const bool departing = side == FittingSide::Departure;
    const PointRecord& start = departing ? anchor : far;
    const PointRecord& end = departing ? far : anchor;
    const double direction = departing ? theta + Pi : theta;

    auto list = std::make_unique<EdgeListClass>();
    list->AddArcEdge();
    // The arc just added is taken by index NoOfArcs(); StraightRadius marks it as a straight.
    ArcEdgeClass& arc = *list->ArcEdge(list->NoOfArcs());
    arc.SetRadius(StraightRadius);
    arc.StartPoint().SetX(start.X);
    arc.StartPoint().SetY(start.Y);
    arc.EndPoint().SetX(end.X);
    arc.EndPoint().SetY(end.Y);
    arc.SetStartAngle(direction);
    arc.SetEndAngle(direction);
    arc.SetColor(color);
    return list;
}

std::unique_ptr<EdgeListClass> ChooseFittedSegment(const RoundaboutDataClass& data,
                                                   const RoundaboutGeometryClass& layout, int16_t leg,
                                                   int16_t& segmentKind, FittingSide side,
                                                   const FittingMember& member)
{
    // Throws RunTimeError for a missing leg or layout. The early nullptr returns below leave
    // segmentKind untouched.
    const FittingCarriageway road(data, layout, leg, side);
    const int sign = static_cast<int>(side);

    double theta = road.Theta();
    const std::optional<double> rref = ReferenceRadius(road.Area(), member);
    if (!rref) {
        return nullptr;
    }
    const PointRecord reference = road.ReferencePoint(*rref);
    const PointRecord rightPoint = road.RightPathPoint(member);
    const PointRecord leftPoint = road.LeftPathPoint(member);

    const ArcEdgeClass* leftArc = road.LeftEdgeArc();
    const ArcEdgeClass* rightArc = road.RightEdgeArc();
    if (leftArc == nullptr || rightArc == nullptr) {
        return nullptr;
    }
    // Straightness is read from the edge arcs even when a lane line supplies the kind.
    const bool leftStraight = leftArc->Radius() >= StraightRadius;
    const int16_t leftKind = road.LeftKind(member);
    const bool rightStraight = rightArc->Radius() >= StraightRadius;
    const int16_t rightKind = road.RightKind(member);

    // The tests are read as on the departure side: +1 means farther from the
    // leg axis on the carriageway's own side. Each normalises theta in place.
    const auto rightTest = [&] { return sign * FileManager::GetSideOfLine(reference, theta, rightPoint); };
    const auto leftTest = [&] { return sign * FileManager::GetSideOfLine(reference, theta, leftPoint); };
    const auto crossTest = [&] { return sign * FileManager::GetSideOfLine(leftPoint, theta, rightPoint); };

    enum class Outcome { Straight, LeftFit, RightFit, None };
    const auto rightChoice = [&] { return rightTest() == 1 ? Outcome::RightFit : Outcome::Straight; };
    const auto leftChoice = [&] { return leftTest() == -1 ? Outcome::LeftFit : Outcome::Straight; };

    // A straight or kind-2 left boundary leaves the choice to the right one.
    Outcome outcome = Outcome::None;
    // Example, departure: reference at lateral 14, left path line at 8, right at 3.5, left kind 1,
    // right kind 2. leftTest finds 8 nearer the axis than 14, giving -1; crossTest finds 3.5
    // nearer than 8, giving -1; so the result is LeftFit. A curved boundary of any kind other than
    // 1 or 2 leaves None.
    if (leftStraight || leftKind == 2) {
        if (rightStraight || rightKind == 1) {
            outcome = Outcome::Straight;
        } else if (rightKind == 2) {
            outcome = rightChoice();
        }
    } else if (leftKind == 1) {
        if (rightStraight || rightKind == 1) {
            outcome = leftChoice();
        } else if (rightKind == 2) {
            if (leftTest() == -1) {
                outcome = crossTest() == -1 ? Outcome::LeftFit : Outcome::None;
            } else {
                outcome = rightChoice();
            }
        }
    }

    // The straight starts at the reference point and is long enough to cross the circulating
    // carriageway with 100 m to spare: island 10 and width 8 give 118 m. Only this case sets
    // segmentKind here; the curve cases pass it on.
    switch (outcome) {
    case Outcome::Straight: {
        const CentreAreaClass& area = road.Area();
        const double len = area.CentreIslandRadius() + area.CirculatingRoadWidth() + 100;
        auto list = MakeStraightSegment(reference, len, theta, side, member.color);
        segmentKind = 3;
        return list;
    }
    case Outcome::LeftFit:
        return FitLeftCurve(data, layout, leg, segmentKind, side, member);
    case Outcome::RightFit:
        return FitRightCurve(data, layout, leg, segmentKind, side, member);
    // None, and any kind pair the table does not match, yields nullptr with segmentKind unchanged.
    case Outcome::None:
        break;
    }
    return nullptr;
}

// The three departure generators differ only in the member, which fixes the reference circle, the
// lane-line rules and the colour.
std::unique_ptr<EdgeListClass> GenerateCALDepartSegments(const RoundaboutDataClass& data,
                                                         const RoundaboutGeometryClass& layout, int16_t exitLeg,
                                                         int16_t& segmentKind)
{
    return ChooseFittedSegment(data, layout, exitLeg, segmentKind, FittingSide::Departure, CALFitting);
}

std::unique_ptr<EdgeListClass> GenerateSIILDepartSegments(const RoundaboutDataClass& data,
                                                          const RoundaboutGeometryClass& layout, int16_t exitLeg,
                                                          int16_t& segmentKind)
{
    return ChooseFittedSegment(data, layout, exitLeg, segmentKind, FittingSide::Departure, SIILFitting);
}

std::unique_ptr<EdgeListClass> GenerateSIOLDepartSegments(const RoundaboutDataClass& data,
                                                          const RoundaboutGeometryClass& layout, int16_t exitLeg,
                                                          int16_t& segmentKind)
{
    return ChooseFittedSegment(data, layout, exitLeg, segmentKind, FittingSide::Departure, SIOLFitting);
}

} // namespace tolve
