#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace tolve {

class RoundaboutDataClass;

// The order of the legs about the roundabout, read once from a description:
// Next(x) is the leg downstream of x for circulating (clockwise) traffic
// and Prev(x) the leg upstream of it.
class LegRing {
public:
    explicit LegRing(const RoundaboutDataClass& data);

    int16_t NoOfLegs() const { return noOfLegs_; }
    // x itself outside 1..NoOfLegs, as the description answers it.
    int16_t Next(int16_t x) const;
    int16_t Prev(int16_t x) const;

private:
    int16_t noOfLegs_ = 0;
    std::vector<int16_t> next_;
    std::vector<int16_t> prev_;
};

// A walk about the legs from a start leg, downstream (Next) or upstream
// (Prev), that never takes more than NoOfLegs steps. On legs that form one
// ring every walk that looks for a leg finds it within that bound; on legs
// that do not (two legs at the same bearing) the walk gives up instead of
// running for ever.
class LegWalk {
public:
    enum class Direction { Downstream, Upstream };

    LegWalk(const LegRing& ring, int16_t start, Direction direction)
        : ring_(&ring), leg_(start), direction_(direction) {}

    int16_t Leg() const { return leg_; }
    // Moves on by one leg; false, staying where it is, once NoOfLegs steps
    // have been taken.
    bool Advance();

private:
    const LegRing* ring_;
    int16_t leg_;
    Direction direction_;
    int16_t steps_ = 0;
};

// The movements (k, t) that pass the entry of leg f, nearest upstream
// entry leg first: k runs Prev(f), Prev(Prev(f)), ... (NoOfLegs - 1 legs)
// and, for each k, t runs from Next(f) downstream up to k itself.
void ForEachPassingMovement(const LegRing& ring, int16_t f,
                            const std::function<void(int16_t k, int16_t t)>& visit);

// Sum of TrafficFlow(leg, k) over k = 1..NoOfLegs.
double ApproachFlow(const RoundaboutDataClass& data, int16_t leg);

} // namespace tolve
