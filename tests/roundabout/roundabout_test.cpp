/*
 * These tests cover RoundaboutClass as the owner of four parts held by shared pointer: the input
 * data, the generated layout, the vehicle paths and the accident results. The settings and prompt
 * it holds are borrowed pointers. Fill builds a populated project and ExpectEmpty checks defaults,
 * so each test can tell which parts a reset, copy or regeneration touched. The roundabout is
 * followed through Initialize, the per-part Init calls, layout regeneration, deep copy and a
 * save-then-load round trip. A save without settings fails with error 91. Later tests check the
 * 1-based accident and vehicle-path lists, their nested records and their copy and reset rules.
 */
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "geometry/run_time_error.h"
#include "roundabout/roundabout.h"
#include "model/file_object.h"
#include "model/settings.h"

namespace tolve {
namespace {

// A roundabout with two two-way legs, flows, one generated layout, one
// path and one result record in each list.
void Fill(RoundaboutClass& rb)
{
    RoundaboutDataClass& data = rb.RoundaboutData();
    data.CentreArea().SetCentreIslandRadius(12.5);
    // Two type-3 legs at 0 and 180 degrees. Leg(NoOfLegs()) reaches the leg just added.
    for (double b : {0.0, 180.0}) {
        data.AddLeg();
        data.Leg(data.NoOfLegs())->SetLegBearing(b);
        data.Leg(data.NoOfLegs())->SetLegType(3);
    }
    data.SetSpeedEnviro(1, 60);
    // The flow of 500 is stored under the leg pair (1, 2). The copy and file tests read it back by
    // that pair.
    data.SetTrafficFlow(1, 2, 500);
    rb.GenerateRoundaboutGeometry();
    rb.RoundaboutVPath().SIILVPathList().AddVPath();
    rb.RoundaboutVPath().SIILVPathList().VPath(1)->SetFromLeg(2);
    RoundaboutAccClass& acc = rb.RoundaboutAcc();
    // One record goes into each of the six accident lists. The other-accident rate of 0.25 is a
    // marker for the copy checks.
    acc.AddSVehAcc();
    acc.AddRearEndAcc();
    acc.AddEntCirAcc();
    acc.AddSideSwipeAcc();
    acc.AddExitCirAcc();
    acc.AddOtherAcc();
    acc.OtherAcc(1)->SetAccRate(0.25);
}

void ExpectEmpty(const RoundaboutClass& rb)
{
    EXPECT_EQ(rb.RoundaboutData().NoOfLegs(), 0);
    // A centre island radius of 10 is the default, so a reset must bring the 12.5 set by Fill back
    // to it.
    EXPECT_EQ(rb.RoundaboutData().CentreArea().CentreIslandRadius(), 10);
    EXPECT_EQ(rb.RoundaboutGeometry().NoOfLegs(), 0);
    EXPECT_EQ(rb.RoundaboutGeometry().CentreAreaEdges().CentreIsland().NoOfArcs(), 0);
    EXPECT_EQ(rb.RoundaboutGeometry().CentreAreaEdges().RoadMarkings().NoOfArcs(), 0);
    EXPECT_EQ(rb.RoundaboutVPath().CALVPathList().NoOfVPaths(), 0);
    EXPECT_EQ(rb.RoundaboutVPath().SIILVPathList().NoOfVPaths(), 0);
    EXPECT_EQ(rb.RoundaboutVPath().SIOLVPathList().NoOfVPaths(), 0);
    const RoundaboutAccClass& acc = rb.RoundaboutAcc();
    // One sum covers all six accident lists.
    EXPECT_EQ(acc.NoOfSVehAcc() + acc.NoOfRearEndAcc() + acc.NoOfEntCirAcc() + acc.NoOfSideSwipeAcc() +
                  acc.NoOfExitCirAcc() + acc.NoOfOtherAcc(),
              0);
}

TEST(RoundaboutTest, NewRoundaboutIsEmptyWithoutSettingsOrPrompt)
{
    RoundaboutClass rb;
    ExpectEmpty(rb);
    // Settings and prompt start as null pointers until a caller sets them.
    EXPECT_EQ(rb.Settings(), nullptr);
    EXPECT_EQ(rb.Prompt(), nullptr);
}

TEST(RoundaboutTest, InitializeEmptiesEverythingButKeepsSettingsAndPrompt)
{
    SettingsClass settings;
    RecordingPrompt prompt;
    RoundaboutClass rb;
    rb.SetSettings(&settings);
    rb.SetPrompt(&prompt);
    Fill(rb);
    // Initialize clears all four parts but keeps the borrowed settings and prompt pointers.
    rb.Initialize();
    ExpectEmpty(rb);
    EXPECT_EQ(rb.Settings(), &settings);
    EXPECT_EQ(rb.Prompt(), &prompt);
}

TEST(RoundaboutTest, InitMembersReplaceOnlyTheirOwnObject)
{
    RoundaboutClass rb;
    Fill(rb);
    // The shared pointers held here keep the old parts alive. After each Init call the test can
    // still read what the replaced object held.
    auto data = rb.RoundaboutDataPtr();
    auto geometry = rb.RoundaboutGeometryPtr();
    auto vpath = rb.RoundaboutVPathPtr();
    auto acc = rb.RoundaboutAccPtr();

    rb.InitRoundaboutVPath();
    // InitRoundaboutVPath installs a new object instead of clearing the old one in place.
    EXPECT_NE(&rb.RoundaboutVPath(), vpath.get());
    EXPECT_EQ(rb.RoundaboutVPath().SIILVPathList().NoOfVPaths(), 0);
    EXPECT_EQ(vpath->SIILVPathList().NoOfVPaths(), 1);  // the old object keeps its paths
    rb.InitRoundaboutAcc();
    EXPECT_EQ(rb.RoundaboutAcc().NoOfOtherAcc(), 0);
    EXPECT_EQ(acc->NoOfOtherAcc(), 1);
    // Resetting the paths and results must leave the data and layout objects untouched.
    EXPECT_EQ(rb.RoundaboutDataPtr(), data);
    EXPECT_EQ(rb.RoundaboutGeometryPtr(), geometry);

    rb.InitRoundaboutGeometry();
    EXPECT_EQ(rb.RoundaboutGeometry().NoOfLegs(), 0);
    EXPECT_EQ(geometry->NoOfLegs(), 2);
    rb.InitRoundaboutData();
    EXPECT_EQ(rb.RoundaboutData().NoOfLegs(), 0);
    EXPECT_EQ(data->NoOfLegs(), 2);
}

TEST(RoundaboutTest, LayoutHeldBeforeRegenerationKeepsTheOldLayout)
{
    RoundaboutClass rb;
    // With no legs, generation still builds a centre island whose first arc radius is the default
    // of 10.
    rb.GenerateRoundaboutGeometry();
    std::shared_ptr<RoundaboutGeometryClass> old = rb.RoundaboutGeometryPtr();
    rb.RoundaboutData().CentreArea().SetCentreIslandRadius(20);
    rb.GenerateRoundaboutGeometry();
    // Regeneration installs a new layout object. A holder of the old pointer keeps the radius-10
    // layout, while the live one has 20.
    EXPECT_NE(rb.RoundaboutGeometryPtr(), old);
    EXPECT_EQ(old->CentreAreaEdges().CentreIsland().ArcEdge(1)->Radius(), 10);
    EXPECT_EQ(rb.RoundaboutGeometry().CentreAreaEdges().CentreIsland().ArcEdge(1)->Radius(), 20);
}

TEST(RoundaboutTest, CopyIsIndependentAndSharesSettingsAndPrompt)
{
    SettingsClass settings;
    SettingsClass otherSettings;
    RecordingPrompt prompt;
    RoundaboutClass source;
    source.SetSettings(&settings);
    source.SetPrompt(&prompt);
    Fill(source);

    RoundaboutClass dest;
    dest.SetSettings(&otherSettings);
    dest.RoundaboutData().AddLeg();
    dest.RoundaboutAcc().AddSVehAcc();
    dest.RoundaboutAcc().AddSVehAcc();
    // The destination starts with other settings, one leg and two single-vehicle records. The copy
    // replaces all of these rather than appending, which is why the counts below are 2 legs and 1
    // record.
    source.CopyDataTo(dest);

    // After the copy, the destination points at the source's settings and prompt instead of
    // keeping its own.
    EXPECT_EQ(dest.Settings(), &settings);
    EXPECT_EQ(dest.Prompt(), &prompt);
    ASSERT_EQ(dest.RoundaboutData().NoOfLegs(), 2);
    EXPECT_EQ(dest.RoundaboutData().CentreArea().CentreIslandRadius(), 12.5);
    EXPECT_EQ(dest.RoundaboutData().TrafficFlow(1, 2), 500);
    // The copied data is marked changed.
    EXPECT_TRUE(dest.RoundaboutData().DataChanged());
    EXPECT_EQ(dest.RoundaboutGeometry().NoOfLegs(), 2);
    EXPECT_EQ(dest.RoundaboutGeometry().CentreAreaEdges().RoadMarkings().NoOfArcs(),
              source.RoundaboutGeometry().CentreAreaEdges().RoadMarkings().NoOfArcs());
    ASSERT_EQ(dest.RoundaboutVPath().SIILVPathList().NoOfVPaths(), 1);
    EXPECT_EQ(dest.RoundaboutVPath().SIILVPathList().VPath(1)->FromLeg(), 2);
    EXPECT_EQ(dest.RoundaboutAcc().NoOfSVehAcc(), 1);
    ASSERT_EQ(dest.RoundaboutAcc().NoOfOtherAcc(), 1);
    EXPECT_EQ(dest.RoundaboutAcc().OtherAcc(1)->AccRate(), 0.25);

    // Edits to each of the four copied parts must leave the source alone, so the copy is deep down
    // to arcs and paths.
    dest.RoundaboutData().Leg(1)->SetLegBearing(45);
    dest.RoundaboutGeometry().CentreAreaEdges().CentreIsland().ArcEdge(1)->SetRadius(3);
    dest.RoundaboutVPath().SIILVPathList().VPath(1)->SetFromLeg(1);
    dest.RoundaboutAcc().OtherAcc(1)->SetAccRate(9);
    EXPECT_EQ(source.RoundaboutData().Leg(1)->LegBearing(), 0);
    // The island arc's radius matches the 12.5 island radius that Fill set.
    EXPECT_EQ(source.RoundaboutGeometry().CentreAreaEdges().CentreIsland().ArcEdge(1)->Radius(), 12.5);
    EXPECT_EQ(source.RoundaboutVPath().SIILVPathList().VPath(1)->FromLeg(), 2);
    EXPECT_EQ(source.RoundaboutAcc().OtherAcc(1)->AccRate(), 0.25);
}

class RoundaboutFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder name joins the run's random seed with the test name, so each test gets its
        // own folder. TearDown removes it.
        dir = std::filesystem::temp_directory_path() /
              ("tolve_roundabout_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        path = dir / "project.rnd";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
    std::filesystem::path path;
};

TEST_F(RoundaboutFileTest, SaveThenLoadGivesTheSameProject)
{
    SettingsClass settings;
    // Non-default settings values check that the save writes them and the load reads them into the
    // loader's own settings object.
    settings.SetRearEndAccCost(12345);
    settings.ViewSettings()->SetScaleFactor(250);
    RoundaboutClass source;
    source.SetSettings(&settings);
    Fill(source);
    source.RoundaboutData().Leg(2)->SetEntRoadWidth(7.25);
    {
        FileObject file;
        file.SetFileName(path);
        source.SaveDataToFile(file);
        // The file is flushed before the FileObject leaves scope, so the load below sees every
        // written line.
        file.Flush();
    }

    SettingsClass loadedSettings;
    RoundaboutClass loaded;
    loaded.SetSettings(&loadedSettings);
    FileObject file;
    file.SetFileName(path);
    loaded.LoadDataFromFile(file);
    const RoundaboutDataClass& data = loaded.RoundaboutData();
    ASSERT_EQ(data.NoOfLegs(), 2);
    EXPECT_EQ(data.CentreArea().CentreIslandRadius(), 12.5);
    EXPECT_EQ(data.Leg(2)->LegBearing(), 180);
    EXPECT_EQ(data.Leg(2)->EntRoadWidth(), 7.25);
    EXPECT_EQ(data.Leg(1)->legType(), 3);
    EXPECT_EQ(data.SpeedEnviro(1), 60);
    EXPECT_EQ(data.TrafficFlow(1, 2), 500);
    EXPECT_EQ(loadedSettings.RearEndAccCost(), 12345);
    EXPECT_EQ(loadedSettings.ViewSettings()->ScaleFactor(), 250);
    // Layout, paths and results are never read from the file.
    EXPECT_EQ(loaded.RoundaboutGeometry().NoOfLegs(), 0);
    EXPECT_EQ(loaded.RoundaboutAcc().NoOfOtherAcc(), 0);
}

TEST_F(RoundaboutFileTest, WithoutSettingsTheDescriptionIsHandledThenObjectNotSet)
{
    RoundaboutClass source;
    Fill(source);
    FileObject out;
    out.SetFileName(path);
    try {
        source.SaveDataToFile(out);
        FAIL() << "no error without settings";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.Number(), 91);
    }
    out.Flush();  // the description was written before the error

    RoundaboutClass loaded;
    FileObject in;
    in.SetFileName(path);
    // The load also throws for want of settings, yet the two legs were read in first. A failed
    // load therefore leaves a partly filled project, not an empty one.
    EXPECT_THROW(loaded.LoadDataFromFile(in), RunTimeError);
    EXPECT_EQ(loaded.RoundaboutData().NoOfLegs(), 2);
}

// Accident results and the vehicle path store.

TEST(RoundaboutAccTest, ListsFollowTheCollectionIdiom)
{
    RoundaboutAccClass acc;
    // Lists are 1-based. An empty list, index 0 and an index past the count all give nullptr
    // rather than failing.
    EXPECT_EQ(acc.SVehAcc(1), nullptr);
    EXPECT_EQ(acc.OtherAcc(0), nullptr);
    acc.AddSVehAcc();
    acc.AddSVehAcc();
    acc.AddRearEndAcc();
    EXPECT_EQ(acc.NoOfSVehAcc(), 2);
    EXPECT_EQ(acc.SVehAcc(0), nullptr);
    EXPECT_EQ(acc.SVehAcc(3), nullptr);
    ASSERT_NE(acc.SVehAcc(2), nullptr);
    // Each Add creates a separate record, starting with legs at 0 and empty sub-lists.
    EXPECT_NE(acc.SVehAcc(1), acc.SVehAcc(2));
    const SVehAccClass& fresh = *acc.SVehAcc(2);
    EXPECT_EQ(fresh.FromLeg(), 0);
    EXPECT_EQ(fresh.NoOfArrivalAcc() + fresh.NoOfCirAcc() + fresh.NoOfDepartAcc(), 0);

    // InitSVehAcc clears only its own list, while Initialize clears all of them.
    acc.InitSVehAcc();
    EXPECT_EQ(acc.NoOfSVehAcc(), 0);
    EXPECT_EQ(acc.NoOfRearEndAcc(), 1);
    acc.Initialize();
    EXPECT_EQ(acc.NoOfRearEndAcc(), 0);
}

TEST(RoundaboutAccTest, CopyReplacesTheDestinationWithIndependentRecords)
{
    RoundaboutAccClass src;
    src.AddSVehAcc();
    SVehAccClass& sv = *src.SVehAcc(1);
    sv.SetFromLeg(2);
    sv.SetToLeg(3);
    sv.AddArrivalAcc();
    sv.AddArrivalAcc();
    sv.ArrivalAcc(2)->SetS(35.7);
    sv.ArrivalAcc(2)->SetAccRate(0.114);
    sv.AddDepartAcc();
    sv.DepartAcc(1)->SetR(40);
    src.AddRearEndAcc();
    src.RearEndAcc(1)->SetNA(2);
    src.RearEndAcc(1)->SetDS(4.5);
    src.AddEntCirAcc();
    src.EntCirAcc(1)->SetTga(1.5);
    src.EntCirAcc(1)->AddConflictPath();
    src.EntCirAcc(1)->ConflictPath(1)->SetPe(0.5);
    src.EntCirAcc(1)->ConflictPath(1)->Pt().SetX(3);
    src.EntCirAcc(1)->ConflictPath(1)->Pt().SetY(-4);
    src.AddSideSwipeAcc();
    src.SideSwipeAcc(1)->AddCirAcc();
    SideSwipeAccDetailClass& ss = *src.SideSwipeAcc(1)->CirAcc(1);
    ss.SetFnc(0.2);
    ss.AddConflictPath();
    ss.AddConflictPath();
    ss.SetConflictFromLeg(2, 4);
    ss.SetConflictToLeg(2, 1);
    src.AddExitCirAcc();
    src.ExitCirAcc(1)->SetSra(22);
    src.ExitCirAcc(1)->AddConflictPath();
    src.ExitCirAcc(1)->ConflictPath(1)->SetQe(300);
    src.ExitCirAcc(1)->ConflictPath(1)->Pt().SetY(8);
    src.AddOtherAcc();
    src.AddOtherAcc();
    src.OtherAcc(1)->SetToLeg(1);
    src.OtherAcc(2)->SetToLeg(2);

    // The destination starts with three other-accident records and two exit-circulating records.
    // After the copy these are 2 and 1, so each list is replaced, not merged.
    RoundaboutAccClass dest;
    for (int k = 0; k < 3; ++k)
        dest.AddOtherAcc();
    dest.AddExitCirAcc();
    dest.AddExitCirAcc();
    src.CopyDataTo(dest);

    ASSERT_EQ(dest.NoOfSVehAcc(), 1);
    const SVehAccClass& dsv = *dest.SVehAcc(1);
    EXPECT_EQ(dsv.FromLeg(), 2);
    EXPECT_EQ(dsv.ToLeg(), 3);
    ASSERT_EQ(dsv.NoOfArrivalAcc(), 2);
    EXPECT_EQ(dsv.ArrivalAcc(2)->s(), 35.7);
    EXPECT_EQ(dsv.ArrivalAcc(2)->AccRate(), 0.114);
    EXPECT_EQ(dsv.NoOfCirAcc(), 0);
    ASSERT_EQ(dsv.NoOfDepartAcc(), 1);
    EXPECT_EQ(dsv.DepartAcc(1)->r(), 40);
    EXPECT_EQ(dest.RearEndAcc(1)->nA(), 2);
    EXPECT_EQ(dest.RearEndAcc(1)->dS(), 4.5);
    EXPECT_EQ(dest.EntCirAcc(1)->Tga(), 1.5);
    ASSERT_EQ(dest.EntCirAcc(1)->NoOfConflictPaths(), 1);
    EXPECT_EQ(dest.EntCirAcc(1)->ConflictPath(1)->Pe(), 0.5);
    EXPECT_EQ(dest.EntCirAcc(1)->ConflictPath(1)->Pt().X(), 3);
    EXPECT_EQ(dest.EntCirAcc(1)->ConflictPath(1)->Pt().Y(), -4);
    const SideSwipeAccDetailClass& dss = *dest.SideSwipeAcc(1)->CirAcc(1);
    EXPECT_EQ(dss.Fnc(), 0.2);
    ASSERT_EQ(dss.NoOfConflictPaths(), 2);
    EXPECT_EQ(dss.ConflictFromLeg(1), 0);
    EXPECT_EQ(dss.ConflictFromLeg(2), 4);
    EXPECT_EQ(dss.ConflictToLeg(2), 1);
    ASSERT_EQ(dest.NoOfExitCirAcc(), 1);
    EXPECT_EQ(dest.ExitCirAcc(1)->Sra(), 22);
    EXPECT_EQ(dest.ExitCirAcc(1)->ConflictPath(1)->Qe(), 300);
    EXPECT_EQ(dest.ExitCirAcc(1)->ConflictPath(1)->Pt().Y(), 8);
    ASSERT_EQ(dest.NoOfOtherAcc(), 2);
    EXPECT_EQ(dest.OtherAcc(1)->ToLeg(), 1);
    EXPECT_EQ(dest.OtherAcc(2)->ToLeg(), 2);

    // Edits reach nested records and conflict-path points in the copy. The source values checked
    // next must not change.
    dest.SVehAcc(1)->ArrivalAcc(2)->SetS(1);
    dest.EntCirAcc(1)->ConflictPath(1)->Pt().SetX(0);
    dest.SideSwipeAcc(1)->CirAcc(1)->SetConflictFromLeg(2, 9);
    EXPECT_EQ(sv.ArrivalAcc(2)->s(), 35.7);
    EXPECT_EQ(src.EntCirAcc(1)->ConflictPath(1)->Pt().X(), 3);
    EXPECT_EQ(ss.ConflictFromLeg(2), 4);
}

TEST(RoundaboutAccTest, SideSwipeConflictPairsIgnoreIndexesOutOfRange)
{
    SideSwipeAccDetailClass d;
    EXPECT_EQ(d.NoOfConflictPaths(), 0);
    // There is no conflict pair yet, so the set is ignored and the read gives 0.
    d.SetConflictFromLeg(1, 5);
    EXPECT_EQ(d.ConflictFromLeg(1), 0);
    d.AddConflictPath();
    d.SetConflictToLeg(1, 3);
    // With one pair, index 2 is out of range. The set is dropped, and reading index 0 or 2 gives
    // 0.
    d.SetConflictToLeg(2, 7);
    EXPECT_EQ(d.ConflictToLeg(0), 0);
    EXPECT_EQ(d.ConflictToLeg(1), 3);
    EXPECT_EQ(d.ConflictToLeg(2), 0);
    d.Initialize();
    EXPECT_EQ(d.NoOfConflictPaths(), 0);
}

TEST(RoundaboutVPathTest, InitializeAndCopyWorkListByList)
{
    RoundaboutVPathClass src;
    src.CALVPathList().AddVPath();
    src.CALVPathList().VPath(1)->SetToLeg(4);
    src.SIOLVPathList().AddVPath();
    src.SIOLVPathList().AddVPath();
    src.SIOLVPathList().VPath(2)->SetFromLeg(3);

    RoundaboutVPathClass dest;
    dest.SIILVPathList().AddVPath();
    // Each of the three lists is replaced by its source counterpart. The destination's path in the
    // SIIL list is dropped because the source's SIIL list is empty.
    src.CopyDataTo(dest);
    ASSERT_EQ(dest.CALVPathList().NoOfVPaths(), 1);
    EXPECT_EQ(dest.CALVPathList().VPath(1)->ToLeg(), 4);
    EXPECT_EQ(dest.SIILVPathList().NoOfVPaths(), 0);
    ASSERT_EQ(dest.SIOLVPathList().NoOfVPaths(), 2);
    EXPECT_EQ(dest.SIOLVPathList().VPath(2)->FromLeg(), 3);
    dest.CALVPathList().VPath(1)->SetToLeg(1);
    EXPECT_EQ(src.CALVPathList().VPath(1)->ToLeg(), 4);

    const VehiclePathListClass* before = &src.CALVPathList();
    // Initialize installs new list objects, so the address changes. A reference held from before
    // would still see the old lists.
    src.Initialize();
    EXPECT_NE(&src.CALVPathList(), before);
    EXPECT_EQ(src.CALVPathList().NoOfVPaths() + src.SIOLVPathList().NoOfVPaths(), 0);
}

} // namespace
} // namespace tolve
