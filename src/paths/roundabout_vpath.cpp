#include "paths/roundabout_vpath.h"

namespace tolve {

RoundaboutVPathClass::RoundaboutVPathClass()
{
    Initialize();
}

void RoundaboutVPathClass::Initialize()
{
    cal_ = std::make_unique<VehiclePathListClass>();
    siil_ = std::make_unique<VehiclePathListClass>();
    siol_ = std::make_unique<VehiclePathListClass>();
}

void RoundaboutVPathClass::CopyDataTo(RoundaboutVPathClass& dest) const
{
    dest.Initialize();
    cal_->CopyDataTo(*dest.cal_);
    siil_->CopyDataTo(*dest.siil_);
    siol_->CopyDataTo(*dest.siol_);
}

} // namespace tolve
