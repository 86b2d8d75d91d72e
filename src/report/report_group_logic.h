#pragma once

// Decisions of the accident groups that both safety reports make the same way.

#include <cstdint>

namespace tolve {

class ExitCirAccClass;
class RoundaboutAccClass;
class RoundaboutDataClass;

namespace ReportGroupLogic {

// Limits above which a value is flagged (strictly greater).
inline constexpr double RearEndEntrySpeedLimit = 60;   // Sa, km/h, "***"
inline constexpr double EntCirRelativeSpeedLimit = 50; // Sr, km/h, "###"
inline constexpr double EntCirParameterLimit = 300;    // Pe, "***"
inline constexpr double SVehSpeedDecreaseLimit = 20;   // dS, km/h, "***"
inline constexpr double ExitCirRelativeSpeedLimit = 35; // Sr, km/h, "***"
inline constexpr double SideSwipeFrictionLimit = 0.7;  // |Fnc - Fc|, "***"

// The exit that the circulating stream of an exiting/circulating record
// passes: from toLeg, step to the previous leg around the roundabout at
// least once and until a leg with a departure carriageway (legType 2 or 3)
// is reached. The walk takes at most NoOfLegs steps; when it meets no such
// leg it raises RunTimeError(ErrInvalidCall) instead of going round forever.
int16_t FindDepartureLeg(const RoundaboutDataClass& data, int16_t toLeg);

// The exit of an exiting/circulating record: the ToLeg of its conflict
// paths, which all leave there. Only a record without conflict paths falls
// back to FindDepartureLeg from its ToLeg, which stops at the wrong leg when
// an outer-lane path is missing between the exit and that ToLeg.
int16_t FindExitLeg(const RoundaboutDataClass& data, const ExitCirAccClass& record);

// The sum of the other-accident rates of all records whose from-leg is leg
// (0 when there is none).
double OtherAccRateOfLeg(const RoundaboutAccClass& acc, int16_t leg);

} // namespace ReportGroupLogic
} // namespace tolve
