/*
 * Throws away the old accident results and builds new ones from the description and the current
 * path store, reporting through the prompt.
 */
#include "accidents/acc_rates_driver.h"
#include "roundabout/roundabout.h"

namespace tolve {

void RoundaboutClass::GenerateAccRates()
{
    InitRoundaboutAcc();
    tolve::GenerateAccRates(*data_, *vpath_, *acc_, prompt_);
}

} // namespace tolve
