/*
 * Keeps one rate-and-cost cell per leg and accident type in a vector of fixed six-cell rows,
 * turning the 1-based leg and type numbers into 0-based indices only after both are checked.
 * Average costs are built by copying each settings value in turn.
 */
#include "report/leg_acc_totals.h"

#include <string>

#include "geometry/run_time_error.h"
#include "model/settings.h"

namespace tolve {

namespace {

// Never returns; the message names the leg and the type's number, so a bad type is reported as
// well as a bad leg.
[[noreturn]] void OutOfRange(int leg, AccidentType type)
{
    throw RunTimeError(ErrSubscriptOutOfRange, "Subscript out of range: no accident total for leg " +
                                                   std::to_string(leg) + ", accident type " +
                                                   std::to_string(static_cast<int>(type)));
}

bool ValidType(AccidentType type)
{
    const int t = static_cast<int>(type);
    return t >= 1 && t <= NoOfAccidentTypes;
}

} // namespace

// A count of 0 or less gives an empty table instead of a huge size from casting a negative number.
LegAccTotalsClass::LegAccTotalsClass(int noOfLegs) : rows_(noOfLegs > 0 ? static_cast<std::size_t>(noOfLegs) : 0) {}

void LegAccTotalsClass::Assign(int leg, AccidentType type, double rate, double cost)
{
    // A type outside 1..NoOfAccidentTypes raises here too, not only a bad leg.
    if (leg < 1 || leg > NoOfLegs() || !ValidType(type)) {
        OutOfRange(leg, type);
    }
    // For example, leg 2 with RearEnd (2) writes rows_[1][1].
    rows_[static_cast<std::size_t>(leg - 1)][static_cast<std::size_t>(static_cast<int>(type) - 1)] = {rate, cost};
}

const LegAccCell& LegAccTotalsClass::Cell(int leg, AccidentType type) const
{
    if (leg < 1 || leg > NoOfLegs() || !ValidType(type)) {
        OutOfRange(leg, type);
    }
    // The reference stays valid only while rows_ is unchanged; assigning a new table to this
    // object invalidates it.
    return rows_[static_cast<std::size_t>(leg - 1)][static_cast<std::size_t>(static_cast<int>(type) - 1)];
}

ReportAverageCosts ReportAverageCosts::FromSettings(const SettingsClass& settings)
{
    ReportAverageCosts costs;
    costs.SVeh_PriorToGivewayLineAccCost = settings.SVeh_PriorToGivewayLineAccCost();
    costs.SVeh_AfterTheGivewayLineAccCost = settings.SVeh_AfterTheGivewayLineAccCost();
    costs.RearEndAccCost = settings.RearEndAccCost();
    costs.EntCirAccCost = settings.EntCirAccCost();
    costs.SideSwipeAccCost = settings.SideSwipeAccCost();
    costs.ExitCirAccCost = settings.ExitCirAccCost();
    costs.OtherAccCost = settings.OtherAccCost();
    return costs;
}

} // namespace tolve
