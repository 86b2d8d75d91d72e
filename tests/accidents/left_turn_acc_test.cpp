// The left turns of the sample, joined by a left-turning circulating arc,
// take part in the accident models: each has its single-vehicle and
// sideswipe record, and its join, the tightest curve of the movement, gives
// it its lowest speed.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "accidents/roundabout_acc.h"
#include "generated_project.h"

namespace tolve {
namespace {

namespace fs = std::filesystem;

TEST(LeftTurnAccidents, EveryLeftTurnHasItsRecordsAndIsSlowestInItsJoin)
{
    AccTest::Generated g(fs::path(TOLVE_SOURCE_DIR) / "data/sample.rnd");
    g.Run();
    RoundaboutClass& rb = g.rb;
    EXPECT_TRUE(g.prompt.messages.empty());

    // The records follow the CAL paths on one circulating lane and the lane
    // paths on several: a record's circulating element is the join of one
    // of the movement's left-turn paths.
    const RoundaboutVPathClass& store = rb.RoundaboutVPath();
    const RoundaboutAccClass& acc = rb.RoundaboutAcc();
    const auto joinOf = [&store](int16_t from, int16_t to, double r) {
        for (const VehiclePathListClass* list : {&store.CALVPathList(), &store.SIILVPathList(), &store.SIOLVPathList()})
            if (const VehiclePathClass* p = list->GetVPath(from, to))
                if (p->CirSegmentType() == 2 && p->CirSegments().ArcEdge(1)->Radius() == r)
                    return true;
        return false;
    };
    int leftTurns = 0;
    for (int16_t k = 1; k <= acc.NoOfSVehAcc(); ++k) {
        const SVehAccClass& sveh = *acc.SVehAcc(k);
        if (sveh.NoOfCirAcc() != 1 || !joinOf(sveh.FromLeg(), sveh.ToLeg(), sveh.CirAcc(1)->r()))
            continue;
        ++leftTurns;
        const SVehAccDetailClass& join = *sveh.CirAcc(1);
        EXPECT_GT(join.Q(), 0);
        double lowest = join.s();
        for (int16_t e = 1; e <= sveh.NoOfArrivalAcc(); ++e)
            lowest = std::min(lowest, sveh.ArrivalAcc(e)->s());
        lowest = std::min(lowest, sveh.DepartAcc(1)->s());
        EXPECT_EQ(join.s(), lowest) << sveh.FromLeg() << "->" << sveh.ToLeg();

        bool sideswipe = false;
        for (int16_t e = 1; e <= acc.NoOfSideSwipeAcc(); ++e)
            sideswipe |= acc.SideSwipeAcc(e)->FromLeg() == sveh.FromLeg() && acc.SideSwipeAcc(e)->ToLeg() == sveh.ToLeg();
        EXPECT_TRUE(sideswipe) << sveh.FromLeg() << "->" << sveh.ToLeg();
    }
    EXPECT_GE(leftTurns, 4);
}

} // namespace
} // namespace tolve
