#include "accidents/roundabout_acc.h"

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
    dest.Initialize();
    CopyRecordList(sVeh_, dest.sVeh_);
    CopyRecordList(rearEnd_, dest.rearEnd_);
    CopyRecordList(entCir_, dest.entCir_);
    CopyRecordList(sideSwipe_, dest.sideSwipe_);
    CopyRecordList(exitCir_, dest.exitCir_);
    CopyRecordList(other_, dest.other_);
}

} // namespace tolve
