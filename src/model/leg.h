#pragma once

#include <cstdint>

#include "geometry/point_class.h"
#include "model/reverse_curve.h"

namespace tolve {

// What the user enters about one leg: its axis, the approach (Ent) and
// departure (Exit) carriageways with their entry and exit curves, and the
// approach curves. LegBearing is the direction in degrees, clockwise from
// north, in which approaching traffic travels. Right and Left are named for
// the traffic on each carriageway, so Right is the median side.
//
// legType is a set of two bits: 1 approach carriageway, 2 departure
// carriageway. Edge types: 1 kerbing, 2 edge line.
//
// The four intersection points are written by the layout, not by the user.
// Values are stored unchecked; every value set marks the leg's own flag.
class LegClass {
public:
    // Every field back to its creation value, with new points and lists.
    void Initialize();
    // dest is reset, then receives every value, the X and Y of the four
    // points and deep copies of both curve lists; dest ends marked changed.
    void CopyDataTo(LegClass& dest) const;

    // True only when the leg's own flag and the flags of both curve lists
    // are all set. The set stores the value in all three.
    bool DataChanged() const;
    void SetDataChanged(bool v);

    double LegBearing() const { return legBearing_; }
    void SetLegBearing(double v);
    double LegOffset() const { return legOffset_; }
    void SetLegOffset(double v);
    int16_t legType() const { return legType_; }
    void SetLegType(int16_t v);

    int16_t EntNoOfLanes() const { return entNoOfLanes_; }
    void SetEntNoOfLanes(int16_t v);
    double EntRoadWidth() const { return entRoadWidth_; }
    void SetEntRoadWidth(double v);
    double EntOffset() const { return entOffset_; }
    void SetEntOffset(double v);
    double EntRightRadius() const { return entRightRadius_; }
    void SetEntRightRadius(double v);
    double EntLeftRadius() const { return entLeftRadius_; }
    void SetEntLeftRadius(double v);
    int16_t EntRightEdgeType() const { return entRightEdgeType_; }
    void SetEntRightEdgeType(int16_t v);
    int16_t EntLeftEdgeType() const { return entLeftEdgeType_; }
    void SetEntLeftEdgeType(int16_t v);
    PointClass& EntLeftIntPoint() { return entLeftIntPoint_; }
    const PointClass& EntLeftIntPoint() const { return entLeftIntPoint_; }
    PointClass& EntRightIntPoint() { return entRightIntPoint_; }
    const PointClass& EntRightIntPoint() const { return entRightIntPoint_; }

    int16_t ExitNoOfLanes() const { return exitNoOfLanes_; }
    void SetExitNoOfLanes(int16_t v);
    double ExitRoadWidth() const { return exitRoadWidth_; }
    void SetExitRoadWidth(double v);
    double ExitOffset() const { return exitOffset_; }
    void SetExitOffset(double v);
    double ExitRightRadius() const { return exitRightRadius_; }
    void SetExitRightRadius(double v);
    double ExitLeftRadius() const { return exitLeftRadius_; }
    void SetExitLeftRadius(double v);
    int16_t ExitRightEdgeType() const { return exitRightEdgeType_; }
    void SetExitRightEdgeType(int16_t v);
    int16_t ExitLeftEdgeType() const { return exitLeftEdgeType_; }
    void SetExitLeftEdgeType(int16_t v);
    PointClass& ExitLeftIntPoint() { return exitLeftIntPoint_; }
    const PointClass& ExitLeftIntPoint() const { return exitLeftIntPoint_; }
    PointClass& ExitRightIntPoint() { return exitRightIntPoint_; }
    const PointClass& ExitRightIntPoint() const { return exitRightIntPoint_; }

    // Approach curves. The final bearing and offset sets mark the list, not
    // the leg; add, insert and delete mark the leg (the list marks itself).
    ReverseCurveListClass& EntReverseCurveList() { return entReverseCurveList_; }
    const ReverseCurveListClass& EntReverseCurveList() const { return entReverseCurveList_; }
    double EntReverseCurveFinalBearing() const { return entReverseCurveList_.FinalBearing(); }
    void SetEntReverseCurveFinalBearing(double v) { entReverseCurveList_.SetFinalBearing(v); }
    double EntReverseCurveFinalOffset() const { return entReverseCurveList_.FinalOffset(); }
    void SetEntReverseCurveFinalOffset(double v) { entReverseCurveList_.SetFinalOffset(v); }
    int16_t NoOfEntReverseCurves() const { return entReverseCurveList_.NoOfReverseCurves(); }
    // Curve i itself, or nullptr when i is outside 1..NoOfEntReverseCurves.
    ReverseCurveDetailsClass* EntReverseCurve(int16_t i) { return entReverseCurveList_.ReverseCurve(i); }
    const ReverseCurveDetailsClass* EntReverseCurve(int16_t i) const { return entReverseCurveList_.ReverseCurve(i); }
    void AddEntReverseCurve();
    void InsertEntReverseCurve(int16_t i);
    void DeleteEntReverseCurve(int16_t i);

    // The same chain for the departure side.
    ReverseCurveListClass& ExitReverseCurveList() { return exitReverseCurveList_; }
    const ReverseCurveListClass& ExitReverseCurveList() const { return exitReverseCurveList_; }
    double ExitReverseCurveFinalBearing() const { return exitReverseCurveList_.FinalBearing(); }
    void SetExitReverseCurveFinalBearing(double v) { exitReverseCurveList_.SetFinalBearing(v); }
    double ExitReverseCurveFinalOffset() const { return exitReverseCurveList_.FinalOffset(); }
    void SetExitReverseCurveFinalOffset(double v) { exitReverseCurveList_.SetFinalOffset(v); }
    int16_t NoOfExitReverseCurves() const { return exitReverseCurveList_.NoOfReverseCurves(); }
    ReverseCurveDetailsClass* ExitReverseCurve(int16_t i) { return exitReverseCurveList_.ReverseCurve(i); }
    const ReverseCurveDetailsClass* ExitReverseCurve(int16_t i) const { return exitReverseCurveList_.ReverseCurve(i); }
    void AddExitReverseCurve();
    void InsertExitReverseCurve(int16_t i);
    void DeleteExitReverseCurve(int16_t i);

private:
    double legBearing_ = 0;
    double legOffset_ = 0;
    int16_t legType_ = 0;
    int16_t entNoOfLanes_ = 1;
    double entRoadWidth_ = 5;
    double entOffset_ = 0;
    double entRightRadius_ = 50;
    double entLeftRadius_ = 50;
    int16_t entRightEdgeType_ = 1;
    int16_t entLeftEdgeType_ = 1;
    PointClass entLeftIntPoint_;
    PointClass entRightIntPoint_;
    int16_t exitNoOfLanes_ = 1;
    double exitRoadWidth_ = 5;
    double exitOffset_ = 0;
    double exitRightRadius_ = 75;
    double exitLeftRadius_ = 75;
    int16_t exitRightEdgeType_ = 1;
    int16_t exitLeftEdgeType_ = 1;
    PointClass exitLeftIntPoint_;
    PointClass exitRightIntPoint_;
    ReverseCurveListClass entReverseCurveList_;
    ReverseCurveListClass exitReverseCurveList_;
    bool dataChanged_ = false;
};

} // namespace tolve
