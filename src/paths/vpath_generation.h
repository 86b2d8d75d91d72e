#pragma once

#include <cstdint>
#include <memory>

#include "geometry/layout_containers.h"
#include "geometry/vehicle_path.h"
#include "model/roundabout_data.h"
#include "model/user_prompt.h"

namespace tolve {

// One vehicle path of pathType (1 CAL, 2 SIIL, 3 SIOL) from entry leg
// fromLeg to exit leg toLeg (a U-turn when they are equal), fitted through
// the description and the layout generated from it: the arrival part, the
// departure segment, the circulating segment that joins them, the join
// points, and the refusal of a path whose arrival part crosses its
// departure part. The answer is a new path, or nullptr when the movement or
// the type is refused, a layout element the stages need is missing, the
// roundabout has no circulating lane, or a stage fails. Reads the
// description and the layout and writes neither; messages of the
// circulating stage go to prompt (to error.log when there is none).
std::unique_ptr<VehiclePathClass> GenerateVPath(const RoundaboutDataClass& data,
                                                const RoundaboutGeometryClass& layout, int16_t fromLeg,
                                                int16_t toLeg, int16_t pathType, UserPrompt* prompt);

} // namespace tolve
