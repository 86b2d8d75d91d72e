// One path from an entry leg to an exit leg, and the drivers that fill the
// path store with every path or with a chosen set, on the four-leg template
// whose legs are numbered clockwise (1 north, 2 east, 3 south, 4 west).

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "geometry/geometry_intersections.h"
#include "geometry/geometry_path_crossings.h"
#include "paths/arrival_segments.h"
#include "paths/departure_fitting.h"
#include "paths/path_drivers.h"
#include "paths/segment_join_points.h"
#include "paths/vpath_generation.h"
#include "path_checks.h"

namespace tolve {
namespace {

using namespace PathTest;
using Movement = std::pair<int16_t, int16_t>;

const fs::path FourLegs = fs::path(TOLVE_SOURCE_DIR) / "data/templates/Figure 6.2.rnd";

std::vector<Movement> Movements(const VehiclePathListClass& list)
{
    std::vector<Movement> out;
    for (int16_t i = 1; i <= list.NoOfVPaths(); ++i)
        out.emplace_back(list.VPath(i)->FromLeg(), list.VPath(i)->ToLeg());
    return out;
}

// `got` keeps the order of `order` and holds only movements from it.
void ExpectInOrder(const std::vector<Movement>& got, const std::vector<Movement>& order, const std::string& what)
{
    size_t at = 0;
    for (const Movement& m : got) {
        while (at < order.size() && order[at] != m)
            ++at;
        ASSERT_LT(at, order.size()) << what << ": " << m.first << "->" << m.second << " out of order";
        ++at;
    }
}

struct FourLegFixture : ::testing::Test {
    LoadedProject project{FourLegs};
    RoundaboutClass& rb = project.rb;
    RoundaboutDataClass& Data() { return rb.RoundaboutData(); }
    void Regenerate()
    {
        rb.CalcLegIntersectPoints();
        rb.GenerateRoundaboutGeometry();
    }
};

// ---------------------------------------------------------------------------
// One path.

TEST_F(FourLegFixture, RefusedMovementsAndTypesGiveNothing)
{
    const int16_t cases[][3] = {{0, 3, 1}, {-1, 3, 1}, {5, 3, 1}, {1, 0, 1}, {1, -2, 1}, {1, 5, 1}, {1, 3, 0},
                                {1, 3, 4}, {1, 3, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(rb.GenerateVPath(c[0], c[1], c[2]), nullptr) << c[0] << " " << c[1] << " " << c[2];
    ASSERT_NE(rb.GenerateVPath(1, 3, 1), nullptr);

    // No approach on the entry leg, no departure on the exit leg.
    Data().Leg(1)->SetLegType(2);
    Data().Leg(3)->SetLegType(1);
    Regenerate();
    EXPECT_EQ(rb.GenerateVPath(1, 4, 1), nullptr);
    EXPECT_EQ(rb.GenerateVPath(2, 3, 1), nullptr);
    EXPECT_EQ(rb.GenerateVPath(1, 1, 1), nullptr);  // a U-turn needs both
    Data().Leg(1)->SetLegType(0);
    Data().Leg(3)->SetLegType(0);
    Regenerate();
    EXPECT_EQ(rb.GenerateVPath(1, 4, 1), nullptr);
    EXPECT_EQ(rb.GenerateVPath(2, 3, 1), nullptr);
    EXPECT_TRUE(project.prompt.messages.empty());
}

TEST_F(FourLegFixture, NoCirculatingLaneOrNoLayoutOfALegGivesNothing)
{
    ASSERT_NE(rb.GenerateVPath(1, 3, 1), nullptr);
    const RoundaboutGeometryClass full = rb.RoundaboutGeometry();
    rb.RoundaboutGeometry().DeleteLegEdges(4);
    EXPECT_EQ(rb.GenerateVPath(1, 4, 1), nullptr);  // the exit leg has no layout
    EXPECT_EQ(rb.GenerateVPath(4, 1, 1), nullptr);  // nor the entry leg
    EXPECT_NE(rb.GenerateVPath(1, 3, 1), nullptr);

    full.CopyDataTo(rb.RoundaboutGeometry());
    Data().CentreArea().SetNoOfCirculatingLanes(0);
    for (int16_t t = 1; t <= 3; ++t)
        EXPECT_EQ(rb.GenerateVPath(1, 3, t), nullptr) << t;
    rb.GenerateAllVehiclePaths();
    EXPECT_EQ(DumpStore(rb.RoundaboutVPath()), "list\nlist\nlist\n");
}

TEST_F(FourLegFixture, APathHoldsItsLegsTypesAndOneIndexPerCurve)
{
    for (int16_t type = 1; type <= 3; ++type) {
        const std::unique_ptr<VehiclePathClass> p = rb.GenerateVPath(1, 3, type);
        ASSERT_NE(p, nullptr) << type;
        EXPECT_EQ(p->FromLeg(), 1);
        EXPECT_EQ(p->ToLeg(), 3);
        EXPECT_EQ(PathFaults(Data(), *p, type), std::vector<std::string>());
        // No approach curves: one index entry, naming arrival element 1.
        ASSERT_EQ(p->NoOfArrivalCurveIndex(), 1);
        EXPECT_EQ(p->ArrivalCurveIndex(1), 1);
        // The generation leaves no trace in the store.
        EXPECT_EQ(rb.RoundaboutVPath().NoOfCALVPaths(), 0);
    }
    // The U-turn of a leg with both carriageways is generated like any other.
    const std::unique_ptr<VehiclePathClass> u = rb.GenerateVPath(2, 2, 1);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(PathFaults(Data(), *u, 1), std::vector<std::string>());
}

// The first exit: the arrival and departure curves cross, so the join is a
// tighter left turn inside both circles: it touches each, the path runs on
// without a break in heading and does not cross itself.
TEST_F(FourLegFixture, CrossingArrivalAndDepartureCurvesAreJoinedByATighterLeftTurn)
{
    const RoundaboutGeometryClass& g = rb.RoundaboutGeometry();
    int16_t arrivalType = 0;
    std::vector<int16_t> curveIndex;
    const std::unique_ptr<EdgeListClass> arrival = GenerateArrivalSegments(Data(), g, 1, 1, arrivalType, curveIndex);
    int16_t departType = 0;
    const std::unique_ptr<EdgeListClass> departure = GenerateCALDepartSegments(Data(), g, 2, departType);
    ASSERT_TRUE(arrival && departure);
    ASSERT_EQ(arrivalType, 1);
    ASSERT_EQ(departType, 1);
    const ArcEdgeClass a = *arrival->ArcEdge(1);
    const ArcEdgeClass d = *departure->ArcEdge(1);
    PointRecord x1, x2;
    ASSERT_TRUE(Geometry::IntersectArcs(ToPointRecord(a.Centre()), a.Radius(), a.StartAngle(), a.EndAngle(),
                                        ToPointRecord(d.Centre()), d.Radius(), d.StartAngle(), d.EndAngle(), x1, x2));

    const std::unique_ptr<VehiclePathClass> path = rb.GenerateVPath(1, 2, 1);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->CirSegmentType(), 2);
    const ArcEdgeClass& c = *path->CirSegments().ArcEdge(1);
    // Internal tangency: the join circle lies inside both arc circles.
    const double toA = Distance(c.Centre(), a.Centre());
    const double toD = Distance(c.Centre(), d.Centre());
    EXPECT_NEAR(toA, a.Radius() - c.Radius(), 1e-6);
    EXPECT_NEAR(toD, d.Radius() - c.Radius(), 1e-6);
    EXPECT_EQ(c.ArcDirection(), 2);
    EXPECT_NEAR(c.Length(), c.Radius() * std::fmod(c.StartAngle() - c.EndAngle() + 4 * Pi, 2 * Pi), 1e-9);
    EXPECT_FALSE(Geometry::IsVehiclePathSelfCrossing(*path));
    EXPECT_EQ(Describe("four legs", *path, 1, PathFaults(Data(), *path, 1)), "");
}

// With approach curves, the index entries name arrival elements from the
// roundabout outwards, never past the last one.
TEST(GenerateVPathTest, ArrivalCurveIndexesRiseAndStayInsideTheArrivalPart)
{
    LoadedProject sample(fs::path(TOLVE_SOURCE_DIR) / "data/sample.rnd");
    const int16_t n = sample.rb.RoundaboutData().Leg(1)->NoOfEntReverseCurves();
    ASSERT_EQ(n, 2);
    int paths = 0;
    for (int16_t to = 1; to <= 4; ++to)
        for (int16_t type = 1; type <= 3; ++type) {
            const std::unique_ptr<VehiclePathClass> p = sample.rb.GenerateVPath(1, to, type);
            if (!p)
                continue;
            ++paths;
            ASSERT_EQ(p->NoOfArrivalCurveIndex(), n + 1);
            for (int16_t k = 1; k <= n + 1; ++k) {
                EXPECT_LE(p->ArrivalCurveIndex(k), p->ArrivalSegments().NoOfArcs()) << to << " " << type;
                if (k > 1) {
                    EXPECT_LE(p->ArrivalCurveIndex(k - 1), p->ArrivalCurveIndex(k));
                }
            }
        }
    EXPECT_GE(paths, 6);
}

// On one circulating lane and single-lane carriageways, SIIL and SIOL use
// the CAL geometry and keep their own colour.
TEST_F(FourLegFixture, OneLaneGivesEveryTypeTheCALPathInItsOwnColour)
{
    Data().CentreArea().SetNoOfCirculatingLanes(1);
    for (int16_t i = 1; i <= 4; ++i) {
        Data().Leg(i)->SetEntNoOfLanes(1);
        Data().Leg(i)->SetExitNoOfLanes(1);
    }
    Regenerate();
    const std::unique_ptr<VehiclePathClass> cal = rb.GenerateVPath(1, 3, 1);
    ASSERT_NE(cal, nullptr);
    std::string calDump;
    DumpPath(calDump, *cal);
    for (int16_t type = 2; type <= 3; ++type) {
        const std::unique_ptr<VehiclePathClass> p = rb.GenerateVPath(1, 3, type);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->CirSegments().ArcEdge(1)->Color(), type == 2 ? 11 : 13);
        for (EdgeListClass* part : {&p->ArrivalSegments(), &p->CirSegments(), &p->DepartSegments()})
            for (int16_t k = 1; k <= part->NoOfArcs(); ++k)
                part->ArcEdge(k)->SetColor(9);
        std::string dump;
        DumpPath(dump, *p);
        EXPECT_EQ(dump, calDump) << type;
    }
}

// ---------------------------------------------------------------------------
// The drivers.

TEST(PathDriversTest, ARoundaboutWithoutLegsHasNoPaths)
{
    RoundaboutClass rb;
    rb.GenerateRoundaboutGeometry();
    rb.GenerateAllVehiclePaths();
    EXPECT_EQ(DumpStore(rb.RoundaboutVPath()), "list\nlist\nlist\n");
    VPathIDListClass ids;
    ids.AddVPathID();
    ids.SetFromLeg(1, 1);
    ids.SetToLeg(1, 1);
    ids.SetVPathType(1, 1);
    rb.GenerateSelectedVehiclePaths(ids);
    EXPECT_EQ(DumpStore(rb.RoundaboutVPath()), "list\nlist\nlist\n");
}

TEST_F(FourLegFixture, AllPathsComeByEntryLegThenClockwiseExitWithTheUTurnLast)
{
    rb.GenerateAllVehiclePaths();
    const std::vector<Movement> order = {{1, 2}, {1, 3}, {1, 4}, {1, 1}, {2, 3}, {2, 4}, {2, 1}, {2, 2},
                                         {3, 4}, {3, 1}, {3, 2}, {3, 3}, {4, 1}, {4, 2}, {4, 3}, {4, 4}};
    for (int16_t type = 1; type <= 3; ++type) {
        const std::vector<Movement> got = Movements(ListOf(rb.RoundaboutVPath(), type));
        ExpectInOrder(got, order, "type " + std::to_string(type));
        EXPECT_EQ(got.size(), 16u) << type;
        EXPECT_EQ(got.back(), Movement(4, 4));
    }
    EXPECT_TRUE(project.prompt.messages.empty());
}

TEST_F(FourLegFixture, LegsNumberedOutOfPlaceStillGiveEntryLegsInNumberOrder)
{
    // New leg 1 is the old south leg, 2 the north, 3 the west and 4 the east.
    RoundaboutDataClass moved;
    Data().CentreArea().CopyDataTo(moved.CentreArea());
    for (int16_t old : {3, 1, 4, 2}) {
        moved.AddLeg();
        Data().Leg(old)->CopyDataTo(*moved.Leg(moved.NoOfLegs()));
    }
    moved.CopyDataTo(Data());
    Regenerate();
    rb.GenerateAllVehiclePaths();
    // Clockwise: south 1, west 3, north 2, east 4.
    const std::vector<Movement> order = {{1, 3}, {1, 2}, {1, 4}, {1, 1}, {2, 4}, {2, 1}, {2, 3}, {2, 2},
                                         {3, 2}, {3, 4}, {3, 1}, {3, 3}, {4, 1}, {4, 3}, {4, 2}, {4, 4}};
    for (int16_t type = 1; type <= 3; ++type) {
        const std::vector<Movement> got = Movements(ListOf(rb.RoundaboutVPath(), type));
        ExpectInOrder(got, order, "type " + std::to_string(type));
        EXPECT_EQ(got.size(), 16u) << type;
    }
}

TEST_F(FourLegFixture, LegsWithoutACarriagewayAreSkippedOnThatSide)
{
    Data().Leg(2)->SetLegType(1);  // approach only: never an exit
    Data().Leg(3)->SetLegType(2);  // departure only: never an entry
    Data().Leg(4)->SetLegType(0);  // neither
    Regenerate();
    rb.GenerateAllVehiclePaths();
    for (int16_t type = 1; type <= 3; ++type)
        for (const Movement& m : Movements(ListOf(rb.RoundaboutVPath(), type))) {
            EXPECT_NE(m.second, 2);
            EXPECT_NE(m.first, 3);
            EXPECT_NE(m.first, 4);
            EXPECT_NE(m.second, 4);
        }
    EXPECT_GT(rb.RoundaboutVPath().NoOfCALVPaths(), 0);
}

TEST_F(FourLegFixture, OneLegHasOnlyItsUTurn)
{
    RoundaboutDataClass one;
    Data().CentreArea().CopyDataTo(one.CentreArea());
    one.AddLeg();
    Data().Leg(1)->CopyDataTo(*one.Leg(1));
    one.CopyDataTo(Data());
    Regenerate();
    rb.GenerateAllVehiclePaths();
    for (int16_t type = 1; type <= 3; ++type)
        for (const Movement& m : Movements(ListOf(rb.RoundaboutVPath(), type)))
            EXPECT_EQ(m, Movement(1, 1));
}

TEST_F(FourLegFixture, SelectedPathsComeInListOrderAndBadIdentitiesAreDropped)
{
    VPathIDListClass ids;
    const int16_t wanted[][3] = {{0, 2, 1}, {1, 3, 1}, {2, 11, 1}, {1, 3, 5}, {3, 1, 3}, {1, 3, 1}, {2, 4, 2},
                                 {3, 3, 1}};
    for (const auto& w : wanted) {
        ids.AddVPathID();
        ids.SetFromLeg(ids.NoOfVPaths(), w[0]);
        ids.SetToLeg(ids.NoOfVPaths(), w[1]);
        ids.SetVPathType(ids.NoOfVPaths(), w[2]);
    }
    rb.GenerateAllVehiclePaths();  // replaced by the selection
    rb.GenerateSelectedVehiclePaths(ids);
    const RoundaboutVPathClass& s = rb.RoundaboutVPath();
    EXPECT_EQ(Movements(s.CALVPathList()), (std::vector<Movement>{{1, 3}, {1, 3}, {3, 3}}));
    EXPECT_EQ(Movements(s.SIILVPathList()), (std::vector<Movement>{{2, 4}}));
    EXPECT_EQ(Movements(s.SIOLVPathList()), (std::vector<Movement>{{3, 1}}));
    // The same identity twice gives two equal paths.
    std::string a, b;
    DumpPath(a, *s.CALVPath(1));
    DumpPath(b, *s.CALVPath(2));
    EXPECT_EQ(a, b);

    // An empty list empties the store.
    rb.GenerateSelectedVehiclePaths(VPathIDListClass());
    EXPECT_EQ(DumpStore(rb.RoundaboutVPath()), "list\nlist\nlist\n");
}

TEST_F(FourLegFixture, ASecondRunReplacesEveryPathAndLeavesAnOldHandleAsItWas)
{
    rb.GenerateAllVehiclePaths();
    const std::shared_ptr<RoundaboutVPathClass> old = rb.RoundaboutVPathPtr();
    const std::string before = DumpStore(*old);
    Data().CentreArea().SetCentreIslandRadius(Data().CentreArea().CentreIslandRadius() + 2);
    Regenerate();
    rb.GenerateAllVehiclePaths();
    EXPECT_NE(rb.RoundaboutVPathPtr(), old);
    EXPECT_EQ(DumpStore(*old), before);
    const std::string after = DumpStore(rb.RoundaboutVPath());
    EXPECT_NE(after, before);
    // No path of the first run survives in the second.
    for (int16_t type = 1; type <= 3; ++type) {
        const VehiclePathListClass& list = ListOf(rb.RoundaboutVPath(), type);
        for (int16_t i = 1; i <= list.NoOfVPaths(); ++i) {
            std::string one;
            DumpPath(one, *list.VPath(i));
            EXPECT_EQ(before.find(one), std::string::npos);
        }
    }
}

} // namespace
} // namespace tolve
