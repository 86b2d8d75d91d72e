#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tolve {

class RoundaboutDataClass;
class UserPrompt;

// The lowest speed environment of the speed table (km/h). The speed dialog
// stores 0 for a leg whose speed is never chosen.
inline constexpr double LowestSpeedEnviro = 40;

// The legs, in number order, that carry traffic (some flow leaves from
// them) but have no speed environment (one below LowestSpeedEnviro). Every
// speed of their paths starts from that value, so a leg left at 0 gets
// speeds of 0 and single-vehicle, rear-end and sideswipe rates of 0.
std::vector<int16_t> LegsWithoutSpeedEnviro(const RoundaboutDataClass& data);

// The warning that names those legs; empty when legs is empty.
std::string UnsetSpeedEnviroMessage(const std::vector<int16_t>& legs);

// Shows the warning on prompt when some leg that carries traffic has no
// speed environment; the rates themselves are not touched. Nothing is
// shown without a prompt.
void WarnOfUnsetSpeedEnviro(const RoundaboutDataClass& data, UserPrompt* prompt);

} // namespace tolve
