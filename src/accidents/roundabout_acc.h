#pragma once

#include <cstdint>

#include "accidents/accident_results.h"
#include "geometry/one_based_list.h"

namespace tolve {

// The accident results of one roundabout: six 1-based lists of result
// records, one per accident type. Item getters give the record itself, or
// nullptr outside 1..count; an append adds a zeroed record that the caller
// fetches at the new count and fills.
class RoundaboutAccClass {
public:
    int16_t NoOfSVehAcc() const { return sVeh_.Count(); }
    int16_t NoOfRearEndAcc() const { return rearEnd_.Count(); }
    int16_t NoOfEntCirAcc() const { return entCir_.Count(); }
    int16_t NoOfSideSwipeAcc() const { return sideSwipe_.Count(); }
    int16_t NoOfExitCirAcc() const { return exitCir_.Count(); }
    int16_t NoOfOtherAcc() const { return other_.Count(); }

    SVehAccClass* SVehAcc(int16_t i) { return sVeh_.Item(i); }
    const SVehAccClass* SVehAcc(int16_t i) const { return sVeh_.Item(i); }
    RearEndAccClass* RearEndAcc(int16_t i) { return rearEnd_.Item(i); }
    const RearEndAccClass* RearEndAcc(int16_t i) const { return rearEnd_.Item(i); }
    EntCirAccClass* EntCirAcc(int16_t i) { return entCir_.Item(i); }
    const EntCirAccClass* EntCirAcc(int16_t i) const { return entCir_.Item(i); }
    SideSwipeAccClass* SideSwipeAcc(int16_t i) { return sideSwipe_.Item(i); }
    const SideSwipeAccClass* SideSwipeAcc(int16_t i) const { return sideSwipe_.Item(i); }
    ExitCirAccClass* ExitCirAcc(int16_t i) { return exitCir_.Item(i); }
    const ExitCirAccClass* ExitCirAcc(int16_t i) const { return exitCir_.Item(i); }
    OtherAccClass* OtherAcc(int16_t i) { return other_.Item(i); }
    const OtherAccClass* OtherAcc(int16_t i) const { return other_.Item(i); }

    void AddSVehAcc() { sVeh_.Add(); }
    void AddRearEndAcc() { rearEnd_.Add(); }
    void AddEntCirAcc() { entCir_.Add(); }
    void AddSideSwipeAcc() { sideSwipe_.Add(); }
    void AddExitCirAcc() { exitCir_.Add(); }
    void AddOtherAcc() { other_.Add(); }

    // Six empty lists, as on creation.
    void Initialize();
    void InitSVehAcc() { sVeh_.Clear(); }
    void InitRearEndAcc() { rearEnd_.Clear(); }
    void InitEntCirAcc() { entCir_.Clear(); }
    void InitSideSwipeAcc() { sideSwipe_.Clear(); }
    void InitExitCirAcc() { exitCir_.Clear(); }
    void InitOtherAcc() { other_.Clear(); }
    // Deep copy into dest: dest is emptied, then takes a copy of every record
    // of every list, in list order.
    void CopyDataTo(RoundaboutAccClass& dest) const;

private:
    OneBasedList<SVehAccClass> sVeh_;
    OneBasedList<RearEndAccClass> rearEnd_;
    OneBasedList<EntCirAccClass> entCir_;
    OneBasedList<SideSwipeAccClass> sideSwipe_;
    OneBasedList<ExitCirAccClass> exitCir_;
    OneBasedList<OtherAccClass> other_;
};

} // namespace tolve
