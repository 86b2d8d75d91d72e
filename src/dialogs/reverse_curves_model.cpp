/*
 * Holds the state behind the Approach Curves dialog and computes the geometry of one leg's
 * approach curves, working on a copy of the caller's leg in working_. The curves become two chains
 * of arcs, one per road edge: arc 1 of each chain is the entry arc that fillets the edge into a
 * circle around the origin, and arc i + 1 is curve i. CalcChain lays out both chains from the
 * stored curves, CalcLeftChain refits the left chain from the right one, and StoreChain writes the
 * chain geometry back into the curves. Field texts 1 to 8 are kept as strings and parsed and
 * validated only on commit. Enabling changes are queued as display steps for the form to take.
 */
#include "dialogs/reverse_curves_model.h"

#include <cmath>

#include "dialogs/dialog_numbers.h"
#include "dialogs/dialog_prompt.h"
#include "geometry/geometry_intersections.h"
#include "geometry/geometry_points.h"
#include "geometry/tolve_utility.h"
#include "model/number_format.h"

namespace tolve {

namespace {

constexpr double Pi = 3.14159265358979;
const PointRecord Origin{};

// Returns the point at distance d from p along bearing b in radians; every point in this file is
// placed this way, relative to the origin at the centre of the circles.
PointRecord At(const PointRecord& p, double d, double b) { return Geometry::GetPointAtBearing(p, d, b); }

void DistBearing(const PointRecord& p, const PointRecord& q, double& d, double& b)
{
    Geometry::CalcDistAndBearing(p, q, d, b);
}

double Bearing(const PointRecord& p, const PointRecord& q)
{
    double d = 0;
    double b = 0;
    DistBearing(p, q, d, b);
    return b;
}

double Distance(const PointRecord& p, const PointRecord& q)
{
    double d = 0;
    double b = 0;
    DistBearing(p, q, d, b);
    return d;
}

int Side(const PointRecord& p, double b, const PointRecord& q)
{
    double bb = b;
    return FileManager::GetSideOfLine(p, bb, q);
}

double Round3(double x) { return TOLVE_Utility::RoundToDecimals(x, 3); }

std::string Shown(double x) { return DialogNumbers::General(Round3(x)); }

// Parses a field's text; text that doesn't parse counts as 0, and that 0 is what gets stored for
// it.
double TextValue(const std::string& text) { return DialogNumbers::WholeNumber(text).value_or(0); }

PointRecord Rec(const PointClass& p) { return ToPointRecord(p); }

// An intersection is only used when both of its coordinates are finite.
bool Finite(const PointRecord& p) { return std::isfinite(p.X) && std::isfinite(p.Y); }

} // namespace

// Every group starts in mode 1 until a display step changes it.
ReverseCurvesModel::ReverseCurvesModel(DialogPrompt& prompt) : prompt_(prompt) { groupModes_.fill(1); }

// ---- public members

void ReverseCurvesModel::SetLeg(LegClass* leg)
{
    // Only a different leg marks the state stale. Handing in the same leg again lets the next
    // ReInitForm keep the current curve and chains.
    if (leg != callerLeg_) {
        callerLeg_ = leg;
        stateCurrent_ = false;
    }
}

void ReverseCurvesModel::ForgetLeg()
{
    if (callerLeg_) {
        callerLeg_ = nullptr;
        stateCurrent_ = false;
    }
}

void ReverseCurvesModel::SetCentreArea(const CentreAreaClass& centreArea) { centreArea.CopyDataTo(centreArea_); }

// The caller's leg is copied in on every call, even when the state is current. Only a stale state,
// after a new leg, ForgetLeg or Cancel, goes on to rebuild the chains and return to the first
// curve.
void ReverseCurvesModel::ReInitForm()
{
    if (callerLeg_) {
        callerLeg_->CopyDataTo(working_);
    }
    if (!windowLoaded_) {
        Load();
    }
    if (stateCurrent_) {
        return;
    }
    stateCurrent_ = true;
    working_.Initialize();
    if (callerLeg_) {
        callerLeg_->CopyDataTo(working_);
    }
    Initialisation();
}

// Rebuilds from the caller's leg unconditionally and sets both flags, so a following ReInitForm
// skips the rebuild.
void ReverseCurvesModel::RefitToLeg()
{
    working_.Initialize();
    if (callerLeg_) {
        callerLeg_->CopyDataTo(working_);
    }
    windowLoaded_ = true;
    stateCurrent_ = true;
    Initialisation();
}

// Unlike RefitToLeg, Load leaves stateCurrent_ as it is, so a later ReInitForm with a stale state
// rebuilds once more.
void ReverseCurvesModel::Load()
{
    windowLoaded_ = true;
    working_.Initialize();
    if (callerLeg_) {
        callerLeg_->CopyDataTo(working_);
    }
    Initialisation();
}

// controlsReady_ is cleared during the rebuild, so ClickRightCurveType only records a choice in
// the meantime. The order matters: the chains must exist before ShowCurve reads start tangents
// from them, and UpdateControls then sets the enabling for the curve shown.
void ReverseCurvesModel::Initialisation()
{
    controlsReady_ = false;
    InitCurrentCurve();
    ShowCurve(currentCurve_);
    UpdateControls();
    controlsReady_ = true;
}

void ReverseCurvesModel::InitCurrentCurve()
{
    // Curve 1 is current when any curves exist; 0 means there is no current curve.
    currentCurve_ = NoOfCurves() > 0 ? 1 : 0;
    InitEdgeChains();
    // Starting at 1 refits every left arc from the right chain and writes both chains back into
    // the curves.
    CalcLeftChain(1);
}

std::vector<ReverseCurvesModel::DisplayStep> ReverseCurvesModel::TakeDisplaySteps()
{
    std::vector<DisplayStep> steps;
    // Swapping hands the queued steps to the caller and leaves the queue empty, so each step is
    // taken once.
    steps.swap(steps_);
    return steps;
}

// ---- fields

void ReverseCurvesModel::SetFieldText(int i, const std::string& text)
{
    if (i < 1 || i > 8) {
        return;
    }
    auto& t = texts_.at(static_cast<std::size_t>(i));
    // Writing the same text again leaves the changed flag as it was.
    if (t != text) {
        t = text;
        changed_.at(static_cast<std::size_t>(i)) = true;
    }
}

void ReverseCurvesModel::WriteField(int i, const std::string& text) { SetFieldText(i, text); }

void ReverseCurvesModel::FocusField(int i)
{
    if (i < 1 || i > 8) {
        return;
    }
    // Trimming must not count as an edit, so the flag is saved before the trim and put back after
    // it.
    const bool flag = changed_.at(static_cast<std::size_t>(i));
    SetFieldText(i, TrimBlanks(texts_.at(static_cast<std::size_t>(i))));
    changed_.at(static_cast<std::size_t>(i)) = flag;
}

// Radius and length (fields 1 and 2) are typed only when curves are defined by arc details.
// Bearing and offset (3 and 4) are typed only when the curve is defined by start tangent, and only
// on the last curve. The left fields 5 to 8 are never typed, and nothing is editable without a
// valid current curve.
bool ReverseCurvesModel::FieldEditable(int i) const
{
    if (currentCurve_ < 1 || currentCurve_ > NoOfCurves()) {
        return false;
    }
    if (i == 1 || i == 2) {
        return autoCalc_ == 1;
    }
    if (i == 3 || i == 4) {
        return autoCalc_ == 2 && currentCurve_ == NoOfCurves();
    }
    return false;
}

// The index argument is not read; a failure only shows the message.
bool ReverseCurvesModel::Check(bool ok, int, const std::string& prompt)
{
    if (!ok) {
        prompt_.Message(prompt, "Validation Error", DialogPrompt::Icon::None);
    }
    return ok;
}

bool ReverseCurvesModel::CommitField(int i)
{
    // An out-of-range index or an untouched field passes without any work.
    if (i < 1 || i > 8 || !changed_.at(static_cast<std::size_t>(i))) {
        return true;
    }
    SetFieldText(i, TrimBlanks(texts_.at(static_cast<std::size_t>(i))));
    bool accepted = true;
    // Read-only fields (the left edge, and the side of the curve that the
    // other definition computes) store nothing: the dialog wrote them.
    if (FieldEditable(i)) {
        const std::optional<double> value = DialogNumbers::WholeNumber(texts_.at(static_cast<std::size_t>(i)));
        // Both checks read the stored texts rather than value, so committing a radius also
        // rechecks the length against the new radius.
        auto checkRadius = [&] {
            const std::optional<double> r = DialogNumbers::WholeNumber(texts_[1]);
            return Check(r && *r > 0, 1,
                         "Value out of range for right curve radius. A numeric value greater than 0 is expected");
        };
        auto checkLength = [&] {
            // Worked: radius text 25 gives lmax = 2 × 3.14159265358979 × 25 ≈ 157.080, so lengths
            // from 0 to 157.080 pass. A radius that doesn't parse counts as 0, which leaves only
            // length 0 valid.
            const double lmax = 2 * Pi * TextValue(texts_[1]);
            const std::optional<double> l = DialogNumbers::WholeNumber(texts_[2]);
            return Check(l && *l >= 0 && *l <= lmax, 2,
                         "Value out of range for right curve length. A numeric value between 0 and " +
                             DialogNumbers::Fixed(lmax, 3) + " is expected");
        };
        // Checks the bearing and offset texts together as one typed tangent, so either field can
        // fail because of the pair.
        auto checkTangent = [&] {
            const std::string failure = CheckStartTangent(currentCurve_);
            return Check(failure.empty(), i, failure);
        };
        switch (i) {
        case 1:
            accepted = checkRadius() && checkLength();
            break;
        case 2:
            accepted = checkLength();
            break;
        case 3:
            accepted = Check(value && *value >= 0, 3,
                             "Value out of range for final bearing. A numeric value greater than or equal to 0 is expected") &&
                       checkTangent();
            break;
        case 4:
            accepted = Check(value.has_value(), 4, "Value out of range for final offset. A numeric value is expected") &&
                       checkTangent();
            break;
        default:
            break;
        }
        // An accepted value is stored and the chains are recomputed from the curves. Arc fields
        // then refit the left chain from the current curve onward; tangent fields first refit the
        // last right arc to the typed tangent.
        if (accepted) {
            StoreCurve(currentCurve_);
            CalcChainsFromCurves();
            if (i <= 2) {
                CalcLeftChain(currentCurve_);
            } else {
                CalcArcFromStartTangent(currentCurve_);
            }
        }
    }
    // Runs whether or not the value passed, so when a current curve exists a rejected text is
    // replaced by the curve's stored value.
    ShowCurve(currentCurve_);
    changed_.at(static_cast<std::size_t>(i)) = false;
    return accepted;
}

// ---- option buttons

void ReverseCurvesModel::SelectAutoCalc(int i)
{
    // Resets the group modes only on a real change, unlike ClickAutoCalc, which reapplies them on
    // every click.
    if (autoCalc_ != i) {
        autoCalc_ = i;
        SetDefinedByModes(i == 1);
    }
}

void ReverseCurvesModel::ClickAutoCalc(int i)
{
    if (i != 1 && i != 2) {
        return;
    }
    // Option 2 is refused while autoCalc2Enabled_ is off, that is, after a DefinedByGroup mode
    // other than 1 or on any curve but the last.
    if (i == 2 && !autoCalc2Enabled_) {
        return;
    }
    autoCalc_ = i;
    SetDefinedByModes(i == 1);
}

void ReverseCurvesModel::ClickRightCurveType(int i)
{
    if (i != 1 && i != 2) {
        return;
    }
    rightCurveType_ = i;
    // While controls are being filled, or when there is no current curve, the choice is only
    // remembered.
    if (!controlsReady_ || currentCurve_ < 1) {
        return;
    }
    StoreCurve(currentCurve_);
    CalcChainsFromCurves();
    // The chain is then refitted in the way the current curve is defined.
    if (autoCalc_ == 1) {
        CalcLeftChain(currentCurve_);
    } else {
        CalcArcFromStartTangent(currentCurve_);
    }
    ShowCurve(currentCurve_);
    SetGroupMode(LeftCurveTypeGroup, 0);
}

// ---- show, store, enabling

void ReverseCurvesModel::ShowCurve(int16_t i)
{
    // A missing curve (index 0 or past the end) leaves every field as it was.
    const ReverseCurveDetailsClass* curve = working_.EntReverseCurve(i);
    if (!curve) {
        return;
    }
    controlsReady_ = false;
    double bt = 0;
    double o = 0;
    // Curve i is arc i + 1 of each chain, so its tangent is taken at that arc's outer end.
    // Bearings are kept in radians and shown in degrees.
    CalcRightStartTangent(static_cast<int16_t>(i + 1), bt, o);
    WriteField(3, Shown(TOLVE_Utility::RadToDeg(bt)));
    WriteField(4, Shown(o));
    CalcLeftStartTangent(static_cast<int16_t>(i + 1), bt, o);
    WriteField(7, Shown(TOLVE_Utility::RadToDeg(bt)));
    WriteField(8, Shown(o));
    SelectAutoCalc(curve->DefinedBy() == 2 ? 2 : 1);
    WriteField(1, Shown(curve->RightRadius()));
    WriteField(2, Shown(curve->RightLength()));
    rightCurveType_ = curve->IsRightCurveCompound() ? 2 : 1;
    // An edge type other than 1 or 2 keeps the choice already held.
    if (curve->RightEdgeType() == 1 || curve->RightEdgeType() == 2) {
        rightEdgeType_ = curve->RightEdgeType();
    }
    WriteField(5, Shown(curve->LeftRadius()));
    WriteField(6, Shown(curve->LeftLength()));
    leftCurveType_ = curve->IsLeftCurveCompound() ? 2 : 1;
    if (curve->LeftEdgeType() == 1 || curve->LeftEdgeType() == 2) {
        leftEdgeType_ = curve->LeftEdgeType();
    }
    controlsReady_ = true;
}

void ReverseCurvesModel::StoreCurve(int16_t i)
{
    ReverseCurveDetailsClass* curve = working_.EntReverseCurve(i);
    if (!curve) {
        return;
    }
    controlsReady_ = false;
    curve->SetDefinedBy(static_cast<int16_t>(autoCalc_ == 2 ? 2 : 1));
    // Texts that don't parse are stored as 0.
    curve->SetRightRadius(TextValue(texts_[1]));
    curve->SetRightLength(TextValue(texts_[2]));
    curve->SetIsRightCurveCompound(rightCurveType_ == 2);
    // Any right or left edge type other than 1 is stored as 2.
    curve->SetRightEdgeType(static_cast<int16_t>(rightEdgeType_ == 1 ? 1 : 2));
    curve->SetLeftRadius(TextValue(texts_[5]));
    curve->SetLeftLength(TextValue(texts_[6]));
    curve->SetIsLeftCurveCompound(leftCurveType_ == 2);
    curve->SetLeftEdgeType(static_cast<int16_t>(leftEdgeType_ == 1 ? 1 : 2));
    controlsReady_ = true;
}

void ReverseCurvesModel::SetGroupMode(Group g, int mode)
{
    // Modes other than 1, 0, -1 and -2 are dropped without queuing a step.
    if (mode != 1 && mode != 0 && mode != -1 && mode != -2) {
        return;
    }
    // The mode is queued for the form and recorded here. An edge group's mode is also copied to
    // its four sub-groups, the same nesting the form builds.
    steps_.push_back({DisplayStep::GroupMode, g, mode});
    groupModes_.at(g) = mode;
    if (g == RightEdgeGroup) {
        for (Group n : {RightCurveTypeGroup, RightEdgeTypeGroup, RightArcGroup, RightTangentGroup}) {
            groupModes_.at(n) = mode;
        }
    } else if (g == LeftEdgeGroup) {
        for (Group n : {LeftCurveTypeGroup, LeftEdgeTypeGroup, LeftArcGroup, LeftTangentGroup}) {
            groupModes_.at(n) = mode;
        }
    }
    if (g == DefinedByGroup) {
        // Any DefinedByGroup mode other than 1 disables the second auto-calc option.
        autoCalc2Enabled_ = mode == 1;
    }
}

// When on, only the last curve may keep the start-tangent definition. On any other curve, option 2
// is disabled, an AutoCalc2Enabled step with value 0 tells the form, and the curve falls back to
// arc details.
void ReverseCurvesModel::SetDefinedByGroupMode(bool on)
{
    if (!on) {
        SetGroupMode(DefinedByGroup, -2);
        return;
    }
    SetGroupMode(DefinedByGroup, 1);
    if (currentCurve_ != NoOfCurves()) {
        autoCalc2Enabled_ = false;
        steps_.push_back({DisplayStep::AutoCalc2Enabled, 0, 0});
        autoCalc_ = 1;
        SetDefinedByModes(true);
    }
}

// RightEdgeGroup goes first because its mode is copied to the four right sub-groups; the three
// calls after it then set the definition pair. For example, with arcDetails the curve type and arc
// groups get 1 and the tangent group gets 0, while the edge type keeps the 1 copied from the edge.
void ReverseCurvesModel::SetDefinedByModes(bool arcDetails)
{
    SetGroupMode(RightEdgeGroup, 1);
    SetGroupMode(RightCurveTypeGroup, arcDetails ? 1 : 0);
    SetGroupMode(RightArcGroup, arcDetails ? 1 : 0);
    SetGroupMode(RightTangentGroup, arcDetails ? 0 : 1);
}

// The left edge is computed, so the whole edge is set to mode 0 and only its edge type is set back
// to 1.
void ReverseCurvesModel::SetLeftModes()
{
    SetGroupMode(LeftEdgeGroup, 0);
    SetGroupMode(LeftEdgeTypeGroup, 1);
}

void ReverseCurvesModel::ClearRightSide()
{
    for (int i = 1; i <= 4; ++i) {
        WriteField(i, "N/A");
    }
    // Both modes are queued, and the form applies them in order, so -2 is the mode that stays.
    SetGroupMode(RightEdgeGroup, 0);
    SetGroupMode(RightEdgeGroup, -2);
}

void ReverseCurvesModel::ClearLeftSide()
{
    for (int i = 5; i <= 8; ++i) {
        WriteField(i, "N/A");
    }
    SetGroupMode(LeftEdgeGroup, 0);
    SetGroupMode(LeftEdgeGroup, -2);
}

// Worked: with 3 curves and curve 1 shown, Previous is off and Next is on; with a single curve
// both are off.
void ReverseCurvesModel::UpdateControls()
{
    const int16_t n = NoOfCurves();
    title_ = "Approach Curve " + std::to_string(currentCurve_) + " of " + std::to_string(n) + " on Leg " +
             std::to_string(legNbr_);
    if (n == 0) {
        deleteEnabled_ = false;
        prevEnabled_ = false;
        nextEnabled_ = false;
        ClearRightSide();
        ClearLeftSide();
        SetGroupMode(DefinedByGroup, -2);
        return;
    }
    deleteEnabled_ = true;
    SetDefinedByGroupMode(true);
    SetDefinedByModes(autoCalc_ == 1);
    SetLeftModes();
    prevEnabled_ = n >= 2 && currentCurve_ > 1;
    nextEnabled_ = n >= 2 && currentCurve_ < n;
}

// ---- buttons

void ReverseCurvesModel::ShowPreviousCurve()
{
    if (currentCurve_ > 1) {
        // The shown curve is stored before the index moves, so its edits are kept.
        StoreCurve(currentCurve_);
        --currentCurve_;
        ShowCurve(currentCurve_);
    }
    UpdateControls();
}

void ReverseCurvesModel::ShowNextCurve()
{
    if (currentCurve_ < NoOfCurves()) {
        StoreCurve(currentCurve_);
        ++currentCurve_;
        ShowCurve(currentCurve_);
    }
    UpdateControls();
}

void ReverseCurvesModel::AddCurve()
{
    // A full list is refused before anything changes, as the file reader
    // and writer refuse it.
    if (NoOfCurves() >= ReverseCurveListClass::MaxNoOfReverseCurves) {
        prompt_.Message(ReverseCurveListClass::TooManyCurvesText(), "Validation Error", DialogPrompt::Icon::None);
        return;
    }
    // The current curve's edits are stored before the new curve becomes current.
    if (currentCurve_ > 0) {
        StoreCurve(currentCurve_);
    }
    working_.AddEntReverseCurve();
    currentCurve_ = NoOfCurves();
    // Each chain gains one arc for the new curve, which keeps arc i + 1 paired with curve i.
    rightChain_.AddArcEdge();
    leftChain_.AddArcEdge();
    CalcChainsFromCurves();
    CalcLeftChain(currentCurve_);
    ShowCurve(currentCurve_);
    UpdateControls();
}

void ReverseCurvesModel::DeleteCurve()
{
    if (currentCurve_ < 1 || currentCurve_ > NoOfCurves()) {
        return;
    }
    working_.DeleteEntReverseCurve(currentCurve_);
    // Deleting the last curve steps back one; with no curves left the index becomes 0.
    if (currentCurve_ > NoOfCurves()) {
        --currentCurve_;
    }
    // Each chain loses its last arc rather than the deleted one; CalcChainsFromCurves then lays
    // out the remaining arcs again from the curves in their new order.
    rightChain_.DeleteArcEdge(rightChain_.NoOfArcs());
    leftChain_.DeleteArcEdge(leftChain_.NoOfArcs());
    CalcChainsFromCurves();
    ShowCurve(currentCurve_);
    UpdateControls();
}

void ReverseCurvesModel::OK()
{
    // The shown curve's edits are stored first so that they reach the caller. Only the curve list
    // is copied, and the leg is then marked changed.
    StoreCurve(currentCurve_);
    if (callerLeg_) {
        working_.EntReverseCurveList().CopyDataTo(callerLeg_->EntReverseCurveList());
        callerLeg_->SetDataChanged(true);
    }
}

// Only marks the state stale; the next ReInitForm rebuilds from the caller's leg.
void ReverseCurvesModel::Cancel() { stateCurrent_ = false; }

// ---- chain geometry

void ReverseCurvesModel::InitEntryArc(EdgeListClass& chain, double rk, double d, double r,
                                      const ArcEdgeClass* previous)
{
    // Appends the entry arc: a fillet of radius r between the edge line, which runs along the leg
    // bearing at offset d from the origin, and the circle of radius rk around the origin.
    chain.AddArcEdge();
    ArcEdgeClass& arc = *chain.ArcEdge(chain.NoOfArcs());
    const double beta = TOLVE_Utility::DegToRad(working_.LegBearing());
    // a is the circle's point abreast of the origin and b is the edge line's point abreast of it.
    // s tells on which side of the line through a along the leg the edge lies; 0 means the edge
    // line runs through a.
    const PointRecord a = At(Origin, rk, beta - Pi / 2);
    const PointRecord b = At(Origin, d, beta + Pi / 2);
    const int s = Side(a, beta, b);
    arc.SetRadius(r);
    bool built = false;
    if (s != 0) {
        // The fillet centre lies on the line parallel to the edge at distance r from it, and at rk
        // + r from the origin when s is positive, or at r - rk otherwise. The first crossing x1
        // becomes the centre, and its foot t on the edge line becomes the arc's start point; the
        // type is 1 for positive s and 2 otherwise.
        const PointRecord aDash = At(b, r, beta + s * (-Pi / 2));
        PointRecord x1;
        PointRecord x2;
        if (Geometry::IntersectLineCircle(aDash, beta, Origin, s > 0 ? rk + r : r - rk, x1, x2) && Finite(x1)) {
            const PointRecord t = At(x1, r, beta + s * (Pi / 2));
            arc.SetCurveType(static_cast<int16_t>(s > 0 ? 1 : 2));
            SetFromPointRecord(arc.Centre(), x1);
            SetFromPointRecord(arc.StartPoint(), t);
            built = true;
        }
    }
    if (!built) {
        if (s != 0 && previous) {
            // No fillet: the entry arc keeps what it was.
            previous->CopyDataTo(arc);
            return;
        }
        // A straight entry: the edge line touches the circle at a. Its
        // centre stands back along the leg so that the chain runs on in the
        // direction of the leg.
        arc.SetCurveType(3);
        SetFromPointRecord(arc.StartPoint(), a);
        SetFromPointRecord(arc.Centre(), At(a, 1, beta + Pi));
    }
}

void ReverseCurvesModel::InitEdgeChains()
{
    // The old entry arcs are copied out before the chains are reset, so InitEntryArc can keep one
    // when no fillet can be built.
    ArcEdgeClass oldRight;
    ArcEdgeClass oldLeft;
    const bool hadRight = rightChain_.NoOfArcs() > 0;
    const bool hadLeft = leftChain_.NoOfArcs() > 0;
    if (hadRight) {
        rightChain_.ArcEdge(1)->CopyDataTo(oldRight);
    }
    if (hadLeft) {
        leftChain_.ArcEdge(1)->CopyDataTo(oldLeft);
    }
    rightChain_.Initialize();
    leftChain_.Initialize();
    // The right edge fillets into the circle of radius rc and the left edge into the circle of
    // radius rc + w, at an offset smaller by the entry road width.
    const double rc = centreArea_.CentreIslandRadius();
    const double w = centreArea_.CirculatingRoadWidth();
    const double d = working_.LegOffset() - working_.EntOffset();
    InitEntryArc(rightChain_, rc, d, working_.EntRightRadius(), hadRight ? &oldRight : nullptr);
    InitEntryArc(leftChain_, rc + w, d - working_.EntRoadWidth(), working_.EntLeftRadius(),
                 hadLeft ? &oldLeft : nullptr);
    // One arc per curve follows the entry arc; CalcChainsFromCurves fills in their geometry.
    for (int16_t i = 1; i <= NoOfCurves(); ++i) {
        rightChain_.AddArcEdge();
        leftChain_.AddArcEdge();
    }
    CalcChainsFromCurves();
}

void ReverseCurvesModel::CalcChain(EdgeListClass& chain, const LegClass& leg, bool right)
{
    const ArcEdgeClass* first = chain.ArcEdge(1);
    if (!first) {
        return;
    }
    // Walks outward from the entry arc. Each new arc starts at the previous arc's outer end s,
    // with b the bearing from the previous centre to s. A compound arc keeps the turning
    // direction, so its centre lies back toward the previous centre; a reverse arc puts its centre
    // on the far side of s and switches the type between 1 and 2.
    int16_t t = first->CurveType();
    PointRecord c = Rec(first->Centre());
    PointRecord s = Rec(first->StartPoint());
    for (int16_t i = 1; i <= leg.NoOfEntReverseCurves(); ++i) {
        ArcEdgeClass* arc = chain.ArcEdge(static_cast<int16_t>(i + 1));
        const ReverseCurveDetailsClass* curve = leg.EntReverseCurve(i);
        if (!arc || !curve) {
            return;
        }
        const double r = right ? curve->RightRadius() : curve->LeftRadius();
        const double l = right ? curve->RightLength() : curve->LeftLength();
        const bool compound = right ? curve->IsRightCurveCompound() : curve->IsLeftCurveCompound();
        double d = 0;
        double b = 0;
        DistBearing(c, s, d, b);
        // A radius of 0 turns through no angle (its arc is a point).
        const double turn = r != 0 ? l / r : 0.0;
        PointRecord cNew;
        PointRecord sNew;
        // Worked: r = 20 and l = 10 give turn = 0.5 rad, so a compound arc after a type 1 arc ends
        // at bearing b + 0.5 from its new centre.
        if (t == 1 || t == 2) {
            if (compound) {
                cNew = At(s, r, b + Pi);
                sNew = t == 1 ? At(cNew, r, b + turn) : At(cNew, r, b - turn);
            } else {
                cNew = At(s, r, b);
                if (t == 1) {
                    sNew = At(cNew, r, b + Pi - turn);
                    t = 2;
                } else {
                    sNew = At(cNew, r, b + Pi + turn);
                    t = 1;
                }
            }
        } else {
            // After a straight piece (type 3) the arc adds no turn: its end stays at s, and the
            // type stays 3 for the rest of the chain.
            cNew = At(s, r, b + Pi);
            sNew = s;
        }
        arc->SetCurveType(t);
        arc->SetRadius(r);
        arc->SetLength(l);
        SetFromPointRecord(arc->Centre(), cNew);
        SetFromPointRecord(arc->StartPoint(), sNew);
        c = cNew;
        s = sNew;
    }
}

void ReverseCurvesModel::CalcChainsFromCurves()
{
    CalcChain(rightChain_, working_, true);
    CalcChain(leftChain_, working_, false);
}

void ReverseCurvesModel::CalcLeftChain(int16_t k)
{
    const double ew = working_.EntRoadWidth();
    // For each curve from k onward, the left arc runs from the previous left arc's outer end sl to
    // srDash. srDash is the right arc's outer end moved one entry road width along that arc's
    // radius: toward the centre for type 1, away from it for type 2. A k below 1 is treated as 1.
    for (int16_t j = std::max<int16_t>(k, 1); j <= NoOfCurves(); ++j) {
        const ArcEdgeClass* leftPrev = leftChain_.ArcEdge(j);
        const ArcEdgeClass* rightArc = rightChain_.ArcEdge(static_cast<int16_t>(j + 1));
        ArcEdgeClass* leftArc = leftChain_.ArcEdge(static_cast<int16_t>(j + 1));
        if (!leftPrev || !rightArc || !leftArc) {
            break;
        }
        const PointRecord sl = Rec(leftPrev->StartPoint());
        const PointRecord c = Rec(rightArc->Centre());
        const PointRecord sr = Rec(rightArc->StartPoint());
        double dr = 0;
        double b = 0;
        DistBearing(c, sr, dr, b);
        const int16_t tr = rightArc->CurveType();
        PointRecord srDash = sr;
        if (tr == 1) {
            srDash = At(sr, ew, b + Pi);
        } else if (tr == 2) {
            srDash = At(sr, ew, b);
        }
        double d2 = 0;
        double b2 = 0;
        DistBearing(srDash, sl, d2, b2);
        const PointRecord m = At(srDash, d2 / 2, b2);
        PointRecord cl;
        // The left centre is where the right arc's radius line through c meets the perpendicular
        // bisector of srDash and sl, so the left arc passes through both points. When those lines
        // don't give a finite crossing, c is used.
        if (!Geometry::IntersectLines(c, b, m, b2 + Pi / 2, cl) || !Finite(cl)) {
            cl = c;
        }
        const double rl = Distance(cl, srDash);
        double ll = 0;
        int16_t type = 3;
        // The left arc takes the right arc's type. Its length is the angle at the right centre c
        // times rl.
        if (tr == 1) {
            type = 1;
            ll = Geometry::CalcAngleAtVertex(sl, c, srDash) * rl;
        } else if (tr == 2) {
            type = 2;
            ll = Geometry::CalcAngleAtVertex(srDash, c, sl) * rl;
        } else {
            // Beside a straight right piece the left piece is straight too.
            ll = d2;
        }
        leftArc->SetCurveType(type);
        leftArc->SetRadius(Round3(rl));
        leftArc->SetLength(Round3(ll));
        SetFromPointRecord(leftArc->Centre(), cl);
        SetFromPointRecord(leftArc->StartPoint(), srDash);
    }
    // Each refit ends here, so the curves and the list's final bearing and offset are refreshed
    // from the chains.
    StoreChain();
}

void ReverseCurvesModel::StoreChain()
{
    // Curve i takes its radius and length from arc i + 1, rounded to 3 decimals. It counts as
    // compound when arcs i and i + 1 have the same curve type.
    for (int16_t i = 1; i <= NoOfCurves(); ++i) {
        ReverseCurveDetailsClass* curve = working_.EntReverseCurve(i);
        const ArcEdgeClass* r0 = rightChain_.ArcEdge(i);
        const ArcEdgeClass* r1 = rightChain_.ArcEdge(static_cast<int16_t>(i + 1));
        const ArcEdgeClass* l0 = leftChain_.ArcEdge(i);
        const ArcEdgeClass* l1 = leftChain_.ArcEdge(static_cast<int16_t>(i + 1));
        if (!curve || !r0 || !r1 || !l0 || !l1) {
            break;
        }
        curve->SetRightRadius(Round3(r1->Radius()));
        curve->SetRightLength(Round3(r1->Length()));
        curve->SetIsRightCurveCompound(r0->CurveType() == r1->CurveType());
        curve->SetLeftRadius(Round3(l1->Radius()));
        curve->SetLeftLength(Round3(l1->Length()));
        curve->SetIsLeftCurveCompound(l0->CurveType() == l1->CurveType());
    }
    double bt = 0;
    double o = 0;
    // The list's final bearing (in degrees) and offset come from the outermost right arc.
    CalcRightStartTangent(rightChain_.NoOfArcs(), bt, o);
    working_.EntReverseCurveList().SetFinalBearing(TOLVE_Utility::RadToDeg(bt));
    working_.EntReverseCurveList().SetFinalOffset(o);
}

void ReverseCurvesModel::CalcStartTangent(const EdgeListClass& chain, int16_t k, double& bearing, double& offset)
{
    // A missing arc k is read as type 0, with centre and end both at the origin.
    int16_t t = 0;
    PointRecord c = Origin;
    PointRecord s = Origin;
    if (const ArcEdgeClass* arc = chain.ArcEdge(k)) {
        t = arc->CurveType();
        c = Rec(arc->Centre());
        s = Rec(arc->StartPoint());
    }
    double d = 0;
    double b = 0;
    DistBearing(c, s, d, b);
    // The tangent at the outer end is the radius bearing b minus 90° for type 1 and plus 90° for
    // type 2. Any other type keeps b itself, which for a straight piece points along its run
    // because its centre stands behind its end.
    double bt = b;
    if (t == 1) {
        bt = Bearing(s, At(s, 10, b - Pi / 2));
    } else if (t == 2) {
        bt = Bearing(s, At(s, 10, b + Pi / 2));
    }
    PointRecord x;
    double o = 0;
    // The offset is the distance from the origin to the foot x of the perpendicular dropped onto
    // the tangent line, signed by the side x lies on. When no finite foot is found, the offset
    // stays 0.
    if (Geometry::IntersectLines(s, bt, Origin, bt + Pi / 2, x) && Finite(x)) {
        const double e = Distance(Origin, x);
        o = Side(Origin, bt, x) * e;
    }
    bearing = bt;
    offset = o;
}

void ReverseCurvesModel::CalcRightStartTangent(int16_t k, double& bearing, double& offset) const
{
    CalcStartTangent(rightChain_, k, bearing, offset);
}

void ReverseCurvesModel::CalcLeftStartTangent(int16_t k, double& bearing, double& offset) const
{
    CalcStartTangent(leftChain_, k, bearing, offset);
}

namespace {

// The crossing of the typed start tangent with the tangent at the outer end
// of the element it starts from; false when the two are parallel.
bool StartTangentCrossing(const ArcEdgeClass& from, double bt, double o, PointRecord& s, double& tb, PointRecord& x)
{
    // p is the point of the typed tangent line at offset o from the origin, across bearing bt.
    const PointRecord p = At(Origin, o, bt + Pi / 2);
    const PointRecord c = Rec(from.Centre());
    s = Rec(from.StartPoint());
    double d = 0;
    double b = 0;
    DistBearing(c, s, d, b);
    // tb is the tangent bearing at the element's outer end, found as in CalcStartTangent.
    tb = b;
    if (from.CurveType() == 1) {
        tb = Bearing(s, At(s, 10, b - Pi / 2));
    } else if (from.CurveType() == 2) {
        tb = Bearing(s, At(s, 10, b + Pi / 2));
    }
    return Geometry::IntersectLines(s, tb, p, bt, x) && Finite(x);
}

} // namespace

std::string ReverseCurvesModel::CheckStartTangent(int16_t i) const
{
    // The typed tangent is measured from right arc i, the element before curve i (the entry arc
    // when i is 1). It is refused when it is parallel to that element's tangent, or when the two
    // tangents cross at the element's outer end itself, where the fitted arc would have radius 0.
    const ArcEdgeClass* from = rightChain_.ArcEdge(i);
    if (!from) {
        return "Value not valid. The bearing supplied generates an invalid result.";
    }
    const double bt = TOLVE_Utility::DegToRad(TextValue(texts_[3]));
    const double o = TextValue(texts_[4]);
    PointRecord s;
    PointRecord x;
    double tb = 0;
    if (!StartTangentCrossing(*from, bt, o, s, tb, x)) {
        return "Value not valid. The bearing supplied generates an invalid result.";
    }
    if (Distance(x, s) == 0) {
        return "Value not valid. The bearing and offset combination supplied generates an invalid result.";
    }
    return {};
}

void ReverseCurvesModel::CalcArcFromStartTangent(int16_t i)
{
    const ArcEdgeClass* from = rightChain_.ArcEdge(i);
    ArcEdgeClass* last = rightChain_.ArcEdge(rightChain_.NoOfArcs());
    // Only the outermost curve is defined by its start tangent.
    if (from && last && i == NoOfCurves() && last != from) {
        // x is where the typed tangent crosses the tangent at the previous element's end s, and
        // phi is the angle at x between the two tangents. The centre cn lies on the normal at s
        // and on the line from x at tb + phi / 2, so the arc meets the tangent at s with radius
        // |cn s|.
        const double bt = TOLVE_Utility::DegToRad(TextValue(texts_[3]));
        const double o = TextValue(texts_[4]);
        PointRecord s;
        PointRecord x;
        double tb = 0;
        if (StartTangentCrossing(*from, bt, o, s, tb, x) && Distance(x, s) != 0) {
            const PointRecord a1 = At(x, 10, bt + Pi);
            const PointRecord a2 = At(x, 10, tb);
            const double phi = Geometry::CalcAngleAtVertex(a2, x, a1);
            PointRecord cn;
            if (Geometry::IntersectLines(s, tb + Pi / 2, x, tb + phi / 2, cn) && Finite(cn)) {
                const double r = Distance(cn, s);
                int16_t t = 1;
                PointRecord sNew;
                double l = 0;
                // The side of cn relative to the typed tangent picks type 1 or 2. The arc's point
                // at right angles to bt from cn becomes the new outer end, and the angle swept
                // from s to it times r gives the length.
                if (Side(x, bt, cn) <= 0) {
                    t = 1;
                    sNew = At(cn, r, bt + Pi / 2);
                    l = r * Geometry::CalcAngleAtVertex(s, cn, sNew);
                } else {
                    t = 2;
                    sNew = At(cn, r, bt - Pi / 2);
                    l = r * Geometry::CalcAngleAtVertex(sNew, cn, s);
                }
                last->SetCurveType(t);
                last->SetRadius(r);
                last->SetLength(l);
                SetFromPointRecord(last->Centre(), cn);
                SetFromPointRecord(last->StartPoint(), sNew);
            }
        }
    }
    // The left chain is refitted from curve i onward even when no arc was fitted, and this also
    // stores both chains back into the curves.
    CalcLeftChain(i);
}

} // namespace tolve
