/*
 * Unit tests of CentreAreaClass and LegClass that pin their starting values, show that setters
 * store any value unchecked and set change flags, that Initialize restores the starting state, and
 * that CopyDataTo copies every value deeply and marks the destination changed. For a leg,
 * DataChanged reports true only when the leg's own flag and the flags of both reverse curve lists
 * are all set. The leg tests set and clear these three flags one at a time to show what each
 * operation marks.
 */
#include <gtest/gtest.h>

#include "model/centre_area.h"
#include "model/leg.h"

namespace tolve {
namespace {

TEST(CentreArea, CreationValues)
{
    const CentreAreaClass c;
    EXPECT_EQ(c.CentreIslandRadius(), 10);
    EXPECT_EQ(c.CirculatingRoadWidth(), 7);
    EXPECT_EQ(c.NoOfCirculatingLanes(), 1);
    EXPECT_EQ(c.CentreIslandEdgeType(), 1);
    EXPECT_EQ(c.ExportCentrePointX(), 0);
    EXPECT_EQ(c.ExportCentrePointY(), 0);
    EXPECT_FALSE(c.DataChanged());
}

TEST(CentreArea, EverySetMarksTheFlag)
{
    using Set = void (*)(CentreAreaClass&);
    // Each captureless lambda converts to a plain function pointer. Each one runs on a fresh
    // object, so no setter's flag can hide another's. Values such as -3 and 0 show that nothing is
    // rejected.
    const Set sets[] = {
        [](CentreAreaClass& c) { c.SetCentreIslandRadius(-3); },
        [](CentreAreaClass& c) { c.SetCirculatingRoadWidth(9); },
        [](CentreAreaClass& c) { c.SetNoOfCirculatingLanes(0); },
        [](CentreAreaClass& c) { c.SetCentreIslandEdgeType(2); },
        [](CentreAreaClass& c) { c.SetExportCentrePointX(1); },
        [](CentreAreaClass& c) { c.SetExportCentrePointY(2); },
    };
    for (const Set set : sets) {
        CentreAreaClass c;
        set(c);
        EXPECT_TRUE(c.DataChanged());
    }
    CentreAreaClass c;
    c.SetCentreIslandRadius(-3);
    // -3 is stored as given, and SetDataChanged(false) clears the flag a setter raised.
    EXPECT_EQ(c.CentreIslandRadius(), -3);
    c.SetDataChanged(false);
    EXPECT_FALSE(c.DataChanged());
}

// Initialize restores the four design values to their starting values and clears the flag, but
// keeps the export centre coordinates.
TEST(CentreArea, InitializeKeepsTheExportCentre)
{
    CentreAreaClass c;
    c.SetCentreIslandRadius(15);
    c.SetCirculatingRoadWidth(9);
    c.SetNoOfCirculatingLanes(2);
    c.SetCentreIslandEdgeType(2);
    c.SetExportCentrePointX(512345.5);
    c.SetExportCentrePointY(6912345.25);
    c.Initialize();
    EXPECT_EQ(c.CentreIslandRadius(), 10);
    EXPECT_EQ(c.CirculatingRoadWidth(), 7);
    EXPECT_EQ(c.NoOfCirculatingLanes(), 1);
    EXPECT_EQ(c.CentreIslandEdgeType(), 1);
    EXPECT_EQ(c.ExportCentrePointX(), 512345.5);
    EXPECT_EQ(c.ExportCentrePointY(), 6912345.25);
    EXPECT_FALSE(c.DataChanged());
}

TEST(CentreArea, CopyDataToCopiesEveryValue)
{
    CentreAreaClass src;
    src.SetCentreIslandRadius(15);
    src.SetCirculatingRoadWidth(9);
    src.SetNoOfCirculatingLanes(2);
    src.SetCentreIslandEdgeType(2);
    src.SetExportCentrePointX(100);
    src.SetExportCentrePointY(200);
    CentreAreaClass dest;
    // dest's earlier export X of 5 is overwritten, and the copy marks dest as changed.
    dest.SetExportCentrePointX(5);
    src.CopyDataTo(dest);
    EXPECT_EQ(dest.CentreIslandRadius(), 15);
    EXPECT_EQ(dest.CirculatingRoadWidth(), 9);
    EXPECT_EQ(dest.NoOfCirculatingLanes(), 2);
    EXPECT_EQ(dest.CentreIslandEdgeType(), 2);
    EXPECT_EQ(dest.ExportCentrePointX(), 100);
    EXPECT_EQ(dest.ExportCentrePointY(), 200);
    EXPECT_TRUE(dest.DataChanged());
}

void ExpectPointAt(const PointClass& p, double x, double y)
{
    // Exact comparisons, with the height required to be 0.
    EXPECT_EQ(p.X(), x);
    EXPECT_EQ(p.Y(), y);
    EXPECT_EQ(p.z(), 0);
}

TEST(Leg, CreationValues)
{
    const LegClass leg;
    EXPECT_EQ(leg.LegBearing(), 0);
    EXPECT_EQ(leg.LegOffset(), 0);
    EXPECT_EQ(leg.legType(), 0);
    EXPECT_EQ(leg.EntNoOfLanes(), 1);
    EXPECT_EQ(leg.EntRoadWidth(), 5);
    EXPECT_EQ(leg.EntOffset(), 0);
    EXPECT_EQ(leg.EntRightRadius(), 50);
    EXPECT_EQ(leg.EntLeftRadius(), 50);
    EXPECT_EQ(leg.EntRightEdgeType(), 1);
    EXPECT_EQ(leg.EntLeftEdgeType(), 1);
    EXPECT_EQ(leg.ExitNoOfLanes(), 1);
    EXPECT_EQ(leg.ExitRoadWidth(), 5);
    EXPECT_EQ(leg.ExitOffset(), 0);
    EXPECT_EQ(leg.ExitRightRadius(), 75);
    EXPECT_EQ(leg.ExitLeftRadius(), 75);
    EXPECT_EQ(leg.ExitRightEdgeType(), 1);
    EXPECT_EQ(leg.ExitLeftEdgeType(), 1);
    ExpectPointAt(leg.EntLeftIntPoint(), 0, 0);
    ExpectPointAt(leg.EntRightIntPoint(), 0, 0);
    ExpectPointAt(leg.ExitLeftIntPoint(), 0, 0);
    ExpectPointAt(leg.ExitRightIntPoint(), 0, 0);
    EXPECT_EQ(leg.NoOfEntReverseCurves(), 0);
    EXPECT_EQ(leg.NoOfExitReverseCurves(), 0);
    // Asking for curve 1 of an empty list gives nullptr.
    EXPECT_EQ(leg.EntReverseCurve(1), nullptr);
    EXPECT_FALSE(leg.DataChanged());
}

TEST(Leg, SetsStoreAnythingUnchanged)
{
    LegClass leg;
    // 0 lanes, a negative radius and type 7 are all stored unchanged: LegClass does no range
    // checks.
    leg.SetEntNoOfLanes(0);
    leg.SetExitLeftRadius(-12.5);
    leg.SetLegType(7);
    EXPECT_EQ(leg.EntNoOfLanes(), 0);
    EXPECT_EQ(leg.ExitLeftRadius(), -12.5);
    EXPECT_EQ(leg.legType(), 7);
}

TEST(Leg, ChangeFlagNeedsTheLegAndBothLists)
{
    LegClass leg;
    leg.SetLegBearing(45);
    // SetLegBearing alone does not make DataChanged true while either curve list is unmarked.
    EXPECT_FALSE(leg.DataChanged()) << "the lists are still unmarked";

    // Setting the leg's flag to true or false passes the same value to both curve lists.
    leg.SetDataChanged(true);
    EXPECT_TRUE(leg.DataChanged());
    EXPECT_TRUE(leg.EntReverseCurveList().DataChanged());
    EXPECT_TRUE(leg.ExitReverseCurveList().DataChanged());

    leg.SetDataChanged(false);
    EXPECT_FALSE(leg.EntReverseCurveList().DataChanged());
    EXPECT_FALSE(leg.ExitReverseCurveList().DataChanged());

    // Changing a point through its getter marks nothing.
    leg.EntRightIntPoint().SetX(5);
    leg.EntReverseCurveList().SetDataChanged(true);
    leg.ExitReverseCurveList().SetDataChanged(true);
    EXPECT_FALSE(leg.DataChanged());
}

TEST(Leg, AddingACurveMarksTheLegAndEntryListOnly)
{
    LegClass leg;
    // Adding an entry curve marks the leg and the entry list but not the exit list, so DataChanged
    // stays false until the exit list is marked too.
    leg.AddEntReverseCurve();
    EXPECT_EQ(leg.NoOfEntReverseCurves(), 1);
    EXPECT_NE(leg.EntReverseCurve(1), nullptr);
    EXPECT_TRUE(leg.EntReverseCurveList().DataChanged());
    EXPECT_FALSE(leg.ExitReverseCurveList().DataChanged());
    EXPECT_FALSE(leg.DataChanged());
    leg.ExitReverseCurveList().SetDataChanged(true);
    EXPECT_TRUE(leg.DataChanged()) << "the leg's own flag was set by the add";
}

TEST(Leg, IgnoredCurveDeleteStillMarksTheLeg)
{
    LegClass leg;
    leg.AddEntReverseCurve();
    leg.AddEntReverseCurve();
    leg.SetDataChanged(false);
    // Index 5 is beyond the two curves, so nothing is deleted and the entry list stays unmarked.
    // The leg's own flag is still set, which shows once both lists are marked.
    leg.DeleteEntReverseCurve(5);
    EXPECT_EQ(leg.NoOfEntReverseCurves(), 2);
    EXPECT_FALSE(leg.EntReverseCurveList().DataChanged());
    leg.EntReverseCurveList().SetDataChanged(true);
    leg.ExitReverseCurveList().SetDataChanged(true);
    EXPECT_TRUE(leg.DataChanged());
}

TEST(Leg, FinalBearingSetMarksTheListNotTheLeg)
{
    LegClass leg;
    // The final bearing lives on the entry list and marks only that list; the leg's own flag stays
    // clear.
    leg.SetEntReverseCurveFinalBearing(30);
    EXPECT_EQ(leg.EntReverseCurveList().FinalBearing(), 30);
    EXPECT_TRUE(leg.EntReverseCurveList().DataChanged());
    leg.ExitReverseCurveList().SetDataChanged(true);
    EXPECT_FALSE(leg.DataChanged());
}

TEST(Leg, CopyDataToIsADeepCopyOfEveryValue)
{
    LegClass src;
    src.SetLegBearing(100);
    src.SetLegOffset(-1.5);
    src.SetLegType(3);
    src.SetEntNoOfLanes(2);
    src.SetEntRoadWidth(7.5);
    src.SetEntOffset(0.5);
    src.SetEntRightRadius(30);
    src.SetEntLeftRadius(40);
    src.SetEntRightEdgeType(2);
    src.SetEntLeftEdgeType(2);
    src.SetExitNoOfLanes(3);
    src.SetExitRoadWidth(8.5);
    src.SetExitOffset(1.25);
    src.SetExitRightRadius(60);
    src.SetExitLeftRadius(70);
    src.SetExitRightEdgeType(2);
    src.SetExitLeftEdgeType(2);
    src.EntLeftIntPoint().SetX(1);
    src.EntLeftIntPoint().SetY(2);
    src.EntRightIntPoint().SetX(3);
    src.EntRightIntPoint().SetY(4);
    src.ExitLeftIntPoint().SetX(5);
    src.ExitLeftIntPoint().SetY(6);
    src.ExitRightIntPoint().SetX(7);
    src.ExitRightIntPoint().SetY(8);
    src.ExitRightIntPoint().SetZ(9);
    src.AddEntReverseCurve();
    src.EntReverseCurve(1)->SetRightRadius(250);
    src.AddEntReverseCurve();
    src.AddExitReverseCurve();
    src.SetEntReverseCurveFinalOffset(3.5);

    LegClass dest;
    // dest starts with three entry curves, so the copy must leave it with exactly the source's
    // two.
    dest.AddEntReverseCurve();
    dest.AddEntReverseCurve();
    dest.AddEntReverseCurve();
    src.CopyDataTo(dest);

    EXPECT_EQ(dest.LegBearing(), 100);
    EXPECT_EQ(dest.LegOffset(), -1.5);
    EXPECT_EQ(dest.legType(), 3);
    EXPECT_EQ(dest.EntNoOfLanes(), 2);
    EXPECT_EQ(dest.EntRoadWidth(), 7.5);
    EXPECT_EQ(dest.EntOffset(), 0.5);
    EXPECT_EQ(dest.EntRightRadius(), 30);
    EXPECT_EQ(dest.EntLeftRadius(), 40);
    EXPECT_EQ(dest.EntRightEdgeType(), 2);
    EXPECT_EQ(dest.EntLeftEdgeType(), 2);
    EXPECT_EQ(dest.ExitNoOfLanes(), 3);
    EXPECT_EQ(dest.ExitRoadWidth(), 8.5);
    EXPECT_EQ(dest.ExitOffset(), 1.25);
    EXPECT_EQ(dest.ExitRightRadius(), 60);
    EXPECT_EQ(dest.ExitLeftRadius(), 70);
    EXPECT_EQ(dest.ExitRightEdgeType(), 2);
    EXPECT_EQ(dest.ExitLeftEdgeType(), 2);
    ExpectPointAt(dest.EntLeftIntPoint(), 1, 2);
    ExpectPointAt(dest.EntRightIntPoint(), 3, 4);
    ExpectPointAt(dest.ExitLeftIntPoint(), 5, 6);
    ExpectPointAt(dest.ExitRightIntPoint(), 7, 8);
    ASSERT_EQ(dest.NoOfEntReverseCurves(), 2);
    EXPECT_EQ(dest.EntReverseCurve(1)->RightRadius(), 250);
    // Different pointers show the curves were copied, not shared.
    EXPECT_NE(dest.EntReverseCurve(1), src.EntReverseCurve(1));
    EXPECT_EQ(dest.NoOfExitReverseCurves(), 1);
    EXPECT_EQ(dest.EntReverseCurveFinalOffset(), 3.5);
    // After the copy, the leg and both of its lists count as changed.
    EXPECT_TRUE(dest.DataChanged());

    // Nothing is shared with the source.
    dest.EntLeftIntPoint().SetX(-1);
    dest.EntReverseCurve(1)->SetRightRadius(1);
    EXPECT_EQ(src.EntLeftIntPoint().X(), 1);
    EXPECT_EQ(src.EntReverseCurve(1)->RightRadius(), 250);
}

TEST(Leg, InitializeRestoresEverything)
{
    LegClass leg;
    leg.SetLegType(3);
    leg.SetExitRoadWidth(9);
    leg.EntRightIntPoint().SetX(4);
    leg.AddEntReverseCurve();
    leg.SetDataChanged(true);
    // Initialize drops the curves and clears the leg's flag and the entry list's flag along with
    // the values.
    leg.Initialize();
    EXPECT_EQ(leg.legType(), 0);
    EXPECT_EQ(leg.ExitRoadWidth(), 5);
    EXPECT_EQ(leg.EntRightIntPoint().X(), 0);
    EXPECT_EQ(leg.NoOfEntReverseCurves(), 0);
    EXPECT_FALSE(leg.DataChanged());
    EXPECT_FALSE(leg.EntReverseCurveList().DataChanged());
}

} // namespace
} // namespace tolve
