#pragma once

#include "geometry/layout_containers.h"
#include "geometry/vehicle_path.h"
#include "model/roundabout_data.h"
#include "model/user_prompt.h"
#include "paths/roundabout_vpath.h"

namespace tolve {

// A movement from leg fromLeg to leg toLeg is generated only when the first
// has an approach and the second a departure carriageway.
bool IsGeneratedMovement(const RoundaboutDataClass& data, int16_t fromLeg, int16_t toLeg);

// Appends a copy of path to the store's list of pathType (1 CAL, 2 SIIL,
// 3 SIOL); any other type appends nothing.
void AppendVPath(RoundaboutVPathClass& store, int16_t pathType, const VehiclePathClass& path);

// Empties the store, then fills it with every path that can be generated:
// for each entry leg in increasing number, its exit legs clockwise from the
// next leg on (the U-turn last), and for each movement the CAL, SIIL and
// SIOL path in that order. A path that cannot be generated is left out.
void GenerateAllVehiclePaths(const RoundaboutDataClass& data, const RoundaboutGeometryClass& layout,
                             RoundaboutVPathClass& store, UserPrompt* prompt);

// Empties the store, then fills it with the paths named in selList, in list
// order. Identities with a leg out of range, a movement that is not
// generated, a type other than 1, 2, 3, or a path that cannot be generated
// are left out without a message.
void GenerateSelectedVehiclePaths(const RoundaboutDataClass& data, const RoundaboutGeometryClass& layout,
                                  const VPathIDListClass& selList, RoundaboutVPathClass& store, UserPrompt* prompt);

} // namespace tolve
