#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "geometry/edge_list.h"
#include "model/centre_area.h"
#include "model/leg.h"

namespace tolve {

class DialogPrompt;

// The approach curves dialog without its widgets: the working leg, the curve
// shown, the two chains of arcs that relate the curve values to actual arcs
// (right, median-side edge and left, kerb-side edge; arc 1 is the entry
// curve, arc i + 1 is approach curve i), the texts and changed flags of the
// eight fields, the option buttons, the buttons' enabling and the modes of
// the control groups. The widget shows what it holds.
class ReverseCurvesModel {
public:
    static constexpr double StraightRadius = 99999999;

    // The control groups of the dialog.
    enum Group {
        DefinedByGroup,
        RightEdgeGroup,
        RightCurveTypeGroup,
        RightEdgeTypeGroup,
        RightArcGroup,
        RightTangentGroup,
        LeftEdgeGroup,
        LeftCurveTypeGroup,
        LeftEdgeTypeGroup,
        LeftArcGroup,
        LeftTangentGroup,
        GroupCount
    };
    // One step of the display, in the order the dialog took it: a group's
    // mode, or the enabling of the "Start Tangent Details" option.
    struct DisplayStep {
        enum Kind { GroupMode, AutoCalc2Enabled } kind;
        int group;
        int value;
    };

    explicit ReverseCurvesModel(DialogPrompt& prompt);

    // ---- public members of the dialog
    // The caller's leg. Another leg than the one held marks the dialog for
    // re-initialisation. The caller must call ForgetLeg before the leg
    // object can go away (a leg added, deleted or copied over).
    void SetLeg(LegClass* leg);
    void ForgetLeg();
    bool HoldsLeg() const { return callerLeg_ != nullptr; }
    // The working leg.
    LegClass& Leg() { return working_; }
    const LegClass& Leg() const { return working_; }
    // The island radius and circulating width are read from a copy.
    void SetCentreArea(const CentreAreaClass& centreArea);
    void SetLegNbr(int16_t v) { legNbr_ = v; }
    void ReInitForm();
    // Fits the approach curves to the caller's leg as it is now (after a
    // change of its approach width): always the full initialisation.
    void RefitToLeg();

    // ---- window life
    bool WindowLoaded() const { return windowLoaded_; }
    // The window is created: working leg from the caller's leg, then the
    // initialisation.
    void Load();
    // The close box: the window goes, nothing is stored.
    void Unload() { windowLoaded_ = false; }

    // ---- fields 1..8
    const std::string& FieldText(int i) const { return texts_.at(static_cast<std::size_t>(i)); }
    bool FieldChanged(int i) const { return changed_.at(static_cast<std::size_t>(i)); }
    // The user's typing: the changed flag is set when the text differs.
    void SetFieldText(int i, const std::string& text);
    // Focus: the text loses its blanks; the changed flag keeps its value.
    void FocusField(int i);
    // Commits the field. False when a check refused it (its message shown);
    // the field then shows the stored value and should get the focus back.
    bool CommitField(int i);
    // True when the field can be edited in the present state.
    bool FieldEditable(int i) const;

    // ---- option buttons (indexes as in the dialog: 1 and 2)
    int AutoCalc() const { return autoCalc_; }
    bool AutoCalc2Enabled() const { return autoCalc2Enabled_; }
    int RightCurveType() const { return rightCurveType_; }
    int LeftCurveType() const { return leftCurveType_; }
    int RightEdgeType() const { return rightEdgeType_; }
    int LeftEdgeType() const { return leftEdgeType_; }
    void ClickAutoCalc(int i);
    void ClickRightCurveType(int i);
    void ClickRightEdgeType(int i) { rightEdgeType_ = i; }
    void ClickLeftEdgeType(int i) { leftEdgeType_ = i; }

    // ---- buttons
    void ShowPreviousCurve();
    void ShowNextCurve();
    void AddCurve();
    void DeleteCurve();
    void OK();
    void Cancel();
    bool PreviousEnabled() const { return prevEnabled_; }
    bool NextEnabled() const { return nextEnabled_; }
    bool DeleteEnabled() const { return deleteEnabled_; }
    const std::string& Title() const { return title_; }

    // ---- state
    int16_t CurrentCurve() const { return currentCurve_; }
    int16_t NoOfCurves() const { return working_.NoOfEntReverseCurves(); }
    bool StateCurrent() const { return stateCurrent_; }
    int GroupModeOf(Group g) const { return groupModes_.at(g); }
    // The display steps taken since the last call, in order.
    std::vector<DisplayStep> TakeDisplaySteps();

    // ---- chain geometry
    const EdgeListClass& RightChain() const { return rightChain_; }
    const EdgeListClass& LeftChain() const { return leftChain_; }
    void InitEdgeChains();
    void CalcChainsFromCurves();
    void CalcLeftChain(int16_t k);
    void CalcArcFromStartTangent(int16_t i);
    void StoreChain();
    void CalcRightStartTangent(int16_t k, double& bearing, double& offset) const;
    void CalcLeftStartTangent(int16_t k, double& bearing, double& offset) const;
    // The tangent test of the start tangent typed for curve i: empty when
    // it passes, else the failure prompt.
    std::string CheckStartTangent(int16_t i) const;

    // ---- steps of the dialog, public for the widget and tests
    void ShowCurve(int16_t i);
    void StoreCurve(int16_t i);
    void UpdateControls();

private:
    void Initialisation();
    void InitCurrentCurve();
    void SetGroupMode(Group g, int mode);
    void SetDefinedByGroupMode(bool on);
    void SetDefinedByModes(bool arcDetails);
    void SetLeftModes();
    void ClearRightSide();
    void ClearLeftSide();
    void SelectAutoCalc(int i);
    void WriteField(int i, const std::string& text);
    bool Check(bool ok, int field, const std::string& prompt);
    void InitEntryArc(EdgeListClass& chain, double rk, double d, double r, const ArcEdgeClass* previous);
    static void CalcChain(EdgeListClass& chain, const LegClass& leg, bool right);
    static void CalcStartTangent(const EdgeListClass& chain, int16_t k, double& bearing, double& offset);

    DialogPrompt& prompt_;
    LegClass* callerLeg_ = nullptr;
    LegClass working_;
    CentreAreaClass centreArea_;
    int16_t legNbr_ = 0;
    int16_t currentCurve_ = 0;
    EdgeListClass rightChain_;
    EdgeListClass leftChain_;
    bool controlsReady_ = false;
    bool stateCurrent_ = true;
    bool windowLoaded_ = false;

    std::array<std::string, 9> texts_{};
    std::array<bool, 9> changed_{};
    int autoCalc_ = 1;
    bool autoCalc2Enabled_ = true;
    int rightCurveType_ = 0;
    int leftCurveType_ = 0;
    int rightEdgeType_ = 0;
    int leftEdgeType_ = 0;
    bool prevEnabled_ = false;
    bool nextEnabled_ = false;
    bool deleteEnabled_ = false;
    std::string title_;
    std::array<int, GroupCount> groupModes_{};
    std::vector<DisplayStep> steps_;
};

} // namespace tolve
