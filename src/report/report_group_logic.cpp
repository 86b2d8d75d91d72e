/*
 * Walks the ring of legs and the accident records to decide which leg a report group belongs to
 * and how much other-accident rate a leg carries.
 */
#include "report/report_group_logic.h"

#include <string>

#include "accidents/roundabout_acc.h"
#include "geometry/run_time_error.h"
#include "model/leg.h"
#include "model/roundabout_data.h"

namespace tolve::ReportGroupLogic {

int16_t FindDepartureLeg(const RoundaboutDataClass& data, int16_t toLeg)
{
    int16_t leg = toLeg;
    // The counter limits the walk to one lap, so a ring with no departure leg ends in the throw;
    // toLeg itself is reached only on the last step.
    for (int16_t step = 0; step < data.NoOfLegs(); ++step) {
        leg = data.GetPrevLeg(leg);
        const LegClass* l = data.Leg(leg);
        if (l != nullptr && (l->legType() == 2 || l->legType() == 3)) {
            return leg;
        }
    }
    throw RunTimeError(ErrInvalidCall, "no leg with a departure carriageway precedes leg " + std::to_string(toLeg) +
                                           " around the roundabout");
}

int16_t FindExitLeg(const RoundaboutDataClass& data, const ExitCirAccClass& record)
{
    // The first conflict path alone decides the exit.
    if (const ExitCirAccDetailClass* first = record.ConflictPath(1)) {
        return first->ToLeg();
    }
    return FindDepartureLeg(data, record.ToLeg());
}

double OtherAccRateOfLeg(const RoundaboutAccClass& acc, int16_t leg)
{
    double rate = 0;
    // Records are numbered from 1, and empty entries are skipped.
    for (int16_t i = 1; i <= acc.NoOfOtherAcc(); ++i) {
        const OtherAccClass* record = acc.OtherAcc(i);
        if (record != nullptr && record->FromLeg() == leg) {
            rate += record->AccRate();
        }
    }
    return rate;
}

} // namespace tolve::ReportGroupLogic
