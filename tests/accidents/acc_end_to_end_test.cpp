// Accident prediction on whole generated roundabouts: every template, the
// stress project and seeded random variants of them, through the layout,
// all vehicle paths and GenerateAccRates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "accidents/leg_walk.h"
#include "accidents/roundabout_acc.h"
#include "accidents/speed_model.h"
#include "geometry/constants.h"
#include "geometry/vehicle_path.h"
#include "layout/random_roundabouts.h"
#include "model/project_file.h"
#include "model/roundabout_data.h"
#include "model/settings.h"
#include "model/user_prompt.h"
#include "roundabout/roundabout.h"
#include "generated_project.h"

namespace tolve {
namespace {

using AccTest::Generated;

namespace fs = std::filesystem;

// Collects every .rnd file in the source tree's data/templates directory and sorts them by path,
// because directory_iterator gives no fixed order. The ten-leg stress project is then appended
// last. The sorted order keeps test names stable from run to run, and it keeps stable which draws
// of the seeded random variant test each project receives. A missing directory makes
// directory_iterator throw while the suite is being instantiated.
std::vector<fs::path> Projects()
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fs::path(TOLVE_SOURCE_DIR) / "data" / "templates"))
        if (entry.path().extension() == ".rnd")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    files.push_back(fs::path(TOLVE_SOURCE_DIR) / "tests" / "data" / "stress_10_legs.rnd");
    return files;
}

// Every number of the results, in list order, for exact comparisons.
std::vector<double> Fingerprint(const RoundaboutAccClass& acc)
{
    // Each record's counts and leg numbers are pushed before its details. So results that hold the
    // same numbers split differently among records still give different vectors. Equality of two
    // fingerprints compares every double exactly.
    std::vector<double> v;
    auto sveh = [&v](const SVehAccDetailClass& e) {
        v.insert(v.end(), {e.s(), e.dS(), e.r(), e.l(), e.Q(), e.p(), e.AccRate()});
    };
    auto ss = [&v](const SideSwipeAccDetailClass& e) {
        v.insert(v.end(), {e.Q(), e.QTotal(), e.s(), e.dS(), e.Rc(), e.Rnc(), e.Fc(), e.Fnc(), e.AccRate()});
        // Conflict movements go in as from/to leg pairs. A change in which movements conflict
        // therefore shows even when every rate stays the same.
        for (int16_t i = 1; i <= e.NoOfConflictPaths(); ++i)
            v.insert(v.end(), {double(e.ConflictFromLeg(i)), double(e.ConflictToLeg(i))});
    };
    for (int16_t i = 1; i <= acc.NoOfSVehAcc(); ++i) {
        const SVehAccClass& r = *acc.SVehAcc(i);
        v.insert(v.end(), {double(r.FromLeg()), double(r.ToLeg()), double(r.NoOfArrivalAcc()),
                           double(r.NoOfCirAcc()), double(r.NoOfDepartAcc())});
        for (int16_t k = 1; k <= r.NoOfArrivalAcc(); ++k)
            sveh(*r.ArrivalAcc(k));
        for (int16_t k = 1; k <= r.NoOfCirAcc(); ++k)
            sveh(*r.CirAcc(k));
        for (int16_t k = 1; k <= r.NoOfDepartAcc(); ++k)
            sveh(*r.DepartAcc(k));
    }
    for (int16_t i = 1; i <= acc.NoOfRearEndAcc(); ++i) {
        const RearEndAccClass& r = *acc.RearEndAcc(i);
        v.insert(v.end(), {double(r.FromLeg()), r.Qa(), r.Qc(), double(r.nA()), r.Ra(), r.Sa(), r.dS(), r.AccRate()});
    }
    for (int16_t i = 1; i <= acc.NoOfEntCirAcc(); ++i) {
        const EntCirAccClass& r = *acc.EntCirAcc(i);
        v.insert(v.end(), {double(r.FromLeg()), double(r.ToLeg()), r.Sa(), r.Qa(), r.Ra(), r.Sra(), r.Tga(),
                           r.AccRate(), double(r.NoOfConflictPaths())});
        for (int16_t k = 1; k <= r.NoOfConflictPaths(); ++k) {
            const EntCirAccDetailClass& c = *r.ConflictPath(k);
            // The conflict point's coordinates are part of the fingerprint. A shifted conflict
            // point breaks the run-to-run comparison even when the rates are unchanged.
            v.insert(v.end(), {double(c.FromLeg()), double(c.ToLeg()), c.Qc(), c.Sc(), c.Rc(), c.Angle(), c.Sr(),
                               c.Tm(), c.Pe(), c.AccRate(), c.Pt().X(), c.Pt().Y(), c.Pt().z()});
        }
    }
    for (int16_t i = 1; i <= acc.NoOfSideSwipeAcc(); ++i) {
        const SideSwipeAccClass& r = *acc.SideSwipeAcc(i);
        v.insert(v.end(), {double(r.FromLeg()), double(r.ToLeg()), double(r.NoOfArrivalAcc()),
                           double(r.NoOfCirAcc()), double(r.NoOfDepartAcc())});
        for (int16_t k = 1; k <= r.NoOfArrivalAcc(); ++k)
            ss(*r.ArrivalAcc(k));
        for (int16_t k = 1; k <= r.NoOfCirAcc(); ++k)
            ss(*r.CirAcc(k));
        for (int16_t k = 1; k <= r.NoOfDepartAcc(); ++k)
            ss(*r.DepartAcc(k));
    }
    for (int16_t i = 1; i <= acc.NoOfExitCirAcc(); ++i) {
        const ExitCirAccClass& r = *acc.ExitCirAcc(i);
        v.insert(v.end(), {double(r.FromLeg()), double(r.ToLeg()), r.Qc(), r.Rc(), r.Sc(), r.Sra(), r.AccRate(),
                           double(r.NoOfConflictPaths())});
        for (int16_t k = 1; k <= r.NoOfConflictPaths(); ++k) {
            const ExitCirAccDetailClass& c = *r.ConflictPath(k);
            v.insert(v.end(), {double(c.FromLeg()), double(c.ToLeg()), c.Qe(), c.Rc(), c.Sc(), c.Angle(), c.Sr(),
                               c.AccRate(), c.Pt().X(), c.Pt().Y(), c.Pt().z()});
        }
    }
    for (int16_t i = 1; i <= acc.NoOfOtherAcc(); ++i) {
        const OtherAccClass& r = *acc.OtherAcc(i);
        v.insert(v.end(), {double(r.FromLeg()), double(r.ToLeg()), r.Qa(), r.AccRate()});
    }
    return v;
}

// A rate: finite, not negative, and 0 when its flow is 0.
void ExpectRate(double rate, double flow, const std::string& where)
{
    EXPECT_TRUE(std::isfinite(rate)) << where;
    EXPECT_GE(rate, 0) << where;
    // This is compared exactly: a zero flow must give a rate of exactly 0, not a tiny one. Callers
    // pass products such as Qa times Qc, so a zero in either flow demands a zero rate.
    if (flow == 0) {
        EXPECT_EQ(rate, 0) << where;
    }
}

// A speed: finite, not negative and not above the chain's SE.
void ExpectSpeed(double s, double SE, const std::string& where)
{
    EXPECT_TRUE(std::isfinite(s)) << where;
    EXPECT_GE(s, 0) << where;
    EXPECT_LE(s, SE) << where;
}

// Element speeds run down a chain: each element starts at the speed the
// one before it ended with, starting at SE.
template <typename Record>
void ExpectChain(const Record& r, double SE, const std::string& where)
{
    // S is the speed the previous element ended with; the first arrival element starts from the
    // leg's speed environment SE. Example: with SE 60 and arrival elements with s 50 then 42, dS
    // must be 10 then 8.
    double S = SE;
    auto step = [&](const auto& e) {
        EXPECT_GE(e.dS(), 0) << where;
        EXPECT_NEAR(e.s() + e.dS(), S, 1e-9) << where;  // dS = S - V, s = V
        EXPECT_LE(e.s(), S) << where;
        ExpectSpeed(e.s(), SE, where);
        // Carries the end speed forward, so the chain runs from arrival to circulating to
        // departure elements without resetting.
        S = e.s();
    };
    for (int16_t k = 1; k <= r.NoOfArrivalAcc(); ++k)
        step(*r.ArrivalAcc(k));
    for (int16_t k = 1; k <= r.NoOfCirAcc(); ++k)
        step(*r.CirAcc(k));
    for (int16_t k = 1; k <= r.NoOfDepartAcc(); ++k)
        step(*r.DepartAcc(k));
}

// Counts the CAL paths whose from/to leg pair also has an SIIL path. On roundabouts with more than
// one circulating lane, CheckResults expects exactly one sideswipe record per such shared
// movement.
int16_t SharedMovementCount(const RoundaboutVPathClass& paths)
{
    int16_t n = 0;
    const VehiclePathListClass& cal = paths.CALVPathList();
    for (int16_t i = 1; i <= cal.NoOfVPaths(); ++i)
        if (paths.SIILVPathList().GetVPath(cal.VPath(i)->FromLeg(), cal.VPath(i)->ToLeg()) != nullptr)
            ++n;
    return n;
}

// Everything the results of one generated roundabout must satisfy.
void CheckResults(const RoundaboutClass& rb, const std::string& name)
{
    const RoundaboutDataClass& data = rb.RoundaboutData();
    const RoundaboutAccClass& acc = rb.RoundaboutAcc();
    const RoundaboutVPathClass& paths = rb.RoundaboutVPath();
    const int16_t n = data.NoOfLegs();
    const int16_t lanes = data.CentreArea().NoOfCirculatingLanes();
    // Exactly one circulating lane makes the CAL list the basis; any other number, including 0,
    // makes the SIIL list the basis. The single-vehicle and rear-end records must number one per
    // path of that list.
    const VehiclePathListClass& main = lanes == 1 ? paths.CALVPathList() : paths.SIILVPathList();

    // Record counts by the number of circulating lanes.
    EXPECT_EQ(acc.NoOfSVehAcc(), main.NoOfVPaths()) << name;
    EXPECT_EQ(acc.NoOfRearEndAcc(), main.NoOfVPaths()) << name;
    // At most one entering/circulating record per leg; fewer records than legs are allowed.
    EXPECT_LE(acc.NoOfEntCirAcc(), n) << name;
    // One other-accident record for every ordered pair of legs, a leg paired with itself included:
    // 4 legs give 16.
    EXPECT_EQ(acc.NoOfOtherAcc(), n * n) << name;
    if (lanes == 1) {
        EXPECT_EQ(acc.NoOfSideSwipeAcc(), 0) << name;
        EXPECT_EQ(acc.NoOfExitCirAcc(), 0) << name;
    } else {
        EXPECT_EQ(acc.NoOfSideSwipeAcc(), SharedMovementCount(paths)) << name;
        EXPECT_LE(acc.NoOfExitCirAcc(), n) << name;
    }

    for (int16_t i = 1; i <= acc.NoOfSVehAcc(); ++i) {
        const SVehAccClass& r = *acc.SVehAcc(i);
        const std::string where = name + " single vehicle " + std::to_string(i);
        ExpectChain(r, data.SpeedEnviro(r.FromLeg()), where);
        auto rate = [&](const SVehAccDetailClass& e) {
            ExpectRate(e.AccRate(), e.Q(), where);
            EXPECT_TRUE(std::isfinite(e.p()) && e.p() >= 0) << where;
        };
        for (int16_t k = 1; k <= r.NoOfArrivalAcc(); ++k)
            rate(*r.ArrivalAcc(k));
        for (int16_t k = 1; k <= r.NoOfCirAcc(); ++k)
            rate(*r.CirAcc(k));
        for (int16_t k = 1; k <= r.NoOfDepartAcc(); ++k)
            rate(*r.DepartAcc(k));
    }
    for (int16_t i = 1; i <= acc.NoOfRearEndAcc(); ++i) {
        const RearEndAccClass& r = *acc.RearEndAcc(i);
        const std::string where = name + " rear-end " + std::to_string(i);
        ExpectSpeed(r.Sa(), data.SpeedEnviro(r.FromLeg()), where);
        ExpectRate(r.AccRate(), r.Qa() * r.Qc(), where);
    }
    // Holds the legs' ring order, used below to list the passing movements and to step to the
    // previous leg.
    const LegRing ring(data);
    for (int16_t i = 1; i <= acc.NoOfEntCirAcc(); ++i) {
        const EntCirAccClass& r = *acc.EntCirAcc(i);
        const std::string where = name + " entering/circulating " + std::to_string(i);
        EXPECT_NE(r.FromLeg(), r.ToLeg()) << where;
        // Entry legs must rise strictly, so no leg has two entering/circulating records.
        if (i > 1) {
            EXPECT_GT(r.FromLeg(), acc.EntCirAcc(i - 1)->FromLeg()) << where;
        }
        // The conflicts stand in the order of the passing movements.
        std::vector<std::pair<int16_t, int16_t>> passing;
        ForEachPassingMovement(ring, r.FromLeg(), [&](int16_t k, int16_t t) { passing.emplace_back(k, t); });
        // next only moves forward through the passing movements, so each conflict must be found
        // after the one before it. A conflict that is out of order, or is not a passing movement
        // at all, runs next to the end and fails the check below.
        size_t next = 0;
        for (int16_t k = 1; k <= r.NoOfConflictPaths(); ++k) {
            const std::pair<int16_t, int16_t> m{r.ConflictPath(k)->FromLeg(), r.ConflictPath(k)->ToLeg()};
            while (next < passing.size() && passing[next] != m)
                ++next;
            EXPECT_LT(next, passing.size()) << where << " conflict " << k;
            // Steps past the match so one passing movement cannot be claimed by two conflicts.
            ++next;
        }
        ExpectSpeed(r.Sa(), data.SpeedEnviro(r.FromLeg()), where);
        double sumQc = 0;
        for (int16_t k = 1; k <= r.NoOfConflictPaths(); ++k) {
            const EntCirAccDetailClass& c = *r.ConflictPath(k);
            ExpectSpeed(c.Sc(), data.SpeedEnviro(c.FromLeg()), where);
            EXPECT_TRUE(std::isfinite(c.Sr()) && c.Sr() >= 0) << where;
            EXPECT_TRUE(std::isfinite(c.Tm()) && c.Tm() > 0) << where;
            EXPECT_TRUE(std::isfinite(c.Pe()) && c.Pe() >= 0) << where;
            // Conflict points lie in the ground plane, so z must be exactly 0.
            EXPECT_EQ(c.Pt().z(), 0) << where;
            // Each conflict's rate must be 0 when its circulating flow or the entry flow is 0. The
            // record's own rate, checked below, must be 0 when the conflicting flows sum to 0.
            ExpectRate(c.AccRate(), c.Qc() * r.Qa(), where);
            sumQc += c.Qc();
        }
        EXPECT_TRUE(std::isfinite(r.Sra()) && std::isfinite(r.Tga())) << where;
        ExpectRate(r.AccRate(), sumQc * r.Qa(), where);
    }
    for (int16_t i = 1; i <= acc.NoOfSideSwipeAcc(); ++i) {
        const SideSwipeAccClass& r = *acc.SideSwipeAcc(i);
        const std::string where = name + " sideswipe " + std::to_string(i);
        // Sideswipe records use the same speed chain as single-vehicle records, starting from the
        // entry leg's speed environment.
        ExpectChain(r, data.SpeedEnviro(r.FromLeg()), where);
        auto rate = [&](const SideSwipeAccDetailClass& e) {
            ExpectRate(e.AccRate(), e.Q() * e.QTotal(), where);
            EXPECT_TRUE(std::isfinite(e.Fc()) && std::isfinite(e.Fnc())) << where;
        };
        for (int16_t k = 1; k <= r.NoOfArrivalAcc(); ++k)
            rate(*r.ArrivalAcc(k));
        for (int16_t k = 1; k <= r.NoOfCirAcc(); ++k)
            rate(*r.CirAcc(k));
        for (int16_t k = 1; k <= r.NoOfDepartAcc(); ++k) {
            rate(*r.DepartAcc(k));
            // Every departure element of a sideswipe record must list one conflict path per leg, n
            // in all.
            EXPECT_EQ(r.DepartAcc(k)->NoOfConflictPaths(), n) << where;
        }
    }
    for (int16_t i = 1; i <= acc.NoOfExitCirAcc(); ++i) {
        const ExitCirAccClass& r = *acc.ExitCirAcc(i);
        const std::string where = name + " exiting/circulating " + std::to_string(i);
        ExpectSpeed(r.Sc(), data.SpeedEnviro(r.FromLeg()), where);
        // The exiting paths come from f, Prev(f), ... down to the exit.
        int16_t b = r.FromLeg();
        int steps = 0;
        for (int16_t k = 1; k <= r.NoOfConflictPaths(); ++k) {
            // The exit is read from the first conflict, and every conflict must leave by it.
            const int16_t exit = r.ConflictPath(1)->ToLeg();
            EXPECT_EQ(r.ConflictPath(k)->ToLeg(), exit) << where;
            while (b != r.ConflictPath(k)->FromLeg() && steps <= n) {
                b = ring.Prev(b);
                ++steps;
            }
            EXPECT_LE(steps, n) << where << " conflict " << k;
            // A conflict that starts at the exit leg must be the last one.
            if (k < r.NoOfConflictPaths()) {
                EXPECT_NE(b, exit) << where;
            }
            b = ring.Prev(b);
            ++steps;
        }
        double sumQe = 0;
        for (int16_t k = 1; k <= r.NoOfConflictPaths(); ++k) {
            const ExitCirAccDetailClass& c = *r.ConflictPath(k);
            ExpectSpeed(c.Sc(), data.SpeedEnviro(c.FromLeg()), where);
            EXPECT_TRUE(std::isfinite(c.Sr()) && c.Sr() >= 0) << where;
            EXPECT_GE(c.Angle(), 0) << where;
            // The angle is checked as radians between 0 and 2π, with 1e-9 allowed for rounding.
            EXPECT_LE(c.Angle(), 2 * Pi + 1e-9) << where;
            ExpectRate(c.AccRate(), c.Qe() * r.Qc(), where);
            sumQe += c.Qe();
        }
        EXPECT_TRUE(std::isfinite(r.Sra())) << where;
        // The record's rate is tied to the exiting flows alone. It must be exactly 0 when the
        // conflicting paths carry no exiting flow, whatever the circulating flow Qc.
        ExpectRate(r.AccRate(), sumQe, where);
    }
    // Each other-accident rate must be 0 when that record's flow Qa is 0.
    for (int16_t i = 1; i <= acc.NoOfOtherAcc(); ++i)
        ExpectRate(acc.OtherAcc(i)->AccRate(), acc.OtherAcc(i)->Qa(), name + " other");
}

class EveryProject : public ::testing::TestWithParam<fs::path> {};

TEST_P(EveryProject, GivesSoundRatesTheSameOnEveryRunAndIndependentCopies)
{
    Generated g(GetParam());
    const std::string name = GetParam().filename().string();
    ASSERT_NO_THROW(g.Run()) << name;
    // The shipped templates must generate with no prompt message at all; only the
    // random-roundabout test below tolerates messages, and only from path fitting.
    EXPECT_TRUE(g.prompt.messages.empty()) << name;
    CheckResults(g.rb, name);

    const std::vector<double> first = Fingerprint(g.rb.RoundaboutAcc());
    // Regenerating from the same description and the same paths must reproduce every number bit
    // for bit.
    g.rb.GenerateAccRates();
    EXPECT_EQ(Fingerprint(g.rb.RoundaboutAcc()), first) << name;

    // The copy must match the original, and writing into it must leave the original's numbers
    // unchanged. The test therefore fails if the copy shares records with the original.
    RoundaboutAccClass copy;
    g.rb.RoundaboutAcc().CopyDataTo(copy);
    EXPECT_EQ(Fingerprint(copy), first) << name;
    // Writes values CheckResults would reject, a negative rate and a negative speed, so any leak
    // into the original shows up in its fingerprint.
    copy.OtherAcc(1)->SetAccRate(-1);
    if (copy.NoOfSVehAcc() > 0)
        copy.SVehAcc(1)->ArrivalAcc(1)->SetS(-1);
    EXPECT_EQ(Fingerprint(g.rb.RoundaboutAcc()), first) << name;
}

// gtest parameter names may hold only letters, digits and underscores, so each other character of
// the file stem becomes '_'.
INSTANTIATE_TEST_SUITE_P(Templates, EveryProject, ::testing::ValuesIn(Projects()),
                         [](const ::testing::TestParamInfo<fs::path>& info) {
                             std::string s = info.param.stem().string();
                             for (char& c : s)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return s;
                         });

TEST(AccRatesDriver, ChoosesTheListsByTheNumberOfCirculatingLanes)
{
    Generated g(fs::path(TOLVE_SOURCE_DIR) / "tests" / "data" / "stress_10_legs.rnd");
    g.Run();
    // The stress project must have more than one circulating lane, or the multi-lane expectations
    // below test nothing.
    ASSERT_GT(g.rb.RoundaboutData().CentreArea().NoOfCirculatingLanes(), 1);
    EXPECT_GT(g.rb.RoundaboutAcc().NoOfSideSwipeAcc(), 0);
    EXPECT_GT(g.rb.RoundaboutAcc().NoOfExitCirAcc(), 0);
    EXPECT_GT(g.rb.RoundaboutAcc().NoOfEntCirAcc(), 0);

    // One lane on the same paths: sideswipe and exiting/circulating go.
    g.rb.RoundaboutData().CentreArea().SetNoOfCirculatingLanes(1);
    // Only the lane count has changed: the path store still holds the paths generated for the
    // multi-lane layout.
    g.rb.GenerateAccRates();
    EXPECT_EQ(g.rb.RoundaboutAcc().NoOfSideSwipeAcc(), 0);
    EXPECT_EQ(g.rb.RoundaboutAcc().NoOfExitCirAcc(), 0);
    // With one lane, the single-vehicle records follow the CAL list.
    EXPECT_EQ(g.rb.RoundaboutAcc().NoOfSVehAcc(), g.rb.RoundaboutVPath().CALVPathList().NoOfVPaths());

    // No circulating lane: nothing at all.
    g.rb.RoundaboutData().CentreArea().SetNoOfCirculatingLanes(0);
    g.rb.GenerateAccRates();
    const RoundaboutAccClass& acc = g.rb.RoundaboutAcc();
    EXPECT_EQ(acc.NoOfSVehAcc() + acc.NoOfRearEndAcc() + acc.NoOfEntCirAcc() + acc.NoOfSideSwipeAcc() +
                  acc.NoOfExitCirAcc() + acc.NoOfOtherAcc(),
              0);

    // More lanes but no SIIL paths: only the other accidents are left.
    g.rb.RoundaboutData().CentreArea().SetNoOfCirculatingLanes(2);
    // Empties the SIIL list inside the live path store, which GenerateAccRates reads next.
    g.rb.RoundaboutVPath().SIILVPathList().Initialize();
    g.rb.GenerateAccRates();
    const RoundaboutAccClass& fresh = g.rb.RoundaboutAcc();
    EXPECT_EQ(fresh.NoOfSVehAcc() + fresh.NoOfRearEndAcc() + fresh.NoOfEntCirAcc() + fresh.NoOfSideSwipeAcc() +
                  fresh.NoOfExitCirAcc(),
              0);
    // There are n × n other records, as in CheckResults: 100 for the ten legs of the stress
    // project.
    EXPECT_EQ(fresh.NoOfOtherAcc(), 100);
}

// Seeded variants of every project: all legs turned by one random angle,
// random speed environments (some above 130 km/h) and random flows, some
// of them 0.
TEST(AccRatesRandom, VariantsGiveSoundRatesWithoutErrorsOrMessages)
{
    // A fixed seed and the sorted project list make every run draw the same variants, so a failure
    // named by file and round can be reproduced.
    std::mt19937 rng(20261214);
    for (const fs::path& file : Projects()) {
        // Two variants per project, each on a newly constructed Generated object.
        for (int round = 0; round < 2; ++round) {
            Generated g(file);
            RoundaboutDataClass& data = g.rb.RoundaboutData();
            // One angle for every leg turns the whole roundabout and keeps the angles between
            // legs.
            const double turn = std::uniform_real_distribution<double>(0, 360)(rng);
            for (int16_t i = 1; i <= data.NoOfLegs(); ++i) {
                LegClass& leg = *data.Leg(i);
                double b = leg.LegBearing() + turn;
                // Brings the sum back below 360: a bearing of 300 turned by 100 becomes 40.
                if (b >= 360)
                    b -= 360;
                leg.SetLegBearing(b);
                data.SetSpeedEnviro(i, std::uniform_real_distribution<double>(35, 140)(rng));
                for (int16_t t = 1; t <= data.NoOfLegs(); ++t) {
                    // The value 0 out of 0..3 comes up about one time in four. That movement then
                    // gets a zero flow, so the zero-flow rules of ExpectRate are exercised.
                    const bool none = std::uniform_int_distribution<int>(0, 3)(rng) == 0;
                    data.SetTrafficFlow(i, t, none ? 0 : std::uniform_real_distribution<double>(0, 3000)(rng));
                }
            }
            const std::string name = file.filename().string() + " round " + std::to_string(round);
            ASSERT_NO_THROW(g.Run()) << name;
            EXPECT_TRUE(g.prompt.messages.empty()) << name;
            CheckResults(g.rb, name);
        }
    }
}

// The seeded random roundabouts of the layout and path property tests, with
// random speed environments (some above 130 km/h) and flows (some 0),
// through all their paths and their accident rates.
TEST(AccRatesRandom, RandomRoundaboutsGiveSoundRatesWithoutErrorsOrMessages)
{
    // 150 consecutive seeds starting at FirstSeed, each giving one random roundabout.
    constexpr unsigned FirstSeed = 20261214;
    int withConflicts = 0;
    for (unsigned s = 0; s < 150; ++s) {
        RandomRoundabouts::RandomRoundabout r = RandomRoundabouts::MakeRoundabout(FirstSeed + s);
        RoundaboutDataClass& data = r.rb->RoundaboutData();
        // Seeded like the roundabout itself, so a variant's speeds and flows depend on its seed
        // alone and a failing seed reproduces the whole case.
        std::mt19937 rng(FirstSeed + s);
        for (int16_t i = 1; i <= data.NoOfLegs(); ++i) {
            data.SetSpeedEnviro(i, std::uniform_real_distribution<double>(35, 140)(rng));
            for (int16_t t = 1; t <= data.NoOfLegs(); ++t) {
                const bool none = std::uniform_int_distribution<int>(0, 3)(rng) == 0;
                data.SetTrafficFlow(i, t, none ? 0 : std::uniform_real_distribution<double>(0, 3000)(rng));
            }
        }
        // Drops the messages raised while the random roundabout was built, so only later ones are
        // counted.
        r.prompt.messages.clear();
        const std::string name = "seed " + std::to_string(FirstSeed + s);
        r.rb->GenerateAllVehiclePaths();
        // Path fitting may report on random layouts; GenerateAccRates must add no message of its
        // own.
        const size_t pathMessages = r.prompt.messages.size();
        ASSERT_NO_THROW(r.rb->GenerateAccRates()) << name;
        EXPECT_EQ(r.prompt.messages.size(), pathMessages) << name;
        CheckResults(*r.rb, name);
        if (r.rb->RoundaboutAcc().NoOfEntCirAcc() > 0 && r.rb->RoundaboutAcc().EntCirAcc(1)->NoOfConflictPaths() > 0)
            ++withConflicts;
    }
    // More than a third of the 150 seeds must give the first entering/circulating record at least
    // one conflict. This makes sure the conflict checks in CheckResults really run on many
    // roundabouts.
    EXPECT_GT(withConflicts, 50);
}

} // namespace
} // namespace tolve
