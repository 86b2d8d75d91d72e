/*
 * Holds the roundabout description: legs in a one-based list and, beside them, legParams_, whose
 * record i holds leg i's speed and flow row. AddLeg and DeleteLeg keep the two in step. AddNewLeg
 * and RemoveAllLegs change only the legs and leave legParams_ to Sync_LegParam, so until then the
 * guards on speed and flow access answer 0 for legs without a record. Leg order comes from angles
 * between the legs' intersection points.
 */
#include "model/roundabout_data.h"

#include <cstddef>

#include "geometry/constants.h"
#include "geometry/geometry_points.h"
#include "geometry/point_class.h"
#include "geometry/run_time_error.h"

namespace tolve {

RoundaboutDataClass::RoundaboutDataClass()
{
    Initialize();
}

void RoundaboutDataClass::Initialize()
{
    centreArea_ = CentreAreaClass();
    legs_.Clear();
    // The single record is the placeholder at index 0, so record i belongs to leg i once legs are
    // added.
    legParams_.assign(1, LegParam{0, std::vector<double>(1, 0.0)});
    dataChanged_ = false;
}

void RoundaboutDataClass::CopyDataTo(RoundaboutDataClass& dest) const
{
    dest.Initialize();
    centreArea_.CopyDataTo(dest.centreArea_);
    const int16_t n = NoOfLegs();
    for (int16_t i = 1; i <= n; ++i) {
        dest.AddLeg();
        legs_.Item(i)->CopyDataTo(*dest.Leg(i));
    }
    // Flows are copied only after every leg is in dest, because dest's ValidFlowPair checks both
    // legs' types. A pair that is invalid here reads 0, so its hidden value is not carried over.
    for (int16_t i = 1; i <= n; ++i) {
        dest.SetSpeedEnviro(i, SpeedEnviro(i));
        for (int16_t j = 1; j <= n; ++j)
            dest.SetTrafficFlow(i, j, TrafficFlow(i, j));
    }
    dest.SetDataChanged(true);
}

void RoundaboutDataClass::CopyLegDataTo(RoundaboutDataClass& dest) const
{
    // RemoveAllLegs and AddNewLeg leave legParams_ alone, so Sync_LegParam then trims or pads it:
    // a dest that had 4 legs and receives 2 keeps the speeds and flows among legs 1 and 2.
    dest.RemoveAllLegs();
    for (int16_t i = 1; i <= NoOfLegs(); ++i) {
        dest.AddNewLeg();
        legs_.Item(i)->CopyDataTo(*dest.Leg(dest.NoOfLegs()));
    }
    dest.Sync_LegParam();
    dest.SetDataChanged(true);
}

void RoundaboutDataClass::RemoveAllLegs()
{
    legs_.Clear();
}

void RoundaboutDataClass::Sync_LegParam()
{
    const auto n = static_cast<size_t>(NoOfLegs());
    // New records start with an empty row; the loop then pads or cuts every row 1..n to n + 1
    // elements, filling with zeros.
    legParams_.resize(n + 1);
    for (size_t i = 1; i <= n; ++i)
        legParams_[i].flow.resize(n + 1, 0.0);
}

bool RoundaboutDataClass::DataChanged() const
{
    // If any one flag is false (the description's own, the central area's or any leg's), the
    // answer is false.
    if (!dataChanged_ || !centreArea_.DataChanged())
        return false;
    for (int16_t i = 1; i <= NoOfLegs(); ++i) {
        if (!legs_.Item(i)->DataChanged())
            return false;
    }
    return true;
}

void RoundaboutDataClass::SetDataChanged(bool v)
{
    dataChanged_ = v;
    centreArea_.SetDataChanged(v);
    for (int16_t i = 1; i <= NoOfLegs(); ++i)
        legs_.Item(i)->SetDataChanged(v);
}

const PointClass* RoundaboutDataClass::ReferencePoint(int16_t leg, Walk walk) const
{
    const LegClass* l = legs_.Item(leg);
    if (l == nullptr)
        return nullptr;
    switch (l->legType()) {
    case 1:
    case 3:
        return walk == Walk::Next ? &l->EntRightIntPoint() : &l->EntLeftIntPoint();
    case 2:
        return &l->ExitRightIntPoint();
    default:
        // No carriageway: the layout gives such a leg no point.
        return nullptr;
    }
}

int16_t RoundaboutDataClass::NeighbourLeg(int16_t i, Walk walk) const
{
    const PointClass* own = ReferencePoint(i, walk);
    if (own == nullptr)
        return i;
    const PointRecord origin{};
    const PointRecord from = ToPointRecord(*own);
    // Next: the smallest clockwise angle; Prev: the largest. Strict tests,
    // so the lowest-numbered of legs at the same angle wins.
    double best = walk == Walk::Next ? TwoPi : 0.0;
    int16_t result = i;
    const int16_t n = NoOfLegs();
    for (int16_t j = 1; j <= n; ++j) {
        if (j == i)
            continue;
        const PointClass* other = ReferencePoint(j, walk);
        if (other == nullptr)
            continue;
        const double theta = Geometry::CalcAngleAtVertex(from, origin, ToPointRecord(*other));
        // Because best starts at TwoPi or 0 and the tests are strict, Next never picks a leg at
        // exactly TwoPi and Prev never picks one at exactly 0.
        if (walk == Walk::Next ? theta < best : theta > best) {
            best = theta;
            result = j;
        }
    }
    return result;
}

int16_t RoundaboutDataClass::GetNextLeg(int16_t i) const
{
    return NeighbourLeg(i, Walk::Next);
}

int16_t RoundaboutDataClass::GetPrevLeg(int16_t i) const
{
    return NeighbourLeg(i, Walk::Prev);
}

void RoundaboutDataClass::SortRoundaboutLegs()
{
    const int16_t n = NoOfLegs();
    if (n < 2)
        return;

    // Start from the smallest bearing, a negative bearing counting as
    // bearing + 360.
    int16_t start = 1;
    // After the shift, every bearing in 0..360 lies below 361, and the strict test keeps the
    // lowest-numbered leg on a tie. Example: bearings 10, -30 and 200 count as 10, 330 and 200, so
    // the walk starts at leg 1.
    double smallest = 361;
    for (int16_t i = 1; i <= n; ++i) {
        double bearing = legs_.Item(i)->LegBearing();
        if (bearing < 0)
            bearing += 360;
        if (bearing < smallest) {
            smallest = bearing;
            start = i;
        }
    }

    // Walk clockwise for at most n legs; the walk ends early when it comes
    // back to a leg it has seen (coincident points can make it cycle).
    std::vector<bool> taken(static_cast<size_t>(n) + 1, false);
    std::vector<int16_t> order;
    order.reserve(static_cast<size_t>(n));
    // GetNextLeg answers leg itself when that leg has no point, so the taken test also ends the
    // walk there.
    for (int16_t leg = start; order.size() < static_cast<size_t>(n) && !taken[static_cast<size_t>(leg)];
         leg = GetNextLeg(leg)) {
        taken[static_cast<size_t>(leg)] = true;
        order.push_back(leg);
    }
    // Legs the walk did not reach keep their relative order after it.
    for (int16_t i = 1; i <= n; ++i) {
        if (!taken[static_cast<size_t>(i)])
            order.push_back(i);
    }

    // The legs are copied out before any is deleted, because the copies read them. Deleting from n
    // down keeps each index valid, and rebuilding with AddLeg leaves every speed and flow at 0.
    RoundaboutDataClass sorted;
    for (int16_t leg : order) {
        sorted.AddLeg();
        legs_.Item(leg)->CopyDataTo(*sorted.Leg(sorted.NoOfLegs()));
    }
    for (int16_t i = n; i >= 1; --i)
        DeleteLeg(i);
    for (int16_t i = 1; i <= sorted.NoOfLegs(); ++i) {
        AddLeg();
        sorted.Leg(i)->CopyDataTo(*legs_.Item(NoOfLegs()));
    }
}

void RoundaboutDataClass::CheckRoomForLeg() const
{
    if (NoOfLegs() >= MaxNoOfLegs)
        throw RunTimeError(ErrOverflow, "A roundabout has at most 10 legs");
}

void RoundaboutDataClass::AddNewLeg()
{
    CheckRoomForLeg();
    legs_.Add();
    dataChanged_ = true;
}

void RoundaboutDataClass::AddLeg()
{
    CheckRoomForLeg();
    legs_.Add();
    // Example: going from 2 to 3 legs, rows 1 and 2 grow to 4 elements and record 3 gets 4 zeros.
    // Rows missing after AddNewLeg are not reached by the loop.
    const auto n = static_cast<size_t>(NoOfLegs());
    // Rows 1..n-1 gain element n; row 0 stays as it is.
    for (size_t i = 1; i < legParams_.size() && i < n; ++i)
        legParams_[i].flow.resize(n + 1, 0.0);
    legParams_.resize(n + 1);
    legParams_[n] = LegParam{0, std::vector<double>(n + 1, 0.0)};
    dataChanged_ = true;
}

void RoundaboutDataClass::DeleteLeg(int16_t i)
{
    if (i < 1 || i > NoOfLegs())
        return;
    legs_.Delete(i);
    // Both erases are guarded because a leg appended by AddNewLeg may have no record or column.
    // Example: deleting leg 2 of 3 removes record 2 and column 2, so the flow from old leg 3 to
    // leg 1 becomes the flow from 2 to 1.
    const auto k = static_cast<size_t>(i);
    if (k < legParams_.size())
        legParams_.erase(legParams_.begin() + static_cast<std::ptrdiff_t>(k));
    for (size_t r = 1; r < legParams_.size(); ++r) {
        auto& row = legParams_[r].flow;
        if (k < row.size())
            row.erase(row.begin() + static_cast<std::ptrdiff_t>(k));
    }
    dataChanged_ = true;
}

double RoundaboutDataClass::SpeedEnviro(int16_t i) const
{
    if (i < 1 || i > NoOfLegs() || static_cast<size_t>(i) >= legParams_.size())
        return 0;
    return legParams_[static_cast<size_t>(i)].speed;
}

void RoundaboutDataClass::SetSpeedEnviro(int16_t i, double v)
{
    if (i < 1 || i > NoOfLegs() || static_cast<size_t>(i) >= legParams_.size())
        return;
    legParams_[static_cast<size_t>(i)].speed = v;
    dataChanged_ = true;
}

bool RoundaboutDataClass::ValidFlowPair(int16_t from, int16_t to) const
{
    const LegClass* fromLeg = legs_.Item(from);
    const LegClass* toLeg = legs_.Item(to);
    if (fromLeg == nullptr || toLeg == nullptr)
        return false;
    const int16_t fromType = fromLeg->legType();
    const int16_t toType = toLeg->legType();
    if (fromType != 1 && fromType != 3)
        return false;
    if (toType != 2 && toType != 3)
        return false;
    // Legs appended by AddNewLeg have no speed or flows until Sync_LegParam.
    const auto f = static_cast<size_t>(from);
    return f < legParams_.size() && static_cast<size_t>(to) < legParams_[f].flow.size();
}

double RoundaboutDataClass::TrafficFlow(int16_t from, int16_t to) const
{
    if (!ValidFlowPair(from, to))
        return 0;
    return legParams_[static_cast<size_t>(from)].flow[static_cast<size_t>(to)];
}

void RoundaboutDataClass::SetTrafficFlow(int16_t from, int16_t to, double v)
{
    if (!ValidFlowPair(from, to))
        return;
    legParams_[static_cast<size_t>(from)].flow[static_cast<size_t>(to)] = v;
    dataChanged_ = true;
}

} // namespace tolve
