#pragma once

// The per-leg accident totals that the accident groups of the safety
// reports fill and their totals tables read, and the average accident costs
// the reports price the rates with.

#include <array>
#include <cstdint>
#include <vector>

namespace tolve {

class SettingsClass;

// Accident types, numbered as the totals table holds them.
enum class AccidentType : int {
    SingleVehicle = 1,
    RearEnd = 2,
    EntCir = 3,
    ExitCir = 4,
    SideSwipe = 5,
    Other = 6,
};
inline constexpr int NoOfAccidentTypes = 6;

// One cell: the accident rate (acc/yr) and its cost ($/yr).
struct LegAccCell {
    double Rate = 0;
    double Cost = 0;
};

// One row per leg 1..NoOfLegs, one column per accident type 1..6.
class LegAccTotalsClass {
public:
    LegAccTotalsClass() = default;
    // A table of noOfLegs rows (none for 0 or less), every cell zero.
    explicit LegAccTotalsClass(int noOfLegs);

    int NoOfLegs() const { return static_cast<int>(rows_.size()); }
    // Replaces the cell's rate and cost. A leg outside 1..NoOfLegs raises
    // RunTimeError(ErrSubscriptOutOfRange); nothing is written then.
    void Assign(int leg, AccidentType type, double rate, double cost);
    // The cell; a leg outside 1..NoOfLegs raises as Assign does.
    const LegAccCell& Cell(int leg, AccidentType type) const;

private:
    std::vector<std::array<LegAccCell, NoOfAccidentTypes>> rows_;
};

// The average cost of one accident of each kind, in dollars, as the reports
// copy them from the settings.
struct ReportAverageCosts {
    double SVeh_PriorToGivewayLineAccCost = 0;
    double SVeh_AfterTheGivewayLineAccCost = 0;
    double RearEndAccCost = 0;
    double EntCirAccCost = 0;
    double SideSwipeAccCost = 0;
    double ExitCirAccCost = 0;
    double OtherAccCost = 0;

    static ReportAverageCosts FromSettings(const SettingsClass& settings);
};

} // namespace tolve
