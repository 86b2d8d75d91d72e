#pragma once

#include <cstdint>

#include "accidents/accident_results.h"
#include "geometry/one_based_list.h"

namespace tolve {

class RoundaboutDataClass;
class UserPrompt;
class VehiclePathListClass;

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

    // The generators. Each reads only the description and the path lists it
    // is given and writes only its own list; all but the sideswipe generator
    // empty their list first. Arithmetic that has no finite value (a zero
    // radius or divisor, a negative base under a fractional power) raises
    // RunTimeError and ends the generation; the records appended until
    // then stay.

    // One record per path with legs in 1..NoOfLegs, one element per arc.
    void GenerateSVehAccRates(const RoundaboutDataClass& data, const VehiclePathListClass& paths);
    // One record per path with a from-leg in 1..NoOfLegs.
    void GenerateRearEndAccRates(const RoundaboutDataClass& data, const VehiclePathListClass& paths);
    // One record per entry leg that has a reference entering path, with one
    // conflict per circulating movement whose path crosses it.
    void GenerateEntCirAccRates(const RoundaboutDataClass& data, const VehiclePathListClass& paths);
    // One record per movement that has both a cutting and a not-cutting
    // path. With fewer than two circulating lanes it only empties the list;
    // otherwise it appends to it. A cutting arc that the not-cutting path
    // lacks is told through prompt (written to error.log when prompt is
    // nullptr) and skipped.
    void GenerateSideSwipeAccRates(const RoundaboutDataClass& data, const VehiclePathListClass& cutting,
                                   const VehiclePathListClass& notCutting, UserPrompt* prompt);
    // One record per exit leg passed by an outer-lane path, with one
    // conflict per inner-lane path to that exit that crosses it.
    void GenerateExitCirAccRates(const RoundaboutDataClass& data, const VehiclePathListClass& outer,
                                 const VehiclePathListClass& inner);
    // One record per pair of legs, from-leg major, U-turns included.
    void GenerateOtherAccRates(const RoundaboutDataClass& data);

    // The rate formulas (flows in veh/day, speeds in km/h, radii and lengths
    // in m, times in s, rates in accidents per year).

    // Single vehicle, section 1 (before the give-way line) or 2 (after it);
    // any other section gives 0. v = s + dS is the speed entering the element.
    static double CalcSVehAccParam(int16_t section, double s, double dS, double r, double l);
    static double CalcSVehAccRate(int16_t section, double s, double dS, double r, double l, double Q);
    static double CalcRearEndAccRate(double Qa, double Qc, double Sa, double nA);
    static double CalcSepEntCirAccRate(double Qa, double Qc, double Sr, int16_t nLc, double Tm);
    static double CalcEntCirAccParam(int16_t nLc, double Sr, double Tm);
    // Flow-weighted means of a record's conflicts; 0 without flow.
    static double CalcEntCirAvgRelSpeed(const EntCirAccClass& record);
    static double CalcEntCirAvgTime(const EntCirAccClass& record);
    static double CalcLegEntCirAccRate(const EntCirAccClass& record, int16_t nLc);
    static double CalcSideSwipeAccRate(double Q, double QTotal, double Fnc, double Fc);
    static double CalcSepExitCirAccRate(double Qc, double Qe, double Sr);
    static double CalcExitCirAvgRelSpeed(const ExitCirAccClass& record);
    static double CalcLegExitCirAccRate(const ExitCirAccClass& record);
    static double CalcOtherAccRate(double Qa);

private:
    OneBasedList<SVehAccClass> sVeh_;
    OneBasedList<RearEndAccClass> rearEnd_;
    OneBasedList<EntCirAccClass> entCir_;
    OneBasedList<SideSwipeAccClass> sideSwipe_;
    OneBasedList<ExitCirAccClass> exitCir_;
    OneBasedList<OtherAccClass> other_;
};

} // namespace tolve
