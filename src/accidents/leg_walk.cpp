/*
 * Caches a roundabout description's leg order and walks it with a step bound, then uses those
 * walks to visit the movements passing an entry and to sum one leg's approach flow. Each LegWalk
 * keeps a pointer to its LegRing, so the ring must outlive the walk.
 */
#include "accidents/leg_walk.h"

#include "model/roundabout_data.h"

namespace tolve {

LegRing::LegRing(const RoundaboutDataClass& data) : noOfLegs_(data.NoOfLegs())
{
    // Slot 0 stays unused, so legs index both tables directly.
    next_.resize(static_cast<size_t>(noOfLegs_) + 1);
    prev_.resize(static_cast<size_t>(noOfLegs_) + 1);
    for (int16_t i = 1; i <= noOfLegs_; ++i) {
        next_[static_cast<size_t>(i)] = data.GetNextLeg(i);
        prev_[static_cast<size_t>(i)] = data.GetPrevLeg(i);
    }
}

int16_t LegRing::Next(int16_t x) const
{
    return x >= 1 && x <= noOfLegs_ ? next_[static_cast<size_t>(x)] : x;
}

int16_t LegRing::Prev(int16_t x) const
{
    return x >= 1 && x <= noOfLegs_ ? prev_[static_cast<size_t>(x)] : x;
}

bool LegWalk::Advance()
{
    if (steps_ >= ring_->NoOfLegs())
        return false;
    ++steps_;
    leg_ = direction_ == Direction::Downstream ? ring_->Next(leg_) : ring_->Prev(leg_);
    return true;
}

void ForEachPassingMovement(const LegRing& ring, int16_t f,
                            const std::function<void(int16_t k, int16_t t)>& visit)
{
    int16_t k = f;
    for (int16_t n = 1; n <= ring.NoOfLegs() - 1; ++n) {
        k = ring.Prev(k);
        const int16_t stop = ring.Next(k);
        // For f=1 on a ring 1-2-3-4: k=4 visits t=2,3,4; k=3 visits 2,3; k=2 visits 2.
        LegWalk t(ring, ring.Next(f), LegWalk::Direction::Downstream);
        while (t.Leg() != stop) {
            visit(k, t.Leg());
            if (!t.Advance())
                break;
        }
    }
}

double ApproachFlow(const RoundaboutDataClass& data, int16_t leg)
{
    double q = 0;
    for (int16_t k = 1; k <= data.NoOfLegs(); ++k)
        q += data.TrafficFlow(leg, k);
    return q;
}

} // namespace tolve
