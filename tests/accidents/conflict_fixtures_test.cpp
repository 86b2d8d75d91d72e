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
#include "paths/circulating_segments.h"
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

constexpr int16_t CAL = 1;
constexpr int16_t SIIL = 2;
constexpr int16_t SIOL = 3;

// A path that could not be fitted: its type and movement.
struct FailedFit {
    int16_t type, from, to;
};

const VehiclePathListClass& PathsOf(const RoundaboutVPathClass& paths, int16_t type)
{
    return type == CAL ? paths.CALVPathList() : type == SIIL ? paths.SIILVPathList() : paths.SIOLVPathList();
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
        std::vector<FailedFit> told;
    };
    // The arcs of reverse approach curves are measured in their own sense:
    // exit 6's conflict 3 -> 6 lies on the exiting path, within it, and exits
    // 2 and 8 count 6 -> 2 and 1 -> 8 among their conflicts. The left turn
    // 4 -> 6 is among the exiting paths of exit 6. The left turns 5 -> 6,
    // 1 -> 2 and 7 -> 8 (and the SIOL paths 8 -> 2 and 6 -> 8) meet sharp kerb
    // corners that only a join tighter than a car can drive would get round:
    // they have no path and no conflict. Each failed fit is told once, naming
    // its path type and movement: left turns (first exits) of one, two or all
    // three types, and a few second exits (SIOL, and CAL 7 -> 1 of a and
    // 5 -> 7 of b), the turns that hug the sharp corners.
    const Case cases[] = {
        {"exit-conflict-far-along-path.rnd",
         6,
         {{4, 6}, {3, 6}, {2, 6}, {1, 6}, {7, 6}},
         0.1457364,
         {{CAL, 1, 2}, {SIIL, 1, 2}, {SIOL, 1, 2}, {CAL, 2, 3}, {SIOL, 2, 3}, {CAL, 3, 4}, {SIOL, 3, 4},
          {CAL, 4, 5}, {SIOL, 4, 5}, {CAL, 5, 6}, {SIIL, 5, 6}, {SIOL, 5, 6}, {CAL, 6, 7}, {SIOL, 6, 7},
          {CAL, 7, 1}, {SIIL, 7, 1}, {SIOL, 7, 1}}},
        // Legs 3 and 7 have no departure side: 2 -> 4 and 6 -> 8 are left turns.
        {"exit-conflict-dropped-a.rnd",
         2,
         {{7, 2}, {6, 2}, {5, 2}, {4, 2}, {3, 2}, {2, 2}},
         0.3465451,
         {{CAL, 1, 2}, {SIIL, 1, 2}, {SIOL, 1, 2}, {SIOL, 2, 4}, {CAL, 3, 4}, {SIIL, 3, 4}, {SIOL, 3, 4},
          {CAL, 4, 5}, {SIIL, 4, 5}, {SIOL, 4, 6}, {CAL, 5, 6}, {SIIL, 5, 6}, {SIOL, 5, 6}, {CAL, 7, 8},
          {SIIL, 7, 8}, {SIOL, 7, 8}, {CAL, 7, 1}, {SIOL, 7, 1}, {CAL, 8, 1}, {SIIL, 8, 1}, {SIOL, 8, 2}}},
        {"exit-conflict-dropped-b.rnd",
         8,
         {{5, 8}, {4, 8}, {3, 8}, {2, 8}, {1, 8}, {8, 8}},
         0.0558656,
         {{CAL, 1, 2}, {SIIL, 1, 2}, {SIOL, 1, 3}, {CAL, 2, 3}, {SIIL, 2, 3}, {SIOL, 2, 3}, {CAL, 3, 4},
          {SIIL, 3, 4}, {SIOL, 3, 4}, {CAL, 4, 5}, {SIIL, 4, 5}, {SIOL, 4, 5}, {CAL, 5, 6}, {SIIL, 5, 6},
          {SIOL, 5, 6}, {CAL, 5, 7}, {SIOL, 5, 7}, {CAL, 6, 7}, {SIIL, 6, 7}, {SIOL, 6, 7}, {SIOL, 6, 8},
          {CAL, 7, 8}, {SIIL, 7, 8}, {SIOL, 7, 8}, {CAL, 8, 1}, {SIIL, 8, 1}, {SIOL, 8, 1}}},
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

        // The messages name exactly the failed fits, once each, and none of
        // them has a path of its type.
        std::vector<std::string> told;
        for (const RecordingPrompt::Message& m : g.prompt.messages) {
            EXPECT_EQ(m.title, CirSegmentFailureTitle);
            told.push_back(m.text);
        }
        std::vector<std::string> expected;
        for (const FailedFit& f : c.told) {
            expected.push_back(CirSegmentFailureText(f.type, f.from, f.to));
            EXPECT_EQ(PathsOf(g.rb.RoundaboutVPath(), f.type).GetVPath(f.from, f.to), nullptr)
                << expected.back();
        }
        std::sort(told.begin(), told.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(told, expected);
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
    // The circulating paths 1 -> 4 (a), 8 -> 4, 6 -> 4, 5 -> 4 (b) and
    // 1 -> 5, 8 -> 5, 6 -> 5 (c) touch the reference path without crossing
    // it: they are no conflict.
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
