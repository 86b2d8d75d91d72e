#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "geometry/edge_list.h"
#include "geometry/layout_containers.h"
#include "geometry/point_record.h"
#include "model/roundabout_data.h"

// Fitting of the one segment with which a vehicle path leaves its reference
// circle along an exit leg (the departure side), and its mirror image on a
// leg's approach carriageway (the entry side).
//
// Frame of a leg: theta = DegToRad(LegBearing), the direction of approaching
// traffic. A lateral position is a signed distance from the roundabout centre
// O along theta + Pi/2. The departure carriageway lies at positive lateral
// positions (right edge at LegOffset + ExitOffset), the approach carriageway
// at negative ones (right edge at LegOffset - EntOffset). Every departure
// formula turns into its entry twin by flipping the sign of the carriageway
// quantities (offset, width, clearances) and the sense of every side test;
// `FittingSide` carries that sign.
//
// Every operation reads the description and the layout and writes neither.
// The result is a new list holding exactly one ArcEdgeClass, or nullptr for
// "no segment"; the segment kind (1 left arc, 2 right arc, 3 straight) is
// written only together with a returned list.
namespace tolve {

// The carriageway a fit works on: departure (sign +1) or approach (sign -1).
enum class FittingSide : int16_t { Departure = 1, Entry = -1 };

// The parameter set of one path type. The three members run the same
// algorithm; they differ only in the circle they circulate on, in whether a
// lane line replaces one carriageway edge when there are several lanes, and
// in their colour.
struct FittingMember {
    int16_t pathType;            // 1 CAL, 2 SIIL, 3 SIOL
    int16_t color;               // colour index of every segment
    bool circulatesInLane;       // reference circle in the middle of a lane (else of the carriageway)
    bool circulatesInOuterLane;  // ... of the outer circulating lane (else the inner one)
    bool keepsToMedianLane;      // several lanes: lane line 1 bounds the kerb side
    bool keepsToKerbLane;        // several lanes: the last lane line bounds the median side
};

inline constexpr FittingMember CALFitting{1, 9, false, false, false, false};
inline constexpr FittingMember SIILFitting{2, 11, true, false, true, false};
inline constexpr FittingMember SIOLFitting{3, 13, true, true, false, true};

// What a fit keeps clear of: the circle of an edge's or lane line's first
// element, enlarged by the clearance.
struct BoundaryCircle {
    PointRecord centre;
    double radius = 0;
};

// One carriageway of one leg, seen from the fitting: the departure or the
// approach fields of the leg and of its layout. Lateral positions are given
// with the sign of the side already applied.
class FittingCarriageway {
public:
    // Throws RunTimeError(ErrSubscriptOutOfRange) when the leg or its layout
    // does not exist.
    FittingCarriageway(const RoundaboutDataClass& data, const RoundaboutGeometryClass& layout, int16_t leg,
                       FittingSide side);

    double Sign() const { return static_cast<double>(side_); }
    FittingSide Side() const { return side_; }
    const CentreAreaClass& Area() const { return *area_; }
    const LegClass& Leg() const { return *leg_; }

    double Theta() const;
    int16_t NoOfLanes() const;

    // Lateral position of the right (median-side) path line: the edge
    // clearance inside the right edge, or for a member that keeps to the
    // kerb-side lane on a carriageway of several lanes 1 m inside the last
    // lane line (placed by dividing the width equally).
    double RightPathLateral(const FittingMember& member) const;
    // Lateral position of the left (kerb-side) path line: the edge clearance
    // inside the left edge, or for a member that keeps to the median-side
    // lane on a carriageway of several lanes 1 m inside lane line 1.
    double LeftPathLateral(const FittingMember& member) const;

    // Points on the perpendicular to the leg through O: the right and left
    // path lines' points, and the point at rref on the carriageway's side of
    // the axis (the reference point of a member whose reference circle has
    // radius rref).
    PointRecord RightPathPoint(const FittingMember& member) const;
    PointRecord LeftPathPoint(const FittingMember& member) const;
    PointRecord ReferencePoint(double rref) const;

    // The kinds of the two boundaries: the leg-level edge kinds, or the kind
    // of the lane line that replaces an edge for the member.
    int16_t LeftKind(const FittingMember& member) const;
    int16_t RightKind(const FittingMember& member) const;

    // Arc 1 of the carriageway's edges, or nullptr when the list is empty.
    const ArcEdgeClass* LeftEdgeArc() const;
    const ArcEdgeClass* RightEdgeArc() const;

    // The circles a left or right fit keeps clear of. None when the element
    // is missing, or when a lane line's first element is a straight (it has
    // no circle to keep clear of).
    std::optional<BoundaryCircle> LeftBoundary(const FittingMember& member) const;
    std::optional<BoundaryCircle> RightBoundary(const FittingMember& member) const;
    // The element the left boundary circle is taken from (lane line 1 or the
    // left edge; nullptr when missing) and the clearance kept from it.
    const ArcEdgeClass* LeftBoundaryElement(const FittingMember& member, double& clearance) const;

private:
    double Offset() const;
    double RoadWidth() const;
    int16_t RightEdgeType() const;
    int16_t LeftEdgeType() const;
    const EdgeListClass& LeftEdges() const;
    const EdgeListClass& RightEdges() const;
    int16_t LeftEdgeKind() const;
    int16_t RightEdgeKind() const;
    int16_t NoOfLaneLines() const;
    int16_t LaneLineKind(int16_t k) const;
    const EdgeListClass* LaneLine(int16_t k) const;
    bool MedianLaneLineBoundsKerbSide(const FittingMember& member) const;
    bool LastLaneLineBoundsMedianSide(const FittingMember& member) const;

    FittingSide side_;
    const CentreAreaClass* area_;
    const LegClass* leg_;
    const LegEdgeListClass* edges_;
};

// Clearance a path keeps from an edge: 1.5 m from kerbing (1), 1.0 m from an
// edge line (2), none from anything else.
double EdgeClearance(int16_t edgeType);

// A path keeps 1.0 m from a lane line.
inline constexpr double LaneLineClearance = 1.0;

// Radius of the member's reference circle about O: the middle of the
// circulating carriageway, or of its inner or outer lane. None for a lane
// member when the number of circulating lanes is below 1.
std::optional<double> ReferenceRadius(const CentreAreaClass& area, const FittingMember& member);

// A list with one straight segment through anchor, len metres long, running
// with the traffic of the side: a departure straight starts at anchor and
// runs out along theta + Pi, an entry straight runs in along theta and ends
// at anchor. Both angles hold the direction of travel.
std::unique_ptr<EdgeListClass> MakeStraightSegment(const PointRecord& anchor, double len, double theta,
                                                   FittingSide side, int16_t color);

// The segment choice of one member on one side: a straight, the left-curve
// fit, the right-curve fit or nothing, from the shape of the carriageway's
// edges (or lane lines) and the lateral positions of the reference point and
// the two path lines.
std::unique_ptr<EdgeListClass> ChooseFittedSegment(const RoundaboutDataClass& data,
                                                   const RoundaboutGeometryClass& layout, int16_t leg,
                                                   int16_t& segmentKind, FittingSide side,
                                                   const FittingMember& member);

// The departure segment of a path of each type on exit leg exitLeg.
std::unique_ptr<EdgeListClass> GenerateCALDepartSegments(const RoundaboutDataClass& data,
                                                         const RoundaboutGeometryClass& layout, int16_t exitLeg,
                                                         int16_t& segmentKind);
std::unique_ptr<EdgeListClass> GenerateSIILDepartSegments(const RoundaboutDataClass& data,
                                                          const RoundaboutGeometryClass& layout, int16_t exitLeg,
                                                          int16_t& segmentKind);
std::unique_ptr<EdgeListClass> GenerateSIOLDepartSegments(const RoundaboutDataClass& data,
                                                          const RoundaboutGeometryClass& layout, int16_t exitLeg,
                                                          int16_t& segmentKind);

} // namespace tolve
