// The entering/circulating and exiting/circulating models: which paths
// they pair, the flows they sum and their conflict values; and the
// circulating distance to a conflict point.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "acc_fixtures.h"
#include "accidents/acc_rates_driver.h"
#include "accidents/conflict_distance.h"
#include "accidents/path_speeds.h"
#include "accidents/roundabout_acc.h"
#include "geometry/geometry_path_crossings.h"
#include "geometry/geometry_points.h"
#include "geometry/layout_containers.h"
#include "layout/layout_driver.h"
#include "model/project_file.h"
#include "model/settings.h"
#include "model/user_prompt.h"
#include "roundabout/roundabout.h"

namespace tolve {
namespace {

using namespace AccTest;
namespace fs = std::filesystem;

TEST(RelativeSpeed, IsTheLengthOfTheVelocityDifference)
{
    EXPECT_NEAR(CalcRelativeSpeed(30, 50, 0), 20, 1e-9);          // parallel
    EXPECT_NEAR(CalcRelativeSpeed(30, 50, Pi), 80, 1e-9);         // opposed
    EXPECT_NEAR(CalcRelativeSpeed(30, 40, HalfPi), 50, 1e-9);     // crossing at right angles
    EXPECT_NEAR(CalcRelativeSpeed(30, 40, 1.2), CalcRelativeSpeed(30, 40, TwoPi - 1.2), 1e-9);
    EXPECT_NEAR(CalcRelativeSpeed(0, 40, 1.2), 40, 1e-9);         // Sc = 0 gives Sa
}

TEST(TravelTime, IsDistanceOverSpeedAndHugeForAStandingVehicle)
{
    EXPECT_DOUBLE_EQ(CalcTravelTime(25, 30), 3);
    EXPECT_EQ(CalcTravelTime(25, 0), 999999999);
    // A conflict at the entry mouth: no time, and the generator gives it no
    // record (its formulas would divide by 0).
    EXPECT_EQ(CalcTravelTime(0, 30), 0);
}

TEST(EntCirAcc, ReferencePathLeadsToTheSecondExitCapableLegOrTheNextOneWithAPath)
{
    struct Case {
        bool with13;        // the list holds 1 -> 3
        int16_t entryOnly;  // a leg without a departure (0: none)
        int16_t toLeg;      // reference path's exit, 0 for no record
    };
    const Case cases[] = {
        {true, 0, 3},   // the second exit-capable leg after 1
        {false, 0, 4},  // no path 1 -> 3: the next leg with one
        {true, 3, 4},   // leg 3 cannot be left by: 4 is the second
        {true, 2, 4},
    };
    for (const Case& c : cases) {
        RoundaboutDataClass data = RingData(4);
        if (c.entryOnly != 0)
            data.Leg(c.entryOnly)->SetLegType(1);
        VehiclePathListClass paths;
        Append(paths, RadiusPath(1, 1, {{20}}));
        Append(paths, RadiusPath(1, 2, {{20}}));
        if (c.with13)
            Append(paths, RadiusPath(1, 3, {{30}}));
        Append(paths, RadiusPath(1, 4, {{40}}));
        RoundaboutAccClass acc;
        acc.GenerateEntCirAccRates(data, paths);
        ASSERT_EQ(acc.NoOfEntCirAcc(), 1) << c.toLeg;
        const EntCirAccClass& r = *acc.EntCirAcc(1);
        EXPECT_EQ(r.FromLeg(), 1);
        EXPECT_EQ(r.ToLeg(), c.toLeg);
        EXPECT_EQ(r.Ra(), c.toLeg == 3 ? 30 : 40);
        EXPECT_EQ(r.NoOfConflictPaths(), 0);
        EXPECT_EQ(r.Sra(), 0);
        EXPECT_EQ(r.Tga(), 0);
        EXPECT_EQ(r.AccRate(), 0);
    }
}

TEST(EntCirAcc, NoRecordWithoutTwoExitCapableLegsOrAPathPastThem)
{
    RoundaboutDataClass data = RingData(4);
    VehiclePathListClass paths;
    Append(paths, RadiusPath(1, 2, {{20}}));
    Append(paths, RadiusPath(1, 1, {{20}}));  // never the reference: it leads back to 1
    RoundaboutAccClass acc;
    acc.GenerateEntCirAccRates(data, paths);
    EXPECT_EQ(acc.NoOfEntCirAcc(), 0);

    for (int16_t leg : {2, 3, 4})
        data.Leg(leg)->SetLegType(1);
    Append(paths, RadiusPath(1, 3, {{20}}));
    acc.GenerateEntCirAccRates(data, paths);
    EXPECT_EQ(acc.NoOfEntCirAcc(), 0);

    const RoundaboutDataClass one = RingData(1);
    acc.GenerateEntCirAccRates(one, paths);
    EXPECT_EQ(acc.NoOfEntCirAcc(), 0);
}

TEST(ExitCirAcc, FindsTheCirculatingPathAndSumsTheFlowPassingTheExit)
{
    RoundaboutDataClass data = RingData(4, 60, 2);
    for (int16_t x = 1; x <= 4; ++x)
        for (int16_t y = 1; y <= 4; ++y)
            data.SetTrafficFlow(x, y, 10 * x + y);
    VehiclePathListClass outer;
    VehiclePathListClass inner;
    for (int16_t x = 1; x <= 4; ++x) {
        for (int16_t y = 1; y <= 4; ++y) {
            Append(outer, RadiusPath(x, y, {{40}}, {{30}}));
            if (y != 3)  // no inner path reaches exit 3
                Append(inner, RadiusPath(x, y, {{25}}, {{20}}));
        }
    }
    RoundaboutAccClass acc;
    acc.GenerateExitCirAccRates(data, outer, inner);
    ASSERT_EQ(acc.NoOfExitCirAcc(), 3);  // exits 1, 2 and 4
    const ExitCirAccClass& r = *acc.ExitCirAcc(2);
    EXPECT_EQ(r.FromLeg(), 1);
    EXPECT_EQ(r.ToLeg(), 3);
    EXPECT_EQ(r.Qc(), 13 + 14 + 11 + 43 + 44 + 33);
    EXPECT_EQ(r.Rc(), 30);
    EXPECT_EQ(r.Sc(), CalcCirculatingSpeed(60, *outer.GetVPath(1, 3)).S);
    EXPECT_EQ(acc.ExitCirAcc(3)->FromLeg(), 3);  // exit 4
    EXPECT_EQ(acc.ExitCirAcc(3)->ToLeg(), 1);

    // Two legs, exit 1: the U-turn 2 -> 2 is the only circulating path.
    RoundaboutDataClass two = RingData(2, 60, 2);
    two.SetTrafficFlow(2, 2, 22);
    two.SetTrafficFlow(2, 1, 21);
    VehiclePathListClass outer2;
    VehiclePathListClass inner2;
    Append(outer2, RadiusPath(2, 1, {{40}}, {{30}}));
    Append(outer2, RadiusPath(2, 2, {{40}}, {{35}}));
    Append(inner2, RadiusPath(2, 1, {{25}}, {{20}}));
    acc.GenerateExitCirAccRates(two, outer2, inner2);
    ASSERT_EQ(acc.NoOfExitCirAcc(), 1);
    EXPECT_EQ(acc.ExitCirAcc(1)->FromLeg(), 2);
    EXPECT_EQ(acc.ExitCirAcc(1)->ToLeg(), 2);
    EXPECT_EQ(acc.ExitCirAcc(1)->Qc(), 22);
    EXPECT_EQ(acc.ExitCirAcc(1)->Rc(), 35);
}

// A template project with its layout and all its paths.
struct Template {
    SettingsClass settings;
    RecordingPrompt prompt;
    RoundaboutClass rb;

    explicit Template(const std::string& name)
    {
        rb.SetSettings(&settings);
        rb.SetPrompt(&prompt);
        ProjectFile::Load(fs::path(TOLVE_SOURCE_DIR) / "data" / "templates" / name, rb.RoundaboutData(), settings);
        rb.CalcLegIntersectPoints();
        rb.GenerateRoundaboutGeometry();
        rb.GenerateAllVehiclePaths();
    }
};

// The mouth of leg f's entry on the outer circle, as the distance measures
// from it.
ArcEdgeClass EntryMouth(const RoundaboutDataClass& data, const RoundaboutGeometryClass& layout, int16_t f)
{
    const PointRecord Pr = ToPointRecord(layout.LegEdges(f)->EntRightEdges().ArcEdge(1)->StartPoint());
    const PointRecord Pl = ToPointRecord(layout.LegEdges(f)->EntLeftEdges().ArcEdge(1)->StartPoint());
    double d = 0;
    double bR = 0;
    double bL = 0;
    Geometry::CalcDistAndBearing(PointRecord{}, Pr, d, bR);
    Geometry::CalcDistAndBearing(PointRecord{}, Pl, d, bL);
    ArcEdgeClass arc;
    arc.SetRadius(data.CentreArea().CentreIslandRadius() + data.CentreArea().CirculatingRoadWidth());
    arc.SetStartAngle(bL);
    arc.SetEndAngle(bR);
    SetFromPointRecord(arc.StartPoint(), Pr);
    SetFromPointRecord(arc.EndPoint(), Pl);
    return arc;
}

TEST(CirDistToConflictPoint, MeasuresAlongThePathFromTheEntryMouth)
{
    Template t("Urban 1.rnd");
    const RoundaboutDataClass& data = t.rb.RoundaboutData();
    const RoundaboutGeometryClass& layout = t.rb.RoundaboutGeometry();
    const VehiclePathClass& path = *t.rb.RoundaboutVPath().CALVPathList().GetVPath(1, 3);

    PointRecord X;
    double angle = 0;
    ASSERT_TRUE(Geometry::IntersectArcWithVehiclePath(EntryMouth(data, layout, 1), path, X, angle));
    double dX = 0;
    double heading = 0;
    ASSERT_TRUE(path.CalcDistAndAngleOnPath(ToPointClass(X), dX, heading));

    // At the mouth itself: 0.
    double distance = -1;
    EXPECT_TRUE(CalcCirDistToConflictPoint(data, layout, path, X, distance));
    EXPECT_NEAR(distance, 0, 1e-9);

    // The end of the circulating part: its distance along the path less dX.
    const PointRecord end = ToPointRecord(path.CirSegments().ArcEdge(path.CirSegments().NoOfArcs())->EndPoint());
    double dEnd = 0;
    ASSERT_TRUE(path.CalcDistAndAngleOnPath(ToPointClass(end), dEnd, heading));
    EXPECT_TRUE(CalcCirDistToConflictPoint(data, layout, path, end, distance));
    EXPECT_NEAR(distance, dEnd - dX, 1e-9);
    EXPECT_GT(distance, 0);

    // Upstream of the mouth, on the approach: False with the negative distance.
    const PointRecord far = ToPointRecord(
        path.ArrivalSegments().ArcEdge(path.ArrivalSegments().NoOfArcs())->StartPoint());
    EXPECT_FALSE(CalcCirDistToConflictPoint(data, layout, path, far, distance));
    EXPECT_LT(distance, 0);

    // A from-leg outside the legs: False, the distance untouched.
    VehiclePathClass stray;
    path.CopyDataTo(stray);
    for (int16_t leg : {0, 5}) {
        stray.SetFromLeg(leg);
        distance = 123;
        EXPECT_FALSE(CalcCirDistToConflictPoint(data, layout, stray, end, distance));
        EXPECT_EQ(distance, 123);
    }
    // A point on no element: False.
    EXPECT_FALSE(CalcCirDistToConflictPoint(data, layout, path, PointRecord{1000, 1000, 0}, distance));
}

TEST(CirDistToConflictPoint, TheScratchLayoutIsBuiltOnceFromTheDescription)
{
    Template t("Urban 1.rnd");
    const RoundaboutDataClass& data = t.rb.RoundaboutData();
    const VehiclePathClass& path = *t.rb.RoundaboutVPath().CALVPathList().GetVPath(1, 3);
    const PointRecord end = ToPointRecord(path.CirSegments().ArcEdge(1)->EndPoint());

    ScratchLayout scratch(data);
    const RoundaboutGeometryClass& first = scratch.Layout();
    EXPECT_EQ(&scratch.Layout(), &first);
    double fromScratch = 0;
    double fromOwn = 0;
    ASSERT_TRUE(CalcCirDistToConflictPoint(data, first, path, end, fromScratch));
    ASSERT_TRUE(CalcCirDistToConflictPoint(data, t.rb.RoundaboutGeometry(), path, end, fromOwn));
    EXPECT_EQ(fromScratch, fromOwn);

    // The roundabout's own layout plays no part: an outdated one changes nothing.
    t.rb.InitRoundaboutGeometry();
    t.rb.GenerateAccRates();
    EXPECT_GT(t.rb.RoundaboutAcc().EntCirAcc(1)->NoOfConflictPaths(), 0);
    EXPECT_TRUE(t.prompt.messages.empty());
}

TEST(EntCirAcc, ConflictsOfAStandingCirculatingVehicle)
{
    Template t("Urban 1.rnd");
    t.rb.RoundaboutData().SetSpeedEnviro(2, 0);
    t.rb.GenerateAccRates();
    int standing = 0;
    const RoundaboutAccClass& acc = t.rb.RoundaboutAcc();
    for (int16_t i = 1; i <= acc.NoOfEntCirAcc(); ++i) {
        const EntCirAccClass& r = *acc.EntCirAcc(i);
        for (int16_t k = 1; k <= r.NoOfConflictPaths(); ++k) {
            const EntCirAccDetailClass& c = *r.ConflictPath(k);
            if (c.FromLeg() != 2)
                continue;
            ++standing;
            EXPECT_EQ(c.Sc(), 0);
            EXPECT_EQ(c.Tm(), 999999999);
            EXPECT_NEAR(c.Sr(), r.Sa(), 1e-9);
        }
    }
    EXPECT_GT(standing, 0);
}

} // namespace
} // namespace tolve

namespace tolve {
namespace {

// Legs 2 and 3 at the same place: Next and Prev do not run through all legs
// in one ring. Every model ends all the same.
TEST(AccRatesDriver, EndsOnLegsThatDoNotFormOneRing)
{
    RoundaboutDataClass data = AccTest::RingData(4, 60, 2);
    for (PointClass* p : {&data.Leg(3)->EntRightIntPoint(), &data.Leg(3)->EntLeftIntPoint(),
                          &data.Leg(3)->ExitRightIntPoint(), &data.Leg(3)->ExitLeftIntPoint()}) {
        p->SetX(data.Leg(2)->EntRightIntPoint().X());
        p->SetY(data.Leg(2)->EntRightIntPoint().Y());
    }
    RoundaboutVPathClass store;
    for (int16_t x = 1; x <= 4; ++x) {
        for (int16_t y = 1; y <= 4; ++y) {
            data.SetTrafficFlow(x, y, 100);
            VehiclePathClass p = AccTest::RadiusPath(x, y, {{20}}, {{25}}, {{40}});
            p.AddArrivalCurveIndex();
            p.SetArrivalCurveIndex(1, 1);
            for (VehiclePathListClass* list : {&store.CALVPathList(), &store.SIILVPathList(), &store.SIOLVPathList()})
                AccTest::Append(*list, p);
        }
    }
    RoundaboutAccClass acc;
    RecordingPrompt prompt;
    GenerateAccRates(data, store, acc, &prompt);
    EXPECT_EQ(acc.NoOfSVehAcc(), 16);
    EXPECT_EQ(acc.NoOfRearEndAcc(), 16);
    EXPECT_LE(acc.NoOfEntCirAcc(), 4);
    EXPECT_LE(acc.NoOfExitCirAcc(), 4);
    EXPECT_EQ(acc.NoOfSideSwipeAcc(), 16);
    EXPECT_EQ(acc.NoOfOtherAcc(), 16);
    EXPECT_TRUE(prompt.messages.empty());
}

} // namespace
} // namespace tolve
