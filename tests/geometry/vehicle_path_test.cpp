/*
 * Exercises VehiclePathClass, which holds a path as three segment lists (arrival, circulating and
 * departure) with leg numbers and a segment type for each part, along with VehiclePathListClass
 * and VPathIDListClass. Most tests target CalcDistAndAngleOnPath. It walks the arrival part from
 * its upstream end, then the circulating part, then the departure part, and adds the Length of
 * every segment it passes. It returns the distance to the point on the first segment that holds
 * it, and the heading there. The sense in which an arc is read comes from its part's type, or from
 * an arrival arc's own CurveType. The list tests show the rules of the containers: indices start
 * at 1, reads outside the range give 0 or nullptr, writes and deletes outside it are ignored, and
 * CopyDataTo replaces the target with a deep copy.
 */
#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

#include "geometry/constants.h"
#include "geometry/vehicle_path.h"
#include "path_builders.h"

namespace tolve {
namespace {

// Tolerance for distances and headings that come out of trigonometry on the sample coordinates.
constexpr double kTol = 1e-9;

using geometry_test::AddArc;
using geometry_test::AddStraight;
using geometry_test::AtBearing;
using geometry_test::Pt;

// Arrival: a straight north from (0, -60) to (0, -40), then a right-hand arc
// about (20, -40) to (20, -20). Circulating: clockwise about the origin,
// radius 20, from bearing pi to 5pi/4 and on to 3pi/2, in two arcs.
// Departure: a straight north from (-20, 0) to (-20, 30).
VehiclePathClass SamplePath()
{
    VehiclePathClass p;
    // The copy test reads these leg numbers and types back. CirSegmentType 1 reads the circulating
    // arcs clockwise, and ArrivalSegmentType 2 reads the arrival arcs clockwise.
    p.SetFromLeg(1);
    p.SetToLeg(3);
    p.SetArrivalSegmentType(2);
    p.SetCirSegmentType(1);
    p.SetDepartSegmentType(3);
    // Stored from the circulating part outward.
    AddArc(p.ArrivalSegments(), 20, -40, 20, ThreeHalfPi, TwoPi, true);
    p.ArrivalSegments().ArcEdge(1)->SetCurveType(2);   // clockwise, as its part
    AddStraight(p.ArrivalSegments(), 0, -60, 0, -40);
    // Each circulating arc sweeps a quarter of pi at radius 20, so each is 5pi long and the part
    // is 10pi in all.
    AddArc(p.CirSegments(), 0, 0, 20, Pi, 1.25 * Pi, true);
    AddArc(p.CirSegments(), 0, 0, 20, 1.25 * Pi, ThreeHalfPi, true);
    AddStraight(p.DepartSegments(), -20, 0, -20, 30);
    return p;
}

TEST(CalcDistAndAngleOnPathTest, SamplePathPoints)
{
    const VehiclePathClass path = SamplePath();
    // This is the 20 m straight plus a quarter circle of radius 20, which is 10pi.
    const double arrival = 20 + 10 * Pi;   // the two arrival Lengths
    struct Case {
        const char* name;
        PointClass point;
        bool found;
        double distance;
        double heading;
    };
    // Worked example: the point at bearing 1.75pi on the arrival arc lies 0.25pi clockwise past
    // the arc's start at 1.5pi. So its distance is 20 + 20 * 0.25pi = 20 + 5pi, and its heading is
    // 1.75pi + pi/2, which folds to 0.25pi. The point at bearing 1.375pi is found on the second
    // circulating arc, 0.125pi past that arc's start, which gives 2.5pi more. A miss leaves both
    // outputs at 0.
    const Case cases[] = {
        {"start of the path", Pt(0, -60), true, 0, 0},
        {"on the upstream straight", Pt(0, -50), true, 10, 0},
        {"1 m before the first StartPoint", Pt(0, -61), false, 0, 0},
        {"joint of two arrival segments: on the upstream one", Pt(0, -40), true, 20, 0},
        {"on the arrival arc, measured clockwise", AtBearing(20, -40, 20, 1.75 * Pi), true, 20 + 5 * Pi,
         0.25 * Pi},
        {"end of the arrival part", path.ArrivalSegments().ArcEdge(1)->EndPoint(), true, arrival, HalfPi},
        {"on the first circulating arc", AtBearing(0, 0, 20, 1.125 * Pi), true, arrival + 2.5 * Pi,
         1.625 * Pi},
        {"on the circle of the first circulating arc, beyond its sweep", AtBearing(0, 0, 20, 1.375 * Pi), true,
         arrival + 5 * Pi + 2.5 * Pi, 1.875 * Pi},
        {"0.4 mm outside the circulating radius", AtBearing(0, 0, 20.0004, 1.125 * Pi), true,
         arrival + 2.5 * Pi, 1.625 * Pi},
        {"on the departure straight", Pt(-20, 10), true, arrival + 10 * Pi + 10, 0},
        {"at the end of the path", Pt(-20, 30), true, arrival + 10 * Pi + 30, 0},
        {"1 m after the last EndPoint", Pt(-20, 31), false, 0, 0},
        {"on no segment", Pt(100, 100), false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting at -1 shows that both outputs are written on every call, and that a miss writes
        // 0 to each.
        double distance = -1;
        double heading = -1;
        EXPECT_EQ(path.CalcDistAndAngleOnPath(c.point, distance, heading), c.found);
        EXPECT_NEAR(distance, c.distance, kTol);
        EXPECT_NEAR(heading, c.heading, kTol);
        double distance1 = -1;
        // CalcDistOnPath1 must give exactly the same result and distance as the call that also
        // returns the heading.
        EXPECT_EQ(path.CalcDistOnPath1(c.point, distance1), c.found);
        EXPECT_EQ(distance1, distance);
    }
}

TEST(CalcDistAndAngleOnPathTest, CirculatingSenseComesFromCirSegmentType)
{
    VehiclePathClass path;
    path.SetCirSegmentType(2);   // anticlockwise
    AddArc(path.CirSegments(), 0, 0, 20, Pi, HalfPi, false);
    AddStraight(path.DepartSegments(), 0, 20, -10, 20);
    double distance = 0;
    double heading = 0;
    // Anticlockwise from pi to pi/2 is a quarter turn. The point at 0.75pi is 0.25pi in, which
    // gives 20 * 0.25pi.
    ASSERT_TRUE(path.CalcDistAndAngleOnPath(AtBearing(0, 0, 20, 0.75 * Pi), distance, heading));
    EXPECT_NEAR(distance, 20 * 0.25 * Pi, kTol);
    EXPECT_NEAR(heading, 0.25 * Pi, kTol);   // bearing from the centre minus pi/2

    // Read clockwise, the same arc runs the long way round from pi to pi/2
    // and the point lies 7pi/4 along it; its heading is bearing plus pi/2.
    path.SetCirSegmentType(1);
    ASSERT_TRUE(path.CalcDistAndAngleOnPath(AtBearing(0, 0, 20, 0.25 * Pi), distance, heading));
    // Read clockwise, the bearing grows from pi past 2pi, so the point at 0.25pi is reached after
    // 1.25pi of turn, a distance of 20 * 1.25pi. Its heading is 0.25pi + pi/2 = 0.75pi.
    EXPECT_NEAR(distance, 20 * 1.25 * Pi, kTol);
    EXPECT_NEAR(heading, 0.75 * Pi, kTol);
    // Points of the short way are outside the clockwise sweep; the arc's
    // Length is still added before the departure part is searched.
    EXPECT_FALSE(path.CalcDistAndAngleOnPath(AtBearing(0, 0, 20, 0.75 * Pi), distance, heading));
    ASSERT_TRUE(path.CalcDistAndAngleOnPath(Pt(-5, 20), distance, heading));
    // The expected sum shows that the arc contributes its stored Length, the quarter turn 20 *
    // 0.5pi, and not its longer clockwise span. The point is then 5 m along the westward straight,
    // whose heading is 3pi/2.
    EXPECT_NEAR(distance, 20 * 0.5 * Pi + 5, kTol);
    EXPECT_NEAR(heading, ThreeHalfPi, kTol);
}

TEST(CalcDistAndAngleOnPathTest, ArrivalAndDepartureAnticlockwiseWhenTypeIsOne)
{
    VehiclePathClass path;
    // Type 1 reads both the arrival and the departure arcs anticlockwise.
    path.SetArrivalSegmentType(1);
    path.SetDepartSegmentType(1);
    AddArc(path.ArrivalSegments(), 0, 0, 10, HalfPi, 0, false);
    AddArc(path.DepartSegments(), 50, 0, 10, Pi, HalfPi, false);
    double distance = 0;
    double heading = 0;
    ASSERT_TRUE(path.CalcDistAndAngleOnPath(AtBearing(0, 0, 10, 0.25 * Pi), distance, heading));
    EXPECT_NEAR(distance, 10 * 0.25 * Pi, kTol);
    // The heading is the bearing from the centre minus pi/2: 0.25pi - pi/2 folds to 1.75pi.
    EXPECT_NEAR(heading, 1.75 * Pi, kTol);
    ASSERT_TRUE(path.CalcDistAndAngleOnPath(AtBearing(50, 0, 10, 0.75 * Pi), distance, heading));
    // The departure distance adds the whole arrival arc, 10 * 0.5pi, and then 0.25pi of turn
    // anticlockwise from pi on the departure arc.
    EXPECT_NEAR(distance, 10 * 0.5 * Pi + 10 * 0.25 * Pi, kTol);
    EXPECT_NEAR(heading, 0.25 * Pi, kTol);
}

// A reverse approach curve turns against the arrival part's type, which
// follows the arc next to the circulating part: each arrival arc is measured
// in the sense of its own CurveType, an arc without one in the part's sense.
// Arrival, upstream first: a quarter circle about the origin anticlockwise
// from (10, 0) to (0, 10) (CurveType 1), then an arc about (0, 20) clockwise
// from (0, 10) to (-10, 20) (CurveType 2, the part's type).
TEST(CalcDistAndAngleOnPathTest, ArrivalArcsAreMeasuredInTheirOwnSense)
{
    struct Case {
        const char* name;
        int16_t reverseCurveType;
        bool found;
        double distance;
        double heading;
    };
    const Case cases[] = {
        {"its own anticlockwise sense", 1, true, 10 * 0.25 * Pi, 1.75 * Pi},
        // Read clockwise the arc runs the long way round from (10, 0) to
        // (0, 10), and the point lies outside it.
        {"the clockwise part's sense when it has no CurveType", 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VehiclePathClass path;
        path.SetArrivalSegmentType(2);
        // The arc next to the circulating part is stored first and the reverse curve second, yet
        // distances start at the reverse curve's upstream end.
        AddArc(path.ArrivalSegments(), 0, 20, 10, Pi, ThreeHalfPi, true);
        path.ArrivalSegments().ArcEdge(1)->SetCurveType(2);
        AddArc(path.ArrivalSegments(), 0, 0, 10, HalfPi, 0, false);
        // CurveType 0 leaves the reverse curve with no sense of its own, so the part's clockwise
        // type is used for it.
        path.ArrivalSegments().ArcEdge(2)->SetCurveType(c.reverseCurveType);
        double distance = -1;
        double heading = -1;
        EXPECT_EQ(path.CalcDistAndAngleOnPath(AtBearing(0, 0, 10, 0.25 * Pi), distance, heading), c.found);
        EXPECT_NEAR(distance, c.distance, kTol);
        EXPECT_NEAR(heading, c.heading, kTol);
        // The clockwise arc after it is measured from its own StartPoint.
        ASSERT_TRUE(path.CalcDistAndAngleOnPath(AtBearing(0, 20, 10, 1.25 * Pi), distance, heading));
        // The upstream arc is 10 * pi/2 long. The point is then 0.25pi clockwise from pi on the
        // second arc, and its heading is 1.25pi + pi/2 = 1.75pi.
        EXPECT_NEAR(distance, 10 * HalfPi + 10 * 0.25 * Pi, kTol);
        EXPECT_NEAR(heading, 1.75 * Pi, kTol);
    }
}

// A point's distance from the centre and the radius must fall in the same
// whole millimetre.
TEST(CalcDistAndAngleOnPathTest, MillimetreTestOfTheRadius)
{
    struct Case {
        const char* name;
        double radius;
        double pointDistance;
        bool found;
    };
    // In millimetres, 20.0008 and 20.0012 m are 20000.8 and 20001.2 mm, so they fall in different
    // whole millimetres, and so do 21.5 and 21.4996 m. The last two cases show that a value a hair
    // under a boundary is counted on it, which absorbs rounding such as 21.4999999999.
    const Case cases[] = {
        {"0.4 mm farther, same millimetre", 20, 20.0004, true},
        {"0.4 mm farther across a millimetre boundary", 20.0008, 20.0012, false},
        {"0.4 mm nearer across a millimetre boundary", 21.5, 21.4996, false},
        {"on a boundary the radius is just above, rounded a hair under it", 21.5, 21.4999999999, true},
        {"radius rounded a hair under a boundary the point is on", 21.4999999999, 21.5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VehiclePathClass path;
        path.SetCirSegmentType(1);
        AddArc(path.CirSegments(), 3, 4, c.radius, 0, HalfPi, true);
        double distance = 0;
        double heading = 0;
        const bool found = path.CalcDistAndAngleOnPath(AtBearing(3, 4, c.pointDistance, 0.25 * Pi), distance,
                                                       heading);
        EXPECT_EQ(found, c.found);
        if (c.found) {
            // A found distance is measured on the arc's own radius and not on the point's distance
            // from the centre, 0.25pi clockwise from bearing 0.
            EXPECT_NEAR(distance, c.radius * 0.25 * Pi, 1e-9);
            EXPECT_NEAR(heading, 0.75 * Pi, 1e-9);
        }
    }
}

TEST(CalcDistAndAngleOnPathTest, ZeroSweepArcHoldsOnlyItsStartPoint)
{
    VehiclePathClass path;
    path.SetCirSegmentType(1);
    // The start and end angles are equal, so the arc has no sweep.
    AddArc(path.CirSegments(), 0, 0, 10, HalfPi, HalfPi, true);
    double distance = -1;
    double heading = -1;
    // The point (10, 0) is at bearing pi/2 from the origin, the arc's start, so its distance is 0
    // and its heading is pi/2 + pi/2 = pi.
    EXPECT_TRUE(path.CalcDistAndAngleOnPath(Pt(10, 0), distance, heading));
    EXPECT_EQ(distance, 0);
    EXPECT_NEAR(heading, Pi, kTol);
    // A point 0.01 further round is rejected, so a zero sweep is never taken as a full circle.
    EXPECT_FALSE(path.CalcDistAndAngleOnPath(AtBearing(0, 0, 10, HalfPi + 0.01), distance, heading));
}

TEST(CalcDistAndAngleOnPathTest, EmptyPathFindsNothing)
{
    const VehiclePathClass path;
    double distance = 5;
    double heading = 5;
    EXPECT_FALSE(path.CalcDistAndAngleOnPath(Pt(0, 0), distance, heading));
    // On an empty path, a miss still resets both outputs from 5 to 0.
    EXPECT_EQ(distance, 0);
    EXPECT_EQ(heading, 0);
    distance = 5;
    EXPECT_FALSE(path.CalcDistOnPath1(Pt(0, 0), distance));
    EXPECT_EQ(distance, 0);
}

TEST(VehiclePathTest, ArrivalCurveIndexList)
{
    VehiclePathClass p;
    EXPECT_EQ(p.NoOfArrivalCurveIndex(), 0);
    // Index 0, and any index past the count, reads 0.
    EXPECT_EQ(p.ArrivalCurveIndex(0), 0);
    p.AddArrivalCurveIndex();
    p.AddArrivalCurveIndex();
    EXPECT_EQ(p.NoOfArrivalCurveIndex(), 2);
    EXPECT_EQ(p.ArrivalCurveIndex(2), 0);
    // The writes at index 3 (past the count of 2) and at index 0 are ignored, and the count does
    // not change.
    p.SetArrivalCurveIndex(2, 5);
    p.SetArrivalCurveIndex(3, 7);
    p.SetArrivalCurveIndex(0, 7);
    EXPECT_EQ(p.ArrivalCurveIndex(2), 5);
    EXPECT_EQ(p.ArrivalCurveIndex(3), 0);
    EXPECT_EQ(p.NoOfArrivalCurveIndex(), 2);
    p.ResetArrivalCurveIndexList();
    EXPECT_EQ(p.NoOfArrivalCurveIndex(), 0);
}

TEST(VehiclePathTest, InitializeAndDeepCopy)
{
    VehiclePathClass src = SamplePath();
    src.AddArrivalCurveIndex();
    src.AddArrivalCurveIndex();
    src.SetArrivalCurveIndex(1, 1);
    src.SetArrivalCurveIndex(2, -1);

    VehiclePathClass dest;
    // The target already holds a segment and a curve index. The counts after the copy show that
    // CopyDataTo replaces these rather than appending to them.
    AddStraight(dest.CirSegments(), 0, 0, 1, 1);
    dest.AddArrivalCurveIndex();
    src.CopyDataTo(dest);
    EXPECT_EQ(dest.FromLeg(), 1);
    EXPECT_EQ(dest.ToLeg(), 3);
    EXPECT_EQ(dest.ArrivalSegmentType(), 2);
    EXPECT_EQ(dest.CirSegmentType(), 1);
    EXPECT_EQ(dest.DepartSegmentType(), 3);
    ASSERT_EQ(dest.ArrivalSegments().NoOfArcs(), 2);
    ASSERT_EQ(dest.CirSegments().NoOfArcs(), 2);
    ASSERT_EQ(dest.DepartSegments().NoOfArcs(), 1);
    EXPECT_EQ(dest.CirSegments().ArcEdge(2)->Length(), src.CirSegments().ArcEdge(2)->Length());
    // Different element pointers show that the segments were copied and not shared.
    EXPECT_NE(dest.CirSegments().ArcEdge(1), src.CirSegments().ArcEdge(1));
    ASSERT_EQ(dest.NoOfArrivalCurveIndex(), 2);
    EXPECT_EQ(dest.ArrivalCurveIndex(1), 1);
    EXPECT_EQ(dest.ArrivalCurveIndex(2), -1);

    // Changing the copy's end point and curve index leaves the source as it was, which confirms
    // the copy is deep.
    dest.DepartSegments().ArcEdge(1)->EndPoint().SetY(-99);
    dest.SetArrivalCurveIndex(1, 9);
    EXPECT_EQ(src.DepartSegments().ArcEdge(1)->EndPoint().Y(), 30);
    EXPECT_EQ(src.ArrivalCurveIndex(1), 1);

    // Initialize zeroes every number and empties every list of the path.
    src.Initialize();
    EXPECT_EQ(src.FromLeg(), 0);
    EXPECT_EQ(src.ToLeg(), 0);
    EXPECT_EQ(src.ArrivalSegmentType(), 0);
    EXPECT_EQ(src.CirSegmentType(), 0);
    EXPECT_EQ(src.DepartSegmentType(), 0);
    EXPECT_EQ(src.ArrivalSegments().NoOfArcs(), 0);
    EXPECT_EQ(src.CirSegments().NoOfArcs(), 0);
    EXPECT_EQ(src.DepartSegments().NoOfArcs(), 0);
    EXPECT_EQ(src.NoOfArrivalCurveIndex(), 0);
}

// Adds one path per pair, in order. Indices start at 1, so the new path is at NoOfVPaths().
VehiclePathListClass ListOfLegs(std::initializer_list<std::pair<int16_t, int16_t>> legs)
{
    VehiclePathListClass list;
    for (const auto& [from, to] : legs) {
        list.AddVPath();
        VehiclePathClass& p = *list.VPath(list.NoOfVPaths());
        p.SetFromLeg(from);
        p.SetToLeg(to);
    }
    return list;
}

TEST(VehiclePathListTest, GetVPathReturnsTheLastMatch)
{
    VehiclePathListClass list = ListOfLegs({{2, 3}, {1, 3}, {2, 3}});
    // With two paths for legs 2 to 3, the later one, at index 3, is returned. From and to must
    // match in order, so 3 to 2 finds nothing.
    EXPECT_EQ(list.GetVPath(2, 3), list.VPath(3));
    EXPECT_EQ(list.GetVPath(1, 3), list.VPath(2));
    EXPECT_EQ(list.GetVPath(3, 2), nullptr);
    const VehiclePathListClass other = ListOfLegs({{1, 3}, {3, 2}});
    EXPECT_EQ(other.GetVPath(2, 3), nullptr);
    EXPECT_EQ(VehiclePathListClass().GetVPath(0, 0), nullptr);
}

TEST(VehiclePathListTest, IndexesDeleteAndDeepCopy)
{
    VehiclePathListClass list = ListOfLegs({{1, 2}, {2, 3}, {3, 1}});
    // Index 0 and any index past the count read nullptr, and deletes at those indices leave the
    // list unchanged.
    EXPECT_EQ(list.VPath(0), nullptr);
    EXPECT_EQ(list.VPath(4), nullptr);
    list.DeleteVPath(0);
    list.DeleteVPath(4);
    EXPECT_EQ(list.NoOfVPaths(), 3);
    // Deleting index 2 moves the third path down into its place.
    list.DeleteVPath(2);
    ASSERT_EQ(list.NoOfVPaths(), 2);
    EXPECT_EQ(list.VPath(2)->FromLeg(), 3);

    AddStraight(list.VPath(1)->DepartSegments(), 0, 0, 0, 5);
    // The target starts with three paths and ends with the source's two.
    VehiclePathListClass copy = ListOfLegs({{9, 9}, {9, 9}, {9, 9}});
    list.CopyDataTo(copy);
    ASSERT_EQ(copy.NoOfVPaths(), 2);
    EXPECT_EQ(copy.VPath(1)->FromLeg(), 1);
    EXPECT_EQ(copy.VPath(2)->FromLeg(), 3);
    EXPECT_NE(copy.VPath(1), list.VPath(1));
    ASSERT_EQ(copy.VPath(1)->DepartSegments().NoOfArcs(), 1);
    copy.VPath(1)->DepartSegments().ArcEdge(1)->EndPoint().SetY(1);
    EXPECT_EQ(list.VPath(1)->DepartSegments().ArcEdge(1)->EndPoint().Y(), 5);

    list.Initialize();
    EXPECT_EQ(list.NoOfVPaths(), 0);
}

TEST(VPathIDListTest, IdentitiesAddSetDeleteAndCopy)
{
    VPathIDListClass ids;
    // An index outside an empty list reads 0.
    EXPECT_EQ(ids.FromLeg(0), 0);
    ids.AddVPathID();
    EXPECT_EQ(ids.NoOfVPaths(), 1);
    EXPECT_EQ(ids.FromLeg(1), 0);
    EXPECT_EQ(ids.ToLeg(1), 0);
    EXPECT_EQ(ids.VPathType(1), 0);
    for (int16_t i = 1; i <= 3; ++i) {
        if (i > 1)
            ids.AddVPathID();
        ids.SetFromLeg(i, i);
        ids.SetToLeg(i, static_cast<int16_t>(i + 10));
        ids.SetVPathType(i, static_cast<int16_t>(i + 20));
    }
    // Sets at 0, past the count, or at -1 are all ignored.
    ids.SetFromLeg(0, 5);
    ids.SetToLeg(4, 5);
    ids.SetVPathType(-1, 5);
    EXPECT_EQ(ids.FromLeg(0), 0);
    EXPECT_EQ(ids.ToLeg(4), 0);
    EXPECT_EQ(ids.NoOfVPaths(), 3);

    // The delete at index 4 is ignored. Deleting index 1 moves the second and third identities
    // down to indices 1 and 2.
    ids.DeleteVPathID(4);
    ids.DeleteVPathID(1);
    ASSERT_EQ(ids.NoOfVPaths(), 2);
    EXPECT_EQ(ids.FromLeg(1), 2);
    EXPECT_EQ(ids.ToLeg(2), 13);
    EXPECT_EQ(ids.VPathType(2), 23);

    VPathIDListClass copy;
    copy.AddVPathID();
    copy.AddVPathID();
    copy.AddVPathID();
    ids.CopyDataTo(copy);
    ASSERT_EQ(copy.NoOfVPaths(), 2);
    for (int16_t i = 1; i <= 2; ++i) {
        EXPECT_EQ(copy.FromLeg(i), ids.FromLeg(i));
        EXPECT_EQ(copy.ToLeg(i), ids.ToLeg(i));
        EXPECT_EQ(copy.VPathType(i), ids.VPathType(i));
    }
    copy.SetFromLeg(1, 7);
    EXPECT_EQ(ids.FromLeg(1), 2);

    ids.Initialize();
    EXPECT_EQ(ids.NoOfVPaths(), 0);
}

} // namespace
} // namespace tolve
