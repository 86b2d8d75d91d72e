/*
 * Keeps the values of one approach curve and of a leg's chain of them, marking each object changed
 * whenever one of its sets is called. A copy rebuilds the destination from its reset state through
 * the sets, so it ends marked changed, while Initialize clears the mark. The list grows only
 * through AddReverseCurve, so appends, copies and inserts all meet the MaxNoOfReverseCurves limit.
 */
#include "model/reverse_curve.h"

#include "geometry/run_time_error.h"

namespace tolve {

void ReverseCurveDetailsClass::Initialize()
{
    // Assigning a new object also clears dataChanged_, so the curve ends unchanged; only DefinedBy
    // survives the reset.
    const int16_t definedBy = definedBy_;
    *this = ReverseCurveDetailsClass();
    definedBy_ = definedBy;
}

void ReverseCurveDetailsClass::CopyDataTo(ReverseCurveDetailsClass& dest) const
{
    // The reset keeps dest's own DefinedBy, but the final SetDefinedBy replaces it with this
    // curve's.
    dest.Initialize();
    dest.SetRightRadius(rightRadius_);
    dest.SetRightLength(rightLength_);
    dest.SetIsRightCurveCompound(isRightCurveCompound_);
    dest.SetRightEdgeType(rightEdgeType_);
    dest.SetLeftRadius(leftRadius_);
    dest.SetLeftLength(leftLength_);
    dest.SetIsLeftCurveCompound(isLeftCurveCompound_);
    dest.SetLeftEdgeType(leftEdgeType_);
    dest.SetDefinedBy(definedBy_);
}

void ReverseCurveDetailsClass::SetRightRadius(double v)
{
    rightRadius_ = v;
    dataChanged_ = true;
}

void ReverseCurveDetailsClass::SetRightLength(double v)
{
    rightLength_ = v;
    dataChanged_ = true;
}

void ReverseCurveDetailsClass::SetIsRightCurveCompound(bool v)
{
    isRightCurveCompound_ = v;
    dataChanged_ = true;
}

void ReverseCurveDetailsClass::SetRightEdgeType(int16_t v)
{
    rightEdgeType_ = v;
    dataChanged_ = true;
}

void ReverseCurveDetailsClass::SetLeftRadius(double v)
{
    leftRadius_ = v;
    dataChanged_ = true;
}

void ReverseCurveDetailsClass::SetLeftLength(double v)
{
    leftLength_ = v;
    dataChanged_ = true;
}

void ReverseCurveDetailsClass::SetIsLeftCurveCompound(bool v)
{
    isLeftCurveCompound_ = v;
    dataChanged_ = true;
}

void ReverseCurveDetailsClass::SetLeftEdgeType(int16_t v)
{
    leftEdgeType_ = v;
    dataChanged_ = true;
}

void ReverseCurveDetailsClass::SetDefinedBy(int16_t v)
{
    definedBy_ = v;
    dataChanged_ = true;
}

void ReverseCurveListClass::Initialize()
{
    finalBearing_ = 0;
    finalOffset_ = 0;
    curves_.Clear();
    dataChanged_ = false;
}

void ReverseCurveListClass::CopyDataTo(ReverseCurveListClass& dest) const
{
    // Every curve of dest is dropped before the copies are appended, so dest ends with this list's
    // length and no leftover curves.
    dest.Initialize();
    dest.SetFinalBearing(finalBearing_);
    dest.SetFinalOffset(finalOffset_);
    // An int counter: a 16-bit one would wrap after a full list.
    for (int i = 1; i <= curves_.Count(); ++i) {
        dest.AddReverseCurve();
        curves_.Item(i)->CopyDataTo(*dest.ReverseCurve(dest.NoOfReverseCurves()));
    }
}

void ReverseCurveListClass::SetFinalBearing(double v)
{
    finalBearing_ = v;
    dataChanged_ = true;
}

void ReverseCurveListClass::SetFinalOffset(double v)
{
    finalOffset_ = v;
    dataChanged_ = true;
}

std::string ReverseCurveListClass::TooManyCurvesText()
{
    return "A leg has at most " + std::to_string(MaxNoOfReverseCurves) + " approach curves.";
}

void ReverseCurveListClass::AddReverseCurve()
{
    if (curves_.Count() >= MaxNoOfReverseCurves)
        throw RunTimeError(ErrOverflow, TooManyCurvesText());
    curves_.Add();
    dataChanged_ = true;
}

void ReverseCurveListClass::InsertReverseCurve(int16_t i)
{
    if (i < 1 || i > curves_.Count())
        return;
    // Appending first grows the list by one, and on a full list it throws before any value has
    // moved. Example: with 3 curves and i = 2, the loop copies 3 into 4 and 2 into 3, then curve 2
    // is reset but keeps its DefinedBy, which curve 3 now also holds.
    AddReverseCurve();
    // The values move up one place; the curve objects stay where they are.
    for (int16_t k = curves_.Count(); k > i; --k)
        curves_.Item(k - 1)->CopyDataTo(*curves_.Item(k));
    curves_.Item(i)->Initialize();
    dataChanged_ = true;
}

void ReverseCurveListClass::DeleteReverseCurve(int16_t i)
{
    if (i < 1 || i > curves_.Count())
        return;
    curves_.Delete(i);
    dataChanged_ = true;
}

} // namespace tolve
