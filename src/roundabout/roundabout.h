#pragma once

#include <memory>

#include "accidents/roundabout_acc.h"
#include "geometry/layout_containers.h"
#include "model/roundabout_data.h"
#include "model/user_prompt.h"
#include "paths/roundabout_vpath.h"

namespace tolve {

class FileObject;
class SettingsClass;

// The document object of one roundabout: it owns the description the user
// edits, the layout generated from it, the vehicle paths fitted to the layout
// and the accident results, and refers to the project's settings.
//
// The four owned objects always exist. Regeneration replaces the derived
// objects by new ones; the getters hand out the current object itself, and
// the ...Ptr() getters a shared handle that keeps an object alive (with its
// old contents) after it has been replaced.
class RoundaboutClass {
public:
    RoundaboutClass();
    RoundaboutClass(const RoundaboutClass&) = delete;
    RoundaboutClass& operator=(const RoundaboutClass&) = delete;

    // New empty description, layout, paths and results; the settings and the
    // prompt stay as they are.
    void Initialize();
    void InitRoundaboutData();
    void InitRoundaboutGeometry();
    void InitRoundaboutVPath();
    void InitRoundaboutAcc();
    // Makes dest an independent deep copy of this roundabout that shares its
    // settings and its prompt.
    void CopyDataTo(RoundaboutClass& dest) const;

    RoundaboutDataClass& RoundaboutData() { return *data_; }
    const RoundaboutDataClass& RoundaboutData() const { return *data_; }
    RoundaboutGeometryClass& RoundaboutGeometry() { return *geometry_; }
    const RoundaboutGeometryClass& RoundaboutGeometry() const { return *geometry_; }
    RoundaboutVPathClass& RoundaboutVPath() { return *vpath_; }
    const RoundaboutVPathClass& RoundaboutVPath() const { return *vpath_; }
    RoundaboutAccClass& RoundaboutAcc() { return *acc_; }
    const RoundaboutAccClass& RoundaboutAcc() const { return *acc_; }

    std::shared_ptr<RoundaboutDataClass> RoundaboutDataPtr() const { return data_; }
    std::shared_ptr<RoundaboutGeometryClass> RoundaboutGeometryPtr() const { return geometry_; }
    std::shared_ptr<RoundaboutVPathClass> RoundaboutVPathPtr() const { return vpath_; }
    std::shared_ptr<RoundaboutAccClass> RoundaboutAccPtr() const { return acc_; }

    // Replaces the layout by a newly generated layout of the description.
    // The legs are ordered around the roundabout by the intersection points
    // last stored by CalcLegIntersectPoints. Errors reach the caller and
    // leave the layout partly built.
    void GenerateRoundaboutGeometry();
    // Stores in every leg of the description the points where its edges
    // meet the outer circle, taken from a layout generated on a temporary
    // copy. The live layout is not touched.
    void CalcLegIntersectPoints();

    // Vehicle paths, fitted through the description and the current layout
    // (generate the layout first). GenerateVPath answers one path of
    // pathType from entry leg i to exit leg j, or nullptr, and does not
    // store it. The two generators replace the path store by a new one
    // holding every path that can be generated, or the paths named in
    // SelList. Messages of the path fitting go to Prompt().
    std::unique_ptr<VehiclePathClass> GenerateVPath(int16_t i, int16_t j, int16_t pathType) const;
    void GenerateAllVehiclePaths();
    // GenerateAllVehiclePaths for a private copy (the report's, the
    // export's): the path fitting's messages, which the user's own paths
    // show, only become records in error.log.
    void GenerateAllVehiclePathsSilently();
    void GenerateSelectedVehiclePaths(const VPathIDListClass& SelList);

    // Replaces the accident results by new ones predicted from the
    // description and the current path store (generate all paths first).
    // Messages of the sideswipe model go to Prompt().
    void GenerateAccRates();

    // Reads the description, then the project's accident costs and view
    // options, through file (whose file name the caller has set). Without
    // settings it fails with an object-not-set error after the description.
    void LoadDataFromFile(FileObject& file);
    // Writes the same three parts in the same order.
    void SaveDataToFile(FileObject& file);

    // The project settings, shared with the owner (not owned; nullptr until
    // the owner sets them).
    SettingsClass* Settings() const { return settings_; }
    void SetSettings(SettingsClass* settings) { settings_ = settings; }

    // Where the layout generation shows its messages; nullptr keeps it silent.
    UserPrompt* Prompt() const { return prompt_; }
    void SetPrompt(UserPrompt* prompt) { prompt_ = prompt; }

private:
    std::shared_ptr<RoundaboutDataClass> data_;
    std::shared_ptr<RoundaboutGeometryClass> geometry_;
    std::shared_ptr<RoundaboutVPathClass> vpath_;
    std::shared_ptr<RoundaboutAccClass> acc_;
    SettingsClass* settings_ = nullptr;
    UserPrompt* prompt_ = nullptr;
};

} // namespace tolve
