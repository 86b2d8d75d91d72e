/*
 * Draws a roundabout layout, made of edge lists, vehicle paths, a north arrow and leg numbers,
 * onto a DrawingSurface given in twips. Every world point passes through WorldToDevice, which
 * rotates it by the view direction and maps a window of ScaleFactor × page size, centred on the
 * world origin, onto the surface. Lines are clipped to the surface with a nine-region test before
 * drawing. An arc is drawn as a native circle only when it lies on the surface or reaches its
 * middle half; otherwise it is cut into short chords, dashed by hand when needed, and each chord
 * goes through the clipped line path. The view values are read from the settings on each call,
 * with defaults when no view settings exist.
 */
#include "app/layout_drawing.h"

#include <cmath>
#include <limits>

#include "app/drawing_surface.h"
#include "geometry/constants.h"
#include "geometry/geometry_intersections.h"
#include "geometry/geometry_points.h"
#include "geometry/layout_containers.h"
#include "geometry/tolve_utility.h"
#include "model/settings.h"
#include "roundabout/roundabout.h"

namespace tolve {
namespace {

constexpr double NorthArrowLength = 300;   // twips, tip (and tail) from the centre
constexpr double NorthArrowHead = 100;     // twips, base of the head from the centre
constexpr double NorthArrowHalfWidth = 50; // twips
constexpr int16_t NorthArrowColor = 8;
constexpr double LegNumberOffset = 250;    // twips
constexpr double ArcDash = 300;            // twips
constexpr double ArcGap = 100;             // twips

// Flips Y, turning device coordinates (Y downward) into the Y-up frame that the clipping geometry
// works in.
PointRecord Negated(const PointRecord& p) { return {p.X, -p.Y, 0}; }

// Inclusive at both ends.
bool InRange(double x, double lo, double hi) { return x >= lo && x <= hi; }

} // namespace

// ------------------------------------------------------------ view values

double LayoutDrawing::ScaleFactor() const
{
    // With no view settings the scale is 1000.
    if (settings_ == nullptr || !settings_->ViewSettings()) {
        return 1000.0;
    }
    const double n = settings_->ViewSettings()->ScaleFactor();
    // A non-finite or non-positive scale becomes 1, which keeps the transforms from dividing by
    // zero.
    if (!std::isfinite(n) || n <= 0) {
        return 1.0;
    }
    return n;
}

double LayoutDrawing::Direction() const
{
    if (settings_ == nullptr || !settings_->ViewSettings()) {
        return 0.0;
    }
    const double d = settings_->ViewSettings()->Direction();
    return std::isfinite(d) ? d : 0.0;
}

bool LayoutDrawing::ShowNorth() const
{
    // Both flags default to shown when there are no view settings.
    return settings_ == nullptr || !settings_->ViewSettings() || settings_->ViewSettings()->ShowNorth();
}

bool LayoutDrawing::ShowLegNumbers() const
{
    return settings_ == nullptr || !settings_->ViewSettings() || settings_->ViewSettings()->ShowLegNumbers();
}

// ------------------------------------------------------------- transform

PointRecord LayoutDrawing::RotatePoint(const PointRecord& P, double angle)
{
    const PointRecord origin{};
    double d = 0;
    double b = 0;
    // Rotation about the world origin, done by adding the angle to the point's bearing while the
    // distance stays the same.
    Geometry::CalcDistAndBearing(origin, P, d, b);
    return Geometry::GetPointAtBearing(origin, d, b + angle);
}

PointRecord LayoutDrawing::WorldToDevice(const PointRecord& P, const DrawingSurface& surface) const
{
    const double n = ScaleFactor();
    const PointRecord r = RotatePoint(P, Direction());
    // The world window is n × page size. Example: n = 1000 and pageWidth_ = 10 give ww = 10000. On
    // a surface 15000 twips wide, world X = 2500 maps to (2500 + 5000) × 15000 / 10000 = 11250. Y
    // is subtracted from the half height because world Y points up and device Y points down.
    const double ww = n * pageWidth_;
    const double wh = n * pageHeight_;
    return {(r.X + ww / 2) * surface.Width() / ww, (wh / 2 - r.Y) * surface.Height() / wh, 0};
}

PointRecord LayoutDrawing::DeviceToWorld(const PointRecord& Q, const DrawingSurface& surface) const
{
    const double n = ScaleFactor();
    const double ww = n * pageWidth_;
    const double wh = n * pageHeight_;
    // The exact inverse of WorldToDevice: it undoes the scaling first and then rotates back by the
    // negative direction.
    const PointRecord w{Q.X * ww / surface.Width() - ww / 2, wh / 2 - Q.Y * wh / surface.Height(), 0};
    return RotatePoint(w, -Direction());
}

double LayoutDrawing::WorldToDeviceLength(double length, const DrawingSurface& surface) const
{
    // Lengths use only the vertical scale of the window.
    return length * surface.Height() / (ScaleFactor() * pageHeight_);
}

double LayoutDrawing::DeviceToWorldLength(double length, const DrawingSurface& surface) const
{
    return length * (ScaleFactor() * pageHeight_) / surface.Height();
}

double LayoutDrawing::RotatedBearingToAngle(double bearing, double direction)
{
    // Adds the view direction to a bearing and turns the result into the angle that Circle
    // expects, so that arcs rotate with the view.
    return TOLVE_Utility::BearingToMathAngle(bearing + direction);
}

// -------------------------------------------------------------- clipping

int LayoutDrawing::Region(double x, double y, double width, double height)
{
    // The tests run with Y pointing up: K1 is the top-left corner (0, 0),
    // K2 the bottom-right corner (width, -height).
    const PointRecord p{x, -y, 0};
    const PointRecord k1{0, 0, 0};
    const PointRecord k2{width, -height, 0};
    // The line through K1 at bearing HalfPi gives the row: 1 is above the surface, 3 below K2, and
    // 2 between them. The lines at bearing 0 give the column, from 1 on the left to 3 on the
    // right.
    double b = HalfPi;
    int row = 2;
    if (FileManager::GetSideOfLine(k1, b, p) < 0) {
        row = 1;
    } else {
        b = HalfPi;
        if (FileManager::GetSideOfLine(k2, b, p) > 0) {
            row = 3;
        }
    }
    b = 0;
    int column = 2;
    if (FileManager::GetSideOfLine(k1, b, p) < 0) {
        column = 1;
    } else {
        b = 0;
        if (FileManager::GetSideOfLine(k2, b, p) > 0) {
            column = 3;
        }
    }
    // The regions are numbered 1 to 9, row by row. A point left of the surface and vertically
    // within it is row 2, column 1, so (2 - 1) × 3 + 1 = 4. Region 5 is the surface itself.
    return (row - 1) * 3 + column;
}

void LayoutDrawing::DrawLine(DrawingSurface& surface, const PointRecord& P, const PointRecord& Q, int16_t color,
                             int16_t style, int16_t width) const
{
    const PointRecord p = WorldToDevice(P, surface);
    const PointRecord q = WorldToDevice(Q, surface);
    // The pen is set before the clipping decision, so even a rejected line leaves this style and
    // width on the surface.
    surface.SetDrawStyle(style);
    surface.SetDrawWidth(width);

    const double sw = surface.Width();
    const double sh = surface.Height();
    const int rp = Region(p.X, p.Y, sw, sh);
    const int rq = Region(q.X, q.Y, sw, sh);
    // Both ends in the same region: the line is drawn whole only if that region is the surface. In
    // any other shared region it lies entirely outside.
    if (rp == rq) {
        if (rp == 5) {
            surface.Line(p.X, p.Y, q.X, q.Y, color);
        }
        return;
    }
    auto topRow = [](int r) { return r <= 3; };
    auto bottomRow = [](int r) { return r >= 7; };
    auto leftColumn = [](int r) { return r % 3 == 1; };
    auto rightColumn = [](int r) { return r % 3 == 0; };
    // Ends that share an outside row or column cannot cross the surface, so the line is rejected
    // without any intersection.
    if ((topRow(rp) && topRow(rq)) || (bottomRow(rp) && bottomRow(rq)) ||
        (leftColumn(rp) && leftColumn(rq)) || (rightColumn(rp) && rightColumn(rq))) {
        return;
    }

    PointRecord a = Negated(p);
    PointRecord c = Negated(q);
    const PointRecord k1{0, 0, 0};
    const PointRecord k2{sw, -sh, 0};
    struct Cut {
        const PointRecord* from;
        double bearing;
        bool pEnd;
    };
    // The four rays run along the left, right, top and bottom edges, in the Y-up frame. Each cut
    // replaces the end that lies beyond that edge: the p end when p is on that side, otherwise the
    // q end.
    const Cut cuts[] = {
        {&k1, Pi, leftColumn(rp)},
        {&k2, 0.0, rightColumn(rp)},
        {&k1, HalfPi, topRow(rp)},
        {&k2, ThreeHalfPi, bottomRow(rp)},
    };
    // Each cut works on the segment as already shortened by the cuts before it.
    for (const Cut& cut : cuts) {
        PointRecord x;
        if (Geometry::IntersectSegmentRay(a, c, *cut.from, cut.bearing, x)) {
            (cut.pEnd ? a : c) = x;
        }
    }
    // Y is negated back into device coordinates.
    surface.Line(a.X, -a.Y, c.X, -c.Y, color);
}

// ------------------------------------------------------------------ arcs

void LayoutDrawing::DrawArc(DrawingSurface& surface, const PointRecord& C, double R, double S, double E,
                            int16_t color, int16_t style, int16_t width) const
{
    const PointRecord c = WorldToDevice(C, surface);
    const double r = WorldToDeviceLength(R, surface);
    const double sw = surface.Width();
    const double sh = surface.Height();

    // The first test is true when the circle's bounding box lies wholly on the surface. The second
    // is true when, on each axis, one side of that box falls within the middle half. On a
    // 16000-twip width, that middle half is 4000 to 12000.
    const bool inside = InRange(c.X - r, 0, sw) && InRange(c.X + r, 0, sw) && InRange(c.Y - r, 0, sh) &&
                        InRange(c.Y + r, 0, sh);
    const bool central = (InRange(c.X - r, sw / 4, sw - sw / 4) || InRange(c.X + r, sw / 4, sw - sw / 4)) &&
                         (InRange(c.Y - r, sh / 4, sh - sh / 4) || InRange(c.Y + r, sh / 4, sh - sh / 4));
    if (inside || central) {
        surface.SetDrawStyle(style);
        surface.SetDrawWidth(width);
        const double d = Direction();
        surface.Circle(c.X, c.Y, r, color, RotatedBearingToAngle(S, d), RotatedBearingToAngle(E, d));
        return;
    }
    // Other arcs become chords in world coordinates, which DrawLine clips one by one.
    DrawArcAsLines(surface, C, R, S, E, color, style, width);
}

std::vector<std::pair<PointRecord, PointRecord>> LayoutDrawing::ArcChords(const PointRecord& C, double R,
                                                                          double S, double E)
{
    std::vector<std::pair<PointRecord, PointRecord>> chords;
    // A non-positive, NaN or infinite radius, or a non-finite angle, gives no chords.
    if (!(R > 0) || !std::isfinite(R) || !std::isfinite(S) || !std::isfinite(E)) {
        return chords;
    }
    const PointRecord sp = Geometry::GetPointAtBearing(C, R, S);
    double sweep = 0;
    // The pair S = TwoPi, E = 0 marks a whole circle; the leg-number search passes the same pair.
    if (S == TwoPi && E == 0) {
        sweep = TwoPi;
    } else {
        sweep = Geometry::CalcAngleAtVertex(Geometry::GetPointAtBearing(C, R, E), C, sp);
    }
    if (!(sweep > 0)) {
        return chords;
    }

    // The step starts at the sweep, halved until it is at most Pi. It is then halved while the
    // chord's sagitta (R - d) is at least 0.001 of the chord length. That ratio does not depend on
    // R. For a sweep of Pi it falls below 0.001 at Pi/512, about 0.0061 rad, so the arc becomes
    // 512 chords.
    double step = sweep;
    while (step > Pi) {
        step /= 2;
    }
    for (;;) {
        const PointRecord ep = Geometry::GetPointAtBearing(C, R, S - step);
        double l = 0;
        double b = 0;
        Geometry::CalcDistAndBearing(sp, ep, l, b);
        const PointRecord m = Geometry::GetPointAtBearing(sp, l / 2, b);
        const double d = Geometry::CalcDistance2D(C, m);
        double ratio = 0;
        if (l > 0) {
            ratio = (R - d) / l;
        } else {
            ratio = (R - d) < 0 ? -std::numeric_limits<double>::infinity()
                                : std::numeric_limits<double>::infinity();
        }
        if (ratio < 0.001) {
            break;
        }
        step /= 2;
        // A zero-length chord or a step below 1e-6 ends the refinement, so the loop cannot run
        // without end.
        if (l <= 0 || step < 1e-6) {
            break;
        }
    }

    double b = S;
    // The step is the sweep divided by a power of two, so the chords cover the sweep exactly. Half
    // a step of slack absorbs rounding in the sum. Bearings decrease from S, one step per chord.
    for (double accumulated = step; accumulated <= sweep + step / 2; accumulated += step) {
        chords.emplace_back(Geometry::GetPointAtBearing(C, R, b), Geometry::GetPointAtBearing(C, R, b - step));
        b -= step;
    }
    return chords;
}

std::vector<std::pair<PointRecord, PointRecord>> LayoutDrawing::DashPieces(
    const std::vector<std::pair<PointRecord, PointRecord>>& chords, double dash, double gap)
{
    std::vector<std::pair<PointRecord, PointRecord>> pieces;
    // A dash that is not positive, a negative gap, or NaN in either gives no pieces.
    if (!(dash > 0) || !(gap >= 0)) {
        return pieces;
    }
    bool inDash = true;
    // The dash and gap pattern carries over from one chord to the next. With dash 3 and gap 1, a
    // chord of length 5 gives the piece 0 to 3, a gap from 3 to 4 and a dash from 4 to 5. The
    // remaining 2 of that dash continue on the next chord.
    double left = dash;  // what remains of the current dash or gap
    for (const auto& [from, to] : chords) {
        double length = 0;
        double bearing = 0;
        Geometry::CalcDistAndBearing(from, to, length, bearing);
        double at = 0;
        while (at < length) {
            const double run = std::min(left, length - at);
            if (inDash && run > 0) {
                pieces.emplace_back(Geometry::GetPointAtBearing(from, at, bearing),
                                    Geometry::GetPointAtBearing(from, at + run, bearing));
            }
            at += run;
            left -= run;
            if (left <= 0) {
                inDash = !inDash;
                left = inDash ? dash : gap;
            }
        }
    }
    return pieces;
}

void LayoutDrawing::DrawArcAsLines(DrawingSurface& surface, const PointRecord& C, double R, double S, double E,
                                   int16_t color, int16_t style, int16_t width) const
{
    // Any failure ends the chords quietly; what was drawn stays.
    try {
        std::vector<std::pair<PointRecord, PointRecord>> pieces = ArcChords(C, R, S, E);
        if (style == 1) {
            // Dash and gap are fixed lengths in twips, converted to world units so that the
            // pattern keeps its size on the surface at any scale. Because the dashes are made
            // here, the pieces are drawn with style 0.
            pieces = DashPieces(pieces, DeviceToWorldLength(ArcDash, surface), DeviceToWorldLength(ArcGap, surface));
        }
        for (const auto& [from, to] : pieces) {
            DrawLine(surface, from, to, color, 0, width);
        }
    } catch (...) {
    }
}

// ---------------------------------------------------------------- picture

void LayoutDrawing::DrawRoundabout(DrawingSurface& surface, const RoundaboutClass& roundabout) const
{
    // Order matters, because later items are painted over earlier ones: the layout first, then the
    // vehicle paths, the north arrow at the world origin and the leg numbers last.
    DrawGeometry(roundabout.RoundaboutGeometry(), surface);
    DrawVehiclePaths(roundabout.RoundaboutVPath(), surface);
    if (ShowNorth()) {
        DrawNorthArrow(PointRecord{}, surface);
    }
    if (ShowLegNumbers()) {
        DrawLegNumbers(surface, roundabout);
    }
}

void LayoutDrawing::DrawGeometry(const RoundaboutGeometryClass& layout, DrawingSurface& surface) const
{
    const CentreAreaEdgeListClass& centre = layout.CentreAreaEdges();
    DrawEdgeList(centre.CentreIsland(), surface);
    DrawEdgeList(centre.LaneMarkings(), surface);
    DrawEdgeList(centre.KerbingEdges(), surface);
    DrawEdgeList(centre.BoundaryLineEdges(), surface);
    DrawEdgeList(centre.RoadMarkings(), surface);
    // Legs, and the lane-marking curves within them, are numbered from 1. Missing entries are
    // skipped.
    for (int16_t i = 1; i <= layout.NoOfLegs(); ++i) {
        const LegEdgeListClass* leg = layout.LegEdges(i);
        if (leg == nullptr) {
            continue;
        }
        DrawEdgeList(leg->EntRightEdges(), surface);
        DrawEdgeList(leg->EntLeftEdges(), surface);
        for (int16_t k = 1; k <= leg->NoOfEntLaneMarkingCurves(); ++k) {
            if (const EdgeListClass* list = leg->EntLaneMarkings(k)) {
                DrawEdgeList(*list, surface);
            }
        }
        DrawEdgeList(leg->ExitRightEdges(), surface);
        DrawEdgeList(leg->ExitLeftEdges(), surface);
        for (int16_t k = 1; k <= leg->NoOfExitLaneMarkingCurves(); ++k) {
            if (const EdgeListClass* list = leg->ExitLaneMarkings(k)) {
                DrawEdgeList(*list, surface);
            }
        }
        DrawEdgeList(leg->KerbingEdges(), surface);
        DrawEdgeList(leg->BoundaryLineEdges(), surface);
        DrawEdgeList(leg->RoadMarkings(), surface);
    }
}

void LayoutDrawing::DrawVehiclePaths(const RoundaboutVPathClass& store, DrawingSurface& surface) const
{
    const VehiclePathListClass* lists[] = {&store.CALVPathList(), &store.SIILVPathList(), &store.SIOLVPathList()};
    for (const VehiclePathListClass* list : lists) {
        for (int16_t i = 1; i <= list->NoOfVPaths(); ++i) {
            const VehiclePathClass* path = list->VPath(i);
            if (path == nullptr) {
                continue;
            }
            DrawEdgeList(path->ArrivalSegments(), surface);
            DrawEdgeList(path->CirSegments(), surface);
            DrawEdgeList(path->DepartSegments(), surface);
        }
    }
}

void LayoutDrawing::DrawEdgeList(const EdgeListClass& list, DrawingSurface& surface) const
{
    for (int16_t i = 1; i <= list.NoOfLines(); ++i) {
        const LineEdgeClass* e = list.LineEdge(i);
        DrawLine(surface, ToPointRecord(e->StartPoint()), ToPointRecord(e->EndPoint()), e->Color(), e->LineType(),
                 e->LineWidth());
    }
    for (int16_t i = 1; i <= list.NoOfArcs(); ++i) {
        const ArcEdgeClass* e = list.ArcEdge(i);
        // An arc whose radius reaches StraightRadius is drawn as the straight line between its end
        // points.
        if (e->Radius() < StraightRadius) {
            DrawArc(surface, ToPointRecord(e->Centre()), e->Radius(), e->StartAngle(), e->EndAngle(), e->Color(),
                    e->LineType(), e->LineWidth());
        } else {
            DrawLine(surface, ToPointRecord(e->StartPoint()), ToPointRecord(e->EndPoint()), e->Color(),
                     e->LineType(), e->LineWidth());
        }
    }
}

void LayoutDrawing::DrawNorthArrow(const PointRecord& O, DrawingSurface& surface) const
{
    // The arrow's sizes are twips on the surface, turned into world lengths. The arrow therefore
    // keeps its size at any scale, while its points still turn with the view direction.
    const double a = DeviceToWorldLength(NorthArrowLength, surface);
    const double b = DeviceToWorldLength(NorthArrowHead, surface);
    const double c = DeviceToWorldLength(NorthArrowHalfWidth, surface);
    const PointRecord A = Geometry::GetPointAtBearing(O, a, 0);
    const PointRecord B = Geometry::GetPointAtBearing(O, b, 0);
    const PointRecord Cp = Geometry::GetPointAtBearing(B, c, HalfPi);
    const PointRecord D = Geometry::GetPointAtBearing(B, c, -HalfPi);
    const PointRecord E = Geometry::GetPointAtBearing(O, c, HalfPi);
    const PointRecord F = Geometry::GetPointAtBearing(O, c, -HalfPi);
    const PointRecord G = Geometry::GetPointAtBearing(O, a, Pi);

    // The shaft runs from the head base to the tail, then come the head base, the two sides of the
    // head to the tip, and the cross bar through O. These lines go straight to surface.Line
    // without clipping.
    const PointRecord lines[][2] = {{B, G}, {Cp, D}, {A, Cp}, {A, D}, {E, F}};
    surface.SetDrawStyle(0);
    surface.SetDrawWidth(1);
    for (const auto& line : lines) {
        const PointRecord p = WorldToDevice(line[0], surface);
        const PointRecord q = WorldToDevice(line[1], surface);
        surface.Line(p.X, p.Y, q.X, q.Y, NorthArrowColor);
    }
}

void LayoutDrawing::DrawLegNumbers(DrawingSurface& surface, const RoundaboutClass& roundabout) const
{
    const RoundaboutDataClass& data = roundabout.RoundaboutData();
    const RoundaboutGeometryClass& layout = roundabout.RoundaboutGeometry();
    const double off = DeviceToWorldLength(LegNumberOffset, surface);
    // The search radius is the island radius plus the circulating width, plus 250 twips converted
    // to world. The round trip through device units amounts to R +
    // DeviceToWorldLength(LegNumberOffset).
    const double ringRadius = DeviceToWorldLength(
        WorldToDeviceLength(data.CentreArea().CentreIslandRadius() + data.CentreArea().CirculatingRoadWidth(),
                            surface) +
            LegNumberOffset,
        surface);
    const PointRecord origin{};

    for (int16_t i = 1; i <= data.NoOfLegs(); ++i) {
        const LegClass* leg = data.Leg(i);
        const LegEdgeListClass* edges = layout.LegEdges(i);
        if (leg == nullptr || edges == nullptr) {
            continue;
        }
        const int16_t t = leg->legType();
        const EdgeListClass* searched = nullptr;
        // Leg types 1 and 3 are searched on their entry left edges and type 2 on its exit right
        // edges. Any other type gets no number.
        if (t == 1 || t == 3) {
            searched = &edges->EntLeftEdges();
        } else if (t == 2) {
            searched = &edges->ExitRightEdges();
        } else {
            continue;
        }

        bool found = false;
        PointRecord x1;
        PointRecord x2;
        // Arcs are searched before lines, and the first edge that meets the circle wins. The pair
        // TwoPi, 0 makes the search circle complete.
        for (int16_t k = 1; k <= searched->NoOfArcs() && !found; ++k) {
            const ArcEdgeClass* e = searched->ArcEdge(k);
            double s = TwoPi;
            double en = 0;
            if (e->Radius() >= StraightRadius) {
                found = Geometry::IntersectSegmentArc(ToPointRecord(e->StartPoint()), ToPointRecord(e->EndPoint()),
                                                      origin, ringRadius, s, en, x1, x2);
            } else {
                found = Geometry::IntersectArcs(origin, ringRadius, TwoPi, 0, ToPointRecord(e->Centre()),
                                                e->Radius(), e->StartAngle(), e->EndAngle(), x1, x2);
            }
        }
        for (int16_t k = 1; k <= searched->NoOfLines() && !found; ++k) {
            const LineEdgeClass* e = searched->LineEdge(k);
            double s = TwoPi;
            double en = 0;
            found = Geometry::IntersectSegmentArc(ToPointRecord(e->StartPoint()), ToPointRecord(e->EndPoint()),
                                                  origin, ringRadius, s, en, x1, x2);
        }
        if (!found) {
            continue;
        }
        double d = 0;
        double b = 0;
        Geometry::CalcDistAndBearing(origin, x1, d, b);
        // The number sits `off` away from the first intersection, at right angles to the radius
        // through that point.
        DrawLegNumber(surface, Geometry::GetPointAtBearing(x1, off, b + HalfPi), std::to_string(i));
    }
}

void LayoutDrawing::DrawLegNumber(DrawingSurface& surface, const PointRecord& P, const std::string& text) const
{
    // The opaque background lasts only for this text; transparency is turned back on afterwards.
    surface.SetFontTransparent(false);
    surface.SetFontName("Courier New");
    surface.SetFontSize(10);
    DrawText(surface, P, text, 0, 0);
    surface.SetFontTransparent(true);
}

void LayoutDrawing::DrawText(DrawingSurface& surface, const PointRecord& P, const std::string& text, int h,
                             int v) const
{
    const PointRecord p = WorldToDevice(P, surface);
    double x = p.X;
    double y = p.Y;
    // An h or v of 0 centres the text on the point. A positive value puts the point at the right
    // or bottom edge of the text, and a negative value leaves it at the left or top.
    if (h == 0) {
        x -= surface.TextWidth(text) / 2;
    } else if (h > 0) {
        x -= surface.TextWidth(text);
    }
    if (v == 0) {
        y -= surface.TextHeight(text) / 2;
    } else if (v > 0) {
        y -= surface.TextHeight(text);
    }
    surface.SetCurrentX(x);
    surface.SetCurrentY(y);
    surface.Print(text);
}

} // namespace tolve
