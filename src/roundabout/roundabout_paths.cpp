/*
 * Forwards path fitting to the path drivers, passing the description, the current layout and the
 * prompt. Each bulk generator first replaces the path store with a fresh one, so handles taken
 * earlier from RoundaboutVPathPtr() keep the paths they held.
 */
#include "paths/path_drivers.h"
#include "roundabout/roundabout.h"

namespace tolve {

std::unique_ptr<VehiclePathClass> RoundaboutClass::GenerateVPath(int16_t i, int16_t j, int16_t pathType) const
{
    return vpath_->GenerateVPath(*data_, *geometry_, i, j, pathType, prompt_);
}

void RoundaboutClass::GenerateAllVehiclePaths()
{
    // Comes before the driver call so the driver fills the new store, and the old store stays as
    // it was for any shared handle.
    InitRoundaboutVPath();
    tolve::GenerateAllVehiclePaths(*data_, *geometry_, *vpath_, prompt_);
}

void RoundaboutClass::GenerateAllVehiclePathsSilently()
{
    InitRoundaboutVPath();
    // Without a prompt the path fitting writes its messages to error.log.
    tolve::GenerateAllVehiclePaths(*data_, *geometry_, *vpath_, nullptr);
}

void RoundaboutClass::GenerateSelectedVehiclePaths(const VPathIDListClass& SelList)
{
    InitRoundaboutVPath();
    tolve::GenerateSelectedVehiclePaths(*data_, *geometry_, SelList, *vpath_, prompt_);
}

} // namespace tolve
