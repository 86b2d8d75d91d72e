#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "geometry/point_record.h"

namespace tolve {

class DrawingSurface;
class EdgeListClass;
class RoundaboutClass;
class RoundaboutGeometryClass;
class RoundaboutVPathClass;
class SettingsClass;

// The picture of a project on a drawing surface: the world-to-surface
// transform, line clipping, arcs (by the surface's circle primitive or as
// chords), and the layout, the displayed paths, the north arrow and the leg
// numbers in their drawing order.
//
// World coordinates are metres (X east, Y north, origin at the roundabout
// centre, bearings clockwise from north); the surface works in twips. The
// scale 1:N and the north direction are read from the view settings at
// every call, the page size from the drawing's own page fields. A page is
// measured at 56700 twips to the metre: the screen canvas is a page of
// 1 m by 1 m.
class LayoutDrawing {
public:
    static constexpr double TwipsPerPageMetre = 56700.0;

    // The settings whose view part gives scale and north direction; without
    // settings the default view (1:1000, north up) is used.
    void SetSettings(const SettingsClass* settings) { settings_ = settings; }
    const SettingsClass* Settings() const { return settings_; }

    double PageWidth() const { return pageWidth_; }
    void SetPageWidth(double v) { pageWidth_ = v; }
    double PageHeight() const { return pageHeight_; }
    void SetPageHeight(double v) { pageHeight_ = v; }

    // N of the scale 1:N. A stored scale of 0 or less (or not finite) is
    // drawn at 1:1, so that no conversion divides by zero.
    double ScaleFactor() const;
    // North direction in radians (0 when not finite).
    double Direction() const;
    bool ShowNorth() const;
    bool ShowLegNumbers() const;

    // ---- transform
    // The point turned clockwise about the world origin by the angle.
    static PointRecord RotatePoint(const PointRecord& P, double angle);
    PointRecord WorldToDevice(const PointRecord& P, const DrawingSurface& surface) const;
    PointRecord DeviceToWorld(const PointRecord& Q, const DrawingSurface& surface) const;
    double WorldToDeviceLength(double length, const DrawingSurface& surface) const;
    double DeviceToWorldLength(double length, const DrawingSurface& surface) const;
    // Angle for the surface's circle primitive of world bearing b after the
    // view turn D: pi/2 - (b + D) brought into [0, 2 pi].
    static double RotatedBearingToAngle(double bearing, double direction);

    // ---- clipping and arcs
    // Region of a surface point in the 3 by 3 grid around the surface (1 2 3
    // above, 4 5 6 level with it, 7 8 9 below); a point on an edge is inside (5).
    static int Region(double x, double y, double width, double height);
    // The visible part of the world segment P-Q.
    void DrawLine(DrawingSurface& surface, const PointRecord& P, const PointRecord& Q, int16_t color,
                  int16_t style, int16_t width) const;
    // The arc of centre C and radius R covering the bearings swept clockwise
    // from E to S (a full circle: S = 2 pi, E = 0).
    void DrawArc(DrawingSurface& surface, const PointRecord& C, double R, double S, double E, int16_t color,
                 int16_t style, int16_t width) const;
    void DrawArcAsLines(DrawingSurface& surface, const PointRecord& C, double R, double S, double E,
                        int16_t color, int16_t style, int16_t width) const;
    // The chords DrawArcAsLines lays along the arc, from its S end to its E end.
    static std::vector<std::pair<PointRecord, PointRecord>> ArcChords(const PointRecord& C, double R, double S,
                                                                      double E);
    // The dashes of the pattern dash, gap, dash, ... laid along a chain of
    // chords without restarting at the joints.
    static std::vector<std::pair<PointRecord, PointRecord>> DashPieces(
        const std::vector<std::pair<PointRecord, PointRecord>>& chords, double dash, double gap);

    // ---- the picture
    // Layout, then the displayed paths, then the north arrow and the leg
    // numbers when the view settings switch them on.
    void DrawRoundabout(DrawingSurface& surface, const RoundaboutClass& roundabout) const;
    void DrawGeometry(const RoundaboutGeometryClass& layout, DrawingSurface& surface) const;
    void DrawVehiclePaths(const RoundaboutVPathClass& store, DrawingSurface& surface) const;
    void DrawEdgeList(const EdgeListClass& list, DrawingSurface& surface) const;
    void DrawNorthArrow(const PointRecord& O, DrawingSurface& surface) const;
    void DrawLegNumbers(DrawingSurface& surface, const RoundaboutClass& roundabout) const;
    void DrawLegNumber(DrawingSurface& surface, const PointRecord& P, const std::string& text) const;
    // h, v: 0 centres the text on the point, a positive value puts its right
    // (bottom) side there, a negative one its left (top) side.
    void DrawText(DrawingSurface& surface, const PointRecord& P, const std::string& text, int h, int v) const;

private:
    const SettingsClass* settings_ = nullptr;
    double pageWidth_ = 1.0;
    double pageHeight_ = 1.0;
};

} // namespace tolve
