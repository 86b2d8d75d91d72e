/*
 * Holds what the user enters for one road leg and tracks whether any of it has changed. Each
 * setter stores its value unchecked and raises only the leg's own flag. The two curve lists keep
 * flags of their own, so the leg's state is read and written across all three. CopyDataTo first
 * resets the destination to creation values, then fills it field by field, point by point and list
 * by list.
 */
#include "model/leg.h"

namespace tolve {

namespace {

// Only the X and Y pass across; the destination point otherwise stays as Initialize left it.
void CopyPointXY(const PointClass& src, PointClass& dest)
{
    dest.SetX(src.X());
    dest.SetY(src.Y());
}

} // namespace

// Assigning a default-built leg resets every field to its in-class value: for example, road widths
// 5, entry radii 50, exit radii 75, one lane, both edge types 1 and the flag clear.
void LegClass::Initialize()
{
    *this = LegClass();
}

void LegClass::CopyDataTo(LegClass& dest) const
{
    // Resetting first means no value from dest's earlier state survives into the copy.
    dest.Initialize();
    // Each setter raises dest's own flag as it goes, but leaves both of dest's curve lists
    // unmarked.
    dest.SetLegBearing(legBearing_);
    dest.SetLegOffset(legOffset_);
    dest.SetLegType(legType_);
    dest.SetEntNoOfLanes(entNoOfLanes_);
    dest.SetEntRoadWidth(entRoadWidth_);
    dest.SetEntOffset(entOffset_);
    dest.SetEntRightRadius(entRightRadius_);
    dest.SetEntLeftRadius(entLeftRadius_);
    dest.SetEntRightEdgeType(entRightEdgeType_);
    dest.SetEntLeftEdgeType(entLeftEdgeType_);
    dest.SetExitNoOfLanes(exitNoOfLanes_);
    dest.SetExitRoadWidth(exitRoadWidth_);
    dest.SetExitOffset(exitOffset_);
    dest.SetExitRightRadius(exitRightRadius_);
    dest.SetExitLeftRadius(exitLeftRadius_);
    dest.SetExitRightEdgeType(exitRightEdgeType_);
    dest.SetExitLeftEdgeType(exitLeftEdgeType_);
    CopyPointXY(entLeftIntPoint_, dest.entLeftIntPoint_);
    CopyPointXY(entRightIntPoint_, dest.entRightIntPoint_);
    CopyPointXY(exitLeftIntPoint_, dest.exitLeftIntPoint_);
    CopyPointXY(exitRightIntPoint_, dest.exitRightIntPoint_);
    // The lists copy themselves, so the curves and their final bearing and offset arrive without
    // passing through the leg's setters.
    entReverseCurveList_.CopyDataTo(dest.entReverseCurveList_);
    exitReverseCurveList_.CopyDataTo(dest.exitReverseCurveList_);
    // Set last, so that all three flags end raised whatever the list copies left in theirs.
    dest.SetDataChanged(true);
}

bool LegClass::DataChanged() const
{
    return dataChanged_ && entReverseCurveList_.DataChanged() && exitReverseCurveList_.DataChanged();
}

void LegClass::SetDataChanged(bool v)
{
    dataChanged_ = v;
    entReverseCurveList_.SetDataChanged(v);
    exitReverseCurveList_.SetDataChanged(v);
}

// Every setter below follows this pattern. The value is stored as given, with no range check, and
// only the leg's own flag is raised.
void LegClass::SetLegBearing(double v)
{
    legBearing_ = v;
    dataChanged_ = true;
}

void LegClass::SetLegOffset(double v)
{
    legOffset_ = v;
    dataChanged_ = true;
}

void LegClass::SetLegType(int16_t v)
{
    legType_ = v;
    dataChanged_ = true;
}

void LegClass::SetEntNoOfLanes(int16_t v)
{
    entNoOfLanes_ = v;
    dataChanged_ = true;
}

void LegClass::SetEntRoadWidth(double v)
{
    entRoadWidth_ = v;
    dataChanged_ = true;
}

void LegClass::SetEntOffset(double v)
{
    entOffset_ = v;
    dataChanged_ = true;
}

void LegClass::SetEntRightRadius(double v)
{
    entRightRadius_ = v;
    dataChanged_ = true;
}

void LegClass::SetEntLeftRadius(double v)
{
    entLeftRadius_ = v;
    dataChanged_ = true;
}

void LegClass::SetEntRightEdgeType(int16_t v)
{
    entRightEdgeType_ = v;
    dataChanged_ = true;
}

void LegClass::SetEntLeftEdgeType(int16_t v)
{
    entLeftEdgeType_ = v;
    dataChanged_ = true;
}

void LegClass::SetExitNoOfLanes(int16_t v)
{
    exitNoOfLanes_ = v;
    dataChanged_ = true;
}

void LegClass::SetExitRoadWidth(double v)
{
    exitRoadWidth_ = v;
    dataChanged_ = true;
}

void LegClass::SetExitOffset(double v)
{
    exitOffset_ = v;
    dataChanged_ = true;
}

void LegClass::SetExitRightRadius(double v)
{
    exitRightRadius_ = v;
    dataChanged_ = true;
}

void LegClass::SetExitLeftRadius(double v)
{
    exitLeftRadius_ = v;
    dataChanged_ = true;
}

void LegClass::SetExitRightEdgeType(int16_t v)
{
    exitRightEdgeType_ = v;
    dataChanged_ = true;
}

void LegClass::SetExitLeftEdgeType(int16_t v)
{
    exitLeftEdgeType_ = v;
    dataChanged_ = true;
}

// The list changes itself, and the leg's flag is raised as well. Insert and delete hand i to the
// list unchecked.
void LegClass::AddEntReverseCurve()
{
    entReverseCurveList_.AddReverseCurve();
    dataChanged_ = true;
}

void LegClass::InsertEntReverseCurve(int16_t i)
{
    entReverseCurveList_.InsertReverseCurve(i);
    dataChanged_ = true;
}

void LegClass::DeleteEntReverseCurve(int16_t i)
{
    entReverseCurveList_.DeleteReverseCurve(i);
    dataChanged_ = true;
}

void LegClass::AddExitReverseCurve()
{
    exitReverseCurveList_.AddReverseCurve();
    dataChanged_ = true;
}

void LegClass::InsertExitReverseCurve(int16_t i)
{
    exitReverseCurveList_.InsertReverseCurve(i);
    dataChanged_ = true;
}

void LegClass::DeleteExitReverseCurve(int16_t i)
{
    exitReverseCurveList_.DeleteReverseCurve(i);
    dataChanged_ = true;
}

} // namespace tolve
