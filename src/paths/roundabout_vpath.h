#pragma once

#include <cstdint>
#include <memory>

#include "geometry/layout_containers.h"
#include "geometry/vehicle_path.h"
#include "model/roundabout_data.h"
#include "model/user_prompt.h"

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

    // Per path type: the store's own list, its count, path i (nullptr
    // outside 1..count) and the append of a new empty path, which the caller
    // then fills through the item getter at the new count. Which list a path
    // stands in is decided only by the append used; the store never looks
    // inside a path.
    VehiclePathListClass& CALVPathList() { return *cal_; }
    const VehiclePathListClass& CALVPathList() const { return *cal_; }
    int16_t NoOfCALVPaths() const { return cal_->NoOfVPaths(); }
    VehiclePathClass* CALVPath(int16_t i) { return cal_->VPath(i); }
    const VehiclePathClass* CALVPath(int16_t i) const { return cal_->VPath(i); }
    void AddCALVPath() { cal_->AddVPath(); }

    VehiclePathListClass& SIILVPathList() { return *siil_; }
    const VehiclePathListClass& SIILVPathList() const { return *siil_; }
    int16_t NoOfSIILVPaths() const { return siil_->NoOfVPaths(); }
    VehiclePathClass* SIILVPath(int16_t i) { return siil_->VPath(i); }
    const VehiclePathClass* SIILVPath(int16_t i) const { return siil_->VPath(i); }
    void AddSIILVPath() { siil_->AddVPath(); }

    VehiclePathListClass& SIOLVPathList() { return *siol_; }
    const VehiclePathListClass& SIOLVPathList() const { return *siol_; }
    int16_t NoOfSIOLVPaths() const { return siol_->NoOfVPaths(); }
    VehiclePathClass* SIOLVPath(int16_t i) { return siol_->VPath(i); }
    const VehiclePathClass* SIOLVPath(int16_t i) const { return siol_->VPath(i); }
    void AddSIOLVPath() { siol_->AddVPath(); }

    // One path of pathType (1 CAL, 2 SIIL, 3 SIOL) from entry leg fromLeg to
    // exit leg toLeg, fitted through the description and the layout
    // generated from it, or nullptr when none can be built. Neither reads nor
    // changes the store's lists. Messages of the circulating stage go to
    // prompt, or to error.log when there is none.
    std::unique_ptr<VehiclePathClass> GenerateVPath(const RoundaboutDataClass& data,
                                                    const RoundaboutGeometryClass& layout, int16_t fromLeg,
                                                    int16_t toLeg, int16_t pathType,
                                                    UserPrompt* prompt = nullptr) const;

private:
    std::unique_ptr<VehiclePathListClass> cal_;
    std::unique_ptr<VehiclePathListClass> siil_;
    std::unique_ptr<VehiclePathListClass> siol_;
};

} // namespace tolve
