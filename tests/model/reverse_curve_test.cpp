/*
 * Checks the two reverse-curve types through their public calls only. A single
 * ReverseCurveDetailsClass has creation values, setters that store any value and mark the curve
 * changed, an Initialize that keeps DefinedBy, and a CopyDataTo that copies every value.
 * ReverseCurveListClass is indexed from 1, answers nullptr outside its range, ignores deletes and
 * inserts at positions it does not hold, and refuses growth past its bound with a RunTimeError.
 * The list's change flag is kept apart from the flags of the curves it holds.
 */
#include <gtest/gtest.h>

#include "geometry/run_time_error.h"
#include "model/reverse_curve.h"

namespace tolve {
namespace {

// A list of three curves told apart by their right radius (A = 1, B = 2,
// C = 3) and DefinedBy (A = 1, B = 2, C = 1), flags cleared.
class ReverseCurveListABC : public ::testing::Test {
protected:
    // Flags are cleared last, so a test can tell whether the call it checks marked the curve or
    // the list.
    void SetUp() override
    {
        // The list starts empty, so after each AddReverseCurve the new curve sits at position i.
        for (int16_t i = 1; i <= 3; ++i) {
            list.AddReverseCurve();
            list.ReverseCurve(i)->SetRightRadius(i);
            list.ReverseCurve(i)->SetDefinedBy(i == 2 ? 2 : 1);
            list.ReverseCurve(i)->SetDataChanged(false);
        }
        list.SetDataChanged(false);
    }

    ReverseCurveListClass list;
};

// A default-built curve has 100 for both radii and both lengths, edge type 1, no compound flags,
// DefinedBy 0 and no change mark.
TEST(ReverseCurveDetails, CreationValues)
{
    const ReverseCurveDetailsClass c;
    EXPECT_EQ(c.RightRadius(), 100);
    EXPECT_EQ(c.RightLength(), 100);
    EXPECT_FALSE(c.IsRightCurveCompound());
    EXPECT_EQ(c.RightEdgeType(), 1);
    EXPECT_EQ(c.LeftRadius(), 100);
    EXPECT_EQ(c.LeftLength(), 100);
    EXPECT_FALSE(c.IsLeftCurveCompound());
    EXPECT_EQ(c.LeftEdgeType(), 1);
    EXPECT_EQ(c.DefinedBy(), 0);
    EXPECT_FALSE(c.DataChanged());
}

// A negative radius is stored unchanged. The flag is cleared between the two sets to show that
// each setter marks the curve on its own.
TEST(ReverseCurveDetails, SetsStoreUncheckedAndMark)
{
    ReverseCurveDetailsClass c;
    c.SetLeftRadius(-20);
    EXPECT_EQ(c.LeftRadius(), -20);
    EXPECT_TRUE(c.DataChanged());
    c.SetDataChanged(false);
    c.SetIsLeftCurveCompound(true);
    EXPECT_TRUE(c.IsLeftCurveCompound());
    EXPECT_TRUE(c.DataChanged());
}

// Initialize returns every value to its creation value and clears the flag. DefinedBy is the one
// value it leaves alone: 2 stays 2.
TEST(ReverseCurveDetails, InitializeKeepsDefinedBy)
{
    ReverseCurveDetailsClass c;
    c.SetDefinedBy(2);
    c.SetRightRadius(30);
    c.SetLeftEdgeType(2);
    c.Initialize();
    EXPECT_EQ(c.DefinedBy(), 2);
    EXPECT_EQ(c.RightRadius(), 100);
    EXPECT_EQ(c.LeftEdgeType(), 1);
    EXPECT_FALSE(c.DataChanged());
}

// DefinedBy is copied too (the destination's 1 becomes 2), and the copy marks the destination
// changed.
TEST(ReverseCurveDetails, CopyDataToCopiesEveryValue)
{
    ReverseCurveDetailsClass src;
    src.SetRightRadius(11);
    src.SetRightLength(12);
    src.SetIsRightCurveCompound(true);
    src.SetRightEdgeType(2);
    src.SetLeftRadius(13);
    src.SetLeftLength(14);
    src.SetIsLeftCurveCompound(true);
    src.SetLeftEdgeType(2);
    src.SetDefinedBy(2);
    ReverseCurveDetailsClass dest;
    dest.SetDefinedBy(1);
    src.CopyDataTo(dest);
    EXPECT_EQ(dest.RightRadius(), 11);
    EXPECT_EQ(dest.RightLength(), 12);
    EXPECT_TRUE(dest.IsRightCurveCompound());
    EXPECT_EQ(dest.RightEdgeType(), 2);
    EXPECT_EQ(dest.LeftRadius(), 13);
    EXPECT_EQ(dest.LeftLength(), 14);
    EXPECT_TRUE(dest.IsLeftCurveCompound());
    EXPECT_EQ(dest.LeftEdgeType(), 2);
    EXPECT_EQ(dest.DefinedBy(), 2);
    EXPECT_TRUE(dest.DataChanged());
}

// An empty list answers nullptr for position 0 and position 1 alike, and zero for both final
// values.
TEST(ReverseCurveList, NewListIsEmpty)
{
    ReverseCurveListClass list;
    EXPECT_EQ(list.NoOfReverseCurves(), 0);
    EXPECT_EQ(list.ReverseCurve(0), nullptr);
    EXPECT_EQ(list.ReverseCurve(1), nullptr);
    EXPECT_EQ(list.FinalBearing(), 0);
    EXPECT_EQ(list.FinalOffset(), 0);
    EXPECT_FALSE(list.DataChanged());
}

// Each add marks the list. Position 3 lies past the count of 2, so it gives nullptr.
TEST(ReverseCurveList, AddedCurvesHaveCreationValues)
{
    ReverseCurveListClass list;
    list.AddReverseCurve();
    list.AddReverseCurve();
    ASSERT_EQ(list.NoOfReverseCurves(), 2);
    EXPECT_TRUE(list.DataChanged());
    for (int16_t i = 1; i <= 2; ++i) {
        const ReverseCurveDetailsClass* c = list.ReverseCurve(i);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->RightRadius(), 100);
        EXPECT_EQ(c->LeftRadius(), 100);
        EXPECT_EQ(c->RightLength(), 100);
        EXPECT_EQ(c->LeftLength(), 100);
        EXPECT_FALSE(c->IsRightCurveCompound());
        EXPECT_FALSE(c->IsLeftCurveCompound());
        EXPECT_EQ(c->RightEdgeType(), 1);
        EXPECT_EQ(c->LeftEdgeType(), 1);
        EXPECT_EQ(c->DefinedBy(), 0);
    }
    EXPECT_EQ(list.ReverseCurve(3), nullptr);
}

// Deleting position 1 removes that object itself: B's object moves from position 2 to 1, still
// with radius 2.
TEST_F(ReverseCurveListABC, DeleteMovesTheLaterObjectsDown)
{
    ReverseCurveDetailsClass* b = list.ReverseCurve(2);
    ReverseCurveDetailsClass* c = list.ReverseCurve(3);
    list.DeleteReverseCurve(1);
    ASSERT_EQ(list.NoOfReverseCurves(), 2);
    EXPECT_EQ(list.ReverseCurve(1), b);
    EXPECT_EQ(list.ReverseCurve(2), c);
    EXPECT_EQ(b->RightRadius(), 2);
    EXPECT_EQ(list.ReverseCurve(3), nullptr);
    EXPECT_TRUE(list.DataChanged());
}

// Position 4 is one past the count, yet Insert ignores it just as Delete does, so Insert cannot
// append. None of the ignored calls marks the list.
TEST_F(ReverseCurveListABC, IndexesOutsideTheListChangeNothing)
{
    for (int16_t i : {int16_t{0}, int16_t{4}, int16_t{-1}}) {
        list.DeleteReverseCurve(i);
        list.InsertReverseCurve(i);
    }
    EXPECT_EQ(list.NoOfReverseCurves(), 3);
    for (int16_t i = 1; i <= 3; ++i)
        EXPECT_EQ(list.ReverseCurve(i)->RightRadius(), i);
    EXPECT_FALSE(list.DataChanged());
}

// Insert works on values rather than objects: a curve is added and values are shifted towards the
// end. The object at the insert position is then reset to creation values, keeping its DefinedBy 2
// and an unmarked flag. Radii by position go from 1,2,3 to 1,100,2,3.
TEST_F(ReverseCurveListABC, InsertAtTwoShiftsValuesNotObjects)
{
    ReverseCurveDetailsClass* second = list.ReverseCurve(2);
    list.InsertReverseCurve(2);
    ASSERT_EQ(list.NoOfReverseCurves(), 4);
    EXPECT_TRUE(list.DataChanged());
    // A, fresh, B, C; the fresh curve is the object that held B.
    EXPECT_EQ(list.ReverseCurve(1)->RightRadius(), 1);
    EXPECT_EQ(list.ReverseCurve(2), second);
    EXPECT_EQ(second->RightRadius(), 100);
    EXPECT_EQ(second->DefinedBy(), 2);
    EXPECT_FALSE(second->DataChanged());
    EXPECT_EQ(list.ReverseCurve(3)->RightRadius(), 2);
    EXPECT_EQ(list.ReverseCurve(3)->DefinedBy(), 2);
    EXPECT_EQ(list.ReverseCurve(4)->RightRadius(), 3);
    EXPECT_EQ(list.ReverseCurve(4)->DefinedBy(), 1);
}

// With one curve, inserting at 1 leaves position 1 reset (LeftLength 100) but still DefinedBy 2.
// Position 2 takes the old values, 40 and DefinedBy 2.
TEST(ReverseCurveList, InsertAtOneOfOneCurve)
{
    ReverseCurveListClass list;
    list.AddReverseCurve();
    list.ReverseCurve(1)->SetDefinedBy(2);
    list.ReverseCurve(1)->SetLeftLength(40);
    list.InsertReverseCurve(1);
    ASSERT_EQ(list.NoOfReverseCurves(), 2);
    EXPECT_EQ(list.ReverseCurve(1)->LeftLength(), 100);
    EXPECT_EQ(list.ReverseCurve(1)->DefinedBy(), 2);
    EXPECT_EQ(list.ReverseCurve(2)->LeftLength(), 40);
    EXPECT_EQ(list.ReverseCurve(2)->DefinedBy(), 2);
}

// The destination's four curves give way to three new objects (the pointers differ) that hold
// equal values. The final bearing and offset are copied and the destination is marked.
TEST_F(ReverseCurveListABC, CopyDataToMakesNewEqualCurves)
{
    list.SetFinalBearing(123.5);
    list.SetFinalOffset(-2.25);
    ReverseCurveListClass dest;
    dest.AddReverseCurve();
    dest.AddReverseCurve();
    dest.AddReverseCurve();
    dest.AddReverseCurve();
    list.CopyDataTo(dest);
    EXPECT_EQ(dest.FinalBearing(), 123.5);
    EXPECT_EQ(dest.FinalOffset(), -2.25);
    ASSERT_EQ(dest.NoOfReverseCurves(), 3);
    EXPECT_TRUE(dest.DataChanged());
    for (int16_t i = 1; i <= 3; ++i) {
        EXPECT_NE(dest.ReverseCurve(i), list.ReverseCurve(i));
        EXPECT_EQ(dest.ReverseCurve(i)->RightRadius(), i);
        EXPECT_EQ(dest.ReverseCurve(i)->DefinedBy(), list.ReverseCurve(i)->DefinedBy());
    }
    // Changing the copy leaves the source's radius at 1, so no curve object is shared.
    dest.ReverseCurve(1)->SetRightRadius(77);
    EXPECT_EQ(list.ReverseCurve(1)->RightRadius(), 1);
}

// A full list copies (a 16-bit loop counter would wrap at the last curve of
// a list at the 16-bit bound), and refuses one curve more, by Add or by
// Insert, with the message the project file reader gives, unchanged.
TEST(ReverseCurveList, FullListCopiesAndRefusesOneMore)
{
    // The bound is 32766, one below the largest int16_t value of 32767.
    EXPECT_EQ(ReverseCurveListClass::MaxNoOfReverseCurves, 32766);
    ReverseCurveListClass full;
    for (int i = 0; i < ReverseCurveListClass::MaxNoOfReverseCurves; ++i)
        full.AddReverseCurve();
    // The last position equals the bound, so an int16_t index still reaches it.
    full.ReverseCurve(32766)->SetRightRadius(5);
    ReverseCurveListClass dest;
    full.CopyDataTo(dest);
    ASSERT_EQ(dest.NoOfReverseCurves(), 32766);
    EXPECT_EQ(dest.ReverseCurve(32766)->RightRadius(), 5);

    // The flag is cleared so the test can show that a refused curve does not mark the list.
    full.SetDataChanged(false);
    // Both routes that grow the list are tried: first Add, then Insert at position 1.
    for (const bool insert : {false, true}) {
        SCOPED_TRACE(insert ? "insert" : "add");
        try {
            if (insert)
                full.InsertReverseCurve(1);
            else
                full.AddReverseCurve();
            ADD_FAILURE() << "a list took its 32767th curve";
        } catch (const RunTimeError& e) {
            EXPECT_EQ(e.Number(), ErrOverflow);
            EXPECT_EQ(e.Description(), "A leg has at most 32766 approach curves.");
            EXPECT_EQ(e.Description(), ReverseCurveListClass::TooManyCurvesText());
        }
        // A refused call leaves the count, the last curve's value and the change flag as they
        // were.
        EXPECT_EQ(full.NoOfReverseCurves(), 32766);
        EXPECT_EQ(full.ReverseCurve(32766)->RightRadius(), 5);
        EXPECT_FALSE(full.DataChanged());
    }
}

// Changing a curve does not mark the list, while the list's own setter does. Initialize empties
// the list, zeroes the offset and clears the flag.
TEST_F(ReverseCurveListABC, FlagsOfListAndCurvesAreSeparate)
{
    list.ReverseCurve(1)->SetLeftRadius(9);
    EXPECT_FALSE(list.DataChanged());
    list.SetFinalOffset(1);
    EXPECT_TRUE(list.DataChanged());
    list.Initialize();
    EXPECT_EQ(list.NoOfReverseCurves(), 0);
    EXPECT_EQ(list.FinalOffset(), 0);
    EXPECT_FALSE(list.DataChanged());
}

} // namespace
} // namespace tolve
