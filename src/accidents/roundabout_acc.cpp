/*
 * Empties every result list together and deep-copies the whole set through a by-value copy helper.
 */
#include "accidents/roundabout_acc.h"

#include "geometry/copy_data.h"

namespace tolve {

void RoundaboutAccClass::Initialize()
{
    InitSVehAcc();
    InitRearEndAcc();
    InitEntCirAcc();
    InitSideSwipeAcc();
    InitExitCirAcc();
    InitOtherAcc();
}

void RoundaboutAccClass::CopyDataTo(RoundaboutAccClass& dest) const
{
    CopyDataByValue(*this, dest);
}

} // namespace tolve
