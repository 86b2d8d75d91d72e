/*
 * Tests the single-vehicle and rear-end accident records that RoundaboutAccClass builds from a
 * RoundaboutDataClass and a list of vehicle paths, and the walk over the movements passing an
 * entry. Ring fixtures supply legs, speed environment and flows, and RadiusPath supplies each
 * path's arrival, circulating and departure arcs. A SpeedChain-like fall of speed links the
 * elements of a path: each element's s plus its dS gives the speed before it. Every Generate call
 * replaces its list, so a run leaves only the records of the paths it was given.
 */
#include <gtest/gtest.h>

#include "acc_fixtures.h"
#include "acc_test_util.h"
#include "accidents/leg_walk.h"
#include "accidents/roundabout_acc.h"
#include "accidents/speed_model.h"
#include "geometry/run_time_error.h"

namespace tolve {
namespace {

using namespace AccTest;

// Three legs; approach flow of leg 1 is 10000, of which 2000 go to leg 2.
RoundaboutDataClass WorkedExampleData()
{
    // The second argument is the speed environment each chain starts from; later checks expect s +
    // dS = 60 on a path's first element.
    RoundaboutDataClass data = RingData(3, 60);
    data.SetTrafficFlow(1, 2, 2000);
    data.SetTrafficFlow(1, 3, 8000);
    return data;
}

// Arrival R 100 m, l 50 m upstream and R 20 m, l 30 m next to the
// circulating part; circulating R 25 m, l 40 m; departure R 40 m, l 30 m.
VehiclePathClass WorkedExamplePath()
{
    // Arrival arcs are listed from the circulating part outward, but the records put the upstream
    // arc first, so ArrivalAcc(1) is the R 100 element.
    return RadiusPath(1, 2, {{20, 30}, {100, 50}}, {{25, 40}}, {{40, 30}});
}

TEST(SVehAcc, WorkedExampleToThePrintedDigits)
{
    const RoundaboutDataClass data = WorkedExampleData();
    VehiclePathListClass paths;
    Append(paths, WorkedExamplePath());
    RoundaboutAccClass acc;
    acc.GenerateSVehAccRates(data, paths);

    ASSERT_EQ(acc.NoOfSVehAcc(), 1);
    const SVehAccClass& r = *acc.SVehAcc(1);
    EXPECT_EQ(r.FromLeg(), 1);
    EXPECT_EQ(r.ToLeg(), 2);
    ASSERT_EQ(r.NoOfArrivalAcc(), 2);
    ASSERT_EQ(r.NoOfCirAcc(), 1);
    ASSERT_EQ(r.NoOfDepartAcc(), 1);

    struct Row {
        const SVehAccDetailClass* e;
        double s, dS, p, rate, r, l, Q;
    };
    // Traced from 60: R 100 gives 55.0 with dS 4.96, and R 20 drops to 35.7 with dS 19.4. R 25 and
    // R 40 would be faster, so the chain holds 35.7 with dS 0. Arrival elements carry leg 1's
    // whole approach flow of 10000, while later elements carry only the 2000 of movement 1 -> 2.
    const Row rows[] = {
        {r.ArrivalAcc(1), 55.0, 4.96, 1.60e5, 1.26e-2, 100, 50, 10000},
        {r.ArrivalAcc(2), 35.7, 19.4, 1.46e6, 1.14e-1, 20, 30, 10000},
        {r.CirAcc(1), 35.7, 0, 4.89e3, 8.83e-3, 25, 40, 2000},
        {r.DepartAcc(1), 35.7, 0, 2.70e3, 4.88e-3, 40, 30, 2000},
    };
    for (const Row& w : rows) {
        ExpectDecimals(w.e->s(), w.s, 1, "s");
        // Drops above 10 are checked to one decimal and smaller ones to two.
        ExpectDecimals(w.e->dS(), w.dS, w.dS > 10 ? 1 : 2, "dS");
        ExpectThreeDigits(w.e->p(), w.p, "p");
        ExpectThreeDigits(w.e->AccRate(), w.rate, "AccRate");
        EXPECT_EQ(w.e->r(), w.r);
        EXPECT_EQ(w.e->l(), w.l);
        EXPECT_EQ(w.e->Q(), w.Q);
    }
}

TEST(SVehAcc, ListReplacedSkipsBadLegsAndStartsAtSEWithoutArrivalArcs)
{
    const RoundaboutDataClass data = WorkedExampleData();
    VehiclePathListClass paths;
    // Leg 0 and leg 4 lie outside the three-leg ring, so these paths make no record.
    Append(paths, RadiusPath(0, 2, {{20, 30}}));
    Append(paths, RadiusPath(1, 4, {{20, 30}}));
    // With no arrival arcs the chain starts at the speed environment, so the circulating element's
    // s + dS is 60.
    Append(paths, RadiusPath(1, 3, {}, {{25, 40}}));
    RoundaboutAccClass acc;
    acc.GenerateSVehAccRates(data, paths);
    // The second call still leaves one record because the list is replaced, not appended to.
    acc.GenerateSVehAccRates(data, paths);
    ASSERT_EQ(acc.NoOfSVehAcc(), 1);
    const SVehAccClass& r = *acc.SVehAcc(1);
    EXPECT_EQ(r.ToLeg(), 3);
    EXPECT_EQ(r.NoOfArrivalAcc(), 0);
    ASSERT_EQ(r.NoOfCirAcc(), 1);
    EXPECT_DOUBLE_EQ(r.CirAcc(1)->s() + r.CirAcc(1)->dS(), 60);

    VehiclePathListClass none;
    acc.GenerateSVehAccRates(data, none);
    EXPECT_EQ(acc.NoOfSVehAcc(), 0);
}

TEST(SVehAcc, NoFlowGivesZeroRatesButKeepsTheGeometricTerm)
{
    RoundaboutDataClass data = WorkedExampleData();
    // The arrival rate stays positive because leg 1 still sends 8000 to leg 3. The circulating and
    // departure elements use the zero movement flow, but their geometric term p is still computed.
    data.SetTrafficFlow(1, 2, 0);
    VehiclePathListClass paths;
    Append(paths, WorkedExamplePath());
    Append(paths, RadiusPath(2, 1, {{20, 30}}, {{25, 40}}, {{40, 30}}));  // leg 2 has no flow at all
    RoundaboutAccClass acc;
    acc.GenerateSVehAccRates(data, paths);
    const SVehAccClass& moving = *acc.SVehAcc(1);
    EXPECT_GT(moving.ArrivalAcc(1)->AccRate(), 0);
    EXPECT_EQ(moving.CirAcc(1)->AccRate(), 0);
    EXPECT_GT(moving.CirAcc(1)->p(), 0);
    EXPECT_EQ(moving.DepartAcc(1)->AccRate(), 0);
    const SVehAccClass& idle = *acc.SVehAcc(2);
    for (const SVehAccDetailClass* e : {idle.ArrivalAcc(1), idle.CirAcc(1), idle.DepartAcc(1)})
        EXPECT_EQ(e->AccRate(), 0);
}

TEST(SVehAcc, TheFromLegsSpeedEnvironmentDrivesTheWholePath)
{
    RoundaboutDataClass data = WorkedExampleData();
    data.SetSpeedEnviro(2, 100);  // the exit leg's own speed is not used
    VehiclePathListClass paths;
    // The departure arc at R 1000 would be faster, so it keeps the circulating speed: speed never
    // rises along a chain.
    Append(paths, RadiusPath(1, 2, {{StraightRadius, 30}}, {{25, 40}}, {{1000, 30}}));
    RoundaboutAccClass acc;
    acc.GenerateSVehAccRates(data, paths);
    const SVehAccClass& r = *acc.SVehAcc(1);
    EXPECT_EQ(r.ArrivalAcc(1)->r(), StraightRadius);
    EXPECT_GT(r.ArrivalAcc(1)->AccRate(), 0);  // very small, not 0
    EXPECT_NEAR(r.ArrivalAcc(1)->s(), 60, 1e-5);
    EXPECT_EQ(r.CirAcc(1)->s(), Calc85thPercentileSpeed(60, 25));
    EXPECT_EQ(r.DepartAcc(1)->s(), Calc85thPercentileSpeed(60, 25));
}

TEST(SVehAcc, ASpeedEnvironmentAbove130IsModelledAs130)
{
    RoundaboutDataClass fast = WorkedExampleData();
    RoundaboutDataClass top = WorkedExampleData();
    // 135 and 130 must give equal speeds, and those speeds must be nonzero so the rates survive.
    fast.SetSpeedEnviro(1, 135);
    top.SetSpeedEnviro(1, 130);
    VehiclePathListClass paths;
    Append(paths, WorkedExamplePath());
    RoundaboutAccClass a;
    RoundaboutAccClass b;
    a.GenerateSVehAccRates(fast, paths);
    b.GenerateSVehAccRates(top, paths);
    EXPECT_GT(a.SVehAcc(1)->CirAcc(1)->s(), 0);
    EXPECT_EQ(a.SVehAcc(1)->CirAcc(1)->s(), b.SVehAcc(1)->CirAcc(1)->s());
    EXPECT_GT(a.SVehAcc(1)->CirAcc(1)->AccRate(), 0);
}

TEST(SVehAcc, AZeroRadiusRaisesAndKeepsTheRecordsBeforeIt)
{
    const RoundaboutDataClass data = WorkedExampleData();
    VehiclePathListClass paths;
    Append(paths, WorkedExamplePath());
    // The zero circulating radius throws after the first record is complete. The second record has
    // its arrival element and no circulating one.
    Append(paths, RadiusPath(1, 3, {{20, 30}}, {{0, 40}}));
    RoundaboutAccClass acc;
    EXPECT_THROW(acc.GenerateSVehAccRates(data, paths), RunTimeError);
    ASSERT_EQ(acc.NoOfSVehAcc(), 2);
    EXPECT_EQ(acc.SVehAcc(1)->NoOfDepartAcc(), 1);
    EXPECT_EQ(acc.SVehAcc(2)->NoOfCirAcc(), 0);
}

// Flow k -> t of a four-leg ring as a distinct power of two, so that every
// sum shows which movements it holds.
RoundaboutDataClass FlowRing(int16_t n)
{
    // Each movement gets its own bit, (k - 1) * n + (t - 1). For example, 4 -> 2 on four legs is 1
    // << 13 = 8192, so any sum of distinct movements can be matched exactly.
    RoundaboutDataClass data = RingData(n, 60);
    for (int16_t k = 1; k <= n; ++k)
        for (int16_t t = 1; t <= n; ++t)
            data.SetTrafficFlow(k, t, static_cast<double>(1 << ((k - 1) * n + (t - 1))));
    return data;
}

double Flow(int16_t n, int16_t k, int16_t t)
{
    return static_cast<double>(1 << ((k - 1) * n + (t - 1)));
}

TEST(PassingMovements, RunNearestUpstreamLegFirstUpToItself)
{
    const RoundaboutDataClass data = RingData(4);
    const LegRing ring(data);
    std::vector<std::pair<int, int>> seen;
    // For entry 1 the walk starts at upstream leg 4 and takes its exits from leg 2 round to
    // itself. It then moves to leg 3 (exits 2 and 3) and leg 2 (exit 2), giving the pairs that
    // pass in front of leg 1.
    ForEachPassingMovement(ring, 1, [&](int16_t k, int16_t t) { seen.emplace_back(k, t); });
    const std::vector<std::pair<int, int>> expected{{4, 2}, {4, 3}, {4, 4}, {3, 2}, {3, 3}, {2, 2}};
    EXPECT_EQ(seen, expected);

    const RoundaboutDataClass one = RingData(1);
    seen.clear();
    // A single leg has no other leg upstream, so nothing passes it.
    ForEachPassingMovement(LegRing(one), 1, [&](int16_t k, int16_t t) { seen.emplace_back(k, t); });
    EXPECT_TRUE(seen.empty());
}

TEST(PassingMovements, EndOnLegsThatDoNotFormOneRing)
{
    // Legs 2 and 3 at the same bearing: the walks must still end.
    RoundaboutDataClass data = RingData(4);
    for (PointClass* p : {&data.Leg(3)->EntRightIntPoint(), &data.Leg(3)->EntLeftIntPoint()}) {
        p->SetX(data.Leg(2)->EntRightIntPoint().X());
        p->SetY(data.Leg(2)->EntRightIntPoint().Y());
    }
    const LegRing ring(data);
    int visits = 0;
    for (int16_t f = 1; f <= 4; ++f)
        ForEachPassingMovement(ring, f, [&](int16_t, int16_t) { ++visits; });
    // The bound only shows the walks end, even though the shared bearing breaks the ring order.
    EXPECT_LE(visits, 4 * 3 * 5);
}

TEST(RearEndAcc, SumsThePassingFlowAndChainsTheArrivalListInListOrder)
{
    const RoundaboutDataClass data = FlowRing(4);
    VehiclePathListClass paths;
    Append(paths, RadiusPath(1, 3, {{20}, {100}}));
    // Leg 9 does not exist, so only the two leg-1 paths yield records.
    Append(paths, RadiusPath(9, 3, {{20}}));
    Append(paths, RadiusPath(1, 2, {{StraightRadius}}));
    RoundaboutAccClass acc;
    acc.GenerateRearEndAccRates(data, paths);
    ASSERT_EQ(acc.NoOfRearEndAcc(), 2);

    // Qc is the flow passing entry 1, in the walk's order, and Qa is everything leaving leg 1;
    // both are the same for each record from that leg.
    const double Qc = Flow(4, 4, 2) + Flow(4, 4, 3) + Flow(4, 4, 4) + Flow(4, 3, 2) + Flow(4, 3, 3) + Flow(4, 2, 2);
    const double Qa = Flow(4, 1, 1) + Flow(4, 1, 2) + Flow(4, 1, 3) + Flow(4, 1, 4);
    for (int16_t i = 1; i <= 2; ++i) {
        const RearEndAccClass& r = *acc.RearEndAcc(i);
        EXPECT_EQ(r.FromLeg(), 1);
        EXPECT_EQ(r.Qc(), Qc);
        EXPECT_EQ(r.Qa(), Qa);
        EXPECT_EQ(r.nA(), 1);
    }
    const RearEndAccClass& r = *acc.RearEndAcc(1);
    // R 20 first (S 35.7), then R 100 (faster): dS of the last step is 0.
    EXPECT_EQ(r.Ra(), 20);
    EXPECT_EQ(r.Sa(), Calc85thPercentileSpeed(60, 20));
    EXPECT_EQ(r.dS(), 0);
    EXPECT_DOUBLE_EQ(r.AccRate(), RoundaboutAccClass::CalcRearEndAccRate(Qa, Qc, r.Sa(), 1));
    EXPECT_GT(r.AccRate(), 0);
    EXPECT_EQ(acc.RearEndAcc(2)->Ra(), StraightRadius);
}

TEST(RearEndAcc, ApproachFasterThanEveryArcKeepsSEAndOneLegHasNoCirculatingFlow)
{
    // With speed environment 36, arcs of R 1000 and R 2000 do not slow the chain, so Sa stays at
    // 36. A single leg has no passing flow, so Qc and the rate are 0.
    RoundaboutDataClass data = RingData(1, 36);
    data.SetTrafficFlow(1, 1, 500);
    VehiclePathListClass paths;
    Append(paths, RadiusPath(1, 1, {{1000}, {2000}}));
    RoundaboutAccClass acc;
    acc.GenerateRearEndAccRates(data, paths);
    ASSERT_EQ(acc.NoOfRearEndAcc(), 1);
    const RearEndAccClass& r = *acc.RearEndAcc(1);
    EXPECT_EQ(r.Sa(), 36);
    EXPECT_EQ(r.dS(), 0);
    EXPECT_EQ(r.Qa(), 500);
    EXPECT_EQ(r.Qc(), 0);
    EXPECT_EQ(r.AccRate(), 0);

    VehiclePathListClass none;
    acc.GenerateRearEndAccRates(data, none);
    EXPECT_EQ(acc.NoOfRearEndAcc(), 0);
}

TEST(RearEndAcc, APathWithoutArrivalArcsIsAnErrorNotACrash)
{
    const RoundaboutDataClass data = RingData(2);
    VehiclePathListClass paths;
    // Rear-end records need an arrival arc, so this path raises RunTimeError instead of reading
    // past an empty list.
    Append(paths, RadiusPath(1, 2, {}, {{25}}));
    RoundaboutAccClass acc;
    EXPECT_THROW(acc.GenerateRearEndAccRates(data, paths), RunTimeError);
}

} // namespace
} // namespace tolve
