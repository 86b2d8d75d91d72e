#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "acc_fixtures.h"
#include "accidents/leg_walk.h"
#include "accidents/roundabout_acc.h"
#include "accidents/side_swipe_conflicts.h"
#include "accidents/speed_model.h"
#include "model/process_globals.h"
#include "model/user_prompt.h"

namespace tolve {
namespace {

using namespace AccTest;
using Pairs = std::vector<std::pair<int16_t, int16_t>>;

// Lists holding a path for every movement of an n-leg ring, except those
// named in missing (left out of the not-cutting list).
struct MovementLists {
    VehiclePathListClass cutting;
    VehiclePathListClass notCutting;

    MovementLists(int16_t n, const Pairs& missing = {})
    {
        for (int16_t f = 1; f <= n; ++f) {
            for (int16_t t = 1; t <= n; ++t) {
                VehiclePathClass p = RadiusPath(f, t, {{20}});
                p.AddArrivalCurveIndex();
                p.SetArrivalCurveIndex(1, 1);
                Append(cutting, p);
                bool skip = false;
                for (const auto& m : missing)
                    skip = skip || (m.first == f && m.second == t);
                if (!skip)
                    Append(notCutting, p);
            }
        }
    }
};

// Flow x -> y = 10 x + y.
RoundaboutDataClass FlowRing(int16_t n, int16_t lanes = 2)
{
    RoundaboutDataClass data = RingData(n, 60, lanes);
    for (int16_t x = 1; x <= n; ++x)
        for (int16_t y = 1; y <= n; ++y)
            data.SetTrafficFlow(x, y, 10 * x + y);
    return data;
}

double SumFlows(const Pairs& pairs)
{
    double q = 0;
    for (const auto& [x, y] : pairs)
        q += 10 * x + y;
    return q;
}

TEST(SideSwipeConflicts, CirculatingSetOfTheWorkedMovements)
{
    const RoundaboutDataClass data = FlowRing(4);
    const LegRing ring(data);
    struct Case {
        Pairs missing;
        int16_t f, t;
        Pairs expected;
    };
    const Case cases[] = {
        // Every movement shared: the pair (2,2) is admitted by both sweeps.
        {{}, 1, 4, {{4, 2}, {4, 3}, {4, 4}, {3, 2}, {3, 3}, {2, 2}, {2, 4}, {2, 1}, {2, 2}}},
        // 1 -> 2 not shared: the first shared exit is 3 and the movement's
        // own flow comes first.
        {{{1, 2}}, 1, 4, {{1, 3}, {1, 4}, {1, 1}, {4, 3}, {4, 4}, {3, 3}, {2, 4}, {2, 1}, {2, 2}}},
        // t = Next(f): k = 0, the upstream sweep only, own flow left out.
        {{}, 1, 2, {{4, 2}, {4, 3}, {4, 4}, {3, 2}, {3, 3}, {2, 2}}},
    };
    for (const Case& c : cases) {
        MovementLists lists(4, c.missing);
        const SharedMovements shared(4, lists.cutting, lists.notCutting);
        const SideSwipeConflictSet set = CirculatingConflictSet(data, ring, shared, c.f, c.t);
        EXPECT_EQ(set.pairs, c.expected) << c.f << "->" << c.t;
        EXPECT_EQ(set.QTotal, SumFlows(c.expected)) << c.f << "->" << c.t;
    }
}

TEST(SideSwipeConflicts, DepartureSetHoldsEveryLegInNumberOrder)
{
    RoundaboutDataClass data = FlowRing(4);
    data.Leg(2)->SetLegType(2);  // no approach: its flows read 0
    const SideSwipeConflictSet set = DepartureConflictSet(data, 3);
    EXPECT_EQ(set.pairs, (Pairs{{1, 3}, {2, 3}, {3, 3}, {4, 3}}));
    EXPECT_EQ(set.QTotal, 13 + 33 + 43);
}

TEST(SideSwipeConflicts, WalksEndOnLegsThatDoNotFormOneRing)
{
    RoundaboutDataClass data = FlowRing(4);
    for (PointClass* p : {&data.Leg(3)->EntRightIntPoint(), &data.Leg(3)->EntLeftIntPoint()}) {
        p->SetX(data.Leg(2)->EntRightIntPoint().X());
        p->SetY(data.Leg(2)->EntRightIntPoint().Y());
    }
    const LegRing ring(data);
    MovementLists lists(4);
    const SharedMovements shared(4, lists.cutting, lists.notCutting);
    for (int16_t f = 1; f <= 4; ++f)
        for (int16_t t = 1; t <= 4; ++t)
            EXPECT_LE(CirculatingConflictSet(data, ring, shared, f, t).pairs.size(), 2u * 5 * 5);
}

// A movement's cutting and not-cutting paths with their arrival stages.
VehiclePathClass StagedPath(int16_t f, int16_t t, const std::vector<Arc>& arrival, const std::vector<int16_t>& index,
                            const std::vector<Arc>& cir, const std::vector<Arc>& depart)
{
    VehiclePathClass p = RadiusPath(f, t, arrival, cir, depart);
    for (int16_t j : index) {
        p.AddArrivalCurveIndex();
        p.SetArrivalCurveIndex(p.NoOfArrivalCurveIndex(), j);
    }
    return p;
}

TEST(SideSwipeAcc, ElementsFollowTheStagesAndTheCuttingPathsChain)
{
    RoundaboutDataClass data = FlowRing(4);
    data.Leg(1)->AddEntReverseCurve();  // two arrival stages
    VehiclePathListClass cutting;
    VehiclePathListClass notCutting;
    // Cutting path: stage 2 on arrival arc 2, stage 1 dropped (index 0:
    // the first circulating arc stands for it).
    Append(cutting, StagedPath(1, 3, {{30}, {80}}, {0, 2}, {{25}, {30}}, {{40}}));
    // Not cutting: stage 1 on arc 1; stage 2's index lies past the last
    // arrival arc, which stands for it.
    Append(notCutting, StagedPath(1, 3, {{35}}, {1, 5}, {{22}, {28}}, {{45}}));
    Append(cutting, StagedPath(2, 4, {{30}}, {1}, {{25}}, {{40}}));  // no not-cutting path: no record
    RoundaboutAccClass acc;
    RecordingPrompt prompt;
    acc.GenerateSideSwipeAccRates(data, cutting, notCutting, &prompt);
    EXPECT_TRUE(prompt.messages.empty());
    ASSERT_EQ(acc.NoOfSideSwipeAcc(), 1);
    const SideSwipeAccClass& r = *acc.SideSwipeAcc(1);
    EXPECT_EQ(r.FromLeg(), 1);
    EXPECT_EQ(r.ToLeg(), 3);
    ASSERT_EQ(r.NoOfArrivalAcc(), 2);
    ASSERT_EQ(r.NoOfCirAcc(), 2);
    ASSERT_EQ(r.NoOfDepartAcc(), 1);

    const double Qa = 11 + 12 + 13 + 14;
    const SideSwipeAccDetailClass& outer = *r.ArrivalAcc(1);
    EXPECT_EQ(outer.Rc(), 80);
    EXPECT_EQ(outer.Rnc(), 35);
    EXPECT_EQ(outer.Q(), Qa);
    EXPECT_EQ(outer.QTotal(), Qa);
    EXPECT_EQ(outer.NoOfConflictPaths(), 0);
    // The frictions use the speed before the element: SE on the first.
    EXPECT_DOUBLE_EQ(outer.Fc(), 60.0 * 60 / (127 * 80));
    EXPECT_DOUBLE_EQ(outer.Fnc(), 60.0 * 60 / (127 * 35));
    EXPECT_DOUBLE_EQ(outer.AccRate(), RoundaboutAccClass::CalcSideSwipeAccRate(Qa, Qa, outer.Fnc(), outer.Fc()));
    EXPECT_EQ(outer.s(), Calc85thPercentileSpeed(60, 80));

    const SideSwipeAccDetailClass& entry = *r.ArrivalAcc(2);
    EXPECT_EQ(entry.Rc(), 25);
    EXPECT_EQ(entry.Rnc(), 35);
    EXPECT_DOUBLE_EQ(entry.Fc(), outer.s() * outer.s() / (127 * 25));
    EXPECT_EQ(entry.s(), Calc85thPercentileSpeed(60, 25));

    const SideSwipeAccDetailClass& cir2 = *r.CirAcc(2);
    EXPECT_EQ(cir2.Rc(), 30);
    EXPECT_EQ(cir2.Rnc(), 28);
    EXPECT_EQ(cir2.Q(), 13);
    // 1 -> 3 is the only shared movement: the first shared exit is 3, and
    // the upstream sweep admits the movement itself.
    ASSERT_EQ(cir2.NoOfConflictPaths(), 1);
    EXPECT_EQ(cir2.ConflictFromLeg(1), 1);
    EXPECT_EQ(cir2.ConflictToLeg(1), 3);
    EXPECT_EQ(cir2.QTotal(), 13);
    EXPECT_EQ(r.CirAcc(1)->NoOfConflictPaths(), 1);

    const SideSwipeAccDetailClass& dep = *r.DepartAcc(1);
    EXPECT_EQ(dep.NoOfConflictPaths(), 4);
    EXPECT_EQ(dep.QTotal(), 13 + 23 + 33 + 43);
    EXPECT_EQ(dep.Q(), 13);
}

TEST(SideSwipeAcc, MissingNotCuttingSectionsAreToldAndSkipped)
{
    const RoundaboutDataClass data = FlowRing(3);
    VehiclePathListClass cutting;
    VehiclePathListClass notCutting;
    Append(cutting, StagedPath(1, 2, {{30}}, {1}, {{25}, {20}}, {{40}, {50}, {60}}));
    Append(notCutting, StagedPath(1, 2, {{35}}, {1}, {{22}}, {{45}}));

    RoundaboutAccClass acc;
    RecordingPrompt prompt;
    acc.GenerateSideSwipeAccRates(data, cutting, notCutting, &prompt);
    ASSERT_EQ(prompt.messages.size(), 3u);
    EXPECT_EQ(prompt.messages[0].text, " Error: Section from not cutting circulating path is missing ");
    EXPECT_EQ(prompt.messages[1].text, " Error: Section from not cutting departure path is missing ");
    EXPECT_EQ(prompt.messages[2].text, prompt.messages[1].text);
    const SideSwipeAccClass& r = *acc.SideSwipeAcc(1);
    EXPECT_EQ(r.NoOfCirAcc(), 1);
    ASSERT_EQ(r.NoOfDepartAcc(), 1);
    // The chain goes on from the last recorded element (R 25), skipping R 20.
    EXPECT_EQ(r.DepartAcc(1)->s() + r.DepartAcc(1)->dS(), r.CirAcc(1)->s());
    EXPECT_EQ(r.CirAcc(1)->s(), Calc85thPercentileSpeed(60, 25));

    // Without a prompt nothing waits: the messages go to the error log.
    const std::filesystem::path folder =
        std::filesystem::path(TOLVE_BINARY_DIR) / "accidents_side_swipe_log";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    SetUserDataFolder(folder);
    RoundaboutAccClass silent;
    silent.GenerateSideSwipeAccRates(data, cutting, notCutting, nullptr);
    SetUserDataFolder({});
    EXPECT_EQ(silent.SideSwipeAcc(1)->NoOfDepartAcc(), 1);
    std::ifstream log(folder / "error.log");
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Section from not cutting circulating path is missing"), std::string::npos);
    EXPECT_NE(text.find("Section from not cutting departure path is missing"), std::string::npos);
    std::filesystem::remove_all(folder);
}

TEST(SideSwipeAcc, OneLaneEmptiesTheListAndMoreLanesAppend)
{
    RoundaboutDataClass data = FlowRing(3);
    MovementLists lists(3);
    RoundaboutAccClass acc;
    // Paths without circulating or departure arcs: arrival elements only.
    acc.GenerateSideSwipeAccRates(data, lists.cutting, lists.notCutting, nullptr);
    EXPECT_EQ(acc.NoOfSideSwipeAcc(), 9);
    acc.GenerateSideSwipeAccRates(data, lists.cutting, lists.notCutting, nullptr);
    EXPECT_EQ(acc.NoOfSideSwipeAcc(), 18);
    data.CentreArea().SetNoOfCirculatingLanes(1);
    acc.GenerateSideSwipeAccRates(data, lists.cutting, lists.notCutting, nullptr);
    EXPECT_EQ(acc.NoOfSideSwipeAcc(), 0);
    // Equal radii on both paths: equal friction, rate 0.
    data.CentreArea().SetNoOfCirculatingLanes(2);
    acc.GenerateSideSwipeAccRates(data, lists.cutting, lists.notCutting, nullptr);
    EXPECT_EQ(acc.SideSwipeAcc(1)->ArrivalAcc(1)->AccRate(), 0);
}

TEST(OtherAcc, OneRecordPerPairFromLegMajor)
{
    RoundaboutDataClass data = RingData(2);
    data.SetTrafficFlow(1, 2, 1000);
    RoundaboutAccClass acc;
    acc.GenerateOtherAccRates(data);
    ASSERT_EQ(acc.NoOfOtherAcc(), 4);
    const int16_t legs[][2] = {{1, 1}, {1, 2}, {2, 1}, {2, 2}};
    for (int16_t i = 1; i <= 4; ++i) {
        const OtherAccClass& r = *acc.OtherAcc(i);
        EXPECT_EQ(r.FromLeg(), legs[i - 1][0]);
        EXPECT_EQ(r.ToLeg(), legs[i - 1][1]);
        EXPECT_EQ(r.Qa(), i == 2 ? 1000 : 0);
        EXPECT_NEAR(r.AccRate(), i == 2 ? 0.00429 : 0, 1e-15);
    }

    data.Leg(1)->SetLegType(2);  // departure only: its records carry no flow
    acc.GenerateOtherAccRates(data);
    EXPECT_EQ(acc.NoOfOtherAcc(), 4);
    EXPECT_EQ(acc.OtherAcc(2)->Qa(), 0);

    acc.GenerateOtherAccRates(RoundaboutDataClass());
    EXPECT_EQ(acc.NoOfOtherAcc(), 0);
}

} // namespace
} // namespace tolve
