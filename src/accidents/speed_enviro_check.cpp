/*
 * Finds the legs that carry traffic but were never given a speed environment, and warns the user
 * about them. LegsWithoutSpeedEnviro scans the legs, UnsetSpeedEnviroMessage turns the list into a
 * sentence, and WarnOfUnsetSpeedEnviro chains the two onto a prompt.
 */
#include "accidents/speed_enviro_check.h"

#include "accidents/leg_walk.h"
#include "model/process_globals.h"
#include "model/roundabout_data.h"
#include "model/user_prompt.h"

namespace tolve {

std::vector<int16_t> LegsWithoutSpeedEnviro(const RoundaboutDataClass& data)
{
    std::vector<int16_t> legs;
    for (int16_t i = 1; i <= data.NoOfLegs(); ++i) {
        // A leg needs both conditions: a leg with no leaving flow is skipped even when its speed
        // environment is 0.
        if (ApproachFlow(data, i) > 0 && data.SpeedEnviro(i) < LowestSpeedEnviro)
            legs.push_back(i);
    }
    return legs;
}

std::string UnsetSpeedEnviroMessage(const std::vector<int16_t>& legs)
{
    if (legs.empty())
        return {};
    std::string names;
    for (std::size_t k = 0; k < legs.size(); ++k) {
        // Names after the first are separated by ", ", except the last, which gets " and ": {2, 3,
        // 5} gives "2, 3 and 5", and {4} gives "4".
        if (k > 0)
            names += k + 1 == legs.size() ? " and " : ", ";
        names += std::to_string(legs[k]);
    }
    // The count picks singular or plural wording throughout, for example "leg 4, which carries"
    // against "legs 2 and 5, which carry".
    const bool one = legs.size() == 1;
    return std::string("No speed environment is set for leg") + (one ? " " : "s ") + names + ", which " +
           (one ? "carries" : "carry") + " traffic.\r\nThe speeds of " + (one ? "its" : "their") +
           " vehicle paths and " + (one ? "its" : "their") +
           " single vehicle, rear-end and sideswipe accident rates are 0.\r\nChoose a speed environment for "
           "every leg in Speed Environment & Traffic Flow Parameters.";
}

void WarnOfUnsetSpeedEnviro(const RoundaboutDataClass& data, UserPrompt* prompt)
{
    // Without a prompt the legs are not even scanned.
    if (prompt == nullptr)
        return;
    const std::vector<int16_t> legs = LegsWithoutSpeedEnviro(data);
    if (!legs.empty())
        prompt->ShowMessage(UnsetSpeedEnviroMessage(legs), ApplicationTitle(), UserPrompt::Kind::Exclamation);
}

} // namespace tolve
