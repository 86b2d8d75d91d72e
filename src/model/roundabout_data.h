#pragma once

#include <cstdint>
#include <vector>

#include "geometry/one_based_list.h"
#include "model/centre_area.h"
#include "model/leg.h"

namespace tolve {

// The roundabout as the user describes it: the central area, legs 1 to
// NoOfLegs, the speed environment of every leg (km/h) and the daily traffic
// (AADT) from every leg to every leg.
//
// A flow pair (from, to) may be read and written only when both legs exist,
// the from-leg has an approach (legType 1 or 3) and the to-leg a departure
// (legType 2 or 3); otherwise the get answers 0 and the set is ignored. A
// value stored for a pair that later becomes invalid is kept and shows
// again when the pair is valid again.
class RoundaboutDataClass {
public:
    // The leg dialog allows at most this many legs; AddLeg and AddNewLeg
    // refuse more with RunTimeError(ErrOverflow).
    static constexpr int16_t MaxNoOfLegs = 10;

    RoundaboutDataClass();

    // A new central area, no legs, no speeds or flows, not changed.
    void Initialize();
    // dest is reset and receives a deep copy of the central area and legs and
    // the speeds and flows the gets answer (hidden flows are not copied);
    // dest ends marked changed throughout.
    void CopyDataTo(RoundaboutDataClass& dest) const;
    // dest's legs are replaced by copies of these; dest keeps its central
    // area and its speeds and flows for the leg numbers it still has.
    void CopyLegDataTo(RoundaboutDataClass& dest) const;
    // Removes every leg; speeds and flows keep their size until Sync_LegParam.
    void RemoveAllLegs();
    // Resizes speeds and flows to NoOfLegs, keeping the values that remain.
    void Sync_LegParam();

    // True only when the description, its central area and every leg (with
    // both its curve lists) are all marked. The set marks all of them.
    bool DataChanged() const;
    void SetDataChanged(bool v);

    CentreAreaClass& CentreArea() { return centreArea_; }
    const CentreAreaClass& CentreArea() const { return centreArea_; }
    int16_t NoOfLegs() const { return legs_.Count(); }
    // Leg i itself, or nullptr when i is outside 1..NoOfLegs.
    LegClass* Leg(int16_t i) { return legs_.Item(i); }
    const LegClass* Leg(int16_t i) const { return legs_.Item(i); }

    // The nearest leg clockwise from leg i, judged by the legs' intersection
    // points as seen from the centre. Legs whose legType gives them no
    // point (anything but 1, 2 or 3) are never answered. Answers i itself
    // when there is no other leg, when i is outside 1..NoOfLegs or when leg
    // i has no point.
    int16_t GetNextLeg(int16_t i) const;
    // The nearest leg anticlockwise from leg i, under the same rules.
    int16_t GetPrevLeg(int16_t i) const;
    // Renumbers the legs clockwise from the leg with the smallest bearing.
    // Legs the walk does not reach follow in their old order. All speeds
    // and flows are 0 afterwards.
    void SortRoundaboutLegs();

    // Appends a new leg without resizing speeds and flows.
    void AddNewLeg();
    // Appends a new leg (legType 0) with speed 0 and zero flows.
    void AddLeg();
    // Removes leg i with its speed and flows; the later legs move down and
    // keep their own data. Ignored unless 1 <= i <= NoOfLegs.
    void DeleteLeg(int16_t i);

    double SpeedEnviro(int16_t i) const;
    void SetSpeedEnviro(int16_t i, double v);
    double TrafficFlow(int16_t from, int16_t to) const;
    void SetTrafficFlow(int16_t from, int16_t to, double v);

private:
    // Speed environment and flow row of one leg; record 0 and element 0 of
    // every row are placeholders.
    struct LegParam {
        double speed = 0;
        std::vector<double> flow;
    };

    enum class Walk { Next, Prev };

    bool ValidFlowPair(int16_t from, int16_t to) const;
    const PointClass* ReferencePoint(int16_t leg, Walk walk) const;
    int16_t NeighbourLeg(int16_t i, Walk walk) const;
    void CheckRoomForLeg() const;

    CentreAreaClass centreArea_;
    OneBasedList<LegClass> legs_;
    std::vector<LegParam> legParams_;
    bool dataChanged_ = false;
};

} // namespace tolve
