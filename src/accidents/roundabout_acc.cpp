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
    for (int k = 1; k <= NoOfSVehAcc(); ++k) {
        const auto i = static_cast<int16_t>(k);
        dest.AddSVehAcc();
        SVehAcc(i)->CopyDataTo(*dest.SVehAcc(i));
    }
    for (int k = 1; k <= NoOfRearEndAcc(); ++k) {
        const auto i = static_cast<int16_t>(k);
        dest.AddRearEndAcc();
        RearEndAcc(i)->CopyDataTo(*dest.RearEndAcc(i));
    }
    for (int k = 1; k <= NoOfEntCirAcc(); ++k) {
        const auto i = static_cast<int16_t>(k);
        dest.AddEntCirAcc();
        EntCirAcc(i)->CopyDataTo(*dest.EntCirAcc(i));
    }
    for (int k = 1; k <= NoOfSideSwipeAcc(); ++k) {
        const auto i = static_cast<int16_t>(k);
        dest.AddSideSwipeAcc();
        SideSwipeAcc(i)->CopyDataTo(*dest.SideSwipeAcc(i));
    }
    for (int k = 1; k <= NoOfExitCirAcc(); ++k) {
        const auto i = static_cast<int16_t>(k);
        dest.AddExitCirAcc();
        ExitCirAcc(i)->CopyDataTo(*dest.ExitCirAcc(i));
    }
    for (int k = 1; k <= NoOfOtherAcc(); ++k) {
        const auto i = static_cast<int16_t>(k);
        dest.AddOtherAcc();
        OtherAcc(i)->CopyDataTo(*dest.OtherAcc(i));
    }
}

} // namespace tolve
