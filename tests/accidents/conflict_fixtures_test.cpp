// Conflict points on generated roundabouts whose paths have reverse
// approach curves or merge tangentially into another path's departure arc:
// the crossing search must place each conflict on the path, find a real
// crossing behind a point that is not on the path, and never count a touch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "accidents/roundabout_acc.h"
#include "geometry/constants.h"
#include "geometry/geometry_path_crossings.h"
#include "geometry/vehicle_path.h"
#include "model/project_file.h"
#include "model/settings.h"
#include "model/user_prompt.h"
#include "roundabout/roundabout.h"
#include "generated_project.h"

namespace tolve {
namespace {

namespace fs = std::filesystem;

using Movement = std::pair<int16_t, int16_t>;

fs::path Fixture(const std::string& name) { return fs::path(TOLVE_TEST_DATA_DIR) / "conflicts" / name; }

double PathLength(const VehiclePathClass& path)
{
    double length = 0;
    for (const EdgeListClass* part : {&path.ArrivalSegments(), &path.CirSegments(), &path.DepartSegments()})
        for (int16_t i = 1; i <= part->NoOfArcs(); ++i)
            length += part->ArcEdge(i)->Length();
    return length;
}

// The exiting/circulating record of exit e: the one whose conflicts leave
// at e.
const ExitCirAccClass* ExitRecord(const RoundaboutAccClass& acc, int16_t e)
{
    for (int16_t i = 1; i <= acc.NoOfExitCirAcc(); ++i) {
        const ExitCirAccClass* r = acc.ExitCirAcc(i);
        if (r->NoOfConflictPaths() > 0 && r->ConflictPath(1)->ToLeg() == e)
            return r;
    }
    return nullptr;
}

template <class Record>
std::vector<Movement> Conflicts(const Record& r)
{
    std::vector<Movement> moves;
    for (int16_t k = 1; k <= r.NoOfConflictPaths(); ++k)
        moves.emplace_back(r.ConflictPath(k)->FromLeg(), r.ConflictPath(k)->ToLeg());
    return moves;
}

TEST(ConflictFixtures, ExitConflictsLieOnTheExitingPathAndNoneIsDropped)
{
    struct Case {
        const char* project;
        int16_t exit;
        std::vector<Movement> conflicts;
        double rate;
        size_t messages;
    };
    // Before the arcs of reverse approach curves were measured in their own
    // sense: exit 6 placed 3 -> 6's crossing 14,858.8 m along the path, rate
    // 2.011; exits 2 and 8 lost 6 -> 2 and 1 -> 8, rates 0.04555 and 0.04757.
    // The left turn 4 -> 6 is among the exiting paths of exit 6. The left
    // turns 5 -> 6, 1 -> 2 and 7 -> 8 (and the SIOL paths 8 -> 2 and 6 -> 8)
    // meet sharp kerb corners that only a join tighter than a car can drive
    // would get round: they have no path and no conflict (with them the
    // rates were 8.126940, 5.739752 and 0.377027), and each such failed fit
    // is told once.
    const Case cases[] = {
        {"exit-conflict-far-along-path.rnd", 6, {{4, 6}, {3, 6}, {2, 6}, {1, 6}, {7, 6}}, 0.1457364, 17},
        {"exit-conflict-dropped-a.rnd", 2, {{7, 2}, {6, 2}, {5, 2}, {4, 2}, {3, 2}, {2, 2}}, 0.3465451, 21},
        {"exit-conflict-dropped-b.rnd", 8, {{5, 8}, {4, 8}, {3, 8}, {2, 8}, {1, 8}, {8, 8}}, 0.0558656, 27},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.project);
        AccTest::Generated g(Fixture(c.project));
        g.Run();
        const RoundaboutAccClass& acc = g.rb.RoundaboutAcc();
        const ExitCirAccClass* r = ExitRecord(acc, c.exit);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(Conflicts(*r), c.conflicts);
        EXPECT_NEAR(r->AccRate(), c.rate, 5e-7);

        // Every conflict of every exit lies on its exiting path, within it.
        const VehiclePathListClass& inner = g.rb.RoundaboutVPath().SIILVPathList();
        for (int16_t i = 1; i <= acc.NoOfExitCirAcc(); ++i) {
            for (int16_t k = 1; k <= acc.ExitCirAcc(i)->NoOfConflictPaths(); ++k) {
                const ExitCirAccDetailClass& d = *acc.ExitCirAcc(i)->ConflictPath(k);
                const VehiclePathClass& exiting = *inner.GetVPath(d.FromLeg(), d.ToLeg());
                double distance = 0;
                double heading = 0;
                ASSERT_TRUE(exiting.CalcDistAndAngleOnPath(d.Pt(), distance, heading));
                EXPECT_LE(distance, PathLength(exiting)) << d.FromLeg() << " -> " << d.ToLeg();
            }
        }
        EXPECT_EQ(g.prompt.messages.size(), c.messages);
    }
}

TEST(ConflictFixtures, ACirculatingPathTouchingTheReferencePathIsNoEntryConflict)
{
    struct Case {
        const char* project;
        int16_t entry;
        std::vector<Movement> conflicts;
        double rate;
    };
    // The touches 1 -> 4 (a), 8 -> 4, 6 -> 4, 5 -> 4 (b) and 1 -> 5, 8 -> 5,
    // 6 -> 5 (c) used to count, with rates 0.660756, 0.738707 and 0.37716.
    const Case cases[] = {
        {"entry-touch-a.rnd", 2, {{1, 3}, {5, 3}, {5, 4}, {4, 3}, {4, 4}, {3, 3}}, 0.687897},
        {"entry-touch-b.rnd", 2, {{1, 3}, {8, 3}, {7, 3}, {6, 3}, {5, 3}, {4, 3}, {4, 4}, {3, 3}}, 0.936139},
        {"entry-touch-c.rnd", 3, {{2, 4}, {1, 4}, {8, 4}, {7, 4}, {6, 4}, {5, 4}, {4, 4}}, 0.462281},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.project);
        AccTest::Generated g(Fixture(c.project));
        g.Run();
        const RoundaboutAccClass& acc = g.rb.RoundaboutAcc();
        const EntCirAccClass* r = nullptr;
        for (int16_t i = 1; i <= acc.NoOfEntCirAcc(); ++i)
            if (acc.EntCirAcc(i)->FromLeg() == c.entry)
                r = acc.EntCirAcc(i);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(Conflicts(*r), c.conflicts);
        EXPECT_NEAR(r->AccRate(), c.rate, 5e-7);

        // No conflict of any entry meets its reference path heading the same way.
        for (int16_t i = 1; i <= acc.NoOfEntCirAcc(); ++i) {
            for (int16_t k = 1; k <= acc.EntCirAcc(i)->NoOfConflictPaths(); ++k) {
                const double angle = acc.EntCirAcc(i)->ConflictPath(k)->Angle();
                EXPECT_GE(std::min(angle, TwoPi - angle), Geometry::TouchAngleTolerance);
            }
        }
    }
}

} // namespace
} // namespace tolve
