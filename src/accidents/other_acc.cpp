// Other accidents: one record per pair of legs, from the flow alone.
#include "accidents/roundabout_acc.h"
#include "model/roundabout_data.h"

namespace tolve {

void RoundaboutAccClass::GenerateOtherAccRates(const RoundaboutDataClass& data)
{
    InitOtherAcc();
    const int16_t n = data.NoOfLegs();
    for (int16_t from = 1; from <= n; ++from) {
        for (int16_t to = 1; to <= n; ++to) {
            const double Qa = data.TrafficFlow(from, to);
            const double rate = CalcOtherAccRate(Qa);
            AddOtherAcc();
            OtherAccClass& record = *OtherAcc(NoOfOtherAcc());
            record.SetFromLeg(from);
            record.SetToLeg(to);
            record.SetQa(Qa);
            record.SetAccRate(rate);
        }
    }
}

} // namespace tolve
