#pragma once

#include <memory>

#include "geometry/vehicle_path.h"

namespace tolve {

// The generated vehicle paths of one roundabout: one list per path type,
// CAL (1), SIIL (2) and SIOL (3).
class RoundaboutVPathClass {
public:
    RoundaboutVPathClass();

    // Replaces the three lists by new empty ones.
    void Initialize();
    // Deep copy into dest (dest is reset first), list by list.
    void CopyDataTo(RoundaboutVPathClass& dest) const;

    VehiclePathListClass& CALVPathList() { return *cal_; }
    const VehiclePathListClass& CALVPathList() const { return *cal_; }
    VehiclePathListClass& SIILVPathList() { return *siil_; }
    const VehiclePathListClass& SIILVPathList() const { return *siil_; }
    VehiclePathListClass& SIOLVPathList() { return *siol_; }
    const VehiclePathListClass& SIOLVPathList() const { return *siol_; }

private:
    std::unique_ptr<VehiclePathListClass> cal_;
    std::unique_ptr<VehiclePathListClass> siil_;
    std::unique_ptr<VehiclePathListClass> siol_;
};

} // namespace tolve
