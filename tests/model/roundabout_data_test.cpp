/*
 * Checks RoundaboutDataClass, which holds up to ten legs, a central area, a speed for each leg and
 * a traffic flow for each ordered pair of legs. Flows and speeds are read and written by 1-based
 * index. A pair whose leg types rule it out reads 0 and ignores sets. DataChanged is true only
 * when the description and each of its parts are marked. Deleting, copying and sorting legs each
 * treat speeds and flows in their own way, and these tests pin that down. GetNextLeg and
 * GetPrevLeg are checked with legs whose intersection points are placed at chosen bearings by the
 * helpers PlaceAt and AddLegAt.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/run_time_error.h"
#include "model/roundabout_data.h"

namespace tolve {
namespace {

constexpr double DegToRad = 3.14159265358979 / 180;

// Puts the point 20 units from the origin, with the bearing turning clockwise from +Y. For
// example, 90 degrees gives x = 20 and y close to 0.
void PlaceAt(PointClass& p, double bearingDeg)
{
    p.SetX(20 * std::sin(bearingDeg * DegToRad));
    p.SetY(20 * std::cos(bearingDeg * DegToRad));
}

// Appends a leg of the given type whose four intersection points all lie at
// the given bearing from the centre.
LegClass& AddLegAt(RoundaboutDataClass& data, int16_t legType, double bearingDeg)
{
    data.AddLeg();
    // The leg just added is the last one, at position NoOfLegs().
    LegClass& leg = *data.Leg(data.NoOfLegs());
    leg.SetLegType(legType);
    leg.SetLegBearing(bearingDeg);
    PlaceAt(leg.EntRightIntPoint(), bearingDeg);
    PlaceAt(leg.EntLeftIntPoint(), bearingDeg);
    PlaceAt(leg.ExitRightIntPoint(), bearingDeg);
    PlaceAt(leg.ExitLeftIntPoint(), bearingDeg);
    // A reference is returned so callers can chain a setter on the new leg.
    return leg;
}

// With no legs, Leg(0) and Leg(1) are nullptr and speed and flow reads give 0. The central island
// radius starts at 10.
TEST(RoundaboutData, NewDescription)
{
    const RoundaboutDataClass data;
    EXPECT_EQ(data.NoOfLegs(), 0);
    EXPECT_EQ(data.Leg(1), nullptr);
    EXPECT_EQ(data.Leg(0), nullptr);
    EXPECT_EQ(data.SpeedEnviro(1), 0);
    EXPECT_EQ(data.TrafficFlow(1, 1), 0);
    EXPECT_FALSE(data.DataChanged());
    EXPECT_EQ(data.CentreArea().CentreIslandRadius(), 10);
}

// Two two-way legs, flags cleared.
class TwoWayLegs : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.AddLeg();
        data.AddLeg();
        // Per the fixture comment, leg type 3 is a two-way leg.
        data.Leg(1)->SetLegType(3);
        data.Leg(2)->SetLegType(3);
        data.SetDataChanged(false);
    }

    RoundaboutDataClass data;
};

// A leg's flow to itself, the pair (2,2), is also kept. The unset pair (2,1) and both speeds read
// 0.
TEST_F(TwoWayLegs, FlowsOfValidPairsAreKept)
{
    data.SetTrafficFlow(1, 2, 500);
    data.SetTrafficFlow(2, 2, 10);
    EXPECT_EQ(data.TrafficFlow(1, 2), 500);
    EXPECT_EQ(data.TrafficFlow(2, 2), 10);
    EXPECT_EQ(data.TrafficFlow(2, 1), 0);
    EXPECT_EQ(data.SpeedEnviro(1), 0);
    EXPECT_EQ(data.SpeedEnviro(2), 0);
}

// The stored 500 is hidden while leg 2 has type 1, not erased, and it shows again once type 3
// returns. A copy made while it was hidden holds 0, so the copy shows 0 even after the type
// returns.
TEST_F(TwoWayLegs, InvalidPairHidesItsFlowUntilValidAgain)
{
    data.SetTrafficFlow(1, 2, 500);
    data.Leg(2)->SetLegType(1);
    EXPECT_EQ(data.TrafficFlow(1, 2), 0);

    RoundaboutDataClass copy;
    data.CopyDataTo(copy);

    data.Leg(2)->SetLegType(3);
    EXPECT_EQ(data.TrafficFlow(1, 2), 500);
    copy.Leg(2)->SetLegType(3);
    EXPECT_EQ(copy.TrafficFlow(1, 2), 0) << "a copy carries only what the gets answer";
}

// A set made while leg 1 has type 2 is dropped, not held back. Indexes 0, 3 (one past the count)
// and -1 are ignored by both sets and reads.
TEST_F(TwoWayLegs, SetsOnInvalidPairsAndIndexesAreIgnored)
{
    data.Leg(1)->SetLegType(2);
    data.SetTrafficFlow(1, 2, 100);
    data.Leg(1)->SetLegType(3);
    EXPECT_EQ(data.TrafficFlow(1, 2), 0);

    for (int16_t bad : {int16_t{0}, int16_t{3}, int16_t{-1}}) {
        data.SetTrafficFlow(bad, 1, 7);
        data.SetTrafficFlow(1, bad, 7);
        data.SetSpeedEnviro(bad, 50);
        EXPECT_EQ(data.TrafficFlow(bad, 1), 0);
        EXPECT_EQ(data.TrafficFlow(1, bad), 0);
        EXPECT_EQ(data.SpeedEnviro(bad), 0);
    }
    data.SetDataChanged(true);
    data.SetDataChanged(false);
    data.SetTrafficFlow(2, 1, 5);
    // The parts are marked by hand because DataChanged needs every part. The result thus depends
    // only on whether the flow set marked the description's own flag.
    data.CentreArea().SetDataChanged(true);
    data.Leg(1)->SetDataChanged(true);
    data.Leg(2)->SetDataChanged(true);
    EXPECT_TRUE(data.DataChanged()) << "a valid flow set marks the description";
}

// Speeds start at 50, 60, 70, and the flow (i,j) is 10*i+j, so (2,3) holds 23.
TEST(RoundaboutData, DeleteLegRenumbersLegsSpeedsAndFlows)
{
    RoundaboutDataClass data;
    for (int16_t i = 1; i <= 3; ++i) {
        data.AddLeg();
        data.Leg(i)->SetLegType(3);
        data.SetSpeedEnviro(i, 40 + 10 * i);
    }
    for (int16_t i = 1; i <= 3; ++i)
        for (int16_t j = 1; j <= 3; ++j)
            data.SetTrafficFlow(i, j, 10 * i + j);
    const LegClass* second = data.Leg(2);
    const LegClass* third = data.Leg(3);

    data.SetDataChanged(false);
    data.DeleteLeg(0);
    data.DeleteLeg(4);
    EXPECT_EQ(data.NoOfLegs(), 3);
    // Parts are marked again so the answer shows only the description's own flag.
    data.CentreArea().SetDataChanged(true);
    for (int16_t i = 1; i <= 3; ++i)
        data.Leg(i)->SetDataChanged(true);
    EXPECT_FALSE(data.DataChanged()) << "ignored deletes leave the flag as it was";

    // Deleting leg 1 drops its row and column and moves the rest down. Old (2,2)=22 becomes (1,1),
    // old (3,2)=32 becomes (2,1), and the speeds 60 and 70 move to positions 1 and 2.
    data.DeleteLeg(1);
    ASSERT_EQ(data.NoOfLegs(), 2);
    EXPECT_EQ(data.Leg(1), second);
    EXPECT_EQ(data.Leg(2), third);
    EXPECT_EQ(data.Leg(3), nullptr);
    EXPECT_EQ(data.SpeedEnviro(1), 60);
    EXPECT_EQ(data.SpeedEnviro(2), 70);
    EXPECT_EQ(data.SpeedEnviro(3), 0);
    EXPECT_EQ(data.TrafficFlow(1, 1), 22);
    EXPECT_EQ(data.TrafficFlow(1, 2), 23);
    EXPECT_EQ(data.TrafficFlow(2, 1), 32);
    EXPECT_EQ(data.TrafficFlow(2, 2), 33);
    EXPECT_TRUE(data.DataChanged());

    // A leg added afterwards starts with zero speed and flows.
    data.AddLeg();
    data.Leg(3)->SetLegType(3);
    EXPECT_EQ(data.SpeedEnviro(3), 0);
    EXPECT_EQ(data.TrafficFlow(1, 3), 0);
    EXPECT_EQ(data.TrafficFlow(3, 1), 0);
    EXPECT_EQ(data.TrafficFlow(2, 1), 32);
}

// AddLeg does not mark the central area, so the whole flag stays false. SetDataChanged passes the
// value down to the central area and to both reverse-curve lists of each leg.
TEST(RoundaboutData, ChangeFlagNeedsEveryPart)
{
    RoundaboutDataClass data;
    data.AddLeg();
    data.AddLeg();
    data.SetDataChanged(false);
    data.AddLeg();
    EXPECT_FALSE(data.DataChanged()) << "the central area is still unmarked";

    data.SetDataChanged(true);
    EXPECT_TRUE(data.DataChanged());
    EXPECT_TRUE(data.CentreArea().DataChanged());
    for (int16_t i = 1; i <= 3; ++i) {
        EXPECT_TRUE(data.Leg(i)->EntReverseCurveList().DataChanged());
        EXPECT_TRUE(data.Leg(i)->ExitReverseCurveList().DataChanged());
    }

    // Clearing a single exit list is enough to make the whole description read unchanged.
    data.Leg(2)->ExitReverseCurveList().SetDataChanged(false);
    EXPECT_FALSE(data.DataChanged());

    data.SetDataChanged(false);
    EXPECT_FALSE(data.CentreArea().DataChanged());
    EXPECT_FALSE(data.Leg(3)->EntReverseCurveList().DataChanged());

    RoundaboutDataClass dest;
    data.CopyDataTo(dest);
    EXPECT_TRUE(dest.DataChanged());
}

// The destination's four legs give way to two new leg objects. Its central area is fully
// overwritten, so its road width of 12 becomes the source's untouched value of 7. Speeds and flows
// are copied with the legs.
TEST(RoundaboutData, CopyDataToIsADeepCopy)
{
    RoundaboutDataClass src;
    src.CentreArea().SetCentreIslandRadius(14);
    src.CentreArea().SetExportCentrePointX(300);
    AddLegAt(src, 3, 10).AddEntReverseCurve();
    AddLegAt(src, 2, 100);
    src.SetSpeedEnviro(1, 60);
    src.SetSpeedEnviro(2, 80);
    src.SetTrafficFlow(1, 2, 900);
    src.SetTrafficFlow(1, 1, 15);

    RoundaboutDataClass dest;
    for (int i = 0; i < 4; ++i)
        AddLegAt(dest, 1, 0);
    dest.CentreArea().SetCirculatingRoadWidth(12);
    src.CopyDataTo(dest);

    EXPECT_EQ(dest.CentreArea().CentreIslandRadius(), 14);
    EXPECT_EQ(dest.CentreArea().CirculatingRoadWidth(), 7);
    EXPECT_EQ(dest.CentreArea().ExportCentrePointX(), 300);
    ASSERT_EQ(dest.NoOfLegs(), 2);
    EXPECT_NE(dest.Leg(1), src.Leg(1));
    EXPECT_EQ(dest.Leg(1)->legType(), 3);
    EXPECT_EQ(dest.Leg(2)->LegBearing(), 100);
    EXPECT_EQ(dest.Leg(2)->ExitRightIntPoint().X(), src.Leg(2)->ExitRightIntPoint().X());
    EXPECT_EQ(dest.Leg(1)->NoOfEntReverseCurves(), 1);
    EXPECT_EQ(dest.SpeedEnviro(1), 60);
    EXPECT_EQ(dest.SpeedEnviro(2), 80);
    EXPECT_EQ(dest.TrafficFlow(1, 2), 900);
    EXPECT_EQ(dest.TrafficFlow(1, 1), 15);

    // Changing the copy leaves the source's leg offset and island radius unchanged, so nothing is
    // shared.
    dest.Leg(1)->SetLegOffset(5);
    dest.CentreArea().SetCentreIslandRadius(1);
    EXPECT_EQ(src.Leg(1)->LegOffset(), 0);
    EXPECT_EQ(src.CentreArea().CentreIslandRadius(), 14);
}

// CopyLegDataTo replaces only the legs, here three legs with two. The destination keeps its own
// central area, its speeds at positions 1 and 2, and its flow (2,1). The destination is still
// marked changed.
TEST(RoundaboutData, CopyLegDataToKeepsTheDestinationsOwnData)
{
    RoundaboutDataClass src;
    AddLegAt(src, 3, 10);
    AddLegAt(src, 3, 100);

    RoundaboutDataClass dest;
    dest.CentreArea().SetCentreIslandRadius(20);
    for (int16_t i = 1; i <= 3; ++i) {
        AddLegAt(dest, 3, 0);
        dest.SetSpeedEnviro(i, 30 + 10 * i);
    }
    dest.SetTrafficFlow(2, 1, 400);
    dest.SetTrafficFlow(3, 1, 700);
    dest.SetDataChanged(false);

    src.CopyLegDataTo(dest);
    ASSERT_EQ(dest.NoOfLegs(), 2);
    EXPECT_EQ(dest.Leg(2)->LegBearing(), 100);
    EXPECT_EQ(dest.CentreArea().CentreIslandRadius(), 20);
    EXPECT_EQ(dest.SpeedEnviro(1), 40);
    EXPECT_EQ(dest.SpeedEnviro(2), 50);
    EXPECT_EQ(dest.TrafficFlow(2, 1), 400);
    EXPECT_TRUE(dest.DataChanged());

    // Growing again brings zeros, not the flows of the old leg 3.
    dest.AddLeg();
    dest.Leg(3)->SetLegType(3);
    EXPECT_EQ(dest.SpeedEnviro(3), 0);
    EXPECT_EQ(dest.TrafficFlow(3, 1), 0);
}

// AddNewLeg does not give the new leg a speed or flow slot, so sets are ignored until
// Sync_LegParam runs.
TEST(RoundaboutData, LegAddedWithoutSyncHasNoSpeedOrFlowsUntilSynced)
{
    RoundaboutDataClass data;
    data.AddNewLeg();
    data.Leg(1)->SetLegType(3);
    data.SetSpeedEnviro(1, 50);
    data.SetTrafficFlow(1, 1, 20);
    EXPECT_EQ(data.SpeedEnviro(1), 0);
    EXPECT_EQ(data.TrafficFlow(1, 1), 0);
    data.Sync_LegParam();
    data.SetSpeedEnviro(1, 50);
    data.SetTrafficFlow(1, 1, 20);
    EXPECT_EQ(data.SpeedEnviro(1), 50);
    EXPECT_EQ(data.TrafficFlow(1, 1), 20);
}

TEST(RoundaboutData, NoMoreThanTenLegs)
{
    RoundaboutDataClass data;
    for (int i = 0; i < RoundaboutDataClass::MaxNoOfLegs; ++i)
        data.AddLeg();
    EXPECT_EQ(data.NoOfLegs(), 10);
    // Both ways of adding a leg throw ErrOverflow on an eleventh leg and leave the count at 10.
    for (auto add : {&RoundaboutDataClass::AddLeg, &RoundaboutDataClass::AddNewLeg}) {
        try {
            (data.*add)();
            ADD_FAILURE() << "an eleventh leg was accepted";
        } catch (const RunTimeError& e) {
            EXPECT_EQ(e.Number(), ErrOverflow);
        }
        EXPECT_EQ(data.NoOfLegs(), 10);
    }
    // The tenth leg's speed can still be set after the refusals.
    data.SetSpeedEnviro(10, 90);
    EXPECT_EQ(data.SpeedEnviro(10), 90);
}

// One case for one leg index: the legs to build, then the expected next and previous leg.
struct LegOrderCase {
    std::vector<std::pair<int16_t, double>> legs; // legType, bearing of its points
    int16_t leg;
    int16_t next;
    int16_t prev;
};

class LegOrder : public ::testing::TestWithParam<LegOrderCase> {};

// Each leg's four intersection points share one bearing, so the neighbours depend only on those
// bearings and the leg types.
TEST_P(LegOrder, NeighboursByIntersectionPoints)
{
    const LegOrderCase& c = GetParam();
    RoundaboutDataClass data;
    for (const auto& [type, bearing] : c.legs)
        AddLegAt(data, type, bearing);
    EXPECT_EQ(data.GetNextLeg(c.leg), c.next);
    EXPECT_EQ(data.GetPrevLeg(c.leg), c.prev);
}

// Three two-way legs placed clockwise. The next leg of leg 3 wraps round to leg 1, and the
// previous leg of leg 1 wraps to leg 3.
const std::vector<std::pair<int16_t, double>> At10_100_200 = {{3, 10}, {3, 100}, {3, 200}};
// Seen from leg 1, legs 2 and 3 tie at 90 degrees. The shown case answers leg 2 both as next and
// as previous.
const std::vector<std::pair<int16_t, double>> SameDirection23 = {{3, 10}, {3, 100}, {3, 100}};

INSTANTIATE_TEST_SUITE_P(
    RoundaboutData, LegOrder,
    ::testing::Values(
        LegOrderCase{At10_100_200, 1, 2, 3}, LegOrderCase{At10_100_200, 2, 3, 1},
        LegOrderCase{At10_100_200, 3, 1, 2},
        // Legs 2 and 3 in the same direction: the angle 0 wins the next
        // leg and never becomes the previous one.
        LegOrderCase{SameDirection23, 1, 2, 2}, LegOrderCase{SameDirection23, 2, 3, 1},
        LegOrderCase{SameDirection23, 3, 2, 1},
        // One leg, and an approach-only and a departure-only leg.
        LegOrderCase{{{3, 45}}, 1, 1, 1}, LegOrderCase{{{1, 300}, {2, 30}}, 1, 2, 2},
        // A leg without a carriageway has no point: it is skipped as a
        // candidate and answers itself.
        LegOrderCase{{{3, 10}, {0, 50}, {3, 200}}, 1, 3, 3},
        LegOrderCase{{{3, 10}, {0, 50}, {3, 200}}, 2, 2, 2},
        // Indexes outside the legs answer themselves.
        LegOrderCase{At10_100_200, 0, 0, 0}, LegOrderCase{At10_100_200, 4, 4, 4},
        LegOrderCase{At10_100_200, -1, -1, -1}, LegOrderCase{{}, 1, 1, 1}));

TEST(RoundaboutData, NeighboursUseEntryRightForNextEntryLeftForPrevAndExitRightForDeparture)
{
    RoundaboutDataClass data;
    LegClass& one = AddLegAt(data, 3, 50);
    PlaceAt(one.EntLeftIntPoint(), 10);
    AddLegAt(data, 3, 30);
    LegClass& three = AddLegAt(data, 2, 200);
    PlaceAt(three.EntRightIntPoint(), 20);
    PlaceAt(three.EntLeftIntPoint(), 20);
    // From leg 2 at 30 degrees: leg 1's entry right point lies 20 degrees on,
    // its entry left point 340 degrees on; leg 3's exit point 170.
    EXPECT_EQ(data.GetNextLeg(2), 1);
    EXPECT_EQ(data.GetPrevLeg(2), 1);
    // From leg 1 at 50, leg 3's exit point at 200 lies 150 degrees on and leg 2 lies 340 degrees
    // on, so leg 3 is next.
    EXPECT_EQ(data.GetNextLeg(1), 3);
    // Measured from leg 3's exit point at 200, leg 2 at 30 lies 190 degrees on and leg 1's entry
    // left point at 10 lies 170 degrees on. The larger angle wins, so leg 2 is previous.
    EXPECT_EQ(data.GetPrevLeg(3), 2);
}

// Collects the leg bearings in position order, from 1 to NoOfLegs().
std::vector<double> Bearings(const RoundaboutDataClass& data)
{
    std::vector<double> out;
    for (int16_t i = 1; i <= data.NoOfLegs(); ++i)
        out.push_back(data.Leg(i)->LegBearing());
    return out;
}

// A leg's own data move with it: the lane count of 2 follows bearing 10 to position 1. The speed
// of 60 and the flow of 100 set for the leg at 200 do not follow it to position 3, which reads 0.
TEST(RoundaboutData, SortRenumbersClockwiseFromTheSmallestBearing)
{
    RoundaboutDataClass data;
    AddLegAt(data, 3, 200);
    AddLegAt(data, 3, 10).SetEntNoOfLanes(2);
    AddLegAt(data, 3, 100);
    data.SetSpeedEnviro(1, 60);
    data.SetTrafficFlow(1, 2, 100);
    data.SortRoundaboutLegs();
    EXPECT_EQ(Bearings(data), (std::vector<double>{10, 100, 200}));
    EXPECT_EQ(data.Leg(1)->EntNoOfLanes(), 2);
    EXPECT_EQ(data.SpeedEnviro(3), 0);
    EXPECT_EQ(data.TrafficFlow(3, 1), 0);
}

TEST(RoundaboutData, SortEndsWhenTheWalkCyclesAndKeepsUnvisitedLegs)
{
    RoundaboutDataClass data;
    AddLegAt(data, 3, 100).SetEntOffset(1);
    AddLegAt(data, 3, 10);
    AddLegAt(data, 3, 100).SetEntOffset(3);
    AddLegAt(data, 3, 200);
    AddLegAt(data, 0, 300).SetEntOffset(5);
    // The walk from leg 2 reaches 1, then cycles between 1 and 3 (angle 0);
    // leg 4 and the leg without a carriageway follow in their old order.
    data.SortRoundaboutLegs();
    ASSERT_EQ(data.NoOfLegs(), 5);
    // The two legs at 100 keep their old order, offsets 1 then 3. The leg without a carriageway
    // ends last, with its offset of 5.
    EXPECT_EQ(Bearings(data), (std::vector<double>{10, 100, 100, 200, 300}));
    EXPECT_EQ(data.Leg(2)->EntOffset(), 1);
    EXPECT_EQ(data.Leg(3)->EntOffset(), 3);
    EXPECT_EQ(data.Leg(5)->EntOffset(), 5);
}

} // namespace
} // namespace tolve
