/*
 * Holds the leg editor's rules apart from its widgets: it owns a roundabout description, tracks
 * which leg is current, and keeps four tangent points for that leg's edge curves. Edits arrive
 * through CommitField, which checks a field's text, stores the value on the leg and then
 * recalculates in a fixed order. Right radii are clamped first, then right tangent points are
 * found. Left tangent points are set abeam of them, and left radii are derived from those points.
 * Every method fetches the current leg afresh, and the approach curves model is told to forget its
 * leg before each add, delete or replacement of the description.
 */
#include "dialogs/leg_editor_model.h"

#include <cmath>
#include <cstdlib>

#include "dialogs/dialog_numbers.h"
#include "dialogs/dialog_prompt.h"
#include "dialogs/reverse_curves_model.h"
#include "geometry/constants.h"
#include "geometry/geometry_fillets.h"
#include "geometry/geometry_intersections.h"
#include "geometry/geometry_points.h"
#include "geometry/tolve_utility.h"
#include "model/process_globals.h"

namespace tolve {

namespace {


// The roundabout centre; every circle used below (island radius rc, outer radius ro = rc plus
// circulating width) is centred here.
const PointRecord Origin{};

// Ties go to the even digit at the third decimal; every stored tangent point and derived radius in
// this file passes through here.
double Round3(double x) { return DialogNumbers::RoundHalfEven(x, 3); }

// The result's Z is always 0, whatever p carried.
PointRecord Rounded(const PointRecord& p) { return PointRecord{Round3(p.X), Round3(p.Y), 0.0}; }

// A point at lateral offset d from the centre, across a leg of bearing beta
// (positive toward beta + 90 degrees).
PointRecord Abeam(double d, double beta) { return Geometry::GetPointAtBearing(Origin, d, beta + Pi / 2); }

// Side of the edge point at offset d against the tangent of a circle of
// radius r on one side of the leg (-1: the beta - 90 side, +1: beta + 90).
int SideOfEdge(double d, double r, double beta, int refSide)
{
    // ref lies r from the centre at right angles to the leg, on the refSide side, so the line
    // through it along beta is the tangent of that circle parallel to the leg.
    const PointRecord ref = Geometry::GetPointAtBearing(Origin, r, beta + refSide * Pi / 2);
    double b = beta;
    // Callers read the result as 1, -1, or anything else for on the line; in RightTangentPoint
    // that third case picks the straight-radius branch.
    return FileManager::GetSideOfLine(ref, b, Abeam(d, beta));
}

// Side test in the leg frame (bearing 0): d against the line x = x0.
int SideInFrame(double d, double x0)
{
    // With the leg turned to bearing 0, a lateral offset d is compared with x0 directly, e.g. d =
    // -12 against x0 = -10.
    double b = 0;
    return FileManager::GetSideOfLine(PointRecord{x0, 0, 0}, b, PointRecord{d, 0, 0});
}

using TangentCircleFn = bool (*)(const PointRecord&, double&, const PointRecord&, double, PointRecord&, double&,
                                 double&, double&);
using FilletFn = bool (*)(PointRecord&, const PointRecord&, double, const PointRecord&, double, double,
                          PointRecord&, double&, double&);

// The radius of the circle that touches the line x = d (directed north) just
// outside the outer circle and touches the island; 0 when it has none.
// Answers nothing when the line misses the outer circle.
std::optional<double> MinRadiusAtCrossing(double d, double rc, double ro, TangentCircleFn fn)
{
    PointRecord x1;
    PointRecord x2;
    // The vertical line x = d either crosses the outer circle or it does not; with no crossing the
    // caller falls back to its half-distance formula.
    if (!Geometry::IntersectLineCircle(PointRecord{d, 0, 0}, 0, Origin, ro, x1, x2)) {
        return std::nullopt;
    }
    // The probe point is 0.005 from the first crossing, along bearing Pi.
    const PointRecord p = Geometry::GetPointAtBearing(x1, 0.005, Pi);
    double b = 0;
    PointRecord f;
    double radius = 0;
    double s = 0;
    double e = 0;
    if (!fn(p, b, Origin, rc, f, radius, s, e) || !std::isfinite(radius)) {
        // This returns a value, not nullopt, so a failed or infinite fit makes the caller return a
        // minimum of 0 rather than use its formula.
        return 0.0;
    }
    return Round3(radius);
}

bool Fillet(FilletFn fn, const PointRecord& edge, double beta, double r, double rf, PointRecord& point)
{
    PointRecord t;
    PointRecord f;
    double s = 0;
    double e = 0;
    // point is written only on success with finite coordinates; on failure the caller keeps the
    // tangent point it already had.
    if (!fn(t, edge, beta, Origin, r, rf, f, s, e) || !std::isfinite(t.X) || !std::isfinite(t.Y)) {
        return false;
    }
    point = Rounded(t);
    return true;
}

// The tangent point of a leg's right edge (lateral offset d) on the island:
// the fillet of radius rf toward the side of the island's tangent (refSide
// as in SideOfEdge) the edge lies on, left or right. An edge on that tangent
// with a straight radius meets the outer circle instead; otherwise the point
// is kept.
void RightTangentPoint(const CentreAreaClass& ca, double beta, double d, int refSide, FilletFn left, FilletFn right,
                       double rf, PointRecord& point)
{
    const double rc = ca.CentreIslandRadius();
    const double ro = rc + ca.CirculatingRoadWidth();
    const PointRecord edge = Abeam(d, beta);
    // The side of the edge against the island's tangent picks the fillet: 1 uses the left fillet,
    // -1 the right one.
    switch (SideOfEdge(d, rc, beta, refSide)) {
    case 1:
        Fillet(left, edge, beta, rc, rf, point);
        break;
    case -1:
        Fillet(right, edge, beta, rc, rf, point);
        break;
    // The edge runs along the island's tangent. Only a straight radius moves the point, to the
    // edge's first crossing with the outer circle; any smaller radius leaves the previous point.
    default:
        if (rf >= LegEditorModel::StraightRadius) {
            PointRecord x1;
            PointRecord x2;
            if (Geometry::IntersectLineCircle(edge, beta, Origin, ro, x1, x2)) {
                point = Rounded(x1);
            }
        }
        break;
    }
}

bool TangentCircle(TangentCircleFn fn, const PointRecord& p, double beta, double r, double& radius)
{
    // The bearing is copied because TangentCircleFn takes it by non-const reference.
    double b = beta;
    PointRecord f;
    double rad = 0;
    double s = 0;
    double e = 0;
    // On failure radius is left untouched, so callers keep the leg's stored value.
    if (!fn(p, b, Origin, r, f, rad, s, e) || !std::isfinite(rad)) {
        return false;
    }
    radius = Round3(rad);
    return true;
}

} // namespace

// Only references are kept; the prompt and the curves model must outlive this object.
LegEditorModel::LegEditorModel(DialogPrompt& prompt, ReverseCurvesModel& curves) : prompt_(prompt), curves_(curves) {}

LegEditorModel::~LegEditorModel() = default;

void LegEditorModel::reInitialize()
{
    // SetLeg can leave the curves model pointing at a leg of the description replaced on the next
    // line, so it forgets that leg first.
    curves_.ForgetLeg();
    data_ = std::make_unique<RoundaboutDataClass>();
    currentLeg_ = 1;
    // Result 1 reads as Cancel until OK sets 0.
    result_ = 1;
}

// Leg numbers are 1-based; with no description there is no current leg.
LegClass* LegEditorModel::CurrentLeg() { return data_ ? data_->Leg(currentLeg_) : nullptr; }

const LegClass* LegEditorModel::CurrentLeg() const { return data_ ? data_->Leg(currentLeg_) : nullptr; }

void LegEditorModel::BeginShowing() { curves_.ForgetLeg(); }

// The description is created on first use, so the rest of this method can dereference data_.
void LegEditorModel::Activate()
{
    if (!data_) {
        reInitialize();
    }
    // An empty description always gets one leg, which becomes leg 1.
    if (data_->NoOfLegs() == 0) {
        currentLeg_ = 1;
        AddLegAndSetUp();
        return;
    }
    // A number left out of range by SetCurrentLegNumber or a delete is clamped, e.g. 5 with three
    // legs becomes 3.
    if (currentLeg_ < 1) {
        currentLeg_ = 1;
    } else if (currentLeg_ > data_->NoOfLegs()) {
        currentLeg_ = data_->NoOfLegs();
    }
    RecalcTangentPointsOfExistingLeg();
}

void LegEditorModel::AddLegAndSetUp()
{
    // The curves model forgets before every structural change of the description.
    curves_.ForgetLeg();
    data_->AddLeg();
    SetUpNewLeg();
}

void LegEditorModel::RecalcTangentPointsOfExistingLeg()
{
    // An existing leg keeps its stored left radii, so its left tangent points are fitted from them
    // rather than set abeam.
    CalcEntRightTangentPoint();
    CalcExitRightTangentPoint();
    CalcEntLeftTangentPoint();
    CalcExitLeftTangentPoint();
}

void LegEditorModel::SetUpNewLeg()
{
    // The order matters: left points are placed from the right points, and left radii are derived
    // from the left points.
    CalcEntRightTangentPoint();
    CalcExitRightTangentPoint();
    SetEntLeftTangentPointAbeam();
    SetExitLeftTangentPointAbeam();
    CalcEntLeftRadius();
    CalcExitLeftRadius();
}

// ---- tangent points

void LegEditorModel::CalcEntRightTangentPoint()
{
    const LegClass* leg = CurrentLeg();
    if (!leg) {
        return;
    }
    // The entry right edge lies EntOffset short of the leg axis offset; -1 names the island's
    // tangent on the beta - 90 side.
    RightTangentPoint(data_->CentreArea(), TOLVE_Utility::DegToRad(leg->LegBearing()),
                      leg->LegOffset() - leg->EntOffset(), -1, Geometry::CalcFilletLeftExternal,
                      Geometry::CalcFilletRightInternal, leg->EntRightRadius(), entRightTan_);
}

void LegEditorModel::CalcEntLeftTangentPoint()
{
    const LegClass* leg = CurrentLeg();
    if (!leg) {
        return;
    }
    const CentreAreaClass& ca = data_->CentreArea();
    const double ro = ca.CentreIslandRadius() + ca.CirculatingRoadWidth();
    const double beta = TOLVE_Utility::DegToRad(leg->LegBearing());
    // The entry left edge is one road width further from the axis than the entry right edge.
    const double d = leg->LegOffset() - leg->EntOffset() - leg->EntRoadWidth();
    const PointRecord edge = Abeam(d, beta);
    // The left edge is tested against the outer circle's tangent, not the island's; side 1 takes
    // the external left fillet and any other answer the internal right one.
    if (SideOfEdge(d, ro, beta, -1) == 1) {
        Fillet(Geometry::CalcFilletLeftExternal, edge, beta, ro, leg->EntLeftRadius(), entLeftTan_);
    } else {
        Fillet(Geometry::CalcFilletRightInternal, edge, beta, ro, leg->EntLeftRadius(), entLeftTan_);
    }
}

void LegEditorModel::CalcExitRightTangentPoint()
{
    const LegClass* leg = CurrentLeg();
    if (!leg) {
        return;
    }
    // The exit right edge lies ExitOffset beyond the axis offset and is tested against the beta +
    // 90 tangent.
    RightTangentPoint(data_->CentreArea(), TOLVE_Utility::DegToRad(leg->LegBearing()),
                      leg->LegOffset() + leg->ExitOffset(), 1, Geometry::CalcFilletLeftInternal,
                      Geometry::CalcFilletRightExternal, leg->ExitRightRadius(), exitRightTan_);
}

void LegEditorModel::CalcExitLeftTangentPoint()
{
    const LegClass* leg = CurrentLeg();
    if (!leg) {
        return;
    }
    const CentreAreaClass& ca = data_->CentreArea();
    const double ro = ca.CentreIslandRadius() + ca.CirculatingRoadWidth();
    const double beta = TOLVE_Utility::DegToRad(leg->LegBearing());
    // The exit left edge is one exit road width beyond the exit right edge, so the two exit edges
    // mirror the entry ones.
    const double d = leg->LegOffset() + leg->ExitOffset() + leg->ExitRoadWidth();
    const PointRecord edge = Abeam(d, beta);
    if (SideOfEdge(d, ro, beta, 1) == -1) {
        Fillet(Geometry::CalcFilletRightExternal, edge, beta, ro, leg->ExitLeftRadius(), exitLeftTan_);
    } else {
        Fillet(Geometry::CalcFilletLeftInternal, edge, beta, ro, leg->ExitLeftRadius(), exitLeftTan_);
    }
}

void LegEditorModel::SetEntLeftTangentPointAbeam()
{
    const LegClass* leg = CurrentLeg();
    if (!leg) {
        return;
    }
    const double beta = TOLVE_Utility::DegToRad(leg->LegBearing());
    // The point is the entry right tangent point moved one entry road width toward beta - 90, so
    // it depends on entRightTan_ being current.
    entLeftTan_ = Rounded(Geometry::GetPointAtBearing(entRightTan_, leg->EntRoadWidth(), beta - Pi / 2));
}

void LegEditorModel::SetExitLeftTangentPointAbeam()
{
    const LegClass* leg = CurrentLeg();
    if (!leg) {
        return;
    }
    const double beta = TOLVE_Utility::DegToRad(leg->LegBearing());
    // This mirrors the entry case: the exit right tangent point moved one exit road width toward
    // beta + 90.
    exitLeftTan_ = Rounded(Geometry::GetPointAtBearing(exitRightTan_, leg->ExitRoadWidth(), beta + Pi / 2));
}

void LegEditorModel::CalcEntLeftRadius()
{
    LegClass* leg = CurrentLeg();
    if (!leg) {
        return;
    }
    const CentreAreaClass& ca = data_->CentreArea();
    const double ro = ca.CentreIslandRadius() + ca.CirculatingRoadWidth();
    const double beta = TOLVE_Utility::DegToRad(leg->LegBearing());
    const double d = leg->LegOffset() - leg->EntOffset() - leg->EntRoadWidth();
    double radius = 0;
    // The same side test as CalcEntLeftTangentPoint picks the tangent-circle routine, so the
    // derived radius and a later fillet from it agree on side.
    const bool ok = SideOfEdge(d, ro, beta, -1) == 1
                        ? TangentCircle(Geometry::CalcTangentCircleAtPointLeftExternal, entLeftTan_, beta, ro, radius)
                        : TangentCircle(Geometry::CalcTangentCircleAtPointRightInternal, entLeftTan_, beta, ro, radius);
    // A failed fit leaves the leg's entry left radius as it was.
    if (ok) {
        leg->SetEntLeftRadius(radius);
    }
}

void LegEditorModel::CalcExitLeftRadius()
{
    LegClass* leg = CurrentLeg();
    if (!leg) {
        return;
    }
    const CentreAreaClass& ca = data_->CentreArea();
    const double ro = ca.CentreIslandRadius() + ca.CirculatingRoadWidth();
    const double beta = TOLVE_Utility::DegToRad(leg->LegBearing());
    const double d = leg->LegOffset() + leg->ExitOffset() + leg->ExitRoadWidth();
    double radius = 0;
    const bool ok =
        SideOfEdge(d, ro, beta, 1) == -1
            ? TangentCircle(Geometry::CalcTangentCircleAtPointRightExternal, exitLeftTan_, beta, ro, radius)
            : TangentCircle(Geometry::CalcTangentCircleAtPointLeftInternal, exitLeftTan_, beta, ro, radius);
    if (ok) {
        leg->SetExitLeftRadius(radius);
    }
}

// ---- minimum radii

double LegEditorModel::MinEntRightRadius() const
{
    const LegClass* leg = CurrentLeg();
    if (!leg) {
        return 0;
    }
    const double rc = data_->CentreArea().CentreIslandRadius();
    const double ro = rc + data_->CentreArea().CirculatingRoadWidth();
    const double d = leg->LegOffset() - leg->EntOffset();
    // The entry right edge is compared with the island's far tangent at x = -rc; an edge exactly
    // on it can only be straight.
    const int s = SideInFrame(d, -rc);
    if (s == 0) {
        return StraightRadius;
    }
    if (s > 0) {
        // While the edge still meets the outer circle, the circle fitted at that crossing gives
        // the minimum.
        if (SideInFrame(d, ro) <= 0) {
            if (auto r = MinRadiusAtCrossing(d, rc, ro, Geometry::CalcTangentCircleAtPointLeftExternal)) {
                return *r;
            }
        }
        // Otherwise half the clearance from the island plus 0.005 is used, e.g. d = 30, rc = 10
        // gives 10.005.
        return Round3((std::abs(d) - rc) / 2 + 0.005);
    }
    if (SideInFrame(d, -ro) >= 0) {
        if (auto r = MinRadiusAtCrossing(d, rc, ro, Geometry::CalcTangentCircleAtPointRightInternal)) {
            return *r;
        }
    }
    // On this side the island's radius is added, e.g. d = -30, rc = 10 gives 20.005.
    return Round3((std::abs(d) + rc) / 2 + 0.005);
}

double LegEditorModel::MinExitRightRadius() const
{
    const LegClass* leg = CurrentLeg();
    if (!leg) {
        return 0;
    }
    const double rc = data_->CentreArea().CentreIslandRadius();
    const double ro = rc + data_->CentreArea().CirculatingRoadWidth();
    const double d = leg->LegOffset() + leg->ExitOffset();
    // This mirrors MinEntRightRadius with the island tangent at x = +rc and the left/right
    // routines swapped.
    const int s = SideInFrame(d, rc);
    if (s == 0) {
        return StraightRadius;
    }
    if (s < 0) {
        if (SideInFrame(d, -ro) >= 0) {
            if (auto r = MinRadiusAtCrossing(d, rc, ro, Geometry::CalcTangentCircleAtPointRightExternal)) {
                return *r;
            }
        }
        return Round3((std::abs(d) - rc) / 2 + 0.005);
    }
    if (SideInFrame(d, ro) <= 0) {
        if (auto r = MinRadiusAtCrossing(d, rc, ro, Geometry::CalcTangentCircleAtPointLeftInternal)) {
            return *r;
        }
    }
    return Round3((std::abs(d) + rc) / 2 + 0.005);
}

double LegEditorModel::MinEntLeftRadius() const
{
    const LegClass* leg = CurrentLeg();
    if (!leg) {
        return 0;
    }
    const double ro = data_->CentreArea().CentreIslandRadius() + data_->CentreArea().CirculatingRoadWidth();
    const double d = leg->LegOffset() - leg->EntOffset() - leg->EntRoadWidth();
    // Outside the band from -ro to +ro the minimum is half the distance plus 0.005, e.g. |d| = 25,
    // ro = 15 gives 20.005 here and 5.005 on the other side; inside the band there is no minimum.
    if (SideInFrame(d, -ro) < 0) {
        return Round3((std::abs(d) + ro) / 2 + 0.005);
    }
    if (SideInFrame(d, ro) > 0) {
        return Round3((std::abs(d) - ro) / 2 + 0.005);
    }
    return 0;
}

double LegEditorModel::MinExitLeftRadius() const
{
    const LegClass* leg = CurrentLeg();
    if (!leg) {
        return 0;
    }
    const double ro = data_->CentreArea().CentreIslandRadius() + data_->CentreArea().CirculatingRoadWidth();
    const double d = leg->LegOffset() + leg->ExitOffset() + leg->ExitRoadWidth();
    // This mirrors MinEntLeftRadius with the two sides swapped.
    if (SideInFrame(d, ro) > 0) {
        return Round3((std::abs(d) + ro) / 2 + 0.005);
    }
    if (SideInFrame(d, -ro) < 0) {
        return Round3((std::abs(d) - ro) / 2 + 0.005);
    }
    return 0;
}

void LegEditorModel::ClampEntRightRadius()
{
    LegClass* leg = CurrentLeg();
    if (!leg) {
        return;
    }
    // The minimum is computed before any change, from the offsets already stored on the leg.
    const double m = MinEntRightRadius();
    // Anything above straight becomes straight and anything below the minimum becomes the minimum,
    // e.g. a blank field's StraightRadius + 1 becomes StraightRadius.
    if (leg->EntRightRadius() > StraightRadius) {
        leg->SetEntRightRadius(StraightRadius);
    } else if (leg->EntRightRadius() < m) {
        leg->SetEntRightRadius(m);
    }
}

void LegEditorModel::ClampExitRightRadius()
{
    LegClass* leg = CurrentLeg();
    if (!leg) {
        return;
    }
    const double m = MinExitRightRadius();
    if (leg->ExitRightRadius() > StraightRadius) {
        leg->SetExitRightRadius(StraightRadius);
    } else if (leg->ExitRightRadius() < m) {
        leg->SetExitRightRadius(m);
    }
}

// ---- field rules

void LegEditorModel::RangeMessage(const std::string& text)
{
    // Range messages carry the application's title and no icon.
    prompt_.Message(text, ApplicationTitle(), DialogPrompt::Icon::None);
}

bool LegEditorModel::CommitField(Field field, const std::string& text, const std::string& approachWidthText,
                                 const std::string& departureWidthText)
{
    // Without a current leg nothing is stored and no message is shown.
    LegClass* leg = CurrentLeg();
    if (!leg) {
        return false;
    }
    // Only a leading number is read, and read is empty when there is none.
    const std::optional<double> read = DialogNumbers::LeadingNumber(text);
    const CentreAreaClass& ca = data_->CentreArea();
    const double w = ca.CirculatingRoadWidth();
    const int16_t lanes = ca.NoOfCirculatingLanes();
    using DialogNumbers::General;
    // A number too large for a double is refused by the field's rule or,
    // where the field has no message, ignored.
    const double v = read.value_or(0);

    // The lane rule caps the entered count at the lanes that fit the width given in the width
    // field's text, then checks 1 to the circulating lane count. With width "7.3" the cap is 2 and
    // an entry of 3 is stored as 2; with 2 circulating lanes an entry of 0 is refused.
    auto laneRule = [&](const std::string& widthText, bool entry) {
        const double wv = DialogNumbers::LeadingNumber(widthText).value_or(0);
        // The cap is whole metres over 3.5, rounded to nearest under the default mode: 10.5 gives
        // 10 / 3.5, about 2.86, so 3.
        const double k = std::nearbyint(std::trunc(wv) / 3.5);
        double n = std::nearbyint(v);
        // A count that does not fit a 16-bit integer is refused, not cut.
        const bool fits = n >= -32768 && n <= 32767;
        if (fits && n > k) {
            n = k;
        }
        // The message is tested after the cap, so a count over a narrow width is quietly lowered
        // rather than refused, unless the cap itself falls below 1.
        if (!read || !fits || n < 1 || n > lanes) {
            RangeMessage("Data out of range. Must be in the range 1 .. " + std::to_string(lanes));
            return false;
        }
        if (entry) {
            leg->SetEntNoOfLanes(static_cast<int16_t>(n));
        } else {
            leg->SetExitNoOfLanes(static_cast<int16_t>(n));
        }
        return true;
    };

    switch (field) {
    case Field::LegBearing:
        if (!read) {
            return false;
        }
        // A bearing change moves every edge, so both right points are refitted and both left
        // points reset abeam; the left radii are not recalculated.
        leg->SetLegBearing(TOLVE_Utility::ModReal(v, 360));
        CalcEntRightTangentPoint();
        CalcExitRightTangentPoint();
        SetEntLeftTangentPointAbeam();
        SetExitLeftTangentPointAbeam();
        return true;
    case Field::LegOffset:
        if (!read) {
            return false;
        }
        leg->SetLegOffset(v);
        // The right minimums depend on the offset, so radii are clamped before the tangent points
        // are refitted from them.
        ClampEntRightRadius();
        CalcEntRightTangentPoint();
        SetEntLeftTangentPointAbeam();
        CalcEntLeftRadius();
        ClampExitRightRadius();
        CalcExitRightTangentPoint();
        SetExitLeftTangentPointAbeam();
        CalcExitLeftRadius();
        return true;
    case Field::ApproachWidth:
    case Field::DepartureWidth: {
        const bool entry = field == Field::ApproachWidth;
        // The upper bound is the circulating road width, e.g. with w = 8 a width of 9 is refused.
        if (!read || v < 3 || v > w) {
            RangeMessage(std::string(entry ? "Data out of range. Must be in the range " : "Data out of range. Must be in range ") +
                         "3 .. " + General(w));
            return false;
        }
        // Lanes follow the new width with the same 3.5 rule, capped at the circulating lanes:
        // width 7.3 with 3 circulating lanes gives 2.
        const double k = std::nearbyint(std::trunc(v) / 3.5);
        const int16_t newLanes = static_cast<int16_t>(std::min<double>(k, lanes));
        if (entry) {
            leg->SetEntRoadWidth(v);
            SetEntLeftTangentPointAbeam();
            CalcEntLeftRadius();
            leg->SetEntNoOfLanes(newLanes);
            // When the approach has reverse curves, the curves model is given this leg and the
            // centre area, refits to the new width, and its result is copied back onto the leg.
            if (leg->NoOfEntReverseCurves() > 0) {
                curves_.SetLegNbr(currentLeg_);
                curves_.SetLeg(leg);
                curves_.SetCentreArea(ca);
                curves_.RefitToLeg();
                curves_.Leg().CopyDataTo(*leg);
            }
        } else {
            leg->SetExitRoadWidth(v);
            SetExitLeftTangentPointAbeam();
            CalcExitLeftRadius();
            leg->SetExitNoOfLanes(newLanes);
        }
        return true;
    }
    case Field::ApproachLanes:
        return laneRule(approachWidthText, true);
    case Field::DepartureLanes:
        return laneRule(departureWidthText, false);
    case Field::ApproachOffset:
    case Field::DepartureOffset:
        if (!read || v < 0) {
            RangeMessage("Data out of range. Must be positive");
            return false;
        }
        if (field == Field::ApproachOffset) {
            leg->SetEntOffset(v);
            ClampEntRightRadius();
            CalcEntRightTangentPoint();
            SetEntLeftTangentPointAbeam();
            CalcEntLeftRadius();
        } else {
            leg->SetExitOffset(v);
            ClampExitRightRadius();
            CalcExitRightTangentPoint();
            SetExitLeftTangentPointAbeam();
            CalcExitLeftRadius();
        }
        return true;
    case Field::EntryRightRadius:
        // Text with no number is stored as StraightRadius + 1, which the clamp turns into a
        // straight edge.
        leg->SetEntRightRadius(read ? v : StraightRadius + 1);
        ClampEntRightRadius();
        CalcEntRightTangentPoint();
        SetEntLeftTangentPointAbeam();
        CalcEntLeftRadius();
        return true;
    case Field::ExitRightRadius:
        leg->SetExitRightRadius(read ? v : StraightRadius + 1);
        ClampExitRightRadius();
        CalcExitRightTangentPoint();
        SetExitLeftTangentPointAbeam();
        CalcExitLeftRadius();
        return true;
    case Field::EntryLeftRadius:
    case Field::ExitLeftRadius: {
        const bool entry = field == Field::EntryLeftRadius;
        // While approach curves exist the entry left radius is refused without a message.
        if (entry && EntLeftRadiusLocked()) {
            return false;
        }
        const double m = entry ? MinEntLeftRadius() : MinExitLeftRadius();
        // The bounds are shown as the current minimum to StraightRadius, e.g. 5.005 .. 99999999.
        if (!read || v < m || v > StraightRadius) {
            RangeMessage("Data out of range. Must be in range " + General(m) + " .. " + General(StraightRadius));
            return false;
        }
        if (entry) {
            leg->SetEntLeftRadius(v);
            // A user-given left radius moves its tangent point, the reverse of the derived path in
            // SetUpNewLeg.
            CalcEntLeftTangentPoint();
        } else {
            leg->SetExitLeftRadius(v);
            CalcExitLeftTangentPoint();
        }
        return true;
    }
    }
    return false;
}

// ---- check boxes, edge types, enabling

void LegEditorModel::SetApproach(bool ticked)
{
    if (LegClass* leg = CurrentLeg()) {
        // Bit 1 of the leg type marks an approach carriageway and bit 2 a departure one; the other
        // bits are kept.
        leg->SetLegType(static_cast<int16_t>(ticked ? (leg->legType() | 1) : (leg->legType() & ~1)));
    }
}

void LegEditorModel::SetDeparture(bool ticked)
{
    if (LegClass* leg = CurrentLeg()) {
        leg->SetLegType(static_cast<int16_t>(ticked ? (leg->legType() | 2) : (leg->legType() & ~2)));
    }
}

void LegEditorModel::SetEdgeType(int side, int16_t type)
{
    LegClass* leg = CurrentLeg();
    if (!leg) {
        return;
    }
    // Any other side number is ignored.
    switch (side) {
    case 0: leg->SetEntRightEdgeType(type); break;
    case 1: leg->SetEntLeftEdgeType(type); break;
    case 2: leg->SetExitRightEdgeType(type); break;
    case 3: leg->SetExitLeftEdgeType(type); break;
    default: break;
    }
}

bool LegEditorModel::HasCarriageway() const
{
    const LegClass* leg = CurrentLeg();
    // A leg with neither carriageway bit set counts as having none.
    return leg && (leg->legType() & 3) != 0;
}

bool LegEditorModel::TabEnabled(int tab) const
{
    const LegClass* leg = CurrentLeg();
    if (tab == 0) {
        return true;
    }
    // Tab 0 is always enabled; tab 1 needs bit 1 and tab 2 bit 2, and no other tab number is
    // enabled.
    return leg && (leg->legType() & tab) != 0 && (tab == 1 || tab == 2);
}

bool LegEditorModel::EntLeftRadiusLocked() const
{
    const LegClass* leg = CurrentLeg();
    return leg && leg->NoOfEntReverseCurves() > 0;
}

std::string LegEditorModel::LegLabel() const
{
    return "Leg " + std::to_string(currentLeg_) + " of " + std::to_string(data_ ? data_->NoOfLegs() : 0);
}

int LegEditorModel::TabAfterMove(int currentTab) const
{
    const LegClass* leg = CurrentLeg();
    // The tab number doubles as the carriageway bit: on tab 2 with the new leg's type 1 the result
    // is 0 (general), with type 3 it stays 2.
    return leg ? (currentTab & leg->legType()) : 0;
}

// ---- buttons

void LegEditorModel::InvalidDataMessage(bool fromNext)
{
    const std::string second = fromNext
                                   ? "Please correct and/or complete the data required for this leg. Alternatively, delete "
                                   : "Please correct and/or complete the data require for this leg. Alternatively, delete ";
    prompt_.Message("Data being entered for this leg is invalid or not complete.\r" + second +
                        "\rthis leg if it is no longer required.",
                    "Invalid Data", DialogPrompt::Icon::Exclamation);
}

// A leg with no carriageway may not be left, and leg MaxLegs cannot be followed by another.
bool LegEditorModel::NextLeg()
{
    if (!HasCarriageway()) {
        InvalidDataMessage(true);
        return false;
    }
    if (currentLeg_ >= MaxLegs) {
        prompt_.Message("Cannot add more than " + std::to_string(MaxLegs) + " legs.", "Error",
                        DialogPrompt::Icon::Exclamation);
        return false;
    }
    ++currentLeg_;
    // Moving past the last leg appends a new one set up from scratch; otherwise the existing leg's
    // points are recalculated.
    if (currentLeg_ > data_->NoOfLegs()) {
        AddLegAndSetUp();
    } else {
        RecalcTangentPointsOfExistingLeg();
    }
    return true;
}

bool LegEditorModel::PrevLeg()
{
    if (!HasCarriageway()) {
        InvalidDataMessage(false);
        return false;
    }
    // Leg 1 has no previous leg; this refusal shows no message.
    if (currentLeg_ < 2) {
        return false;
    }
    --currentLeg_;
    RecalcTangentPointsOfExistingLeg();
    return true;
}

void LegEditorModel::RemoveLeg()
{
    // The check rules out a current leg that does not exist before anything is deleted.
    if (!data_ || currentLeg_ < 1 || currentLeg_ > data_->NoOfLegs()) {
        return;
    }
    curves_.ForgetLeg();
    data_->DeleteLeg(currentLeg_);
    // Deleting the last leg moves to the new last leg, e.g. deleting leg 3 of 3 shows leg 2.
    if (currentLeg_ > data_->NoOfLegs()) {
        currentLeg_ = data_->NoOfLegs();
    }
    // If no legs remain, a fresh leg 1 is added so the editor always has a leg to show.
    if (currentLeg_ < 1) {
        currentLeg_ = 1;
        AddLegAndSetUp();
    } else {
        RecalcTangentPointsOfExistingLeg();
    }
}

void LegEditorModel::OK()
{
    result_ = 0;
    if (!data_) {
        return;
    }
    curves_.ForgetLeg();
    // The loop runs downward so that deleting leg i does not renumber the legs still to be
    // checked.
    for (int16_t i = data_->NoOfLegs(); i >= 1; --i) {
        if (data_->Leg(i)->legType() == 0) {
            data_->DeleteLeg(i);
        }
    }
}

// Only the result changes; the description keeps its edits.
void LegEditorModel::Cancel() { result_ = 1; }

void LegEditorModel::PrepareApproachCurves()
{
    LegClass* leg = CurrentLeg();
    if (!leg) {
        return;
    }
    // The entry left tangent point and radius are reset abeam before the curves model reads the
    // leg through SetLeg.
    SetEntLeftTangentPointAbeam();
    CalcEntLeftRadius();
    curves_.SetLegNbr(currentLeg_);
    curves_.SetLeg(leg);
    curves_.SetCentreArea(data_->CentreArea());
    curves_.ReInitForm();
}

} // namespace tolve
