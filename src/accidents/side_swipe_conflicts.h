#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace tolve {

class LegRing;
class RoundaboutDataClass;
class VehiclePathListClass;

// The movements x -> y (legs 1..NoOfLegs) for which both path lists hold
// a path: the shared movements of the sideswipe model.
class SharedMovements {
public:
    SharedMovements(int16_t noOfLegs, const VehiclePathListClass& cutting, const VehiclePathListClass& notCutting);

    // False for legs outside 1..NoOfLegs.
    bool IsShared(int16_t x, int16_t y) const;

private:
    int16_t noOfLegs_;
    std::vector<bool> shared_;
};

// The movements that share an element with a movement, in the order they
// were admitted (a pair can stand twice), and the sum of their flows.
struct SideSwipeConflictSet {
    double QTotal = 0;
    std::vector<std::pair<int16_t, int16_t>> pairs;
};

// The conflict set of every circulating element of the movement f -> t:
// an upstream sweep over the entry legs from f against the circulating
// direction, then (when t lies two or more legs past Next(f)) a downstream
// sweep from Next(f). Every walk is bounded by the number of legs.
SideSwipeConflictSet CirculatingConflictSet(const RoundaboutDataClass& data, const LegRing& ring,
                                            const SharedMovements& shared, int16_t f, int16_t t);

// The conflict set of every departure element to exit t: every leg i in
// number order with the pair (i, t), whether or not it has a flow or path.
SideSwipeConflictSet DepartureConflictSet(const RoundaboutDataClass& data, int16_t t);

} // namespace tolve
