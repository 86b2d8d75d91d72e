/*
 * Owns one path list per type and passes generation on to the free GenerateVPath function. Both
 * construction and Initialize install new empty lists, so a store always has all three.
 */
#include "paths/roundabout_vpath.h"

#include "paths/vpath_generation.h"

namespace tolve {

RoundaboutVPathClass::RoundaboutVPathClass()
{
    Initialize();
}

void RoundaboutVPathClass::Initialize()
{
    // Replacing the unique_ptrs frees the old lists, so pointers obtained earlier from the item
    // getters no longer refer to live paths.
    cal_ = std::make_unique<VehiclePathListClass>();
    siil_ = std::make_unique<VehiclePathListClass>();
    siol_ = std::make_unique<VehiclePathListClass>();
}

void RoundaboutVPathClass::CopyDataTo(RoundaboutVPathClass& dest) const
{
    // dest's old lists are dropped before copying, so dest keeps none of its earlier paths.
    dest.Initialize();
    cal_->CopyDataTo(*dest.cal_);
    siil_->CopyDataTo(*dest.siil_);
    siol_->CopyDataTo(*dest.siol_);
}

std::unique_ptr<VehiclePathClass> RoundaboutVPathClass::GenerateVPath(const RoundaboutDataClass& data,
                                                                     const RoundaboutGeometryClass& layout,
                                                                     int16_t fromLeg, int16_t toLeg, int16_t pathType,
                                                                     UserPrompt* prompt) const
{
    // The qualified name calls the free function in namespace tolve; an unqualified call would
    // resolve to this member and call itself.
    return tolve::GenerateVPath(data, layout, fromLeg, toLeg, pathType, prompt);
}

} // namespace tolve
