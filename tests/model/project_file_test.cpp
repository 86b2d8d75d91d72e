/*
 * Tests ProjectFile, which saves a roundabout description (RoundaboutDataClass) with its costs and
 * view settings (SettingsClass) as sectioned key=value text with CRLF line ends, and reads that
 * text back. Helper functions build fixed projects and compare two projects field by field. Reals
 * are compared through FormatReal, so values that agree to the file's 15 significant digits count
 * as equal. Save tests pin exact bytes, the order of sections and what happens to sections the
 * project does not own. Load tests run a corpus of malformed files and damaged copies, each paired
 * with the error it must raise or the values it must give, and check that a failed save or load
 * leaves the caller's objects, change flags and old file as they were.
 */
#include "model/project_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "geometry/constants.h"
#include "geometry/run_time_error.h"
#include "model/file_object.h"
#include "model/number_format.h"
#include "model/process_globals.h"
#include "model/roundabout_data.h"
#include "model/settings.h"
#include "model/user_prompt.h"
#include "temp_folder.h"

namespace tolve {
namespace {

namespace fs = std::filesystem;

// Folder of the malformed corpus. Every file in it must have an entry in Corpus(), and
// CorpusReplaysThroughTheFuzzEntryPoint checks this in both directions.
const fs::path MalformedDir = fs::path(TOLVE_TEST_DATA_DIR) / "malformed";

// ---- Helpers ----

// Ten legs of every kind, approach curves on four of them and a flow for
// every pair (those that cannot carry traffic are ignored by the sets).
RoundaboutDataClass FullTenLegProject()
{
    // The project is built only through the setters. AddLeg comes before each Leg(i), and legs and
    // curves are numbered from 1. The values are chosen to be hard for the writer: thirds and
    // sevenths that need all 15 digits, negative offsets and coordinates, and StraightRadius mixed
    // in with ordinary radii.
    RoundaboutDataClass d;
    CentreAreaClass& c = d.CentreArea();
    c.SetCentreIslandRadius(23.456789012345);
    c.SetCirculatingRoadWidth(10.5);
    c.SetNoOfCirculatingLanes(3);
    c.SetCentreIslandEdgeType(2);
    // Coordinates with six integer digits, one of them negative, check reals whose digits sit
    // mostly before the point.
    c.SetExportCentrePointX(312456.789);
    c.SetExportCentrePointY(-6254321.125);
    // Leg types by leg number: legs 3 and 8 are type 1, leg 5 is type 2 and the rest are type 3.
    // Some flow pairs set below are therefore ones the sets ignore.
    const int16_t types[10] = {3, 3, 1, 3, 2, 3, 3, 1, 3, 3};
    for (int16_t i = 1; i <= 10; ++i) {
        d.AddLeg();
        LegClass& leg = *d.Leg(i);
        leg.SetLegType(types[i - 1]);
        // Leg 1 gets 36.333... and leg 10 gets 360.333.... A third never prints exactly, so these
        // values survive the round trip only through the 15-digit form.
        leg.SetLegBearing(36.0 * i + 1.0 / 3.0);
        // Legs 3, 6 and 9 get -2.75; the others get 0.125 times their number, so leg 4 gets 0.5
        // and leg 10 gets 1.25.
        leg.SetLegOffset(i % 3 == 0 ? -2.75 : 0.125 * i);
        // i % 3 spreads lane counts over 1 to 3: leg 1 gets 2, leg 3 gets 1 and leg 5 gets 3. The
        // entry width below follows at 3.5 per lane, so leg 5 is 10.5 wide.
        leg.SetEntNoOfLanes(static_cast<int16_t>(1 + i % 3));
        leg.SetEntRoadWidth(3.5 * (1 + i % 3));
        leg.SetEntOffset(0.5 * (i % 4));
        // Only leg 4 has a straight entry right edge, and only leg 7 has a straight exit left
        // edge. StraightRadius is therefore written among ordinary radii.
        leg.SetEntRightRadius(i == 4 ? StraightRadius : 20.0 + i);
        // i / 7.0 is a real division, so leg 1 gets 40.142857..., a value that needs all 15
        // digits.
        leg.SetEntLeftRadius(40.0 + i / 7.0);
        leg.SetEntRightEdgeType(static_cast<int16_t>(1 + i % 2));
        leg.SetEntLeftEdgeType(1);
        leg.SetExitNoOfLanes(static_cast<int16_t>(1 + (i + 1) % 2));
        leg.SetExitRoadWidth(4.25 + i);
        leg.SetExitOffset(-0.5);
        leg.SetExitRightRadius(60.0 + 2 * i);
        leg.SetExitLeftRadius(i == 7 ? StraightRadius : 80.0 - i);
        leg.SetExitRightEdgeType(2);
        leg.SetExitLeftEdgeType(static_cast<int16_t>(1 + (i + 1) % 2));
        // Legs 1, 4 and 6 get two entry reverse curves and leg 10 gets three. All other legs have
        // none, so the counts 0, 2 and 3 are all written.
        if (i == 1 || i == 4 || i == 6 || i == 10) {
            for (int16_t k = 1; k <= (i == 10 ? 3 : 2); ++k) {
                leg.AddEntReverseCurve();
                ReverseCurveDetailsClass& curve = *leg.EntReverseCurve(k);
                // DefinedBy runs 1, 2, 0 over curves 1 to 3. Curve 2 has a straight right radius,
                // and only curve 3 has a compound left curve.
                curve.SetDefinedBy(static_cast<int16_t>(k % 3));
                curve.SetRightRadius(k == 2 ? StraightRadius : 150.0 * k + i);
                curve.SetRightLength(30.0 / k);
                curve.SetIsRightCurveCompound(k % 2 == 0);
                curve.SetRightEdgeType(static_cast<int16_t>(1 + k % 2));
                curve.SetLeftRadius(140.0 * k + 0.1);
                curve.SetLeftLength(25.5 + k);
                curve.SetIsLeftCurveCompound(k == 3);
                curve.SetLeftEdgeType(2);
            }
        }
    }
    // Speeds run from 40 on leg 1 up to 130 on leg 10.
    for (int16_t i = 1; i <= 10; ++i) {
        d.SetSpeedEnviro(i, 40.0 + 10 * (i - 1));
        // On the diagonal leg i to itself gets 0.5 times i, so leg 2 to leg 2 is 1. Off it, leg 3
        // to leg 5 gets 305 plus a seventh, 305.142857....
        for (int16_t j = 1; j <= 10; ++j)
            d.SetTrafficFlow(i, j, i == j ? 0.5 * i : 100.0 * i + j + 1.0 / 7.0);
    }
    return d;
}

// A small project, the "current" project of the tests that read over it.
RoundaboutDataClass SmallProject()
{
    // Two type-3 legs at bearings 180 and 360, speed 50 on each, with flows of 700 and 650 between
    // them. Tests build a fresh SmallProject() to prove a caller's copy of it was left untouched.
    RoundaboutDataClass d;
    d.CentreArea().SetCentreIslandRadius(15);
    for (int16_t i = 1; i <= 2; ++i) {
        d.AddLeg();
        d.Leg(i)->SetLegType(3);
        d.Leg(i)->SetLegBearing(180.0 * i);
        d.SetSpeedEnviro(i, 50);
    }
    d.SetTrafficFlow(1, 2, 700);
    d.SetTrafficFlow(2, 1, 650);
    return d;
}

SettingsClass CustomSettings()
{
    // Every accident cost differs from the defaults in NewProjectText, EntCirAccCost even being 0.
    // A reader that fell back to defaults would therefore fail the comparison.
    SettingsClass s;
    s.SetSVeh_PriorToGivewayLineAccCost(300000);
    s.SetSVeh_AfterTheGivewayLineAccCost(150000);
    s.SetRearEndAccCost(31000);
    s.SetEntCirAccCost(0);
    s.SetSideSwipeAccCost(80000);
    s.SetExitCirAccCost(99999);
    s.SetOtherAccCost(140000);
    // Marks the accident settings as changed, so the round trip's check that IsDirty() is false
    // after Save starts from a changed state.
    s.AccidentSettings()->MakeDirty();
    s.ViewSettings()->SetScaleFactor(250);
    // Ten decimals are given, matching the ten the file keeps for Direction. This is why
    // ExpectSameCostsAndView uses a 1e-10 tolerance here.
    s.ViewSettings()->SetDirection(1.2345678901);
    s.ViewSettings()->SetShowNorth(false);
    s.ViewSettings()->SetShowLegNumbers(true);
    return s;
}

// Reals compare as the file holds them: to 15 significant digits.
#define EXPECT_SAME_REAL(a, b) EXPECT_EQ(FormatReal(a), FormatReal(b))

// Compares every stored field of two descriptions: a is what was written, b what was read.
// ASSERT_EQ on the leg count returns from this helper only, so the calling test goes on to its
// other checks.
void ExpectSameDescription(const RoundaboutDataClass& a, const RoundaboutDataClass& b)
{
    const CentreAreaClass& ca = a.CentreArea();
    const CentreAreaClass& cb = b.CentreArea();
    EXPECT_SAME_REAL(ca.CentreIslandRadius(), cb.CentreIslandRadius());
    EXPECT_SAME_REAL(ca.CirculatingRoadWidth(), cb.CirculatingRoadWidth());
    EXPECT_EQ(ca.NoOfCirculatingLanes(), cb.NoOfCirculatingLanes());
    EXPECT_EQ(ca.CentreIslandEdgeType(), cb.CentreIslandEdgeType());
    EXPECT_SAME_REAL(ca.ExportCentrePointX(), cb.ExportCentrePointX());
    EXPECT_SAME_REAL(ca.ExportCentrePointY(), cb.ExportCentrePointY());
    // Stops before indexing legs that one side may not have.
    ASSERT_EQ(a.NoOfLegs(), b.NoOfLegs());
    for (int16_t i = 1; i <= a.NoOfLegs(); ++i) {
        // SCOPED_TRACE adds the leg number, and below the curve number, to every failure message
        // inside its scope.
        SCOPED_TRACE("leg " + std::to_string(i));
        const LegClass& la = *a.Leg(i);
        const LegClass& lb = *b.Leg(i);
        EXPECT_EQ(la.legType(), lb.legType());
        EXPECT_SAME_REAL(la.LegBearing(), lb.LegBearing());
        EXPECT_SAME_REAL(la.LegOffset(), lb.LegOffset());
        EXPECT_EQ(la.EntNoOfLanes(), lb.EntNoOfLanes());
        EXPECT_SAME_REAL(la.EntRoadWidth(), lb.EntRoadWidth());
        EXPECT_SAME_REAL(la.EntOffset(), lb.EntOffset());
        EXPECT_SAME_REAL(la.EntRightRadius(), lb.EntRightRadius());
        EXPECT_SAME_REAL(la.EntLeftRadius(), lb.EntLeftRadius());
        EXPECT_EQ(la.EntRightEdgeType(), lb.EntRightEdgeType());
        EXPECT_EQ(la.EntLeftEdgeType(), lb.EntLeftEdgeType());
        EXPECT_EQ(la.ExitNoOfLanes(), lb.ExitNoOfLanes());
        EXPECT_SAME_REAL(la.ExitRoadWidth(), lb.ExitRoadWidth());
        EXPECT_SAME_REAL(la.ExitOffset(), lb.ExitOffset());
        EXPECT_SAME_REAL(la.ExitRightRadius(), lb.ExitRightRadius());
        EXPECT_SAME_REAL(la.ExitLeftRadius(), lb.ExitLeftRadius());
        EXPECT_EQ(la.ExitRightEdgeType(), lb.ExitRightEdgeType());
        EXPECT_EQ(la.ExitLeftEdgeType(), lb.ExitLeftEdgeType());
        // Only the read side is checked. The file holds a count only for entry reverse curves
        // (EntNoOfReverseCurves), so reading must create no exit ones.
        EXPECT_EQ(lb.NoOfExitReverseCurves(), 0);
        ASSERT_EQ(la.NoOfEntReverseCurves(), lb.NoOfEntReverseCurves());
        for (int16_t k = 1; k <= la.NoOfEntReverseCurves(); ++k) {
            SCOPED_TRACE("curve " + std::to_string(k));
            const ReverseCurveDetailsClass& x = *la.EntReverseCurve(k);
            const ReverseCurveDetailsClass& y = *lb.EntReverseCurve(k);
            EXPECT_EQ(x.DefinedBy(), y.DefinedBy());
            EXPECT_SAME_REAL(x.RightRadius(), y.RightRadius());
            EXPECT_SAME_REAL(x.RightLength(), y.RightLength());
            EXPECT_EQ(x.RightEdgeType(), y.RightEdgeType());
            EXPECT_EQ(x.IsRightCurveCompound(), y.IsRightCurveCompound());
            EXPECT_SAME_REAL(x.LeftRadius(), y.LeftRadius());
            EXPECT_SAME_REAL(x.LeftLength(), y.LeftLength());
            EXPECT_EQ(x.LeftEdgeType(), y.LeftEdgeType());
            EXPECT_EQ(x.IsLeftCurveCompound(), y.IsLeftCurveCompound());
        }
        EXPECT_SAME_REAL(a.SpeedEnviro(i), b.SpeedEnviro(i));
        // Every ordered pair is compared, including pairs the sets ignored, so both sides must
        // agree on what those pairs hold.
        for (int16_t j = 1; j <= a.NoOfLegs(); ++j)
            EXPECT_SAME_REAL(a.TrafficFlow(i, j), b.TrafficFlow(i, j)) << "flow " << i << " to " << j;
    }
}

// Compares the seven accident costs and the four view values.
void ExpectSameCostsAndView(const SettingsClass& a, const SettingsClass& b)
{
    EXPECT_EQ(a.SVeh_PriorToGivewayLineAccCost(), b.SVeh_PriorToGivewayLineAccCost());
    EXPECT_EQ(a.SVeh_AfterTheGivewayLineAccCost(), b.SVeh_AfterTheGivewayLineAccCost());
    EXPECT_EQ(a.RearEndAccCost(), b.RearEndAccCost());
    EXPECT_EQ(a.EntCirAccCost(), b.EntCirAccCost());
    EXPECT_EQ(a.SideSwipeAccCost(), b.SideSwipeAccCost());
    EXPECT_EQ(a.ExitCirAccCost(), b.ExitCirAccCost());
    EXPECT_EQ(a.OtherAccCost(), b.OtherAccCost());
    EXPECT_EQ(a.ViewSettings()->ScaleFactor(), b.ViewSettings()->ScaleFactor());
    // The direction is saved to ten decimals, so it is compared within 1e-10 rather than at the 15
    // digits FormatReal gives.
    EXPECT_NEAR(a.ViewSettings()->Direction(), b.ViewSettings()->Direction(), 1e-10);
    EXPECT_EQ(a.ViewSettings()->ShowNorth(), b.ViewSettings()->ShowNorth());
    EXPECT_EQ(a.ViewSettings()->ShowLegNumbers(), b.ViewSettings()->ShowLegNumbers());
}

// ---- Saved text of worked examples ----

const std::string NewProjectText =
    "[CentreArea]\r\n"
    "CentreIslandRadius=10\r\n"
    "CirculatingRoadWidth=7\r\n"
    "NoOfCirculatingLanes=1\r\n"
    "CentreIslandEdgeType=1\r\n"
    "[Export]\r\n"
    "CentreX=0\r\n"
    "CentreY=0\r\n"
    "[LegDetails]\r\n"
    "NoOfLegs=0\r\n"
    "[DEF_AccidentCost]\r\n"
    "SVeh_AccidentCost_PriorToGiveway=285000\r\n"
    "SVeh_AccidentCost_AfterTheGiveway=166600\r\n"
    "RearEnd_AccidentCost=29600\r\n"
    "EntCir_AccidentCost=70100\r\n"
    "SideSwipe_AccidentCost=75600\r\n"
    "ExitCir_AccidentCost=94900\r\n"
    "Other_AccidentCost=139500\r\n"
    "[DEF_VIEW]\r\n"
    "Scale=1000\r\n"
    "Direction=0.0000000000\r\n"
    "ShowNorth=1\r\n"
    "ShowLegNo=1\r\n";

TEST(ProjectFileSave, NewProjectWritesDefaultsAndNothingElse)
{
    // A default project writes exactly NewProjectText: no [Leg] or [TrafficFlow] section when
    // NoOfLegs is 0, and CRLF after every line, the last included.
    TempFolder dir;
    RoundaboutDataClass data;
    SettingsClass settings;
    ProjectFile::Save(dir.path / "new.rnd", data, settings);
    EXPECT_EQ(ReadBytes(dir.path / "new.rnd"), NewProjectText);
}

TEST(ProjectFileSave, TwoLegProjectInSectionOrderWithNumberForms)
{
    TempFolder dir;
    RoundaboutDataClass data;
    // 1/3 shows the 15-significant-digit form 0.333333333333333, and 1e15 shows the exponent form
    // 1E+15.
    data.CentreArea().SetCentreIslandRadius(1.0 / 3.0);
    data.CentreArea().SetCirculatingRoadWidth(2.5);
    data.CentreArea().SetNoOfCirculatingLanes(2);
    data.CentreArea().SetExportCentrePointX(-0.5);
    data.CentreArea().SetExportCentrePointY(1e15);
    data.AddLeg();
    data.AddLeg();
    LegClass& leg1 = *data.Leg(1);
    leg1.SetLegType(3);
    leg1.SetLegBearing(359.75);
    leg1.SetLegOffset(-1.25);
    leg1.SetEntRightRadius(StraightRadius);
    // -1 appears unchanged as ExitLeftEdgeType=-1 in the expected text.
    leg1.SetExitLeftEdgeType(-1);
    leg1.AddEntReverseCurve();
    leg1.EntReverseCurve(1)->SetDefinedBy(2);
    leg1.EntReverseCurve(1)->SetIsRightCurveCompound(true);
    // Written as 1E-05, so small reals also take the exponent form.
    leg1.EntReverseCurve(1)->SetLeftLength(0.00001);
    data.Leg(2)->SetLegType(1); // approach only: flows into it are not kept
    data.SetSpeedEnviro(1, 60);
    data.SetSpeedEnviro(2, 70);
    // A flow from leg 1 to itself is kept and written as 10.
    data.SetTrafficFlow(1, 1, 10);
    data.SetTrafficFlow(1, 2, 500); // invalid pair: ignored
    data.SetTrafficFlow(2, 1, 1200.5);
    SettingsClass settings;
    // 562.5 is written as Scale=563, and the rear-end cost 166600.4 below as 166600.
    settings.ViewSettings()->SetScaleFactor(562.5);
    // -Pi/4 is written as 7Pi/4, that is 2Pi - Pi/4 = 5.4977871438 to ten decimals, so a negative
    // direction comes out as the same angle between 0 and 2Pi.
    settings.ViewSettings()->SetDirection(-Pi / 4);
    settings.ViewSettings()->SetShowNorth(false);
    settings.SetRearEndAccCost(166600.4);

    ProjectFile::Save(dir.path / "two.rnd", data, settings);

    // Keys that were never set appear with a new object's values: road widths 5, entry radii 50,
    // exit radii 75, curve radii and lengths 100. StraightRadius prints as 99999999. Each leg's
    // section is followed by its curve sections before the next leg, then come flows, costs and
    // view.
    const std::string expected =
        "[CentreArea]\r\n"
        "CentreIslandRadius=0.333333333333333\r\n"
        "CirculatingRoadWidth=2.5\r\n"
        "NoOfCirculatingLanes=2\r\n"
        "CentreIslandEdgeType=1\r\n"
        "[Export]\r\n"
        "CentreX=-0.5\r\n"
        "CentreY=1E+15\r\n"
        "[LegDetails]\r\n"
        "NoOfLegs=2\r\n"
        "[Leg1]\r\n"
        "LegType=3\r\n"
        "LegBearing=359.75\r\n"
        "LegOffset=-1.25\r\n"
        "EntNoOfLanes=1\r\n"
        "EntRoadWidth=5\r\n"
        "EntOffset=0\r\n"
        "EntRightRadius=99999999\r\n"
        "EntLeftRadius=50\r\n"
        "EntRightEdgeType=1\r\n"
        "EntLeftEdgeType=1\r\n"
        "ExitNoOfLanes=1\r\n"
        "ExitRoadWidth=5\r\n"
        "ExitOffset=0\r\n"
        "ExitRightRadius=75\r\n"
        "ExitLeftRadius=75\r\n"
        "ExitRightEdgeType=1\r\n"
        "ExitLeftEdgeType=-1\r\n"
        "EntNoOfReverseCurves=1\r\n"
        "SpeedEnvironment=60\r\n"
        "[Leg1_ReverseCurve1]\r\n"
        "DefinedBy=2\r\n"
        "RightRadius=100\r\n"
        "RightLength=100\r\n"
        "RightEdgeType=1\r\n"
        "RightCompoundCurve=1\r\n"
        "LeftRadius=100\r\n"
        "LeftLength=1E-05\r\n"
        "LeftEdgeType=1\r\n"
        "LeftCompoundCurve=0\r\n"
        "[Leg2]\r\n"
        "LegType=1\r\n"
        "LegBearing=0\r\n"
        "LegOffset=0\r\n"
        "EntNoOfLanes=1\r\n"
        "EntRoadWidth=5\r\n"
        "EntOffset=0\r\n"
        "EntRightRadius=50\r\n"
        "EntLeftRadius=50\r\n"
        "EntRightEdgeType=1\r\n"
        "EntLeftEdgeType=1\r\n"
        "ExitNoOfLanes=1\r\n"
        "ExitRoadWidth=5\r\n"
        "ExitOffset=0\r\n"
        "ExitRightRadius=75\r\n"
        "ExitLeftRadius=75\r\n"
        "ExitRightEdgeType=1\r\n"
        "ExitLeftEdgeType=1\r\n"
        "EntNoOfReverseCurves=0\r\n"
        "SpeedEnvironment=70\r\n"
        "[TrafficFlow]\r\n"
        "Leg1_to_Leg1=10\r\n"
        "Leg1_to_Leg2=0\r\n"
        "Leg2_to_Leg1=1200.5\r\n"
        "Leg2_to_Leg2=0\r\n"
        "[DEF_AccidentCost]\r\n"
        "SVeh_AccidentCost_PriorToGiveway=285000\r\n"
        "SVeh_AccidentCost_AfterTheGiveway=166600\r\n"
        "RearEnd_AccidentCost=166600\r\n"
        "EntCir_AccidentCost=70100\r\n"
        "SideSwipe_AccidentCost=75600\r\n"
        "ExitCir_AccidentCost=94900\r\n"
        "Other_AccidentCost=139500\r\n"
        "[DEF_VIEW]\r\n"
        "Scale=563\r\n"
        "Direction=5.4977871438\r\n"
        "ShowNorth=0\r\n"
        "ShowLegNo=1\r\n";
    EXPECT_EQ(ReadBytes(dir.path / "two.rnd"), expected);
}

// ---- Round trip ----

class ProjectFileRoundTrip : public ::testing::Test {
protected:
    // Each test gets its own folder, so tests that count files or change permissions never see
    // another test's files.
    TempFolder dir;
};

TEST_F(ProjectFileRoundTrip, TenLegsWithCurvesAndFlowsReadBackEqualAndResaveIdentically)
{
    RoundaboutDataClass data = FullTenLegProject();
    SettingsClass settings = CustomSettings();
    // Set true so that the check after Save shows Save clearing it.
    data.SetDataChanged(true);
    const fs::path first = dir.path / "ten.rnd";
    ProjectFile::Save(first, data, settings);
    EXPECT_FALSE(data.DataChanged());
    EXPECT_FALSE(settings.IsDirty());

    // Read into objects that hold another project, which is replaced.
    RoundaboutDataClass read = SmallProject();
    SettingsClass readSettings;
    readSettings.ViewSettings()->SetScaleFactor(1);
    ProjectFile::Load(first, read, readSettings);

    ExpectSameDescription(data, read);
    ExpectSameCostsAndView(settings, readSettings);
    // A freshly loaded project counts as unchanged, both as a whole and in its centre area.
    EXPECT_FALSE(read.DataChanged());
    EXPECT_FALSE(read.CentreArea().DataChanged());
    EXPECT_FALSE(readSettings.IsDirty());
    // Load stores only what the file holds. Intersection points and the curve list's final bearing
    // are not in the file and stay 0 after loading.
    for (int16_t i = 1; i <= read.NoOfLegs(); ++i) {
        EXPECT_EQ(read.Leg(i)->EntRightIntPoint().X(), 0);
        EXPECT_EQ(read.Leg(i)->ExitLeftIntPoint().Y(), 0);
        EXPECT_EQ(read.Leg(i)->EntReverseCurveList().FinalBearing(), 0);
    }

    // Saving what was read, into a new file and over the old one, gives the
    // same bytes.
    const std::string bytes = ReadBytes(first);
    // A new path first, then the same path. Overwriting must neither keep stale text nor reorder
    // sections.
    ProjectFile::Save(dir.path / "again.rnd", read, readSettings);
    EXPECT_EQ(ReadBytes(dir.path / "again.rnd"), bytes);
    ProjectFile::Save(first, read, readSettings);
    EXPECT_EQ(ReadBytes(first), bytes);
}

// tests/data/full_10_leg.rnd is the saved text of FullTenLegProject with
// CustomSettings: the writer must keep producing exactly these bytes.
TEST_F(ProjectFileRoundTrip, TenLegProjectMatchesTheStoredFile)
{
    // The stored file fixes the format, so any change in the writer's output shows up here as a
    // failure.
    const fs::path stored = fs::path(TOLVE_TEST_DATA_DIR) / "full_10_leg.rnd";
    RoundaboutDataClass data = FullTenLegProject();
    SettingsClass settings = CustomSettings();
    ProjectFile::Save(dir.path / "ten.rnd", data, settings);
    const std::string written = ReadBytes(dir.path / "ten.rnd");
    // On a mismatch the new text is copied to the system temp folder so it can be compared with
    // the stored file. ADD_FAILURE does not stop the test, so the read check below still runs.
    if (written != ReadBytes(stored)) {
        const fs::path actual = fs::temp_directory_path() / "full_10_leg.actual.rnd";
        WriteBytes(actual, written);
        ADD_FAILURE() << "the saved text differs from " << stored << "; it was written to " << actual;
    }

    RoundaboutDataClass read;
    SettingsClass readSettings;
    // The stored file is read rather than the new one, so reading of the pinned bytes is tested
    // even when writing has drifted.
    ProjectFile::Load(stored, read, readSettings);
    ExpectSameDescription(data, read);
    ExpectSameCostsAndView(settings, readSettings);
}

TEST_F(ProjectFileRoundTrip, SavingOverABiggerProjectDropsItsLegsAndKeepsForeignSections)
{
    const fs::path file = dir.path / "p.rnd";
    RoundaboutDataClass big = FullTenLegProject();
    SettingsClass settings;
    // The ten-leg save leaves sections for legs 3 to 10, leg 1's curve sections and flows such as
    // Leg1_to_Leg3. The smaller save below must remove all of them.
    ProjectFile::Save(file, big, settings);
    {
        // What the path-display dialog adds to a saved project.
        FileObject dialog;
        // KeyValueWrite adds keys under a section of a project the program does not own, and Flush
        // puts them on disk. The braces end this object before the bytes are read back.
        dialog.SetFileName(file);
        dialog.KeyValueWrite("DEF_SelectAllVPathsFromLegDetailsForm", "FromLeg", "3");
        dialog.KeyValueWrite("DEF_SelectAllVPathsFromLegDetailsForm", "ShowCAL", "1");
        dialog.Flush();
    }
    // A hand-edited key whose value holds a bare CR cannot be written back,
    // one holding a NUL byte would make the project unreadable; a second
    // section of the same name is hidden from readers and stays so.
    WriteBytes(dir.path / "p.rnd",
               ReadBytes(file) + "[Notes]\r\nText=kept\r\nBad=a\rb\r\n" + std::string("Nul=a\0b\r\n", 9) +
                   "[NOTES]\r\nHidden=1\r\n");

    RoundaboutDataClass small = SmallProject();
    // Saving the two-leg project over the ten-leg file with its foreign sections.
    ProjectFile::Save(file, small, settings);
    const std::string text = ReadBytes(file);
    // Legs 3 to 10, leg 1's reverse curves and every flow to leg 3 must be gone.
    EXPECT_EQ(text.find("[Leg3]"), std::string::npos);
    EXPECT_EQ(text.find("Leg1_ReverseCurve"), std::string::npos);
    EXPECT_EQ(text.find("Leg1_to_Leg3"), std::string::npos);
    // The CR and NUL keys are dropped, and so is the second, differently cased [NOTES] section.
    EXPECT_EQ(text.find("Bad="), std::string::npos);
    EXPECT_EQ(text.find("Nul="), std::string::npos);
    EXPECT_EQ(text.find("Hidden"), std::string::npos);
    // Foreign sections come last, after [DEF_VIEW], in the order they were in, each keeping only
    // the keys that can be written back.
    const std::string tail = "[DEF_SelectAllVPathsFromLegDetailsForm]\r\nFromLeg=3\r\nShowCAL=1\r\n"
                             "[Notes]\r\nText=kept\r\n";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    EXPECT_LT(text.find("[DEF_VIEW]"), text.find("[DEF_SelectAllVPathsFromLegDetailsForm]"));

    // A second save over the result changes no byte.
    ProjectFile::Save(file, small, settings);
    EXPECT_EQ(ReadBytes(file), text);

    RoundaboutDataClass read;
    SettingsClass readSettings;
    // This load succeeds only because the NUL key was dropped: the corpus shows that a file with a
    // NUL byte anywhere is refused.
    ProjectFile::Load(file, read, readSettings);
    ExpectSameDescription(small, read);
}

// ---- Save failures ----

TEST_F(ProjectFileRoundTrip, FailedSaveLeavesOldFileAndChangeFlags)
{
    const fs::path file = dir.path / "p.rnd";
    RoundaboutDataClass data = SmallProject();
    SettingsClass settings;
    // A good save first, so there is an old file to protect.
    ProjectFile::Save(file, data, settings);
    const std::string before = ReadBytes(file);

    // A NaN value is not finite. The writer must raise ErrOverflow with a description that names
    // the file, [Leg2] and LegOffset.
    data.Leg(2)->SetLegOffset(std::numeric_limits<double>::quiet_NaN());
    data.SetDataChanged(true);
    settings.ViewSettings()->SetShowNorth(false);
    // A try with FAIL() is used instead of EXPECT_THROW so the error's number and text can be
    // checked.
    try {
        ProjectFile::Save(file, data, settings);
        FAIL() << "a value that is not finite was written";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.Number(), ErrOverflow);
        EXPECT_NE(e.Description().find(file.string()), std::string::npos) << e.Description();
        EXPECT_NE(e.Description().find("[Leg2]"), std::string::npos) << e.Description();
        EXPECT_NE(e.Description().find("LegOffset"), std::string::npos) << e.Description();
    }
    // After the failure the old bytes, both change flags and the folder's single file must all be
    // as before.
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_TRUE(data.DataChanged());
    EXPECT_TRUE(settings.IsDirty());
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1)
        << "a temporary file was left behind";

    const fs::path nowhere = dir.path / "missing" / "p.rnd";
    // Puts back a finite offset so that the missing folder, not the NaN, is what makes this save
    // fail.
    data.Leg(2)->SetLegOffset(1);
    try {
        ProjectFile::Save(nowhere, data, settings);
        FAIL() << "saved into a folder that does not exist";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.Number(), ErrPathFileAccess);
        EXPECT_NE(e.Description().find(nowhere.string()), std::string::npos) << e.Description();
    }
    EXPECT_TRUE(data.DataChanged());
    EXPECT_TRUE(settings.IsDirty());
}

TEST_F(ProjectFileRoundTrip, SaveIntoReadOnlyFolderFailsAndKeepsOldFile)
{
    // The superuser can write into a folder whose write bit is off, so the expected failure would
    // not happen.
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    const fs::path file = dir.path / "p.rnd";
    RoundaboutDataClass data = SmallProject();
    SettingsClass settings;
    ProjectFile::Save(file, data, settings);
    const std::string before = ReadBytes(file);
    // Read and search only, with no write: nothing can be created or replaced in the folder.
    fs::permissions(dir.path, fs::perms::owner_read | fs::perms::owner_exec);
    data.SetDataChanged(true);
    data.Leg(1)->SetLegBearing(12);
    EXPECT_THROW(ProjectFile::Save(file, data, settings), RunTimeError);
    // Permissions are restored before the byte check. EXPECT_THROW never returns early, so the
    // folder can always be removed afterwards.
    fs::permissions(dir.path, fs::perms::owner_all);
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_TRUE(data.DataChanged());
}

// ---- Reading rules and bad input ----

// What a file of the corpus must give. An empty `check` on success means
// only "it reads"; `section` and `key` must appear in the error text.
struct CorpusCase {
    // Name of the file inside MalformedDir.
    const char* file;
    int error; // 0: the file reads
    // Text, such as a section in brackets or a line number, that must appear in the error's
    // description.
    const char* section;
    const char* key;
    // Run only after a successful read, on the caller's objects. Null when reading without error
    // is all that is checked.
    std::function<void(const RoundaboutDataClass&, const SettingsClass&)> check;
};

// A new centre area's values, as NewProjectText shows: radius 10, width 7, one lane.
void ExpectNoLegsDefaultCentre(const RoundaboutDataClass& d, const SettingsClass&)
{
    EXPECT_EQ(d.NoOfLegs(), 0);
    EXPECT_EQ(d.CentreArea().CentreIslandRadius(), 10);
    EXPECT_EQ(d.CentreArea().CirculatingRoadWidth(), 7);
    EXPECT_EQ(d.CentreArea().NoOfCirculatingLanes(), 1);
}

// The costs the caller holds before reading (the file overrides them).
constexpr double CallerRearEndCost = 12345;
constexpr double CallerSVehPriorCost = 54321;

const std::vector<CorpusCase>& Corpus()
{
    // A function-local static, built once on first use and shared by both corpus tests, so both
    // check each file against the same expected outcome.
    static const std::vector<CorpusCase> cases = {
        // No section of a roundabout's description: not a project.
        {"empty.rnd", ErrInvalidFileFormat, "", "", nullptr},
        {"binary_garbage.rnd", ErrInvalidFileFormat, "", "", nullptr},
        {"not_a_project.rnd", ErrInvalidFileFormat, "", "", nullptr},
        {"keys_outside_section.rnd", 0, "", "", ExpectNoLegsDefaultCentre},
        {"missing_leg_details.rnd", 0, "", "",
         [](const RoundaboutDataClass& d, const SettingsClass&) {
             EXPECT_EQ(d.NoOfLegs(), 0);
             EXPECT_EQ(d.CentreArea().CentreIslandRadius(), 12.5);
         }},
        {"truncated_header.rnd", 0, "", "",
         [](const RoundaboutDataClass& d, const SettingsClass&) {
             EXPECT_EQ(d.NoOfLegs(), 0);
             EXPECT_EQ(d.CentreArea().CentreIslandRadius(), 12.5);
         }},
        {"truncated_mid_value.rnd", 0, "", "",
         [](const RoundaboutDataClass& d, const SettingsClass&) {
             EXPECT_EQ(d.CentreArea().CentreIslandRadius(), 12);
         }},
        {"truncated_mid_key.rnd", 0, "", "",
         [](const RoundaboutDataClass& d, const SettingsClass& s) {
             ASSERT_EQ(d.NoOfLegs(), 2);
             EXPECT_EQ(d.Leg(1)->LegBearing(), 0);
             EXPECT_EQ(d.Leg(2)->legType(), 3);
             EXPECT_EQ(d.Leg(2)->LegBearing(), 0); // the line "LegBea" has no value
             EXPECT_EQ(d.Leg(2)->ExitRightRadius(), 75);
             EXPECT_EQ(d.SpeedEnviro(1), 60);
             // Leg 2's section is cut, so its speed and the flow from leg 1 are 0. The cost
             // section is absent, so the caller's rear-end cost is kept.
             EXPECT_EQ(d.SpeedEnviro(2), 0);
             EXPECT_EQ(d.TrafficFlow(1, 2), 0);
             EXPECT_EQ(s.RearEndAccCost(), CallerRearEndCost);
             EXPECT_EQ(s.ViewSettings()->ScaleFactor(), 1000);
         }},
        // NoOfLegs=2 without a section [Leg2]: a file cut short.
        {"missing_sections.rnd", ErrInvalidFileFormat, "[Leg2]", "NoOfLegs", nullptr},
        {"lf_line_ends.rnd", 0, "", "",
         [](const RoundaboutDataClass& d, const SettingsClass& s) {
             ASSERT_EQ(d.NoOfLegs(), 2);
             EXPECT_EQ(d.Leg(2)->LegBearing(), 90);
             EXPECT_EQ(d.TrafficFlow(2, 1), 201);
             EXPECT_EQ(s.RearEndAccCost(), 29600);
             EXPECT_EQ(s.ViewSettings()->ScaleFactor(), 500);
             EXPECT_FALSE(s.ViewSettings()->ShowLegNumbers());
         }},
        {"blanks_around.rnd", 0, "", "",
         [](const RoundaboutDataClass& d, const SettingsClass&) {
             EXPECT_EQ(d.CentreArea().CentreIslandRadius(), 12.5);
             EXPECT_EQ(d.CentreArea().CirculatingRoadWidth(), 9);
         }},
        {"huge_line.rnd", 0, "", "",
         [](const RoundaboutDataClass& d, const SettingsClass&) {
             EXPECT_EQ(d.CentreArea().CentreIslandRadius(), 11);
         }},
        {"foreign_sections.rnd", 0, "", "",
         [](const RoundaboutDataClass& d, const SettingsClass&) { EXPECT_EQ(d.NoOfLegs(), 2); }},
        {"legtype_bits.rnd", 0, "", "",
         [](const RoundaboutDataClass& d, const SettingsClass&) {
             // Leg types are rounded half to even and then only their two low bits are kept: 3.5
             // becomes 4, whose low bits are 0, while -1 keeps both bits and gives 3.
             ASSERT_EQ(d.NoOfLegs(), 4);
             EXPECT_EQ(d.Leg(1)->legType(), 3); // 7: the two low bits
             EXPECT_EQ(d.Leg(2)->legType(), 2); // 2.5 rounds to even
             EXPECT_EQ(d.Leg(3)->legType(), 0); // 3.5 rounds to 4
             EXPECT_EQ(d.Leg(4)->legType(), 3); // -1
             EXPECT_EQ(d.TrafficFlow(1, 2), 102);
             EXPECT_EQ(d.TrafficFlow(2, 1), 0); // from a departure-only leg
             EXPECT_EQ(d.TrafficFlow(4, 4), 404);
         }},
        {"flow_invalid_pair.rnd", 0, "", "",
         [](const RoundaboutDataClass& d, const SettingsClass&) {
             EXPECT_EQ(d.TrafficFlow(1, 2), 102);
             EXPECT_EQ(d.TrafficFlow(2, 1), 0);
         }},
        {"curve_flags.rnd", 0, "", "",
         [](const RoundaboutDataClass& d, const SettingsClass&) {
             // A missing or empty value reads as a new curve's value, which is why missing
             // DefinedBy gives 1 and the missing length 100.
             ASSERT_EQ(d.Leg(1)->NoOfEntReverseCurves(), 2);
             const ReverseCurveDetailsClass& c1 = *d.Leg(1)->EntReverseCurve(1);
             const ReverseCurveDetailsClass& c2 = *d.Leg(1)->EntReverseCurve(2);
             EXPECT_EQ(c1.DefinedBy(), 1); // missing
             EXPECT_EQ(c1.RightRadius(), 80);
             EXPECT_TRUE(c1.IsRightCurveCompound()); // "-1"
             EXPECT_TRUE(c1.IsLeftCurveCompound());  // ""
             EXPECT_EQ(c2.DefinedBy(), 0);
             EXPECT_FALSE(c2.IsRightCurveCompound()); // "0"
             EXPECT_FALSE(c2.IsLeftCurveCompound());  // missing
             EXPECT_EQ(c2.LeftEdgeType(), 2);
             EXPECT_EQ(c2.LeftLength(), 100);
         }},
        {"curve_count_negative.rnd", 0, "", "",
         [](const RoundaboutDataClass& d, const SettingsClass&) {
             // A negative curve count reads as no curves instead of an error.
             EXPECT_EQ(d.Leg(1)->NoOfEntReverseCurves(), 0);
         }},
        // The most curves the layout can draw read; one more is refused.
        {"curve_count_max.rnd", 0, "", "",
         [](const RoundaboutDataClass& d, const SettingsClass&) {
             // 32766 curves read. The count is held as int16_t, and curve_count_huge below gives
             // ErrOverflow.
             ASSERT_EQ(d.Leg(1)->NoOfEntReverseCurves(), 32766);
             EXPECT_EQ(d.Leg(1)->EntReverseCurve(32766)->DefinedBy(), 1);
             EXPECT_EQ(d.Leg(1)->EntReverseCurve(32766)->RightRadius(), 100);
         }},
        {"view_bad_values.rnd", 0, "", "",
         [](const RoundaboutDataClass&, const SettingsClass& s) {
             EXPECT_EQ(s.ViewSettings()->ScaleFactor(), 1000); // 0
             // Both expected directions lie between 0 and 2π and are written as a whole turn added
             // to or taken from a value.
             EXPECT_NEAR(s.ViewSettings()->Direction(), 2 * 3.14159265358979 - 0.5, 1e-12);
             EXPECT_TRUE(s.ViewSettings()->ShowNorth());       // a word
             EXPECT_FALSE(s.ViewSettings()->ShowLegNumbers()); // -1
         }},
        {"view_nan_scale.rnd", 0, "", "",
         [](const RoundaboutDataClass&, const SettingsClass& s) {
             EXPECT_EQ(s.ViewSettings()->ScaleFactor(), 1000);
             EXPECT_NEAR(s.ViewSettings()->Direction(), 7 - 2 * 3.14159265358979, 1e-12);
         }},
        {"cost_bad_values.rnd", 0, "", "",
         [](const RoundaboutDataClass&, const SettingsClass& s) {
             EXPECT_EQ(s.SVeh_PriorToGivewayLineAccCost(), CallerSVehPriorCost); // -5
             EXPECT_EQ(s.RearEndAccCost(), CallerRearEndCost);                   // a word
             EXPECT_EQ(s.EntCirAccCost(), 70100);                                // empty: the default
             EXPECT_EQ(s.OtherAccCost(), 250000);                                // 2.5E5
             EXPECT_EQ(s.ExitCirAccCost(), 94900);
         }},
        {"non_numeric_real.rnd", ErrTypeMismatch, "[Leg1]", "LegBearing", nullptr},
        {"decimal_comma.rnd", ErrTypeMismatch, "[CentreArea]", "CentreIslandRadius", nullptr},
        {"empty_real.rnd", ErrTypeMismatch, "[Leg2]", "LegBearing", nullptr},
        {"non_numeric_integer.rnd", ErrTypeMismatch, "[CentreArea]", "NoOfCirculatingLanes", nullptr},
        {"non_numeric_flow.rnd", ErrTypeMismatch, "[TrafficFlow]", "Leg1_to_Leg2", nullptr},
        {"non_numeric_speed.rnd", ErrTypeMismatch, "[Leg2]", "SpeedEnvironment", nullptr},
        // A NUL byte anywhere: not a text project (the line is named).
        {"nul_in_value.rnd", ErrInvalidFileFormat, "line 13", "NUL byte", nullptr},
        {"cr_in_value.rnd", ErrTypeMismatch, "[Leg1]", "LegBearing", nullptr},
        {"nan_real.rnd", ErrTypeMismatch, "[Export]", "CentreX", nullptr},
        {"inf_real.rnd", ErrTypeMismatch, "[Export]", "CentreY", nullptr},
        {"hex_real.rnd", ErrTypeMismatch, "[Leg1]", "EntRoadWidth", nullptr},
        {"real_out_of_range.rnd", ErrTypeMismatch, "[Leg1]", "LegOffset", nullptr},
        {"value_5000_chars.rnd", ErrTypeMismatch, "[Leg1]", "LegBearing", nullptr},
        {"no_of_legs_11.rnd", ErrInvalidCall, "[LegDetails]", "NoOfLegs", nullptr},
        {"no_of_legs_huge.rnd", ErrInvalidCall, "[LegDetails]", "NoOfLegs", nullptr},
        {"no_of_legs_negative.rnd", ErrInvalidCall, "[LegDetails]", "NoOfLegs", nullptr},
        {"no_of_legs_overflow.rnd", ErrOverflow, "[LegDetails]", "NoOfLegs", nullptr},
        {"int16_32768.rnd", ErrOverflow, "[Leg1]", "EntNoOfLanes", nullptr},
        {"int16_minus_32769.rnd", ErrOverflow, "[Leg2]", "ExitNoOfLanes", nullptr},
        {"int16_rounds_over.rnd", ErrOverflow, "[Leg1_ReverseCurve1]", "DefinedBy", nullptr},
        {"curve_count_huge.rnd", ErrOverflow, "[Leg1]", "EntNoOfReverseCurves", nullptr},
    };
    return cases;
}

// The caller's project before a read: it must survive every failed read.
struct CallerProject {
    // Starts as SmallProject with two costs and the direction changed and DataChanged set. All of
    // these are checked after a failure to prove the failed read touched nothing.
    RoundaboutDataClass data = SmallProject();
    SettingsClass settings;
    CallerProject()
    {
        settings.SetRearEndAccCost(CallerRearEndCost);
        settings.SetSVeh_PriorToGivewayLineAccCost(CallerSVehPriorCost);
        settings.ViewSettings()->SetDirection(1.5);
        data.SetDataChanged(true);
    }
};

TEST(ProjectFileLoad, EveryCorpusFileGivesItsErrorOrItsDefaults)
{
    // Each file is loaded into a fresh CallerProject. Success must clear both change flags;
    // failure must leave the data, the flags and even the view-settings object as they were.
    for (const CorpusCase& c : Corpus()) {
        SCOPED_TRACE(c.file);
        const fs::path file = MalformedDir / c.file;
        ASSERT_TRUE(fs::exists(file));
        CallerProject caller;
        // Kept so that, after a failure, the test can see Load did not put another view-settings
        // object in its place.
        const auto sharedView = caller.settings.ViewSettings();
        try {
            ProjectFile::Load(file, caller.data, caller.settings);
            // Reached only when Load returns, so a case that expects an error fails here.
            EXPECT_EQ(c.error, 0) << "read without the expected error";
            if (c.check)
                c.check(caller.data, caller.settings);
            EXPECT_FALSE(caller.data.DataChanged());
            EXPECT_FALSE(caller.settings.IsDirty());
        } catch (const RunTimeError& e) {
            EXPECT_EQ(e.Number(), c.error) << e.Description();
            // The description must name the file's full path as well as the case's section and key
            // text.
            EXPECT_NE(e.Description().find(file.string()), std::string::npos) << e.Description();
            EXPECT_NE(e.Description().find(c.section), std::string::npos) << e.Description();
            EXPECT_NE(e.Description().find(c.key), std::string::npos) << e.Description();
            // The current project is kept as it was, flags included.
            ExpectSameDescription(SmallProject(), caller.data);
            EXPECT_TRUE(caller.data.DataChanged());
            EXPECT_EQ(caller.settings.ViewSettings(), sharedView);
            EXPECT_EQ(caller.settings.ViewSettings()->Direction(), 1.5);
            EXPECT_TRUE(caller.settings.IsDirty());
            EXPECT_EQ(caller.settings.RearEndAccCost(), CallerRearEndCost);
        }
    }
}

// The fuzzer's entry point over every file of the corpus, so that any input
// the fuzzer once crashed on is replayed on every test run. Each file must
// also be listed above with what it gives.
TEST(ProjectFileLoad, CorpusReplaysThroughTheFuzzEntryPoint)
{
    // Expected error numbers by file name, taken from the same Corpus().
    std::map<std::string, int> expected;
    for (const CorpusCase& c : Corpus())
        expected[c.file] = c.error;
    std::size_t seen = 0;
    for (const auto& entry : fs::directory_iterator(MalformedDir)) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        ++seen;
        CallerProject caller;
        int error = 0;
        try {
            // ReadFromBytes gets bytes with no file name, so only the error number is compared
            // here, not the description.
            ProjectFile::ReadFromBytes(ReadBytes(entry.path()), caller.data, caller.settings);
        } catch (const RunTimeError& e) {
            error = e.Number();
        }
        auto it = expected.find(name);
        if (it == expected.end()) {
            ADD_FAILURE() << "corpus file without an expected outcome (error " << error << ")";
            continue;
        }
        EXPECT_EQ(error, it->second);
    }
    // With counting above, equal totals mean every listed file is in the folder as well as every
    // file being listed.
    EXPECT_EQ(seen, expected.size());
}

// ---- Files that are not a whole project ----

// The bytes of `text` as UTF-16 (little-endian, with its byte-order mark),
// as an editor saves a text "as Unicode".
std::string Utf16(const std::string& text)
{
    // FF FE is the little-endian byte-order mark. In little-endian order each ASCII byte is
    // followed by a zero byte.
    std::string out = "\xFF\xFE";
    for (const char c : text) {
        out += c;
        out += '\0';
    }
    return out;
}

// A short project of two legs, complete.
const std::string TwoLegText = "[CentreArea]\r\nCentreIslandRadius=12\r\n[LegDetails]\r\nNoOfLegs=2\r\n"
                               "[Leg1]\r\nLegType=3\r\nLegBearing=0\r\n[Leg2]\r\nLegType=3\r\nLegBearing=180\r\n"
                               "[TrafficFlow]\r\nLeg1_to_Leg2=100\r\n";

// Files in which no section of a description is found, and files whose
// NoOfLegs counts a leg whose section is missing, are refused with the file
// named, and the caller's project stays as it was.
TEST(ProjectFileLoad, FilesThatAreNotAWholeProjectAreRefused)
{
    std::string randomBytes;
    std::uint32_t seed = 12345;
    // 1024 pseudo-random bytes from a fixed seed, the same on every run. The top byte of each
    // 32-bit step is kept.
    for (int i = 0; i < 1024; ++i) {
        seed = seed * 1103515245u + 12345u;
        randomBytes += static_cast<char>(seed >> 24);
    }
    // Offset of [Leg2], used to cut the text just before leg 2.
    const std::size_t leg2 = TwoLegText.find("[Leg2]");
    const struct {
        const char* name;
        std::string bytes;
        const char* named; // must appear in the error besides the file
    } cases[] = {
        {"random bytes", randomBytes, "not a roundabout project"},
        {"the project in UTF-16", Utf16(TwoLegText), "not a roundabout project"},
        {"only settings sections",
         "[DEF_General]\r\nDataDir=/tmp\r\n[DEF_VIEW]\r\nScaleFactor=500\r\n[DEF_AccidentCost]\r\nRearEndAccCost=1\r\n",
         "not a roundabout project"},
        {"cut before leg 2", TwoLegText.substr(0, leg2), "[Leg2]"},
        {"cut inside leg 1", TwoLegText.substr(0, TwoLegText.find("LegBearing=0") + 6), "[Leg2]"},
        {"three legs announced, two there",
         std::string(TwoLegText).replace(TwoLegText.find("NoOfLegs=2"), 10, "NoOfLegs=3"), "[Leg3]"},
        // A NUL byte anywhere, lines counted from 1 whatever their ends.
        {"a NUL byte before the first section", std::string("\0\r\n", 3) + TwoLegText,
         "line 1 holds a NUL byte"},
        {"a NUL byte in a section name",
         std::string(TwoLegText).replace(TwoLegText.find("[Leg2]"), 6, std::string("[Leg\0" "2]", 6)),
         "line 8 holds a NUL byte"},
        {"a NUL byte in the view settings, LF line ends",
         "[CentreArea]\nCentreIslandRadius=12\n[DEF_VIEW]\n" + std::string("Scale=5\0\n", 9), "line 4 holds a NUL byte"},
    };
    TempFolder dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir.path / "p.rnd";
        WriteBytes(file, c.bytes);
        // A fresh caller project for each case, so each case checks untouched data on its own.
        CallerProject caller;
        try {
            ProjectFile::Load(file, caller.data, caller.settings);
            ADD_FAILURE() << "read as a project";
        } catch (const RunTimeError& e) {
            // Every case here, whatever its cause, gives ErrInvalidFileFormat.
            EXPECT_EQ(e.Number(), ErrInvalidFileFormat) << e.Description();
            EXPECT_NE(e.Description().find(file.string()), std::string::npos) << e.Description();
            EXPECT_NE(e.Description().find(c.named), std::string::npos) << e.Description();
        }
        ExpectSameDescription(SmallProject(), caller.data);
        EXPECT_TRUE(caller.data.DataChanged());
        EXPECT_EQ(caller.settings.RearEndAccCost(), CallerRearEndCost);
    }
}

// What older and hand-written files rely on stays: a section that is there
// without keys, or with keys missing, reads as a new object's values, and a
// single section of the description is a project.
TEST(ProjectFileLoad, PresentSectionsWithMissingKeysStillRead)
{
    TempFolder dir;
    const fs::path file = dir.path / "p.rnd";
    RoundaboutDataClass data;
    SettingsClass settings;

    // Cut just before leg 2's keys: [Leg2] is there but empty, so leg 2 reads type 0 and entry
    // right radius 50. With no [TrafficFlow] section the flow is 0.
    WriteBytes(file, TwoLegText.substr(0, TwoLegText.find("LegType=3\r\nLegBearing=180")));
    ProjectFile::Load(file, data, settings);
    ASSERT_EQ(data.NoOfLegs(), 2);
    EXPECT_EQ(data.Leg(1)->legType(), 3);
    EXPECT_EQ(data.Leg(2)->legType(), 0);
    EXPECT_EQ(data.Leg(2)->EntRightRadius(), 50);
    EXPECT_EQ(data.TrafficFlow(1, 2), 0);

    // Section names match whatever their case, and [Leg1] may come before [LegDetails].
    WriteBytes(file, "[leg1]\r\nLegType=1\r\n[legdetails]\r\nNoOfLegs=1\r\n");
    ProjectFile::Load(file, data, settings);
    ASSERT_EQ(data.NoOfLegs(), 1);
    EXPECT_EQ(data.Leg(1)->legType(), 1);

    WriteBytes(file, "[CentreArea]\r\nCentreIslandRadius=15\r\n");
    // Loaded into the same objects: the leg of the previous load is gone, so a load replaces
    // rather than merges.
    ProjectFile::Load(file, data, settings);
    EXPECT_EQ(data.NoOfLegs(), 0);
    EXPECT_EQ(data.CentreArea().CentreIslandRadius(), 15);
}

// Damaged copies of the sample (tests/data/damaged): the one holding NUL
// bytes is refused; every other loads, its missing keys read as a new
// object's values, with one warning that counts them and names the first.
TEST(ProjectFileLoad, DamagedFilesAreRefusedOrWarnedOfOnce)
{
    const fs::path damagedDir = fs::path(TOLVE_TEST_DATA_DIR) / "damaged";
    const struct {
        const char* file;
        int missing; // 0: refused
        const char* first;
    } cases[] = {
        {"nul-bytes-in-key.rnd", 0, "line 56 holds a NUL byte"},
        // The same damage with the NUL bytes lost on the way: the key is cut.
        {"nul-in-key.rnd", 2, "section [Leg2], key EntRoadWidth."},
        {"cut-in-last-leg.rnd", 30, "section [Leg4], key EntOffset."},
        {"cut-after-flows-header.rnd", 16, "section [TrafficFlow], key Leg1_to_Leg1."},
        {"cut-mid-flows.rnd", 8, "section [TrafficFlow], key Leg3_to_Leg1."},
        {"centre-area-only.rnd", 3, "section [Export], key CentreX."},
        {"header-only.rnd", 7, "section [CentreArea], key CentreIslandRadius."},
    };
    // Every .rnd in the folder must have a case here, so a new damaged file cannot go untested.
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(damagedDir))
        files += entry.path().extension() == ".rnd";
    EXPECT_EQ(files, std::size(cases)) << "a damaged file without its case";

    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path file = damagedDir / c.file;
        CallerProject caller;
        // Records the messages Load would show. Passing it is how the tests see the warning.
        RecordingPrompt prompt;
        try {
            ProjectFile::Load(file, caller.data, caller.settings, &prompt);
            EXPECT_NE(c.missing, 0) << "read as a project";
        } catch (const RunTimeError& e) {
            EXPECT_EQ(c.missing, 0) << e.Description();
            EXPECT_EQ(e.Number(), ErrInvalidFileFormat);
            EXPECT_NE(e.Description().find(file.string()), std::string::npos) << e.Description();
            EXPECT_NE(e.Description().find(c.first), std::string::npos) << e.Description();
            ExpectSameDescription(SmallProject(), caller.data);
            EXPECT_TRUE(caller.data.DataChanged());
            EXPECT_EQ(caller.settings.RearEndAccCost(), CallerRearEndCost);
            // A refused file gives only the error, with no warning.
            EXPECT_TRUE(prompt.messages.empty());
            continue;
        }
        // Exactly one warning, however many values are missing.
        ASSERT_EQ(prompt.messages.size(), 1u);
        const RecordingPrompt::Message& m = prompt.messages[0];
        EXPECT_EQ(m.kind, UserPrompt::Kind::Exclamation);
        EXPECT_EQ(m.title, ApplicationTitle());
        // The plural wording: the count, then the section and key of the first missing value, then
        // the note about default values.
        EXPECT_EQ(m.text, "Project file \"" + file.string() + "\": " + std::to_string(c.missing) +
                              " values are missing, the first in " + c.first +
                              "\r\nThey were read as default values; the file may be incomplete.");
        // A load that warned still counts as unchanged.
        EXPECT_FALSE(caller.data.DataChanged());
    }

    // What the cut files still read: the flows after the cut are 0.
    RoundaboutDataClass data;
    SettingsClass settings;
    // Flows before the cut keep their values, leg 2 to leg 4 being 710. Leg 3 to leg 1 comes after
    // the cut and reads 0.
    ProjectFile::Load(damagedDir / "cut-mid-flows.rnd", data, settings);
    ASSERT_EQ(data.NoOfLegs(), 4);
    EXPECT_EQ(data.TrafficFlow(2, 4), 710);
    EXPECT_EQ(data.TrafficFlow(3, 1), 0);
}

// One value missing is told in the singular; a file that holds every key
// the writer stores, whatever it holds besides, gives no warning.
TEST(ProjectFileLoad, OneMissingValueIsToldInTheSingular)
{
    TempFolder dir;
    const fs::path file = dir.path / "p.rnd";
    RoundaboutDataClass data = SmallProject();
    SettingsClass settings;
    ProjectFile::Save(file, data, settings);
    const std::string saved = ReadBytes(file);
    // SmallProject's second flow, 650, removed together with its CRLF.
    const std::string key = "Leg2_to_Leg1=650\r\n";
    ASSERT_NE(saved.find(key), std::string::npos);

    RecordingPrompt prompt;
    WriteBytes(file, std::string(saved).erase(saved.find(key), key.size()));
    // Read into the same data, whose leg 2 to leg 1 was 650. The missing key must reset the flow
    // to 0, not leave the old value.
    ProjectFile::Load(file, data, settings, &prompt);
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text, "Project file \"" + file.string() +
                                           "\": 1 value is missing, in section [TrafficFlow], key Leg2_to_Leg1."
                                           "\r\nIt was read as a default value; the file may be incomplete.");
    EXPECT_EQ(data.TrafficFlow(2, 1), 0);

    // Keys in another case, blanks around them and sections the project
    // does not own change nothing.
    prompt.messages.clear();
    std::string edited = saved;
    // Replaces the 12 characters of Leg2_to_Leg1 with an upper-case key padded by blanks.
    edited.replace(edited.find("Leg2_to_Leg1"), 12, "  LEG2_TO_LEG1 ");
    WriteBytes(file, edited + "[DEF_SelectAllVPathsFromLegDetailsForm]\r\nFromLeg=2\r\n");
    ProjectFile::Load(file, data, settings, &prompt);
    EXPECT_TRUE(prompt.messages.empty());
    // The edited key still reads as 650, and the appended foreign section gives no warning.
    EXPECT_EQ(data.TrafficFlow(2, 1), 650);
}

// The sample, every template and whatever the program saves (a new project,
// ten legs with curves, the damaged files once saved) hold every key the
// writer stores: no warning.
TEST(ProjectFileLoad, ShippedAndSavedProjectsLoadWithoutWarning)
{
    const fs::path source(TOLVE_SOURCE_DIR);
    std::vector<fs::path> files = {source / "data" / "sample.rnd"};
    for (const auto& entry : fs::directory_iterator(source / "data" / "templates"))
        files.push_back(entry.path());
    // The sample plus eleven templates, so adding or removing a template changes this count.
    ASSERT_EQ(files.size(), 12u);

    TempFolder dir;
    // Saves a copy with default settings, so every saved file holds the writer's full set of keys.
    auto saved = [&dir](const RoundaboutDataClass& data, const std::string& name) {
        RoundaboutDataClass copy;
        data.CopyDataTo(copy);
        SettingsClass settings;
        const fs::path file = dir.path / name;
        ProjectFile::Save(file, copy, settings);
        return file;
    };
    files.push_back(saved(RoundaboutDataClass(), "new.rnd"));
    files.push_back(saved(FullTenLegProject(), "ten.rnd"));
    // Damaged files that load with missing values must, once saved, hold every key.
    for (const char* damaged : {"cut-in-last-leg.rnd", "cut-mid-flows.rnd", "header-only.rnd"}) {
        RoundaboutDataClass data;
        SettingsClass settings;
        ProjectFile::Load(fs::path(TOLVE_TEST_DATA_DIR) / "damaged" / damaged, data, settings);
        files.push_back(saved(data, std::string("saved ") + damaged));
    }

    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        RoundaboutDataClass data;
        SettingsClass settings;
        RecordingPrompt prompt;
        ProjectFile::Load(file, data, settings, &prompt);
        // The streamed message is evaluated only when the check fails, so front() is read only
        // from a non-empty list.
        EXPECT_TRUE(prompt.messages.empty()) << prompt.messages.front().text;
    }
}

TEST(ProjectFileLoad, MissingFileIsAnErrorAndKeepsTheProject)
{
    TempFolder dir;
    CallerProject caller;
    const fs::path file = dir.path / "nothing here.rnd";
    try {
        ProjectFile::Load(file, caller.data, caller.settings);
        FAIL() << "a missing file was read";
    } catch (const RunTimeError& e) {
        // A missing file gives ErrFileNotFound, not a format error, and names the path.
        EXPECT_EQ(e.Number(), ErrFileNotFound);
        EXPECT_NE(e.Description().find(file.string()), std::string::npos) << e.Description();
    }
    ExpectSameDescription(SmallProject(), caller.data);
    EXPECT_TRUE(caller.data.DataChanged());
    EXPECT_EQ(caller.settings.RearEndAccCost(), CallerRearEndCost);

    // A folder given as the file is also an error, and the project is again left untouched.
    EXPECT_THROW(ProjectFile::Load(dir.path, caller.data, caller.settings), RunTimeError);
    ExpectSameDescription(SmallProject(), caller.data);
}

TEST(ProjectFileLoad, IntegerKeysRoundHalvesToEven)
{
    TempFolder dir;
    const fs::path file = dir.path / "r.rnd";
    // Reals in integer keys round half to even: 2.5 to 2, 1.5E0 to 2, 1e0 to 1, 3.5 to 4, -2.5 to
    // -2. 32767.4 and -32768.5 round to 32767 and -32768, the int16_t limits, so they still fit.
    WriteBytes(file, "[CentreArea]\r\nNoOfCirculatingLanes=2.5\r\nCentreIslandEdgeType=1.5E0\r\n"
                     "[LegDetails]\r\nNoOfLegs=1e0\r\n[Leg1]\r\nEntNoOfLanes=3.5\r\nExitNoOfLanes=-2.5\r\n"
                     "EntRightEdgeType=32767.4\r\nEntLeftEdgeType=-32768.5\r\n");
    RoundaboutDataClass data;
    SettingsClass settings;
    ProjectFile::Load(file, data, settings);
    EXPECT_EQ(data.CentreArea().NoOfCirculatingLanes(), 2);
    EXPECT_EQ(data.CentreArea().CentreIslandEdgeType(), 2);
    ASSERT_EQ(data.NoOfLegs(), 1);
    EXPECT_EQ(data.Leg(1)->EntNoOfLanes(), 4);
    EXPECT_EQ(data.Leg(1)->ExitNoOfLanes(), -2);
    EXPECT_EQ(data.Leg(1)->EntRightEdgeType(), 32767);
    EXPECT_EQ(data.Leg(1)->EntLeftEdgeType(), -32768);
}

TEST(ProjectFileLoad, DescriptionReaderLeavesSettingsSectionsAlone)
{
    // The description's own reader and writer, as the roundabout object uses
    // them on its FileObject.
    TempFolder dir;
    const fs::path file = dir.path / "d.rnd";
    RoundaboutDataClass data = FullTenLegProject();
    {
        FileObject out;
        out.SetFileName(file);
        // SaveDataToFile writes the description only. Flush puts it on disk, and the braces end
        // the writer before the file is read.
        ProjectFile::SaveDataToFile(out, data);
        out.Flush();
    }
    // The description writer puts no settings section, such as DEF_VIEW or DEF_AccidentCost, in
    // the file.
    EXPECT_EQ(ReadBytes(file).find("DEF_"), std::string::npos);
    FileObject in;
    in.SetFileName(file);
    RoundaboutDataClass read;
    // LoadDataFromFile reads the description back from the FileObject alone, with no SettingsClass
    // involved.
    ProjectFile::LoadDataFromFile(in, read);
    ExpectSameDescription(data, read);
}

} // namespace
} // namespace tolve
