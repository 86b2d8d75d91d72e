#pragma once

#include <cstdint>
#include <string>

#include "geometry/one_based_list.h"

namespace tolve {

// One approach curve upstream of a leg's entry curve: the arc on the right
// (median) edge and on the left (kerb) edge of the approach, each with its
// radius, length, compound/reverse sense and edge finish.
class ReverseCurveDetailsClass {
public:
    // Restores the creation values of every field except DefinedBy.
    void Initialize();
    // dest is reset, then every value is copied through its sets; dest ends
    // marked changed.
    void CopyDataTo(ReverseCurveDetailsClass& dest) const;

    bool DataChanged() const { return dataChanged_; }
    void SetDataChanged(bool v) { dataChanged_ = v; }

    double RightRadius() const { return rightRadius_; }
    void SetRightRadius(double v);
    double RightLength() const { return rightLength_; }
    void SetRightLength(double v);
    bool IsRightCurveCompound() const { return isRightCurveCompound_; }
    void SetIsRightCurveCompound(bool v);
    int16_t RightEdgeType() const { return rightEdgeType_; }
    void SetRightEdgeType(int16_t v);
    double LeftRadius() const { return leftRadius_; }
    void SetLeftRadius(double v);
    double LeftLength() const { return leftLength_; }
    void SetLeftLength(double v);
    bool IsLeftCurveCompound() const { return isLeftCurveCompound_; }
    void SetIsLeftCurveCompound(bool v);
    int16_t LeftEdgeType() const { return leftEdgeType_; }
    void SetLeftEdgeType(int16_t v);
    // How the curve was entered: 0 not yet stored, 1 by its arc, 2 by its
    // start tangent.
    int16_t DefinedBy() const { return definedBy_; }
    void SetDefinedBy(int16_t v);

private:
    double rightRadius_ = 100;
    double rightLength_ = 100;
    bool isRightCurveCompound_ = false;
    int16_t rightEdgeType_ = 1;
    double leftRadius_ = 100;
    double leftLength_ = 100;
    bool isLeftCurveCompound_ = false;
    int16_t leftEdgeType_ = 1;
    bool dataChanged_ = false;
    int16_t definedBy_ = 0;
};

// The chain of approach curves of one carriageway: curve 1 adjoins the
// entry curve, each further curve lies farther upstream.
class ReverseCurveListClass {
public:
    // The most curves the layout can draw: it adds one element per curve to
    // edge lists that already hold the entry element, within the 16-bit
    // bound of a list. The list holds no more, and a project file asking
    // for more is neither read nor written.
    static constexpr int16_t MaxNoOfReverseCurves = OneBasedList<ReverseCurveDetailsClass>::MaxCount - 1;
    // The message that refuses a curve beyond MaxNoOfReverseCurves.
    static std::string TooManyCurvesText();

    // FinalBearing and FinalOffset 0, no curves, not changed.
    void Initialize();
    // dest is reset and receives new curve objects equal to these.
    void CopyDataTo(ReverseCurveListClass& dest) const;

    bool DataChanged() const { return dataChanged_; }
    void SetDataChanged(bool v) { dataChanged_ = v; }

    double FinalBearing() const { return finalBearing_; }
    void SetFinalBearing(double v);
    double FinalOffset() const { return finalOffset_; }
    void SetFinalOffset(double v);

    int16_t NoOfReverseCurves() const { return curves_.Count(); }
    // Curve i itself, or nullptr when i is outside 1..NoOfReverseCurves.
    ReverseCurveDetailsClass* ReverseCurve(int16_t i) { return curves_.Item(i); }
    const ReverseCurveDetailsClass* ReverseCurve(int16_t i) const { return curves_.Item(i); }

    // Appends a curve with the creation values. A list that holds
    // MaxNoOfReverseCurves already raises RunTimeError(ErrOverflow,
    // TooManyCurvesText()) and stays as it was.
    void AddReverseCurve();
    // Shifts the values of curves i.. up one place and resets curve i (which
    // keeps its DefinedBy). Ignored unless 1 <= i <= NoOfReverseCurves.
    void InsertReverseCurve(int16_t i);
    // Removes curve i; later curve objects move down. Ignored unless
    // 1 <= i <= NoOfReverseCurves.
    void DeleteReverseCurve(int16_t i);

private:
    double finalBearing_ = 0;
    double finalOffset_ = 0;
    OneBasedList<ReverseCurveDetailsClass> curves_;
    bool dataChanged_ = false;
};

} // namespace tolve
