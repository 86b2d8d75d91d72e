#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "geometry/point_record.h"
#include "model/roundabout_data.h"

namespace tolve {

class DialogPrompt;
class ReverseCurvesModel;

// The rules of the leg editor without its widgets: the editor's own
// roundabout description, the current leg, the four tangent points where the
// edge curves of the current leg leave their edge lines, the minimum and
// derived radii, the field rules, and the leg navigation. The widget shows
// what it holds and hands it the user's actions.
//
// The current leg is fetched from the description every time it is used;
// no leg object is held across an add, delete or copy.
class LegEditorModel {
public:
    static constexpr int16_t MaxLegs = 10;
    static constexpr double StraightRadius = 99999999;

    // The fields whose text the rules read.
    enum class Field {
        LegBearing,
        LegOffset,
        ApproachWidth,
        ApproachLanes,
        ApproachOffset,
        EntryRightRadius,
        EntryLeftRadius,
        DepartureWidth,
        DepartureLanes,
        DepartureOffset,
        ExitRightRadius,
        ExitLeftRadius,
    };

    // The approach curves model is told of every structural change of the
    // description and refits a leg's approach curves after a width change.
    LegEditorModel(DialogPrompt& prompt, ReverseCurvesModel& curves);
    ~LegEditorModel();

    // The editor's description; nullptr until the first reInitialize.
    RoundaboutDataClass* RoundaboutData() { return data_.get(); }
    // A new empty description, leg 1 current, Result 1.
    void reInitialize();

    int16_t CurrentLegNumber() const { return currentLeg_; }
    void SetCurrentLegNumber(int16_t v) { currentLeg_ = v; }
    // 0 OK, 1 Cancel.
    int16_t Result() const { return result_; }
    void SetResult(int16_t v) { result_ = v; }

    // Leg CurrentLegNumber of the description, or nullptr.
    LegClass* CurrentLeg();
    const LegClass* CurrentLeg() const;

    const PointRecord& EntRightTanPoint() const { return entRightTan_; }
    const PointRecord& EntLeftTanPoint() const { return entLeftTan_; }
    const PointRecord& ExitRightTanPoint() const { return exitRightTan_; }
    const PointRecord& ExitLeftTanPoint() const { return exitLeftTan_; }

    // The start of a showing: the approach curves model forgets any leg it
    // held (the caller has just copied new legs in).
    void BeginShowing();
    // The dialog became active: a description without legs gets one new
    // leg; the current leg is brought into 1..NoOfLegs; tangent points.
    void Activate();

    // ---- tangent points, radii and clamps of the current leg
    void RecalcTangentPointsOfExistingLeg();
    void SetUpNewLeg();
    void CalcEntRightTangentPoint();
    void CalcEntLeftTangentPoint();
    void CalcExitRightTangentPoint();
    void CalcExitLeftTangentPoint();
    void SetEntLeftTangentPointAbeam();
    void SetExitLeftTangentPointAbeam();
    void CalcEntLeftRadius();
    void CalcExitLeftRadius();
    double MinEntRightRadius() const;
    double MinExitRightRadius() const;
    double MinEntLeftRadius() const;
    double MinExitLeftRadius() const;
    void ClampEntRightRadius();
    void ClampExitRightRadius();

    // ---- field rules. The text is the field's; the width texts are those
    // of the two width fields (the lane rules read them). True when the
    // value was stored, false when it was refused with a message.
    bool CommitField(Field field, const std::string& text, const std::string& approachWidthText,
                     const std::string& departureWidthText);

    // ---- check boxes and edge types
    void SetApproach(bool ticked);
    void SetDeparture(bool ticked);
    // side: 0 entry right, 1 entry left, 2 exit right, 3 exit left.
    void SetEdgeType(int side, int16_t type);

    // ---- enabling
    bool HasCarriageway() const;
    bool TabEnabled(int tab) const;
    bool AxisEnabled() const { return HasCarriageway(); }
    bool PrevLegEnabled() const { return currentLeg_ > 1; }
    bool NextLegEnabled() const { return currentLeg_ <= MaxLegs; }
    bool EntLeftRadiusLocked() const;
    std::string LegLabel() const;
    // The tab in front after a move to another leg.
    int TabAfterMove(int currentTab) const;

    // ---- buttons. Next and Previous answer false when they refused to
    // leave the leg (with a message).
    bool NextLeg();
    bool PrevLeg();
    void RemoveLeg();
    void OK();
    void Cancel();
    // Approach Curves, before the approach curves dialog is shown: the
    // entry left tangent point and radius, and the curves model prepared
    // for the current leg.
    void PrepareApproachCurves();
    ReverseCurvesModel& Curves() { return curves_; }

private:
    void AddLegAndSetUp();
    void InvalidDataMessage(bool fromNext);
    void RangeMessage(const std::string& text);

    DialogPrompt& prompt_;
    ReverseCurvesModel& curves_;
    std::unique_ptr<RoundaboutDataClass> data_;
    int16_t currentLeg_ = 1;
    int16_t result_ = 1;
    PointRecord entRightTan_;
    PointRecord entLeftTan_;
    PointRecord exitRightTan_;
    PointRecord exitLeftTan_;
};

} // namespace tolve
