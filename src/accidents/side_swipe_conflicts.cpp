/*
 * Collects, for one movement, the other movements that share its circulating or departure
 * elements, with their summed flow. SharedMovements is built once from both path lists as a flat
 * table of movements present in both; CirculatingConflictSet consults it while sweeping the ring
 * with bounded LegWalks, and DepartureConflictSet takes every movement into the exit leg. Admit
 * keeps each pair and adds its flow to QTotal, in admission order.
 */
#include "accidents/side_swipe_conflicts.h"

#include "accidents/leg_walk.h"
#include "geometry/vehicle_path.h"
#include "model/roundabout_data.h"

namespace tolve {

namespace {

std::vector<bool> MovementsOf(int16_t noOfLegs, const VehiclePathListClass& paths)
{
    const auto n = static_cast<size_t>(noOfLegs);
    // Flat table indexed from*(n+1)+to with row and column 0 unused; with 4 legs, movement 2->3
    // sits at 13.
    std::vector<bool> has((n + 1) * (n + 1), false);
    for (int16_t i = 1; i <= paths.NoOfVPaths(); ++i) {
        const VehiclePathClass& p = *paths.VPath(i);
        if (p.FromLeg() >= 1 && p.FromLeg() <= noOfLegs && p.ToLeg() >= 1 && p.ToLeg() <= noOfLegs)
            has[static_cast<size_t>(p.FromLeg()) * (n + 1) + static_cast<size_t>(p.ToLeg())] = true;
    }
    return has;
}

} // namespace

SharedMovements::SharedMovements(int16_t noOfLegs, const VehiclePathListClass& cutting,
                                 const VehiclePathListClass& notCutting)
    : noOfLegs_(noOfLegs), shared_(MovementsOf(noOfLegs, cutting))
{
    const std::vector<bool> other = MovementsOf(noOfLegs, notCutting);
    // A movement counts as shared only when both lists hold it.
    for (size_t i = 0; i < shared_.size(); ++i)
        shared_[i] = shared_[i] && other[i];
}

bool SharedMovements::IsShared(int16_t x, int16_t y) const
{
    if (x < 1 || x > noOfLegs_ || y < 1 || y > noOfLegs_)
        return false;
    return shared_[static_cast<size_t>(x) * (static_cast<size_t>(noOfLegs_) + 1) + static_cast<size_t>(y)];
}

namespace {

using Direction = LegWalk::Direction;

void Admit(const RoundaboutDataClass& data, SideSwipeConflictSet& set, int16_t x, int16_t y)
{
    set.QTotal += data.TrafficFlow(x, y);
    set.pairs.emplace_back(x, y);
}

// True when the legs Next(x), Next(Next(x)), ... up to but not including y
// hold both a and b.
bool SpanHolds(const LegRing& ring, int16_t x, int16_t y, int16_t a, int16_t b)
{
    bool hasA = false;
    bool hasB = false;
    LegWalk z(ring, ring.Next(x), Direction::Downstream);
    while (z.Leg() != y) {
        hasA = hasA || z.Leg() == a;
        hasB = hasB || z.Leg() == b;
        if (!z.Advance())
            break;
    }
    return hasA && hasB;
}

} // namespace

SideSwipeConflictSet CirculatingConflictSet(const RoundaboutDataClass& data, const LegRing& ring,
                                            const SharedMovements& shared, int16_t f, int16_t t)
{
    SideSwipeConflictSet set;
    const int16_t nextF = ring.Next(f);

    // k: the number of steps from Next(f) to t.
    int16_t k = 0;
    // With legs 1-2-3-4, f=1 and t=4 give k=2; t=Next(f) gives 0.
    for (LegWalk w(ring, nextF, Direction::Downstream); w.Leg() != t && w.Advance();)
        ++k;
    const int16_t pt = ring.Prev(t);

    // e: the first leg after f to which f -> e is shared (t at the latest).
    LegWalk e(ring, nextF, Direction::Downstream);
    while (!shared.IsShared(f, e.Leg()) && e.Advance()) {
    }

    // Upstream sweep: x = f, Prev(f), ... until Prev(e), which is not swept.
    const int16_t stopX = ring.Prev(e.Leg());
    LegWalk x(ring, f, Direction::Upstream);
    do {
        const int16_t stopY = ring.Next(x.Leg());
        LegWalk y(ring, e.Leg(), Direction::Downstream);
        // y runs from e downstream up to x inclusive.
        while (y.Leg() != stopY) {
            if (shared.IsShared(x.Leg(), y.Leg()))
                Admit(data, set, x.Leg(), y.Leg());
            if (!y.Advance())
                break;
        }
    } while (x.Advance() && x.Leg() != stopX);

    // Downstream sweep: x = Next(f), ... until pt, which is not swept.
    if (k >= 2) {
        LegWalk xd(ring, nextF, Direction::Downstream);
        do {
            const int16_t stopY = ring.Next(xd.Leg());
            // y covers every leg from Next(Next(x)) round to x, skipping only Next(x).
            LegWalk y(ring, ring.Next(stopY), Direction::Downstream);
            while (y.Leg() != stopY) {
                // With 5 legs, f=1, t=5: for x=3 the span 4,5,1,2 holds both 2 and 4, so (3,3) is
                // dropped while (3,5), (3,1), (3,2) pass if shared.
                if (!SpanHolds(ring, xd.Leg(), y.Leg(), nextF, pt) && shared.IsShared(xd.Leg(), y.Leg()))
                    Admit(data, set, xd.Leg(), y.Leg());
                if (!y.Advance())
                    break;
            }
        } while (xd.Advance() && xd.Leg() != pt);
    }
    return set;
}

SideSwipeConflictSet DepartureConflictSet(const RoundaboutDataClass& data, int16_t t)
{
    SideSwipeConflictSet set;
    // Every leg enters, t itself included.
    for (int16_t i = 1; i <= data.NoOfLegs(); ++i)
        Admit(data, set, i, t);
    return set;
}

} // namespace tolve
