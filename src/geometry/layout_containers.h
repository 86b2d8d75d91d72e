#pragma once

#include <cstdint>

#include "geometry/edge_list.h"
#include "geometry/one_based_list.h"

namespace tolve {

// The edges of the central area of a generated layout.
class CentreAreaEdgeListClass {
public:
    // Five new empty lists.
    void Initialize() { *this = CentreAreaEdgeListClass(); }
    // Deep copy into dest (dest is reset first).
    void CopyDataTo(CentreAreaEdgeListClass& dest) const;

    EdgeListClass& CentreIsland() { return centreIsland_; }
    const EdgeListClass& CentreIsland() const { return centreIsland_; }
    EdgeListClass& LaneMarkings() { return laneMarkings_; }
    const EdgeListClass& LaneMarkings() const { return laneMarkings_; }
    EdgeListClass& KerbingEdges() { return kerbingEdges_; }
    const EdgeListClass& KerbingEdges() const { return kerbingEdges_; }
    EdgeListClass& BoundaryLineEdges() { return boundaryLineEdges_; }
    const EdgeListClass& BoundaryLineEdges() const { return boundaryLineEdges_; }
    EdgeListClass& RoadMarkings() { return roadMarkings_; }
    const EdgeListClass& RoadMarkings() const { return roadMarkings_; }

private:
    EdgeListClass centreIsland_;
    EdgeListClass laneMarkings_;
    EdgeListClass kerbingEdges_;
    EdgeListClass boundaryLineEdges_;
    EdgeListClass roadMarkings_;
};

// The generated edges of one leg. Right is the median side and Left the kerb
// side of a carriageway, named for the traffic on it. Lane lines are held
// together with their curve types, so both always have the same count.
class LegEdgeListClass {
public:
    // Every curve type 1, every list new and empty, no lane lines.
    void Initialize() { *this = LegEdgeListClass(); }
    // Deep copy into dest (dest is reset first).
    void CopyDataTo(LegEdgeListClass& dest) const;

    // Entry side.
    int16_t EntRightCurveType() const { return entRightCurveType_; }
    void SetEntRightCurveType(int16_t v) { entRightCurveType_ = v; }
    EdgeListClass& EntRightEdges() { return entRightEdges_; }
    const EdgeListClass& EntRightEdges() const { return entRightEdges_; }
    int16_t EntLeftCurveType() const { return entLeftCurveType_; }
    void SetEntLeftCurveType(int16_t v) { entLeftCurveType_ = v; }
    EdgeListClass& EntLeftEdges() { return entLeftEdges_; }
    const EdgeListClass& EntLeftEdges() const { return entLeftEdges_; }

    int16_t NoOfEntLaneMarkingCurves() const { return entLaneMarkings_.Count(); }
    // 0 outside 1..NoOfEntLaneMarkingCurves; the setter ignores such k.
    int16_t EntLaneMarkingCurveType(int16_t k) const;
    void SetEntLaneMarkingCurveType(int16_t k, int16_t v);
    // Lane line k or nullptr outside 1..NoOfEntLaneMarkingCurves.
    EdgeListClass* EntLaneMarkings(int16_t k);
    const EdgeListClass* EntLaneMarkings(int16_t k) const;
    // Appends a lane line with curve type 1 and an empty edge list.
    void AddEntLaneMarkingCurve() { entLaneMarkings_.Add(); }
    // Removes lane line k with its curve type; later lines move down one place.
    void DeleteEntLaneMarkingCurve(int16_t k) { entLaneMarkings_.Delete(k); }

    int16_t EntCentreLineCurveType() const { return entCentreLineCurveType_; }
    void SetEntCentreLineCurveType(int16_t v) { entCentreLineCurveType_ = v; }
    EdgeListClass& EntCentreLine() { return entCentreLine_; }
    const EdgeListClass& EntCentreLine() const { return entCentreLine_; }
    int16_t EntInnerCentreLineCurveType() const { return entInnerCentreLineCurveType_; }
    void SetEntInnerCentreLineCurveType(int16_t v) { entInnerCentreLineCurveType_ = v; }
    EdgeListClass& EntInnerLaneCentreLine() { return entInnerLaneCentreLine_; }
    const EdgeListClass& EntInnerLaneCentreLine() const { return entInnerLaneCentreLine_; }
    int16_t EntOuterCentreLineCurveType() const { return entOuterCentreLineCurveType_; }
    void SetEntOuterCentreLineCurveType(int16_t v) { entOuterCentreLineCurveType_ = v; }
    EdgeListClass& EntOuterLaneCentreLine() { return entOuterLaneCentreLine_; }
    const EdgeListClass& EntOuterLaneCentreLine() const { return entOuterLaneCentreLine_; }

    // Exit side.
    int16_t ExitRightCurveType() const { return exitRightCurveType_; }
    void SetExitRightCurveType(int16_t v) { exitRightCurveType_ = v; }
    EdgeListClass& ExitRightEdges() { return exitRightEdges_; }
    const EdgeListClass& ExitRightEdges() const { return exitRightEdges_; }
    int16_t ExitLeftCurveType() const { return exitLeftCurveType_; }
    void SetExitLeftCurveType(int16_t v) { exitLeftCurveType_ = v; }
    EdgeListClass& ExitLeftEdges() { return exitLeftEdges_; }
    const EdgeListClass& ExitLeftEdges() const { return exitLeftEdges_; }

    int16_t NoOfExitLaneMarkingCurves() const { return exitLaneMarkings_.Count(); }
    int16_t ExitLaneMarkingCurveType(int16_t k) const;
    void SetExitLaneMarkingCurveType(int16_t k, int16_t v);
    EdgeListClass* ExitLaneMarkings(int16_t k);
    const EdgeListClass* ExitLaneMarkings(int16_t k) const;
    void AddExitLaneMarkingCurve() { exitLaneMarkings_.Add(); }
    void DeleteExitLaneMarkingCurve(int16_t k) { exitLaneMarkings_.Delete(k); }

    int16_t ExitCentreLineCurveType() const { return exitCentreLineCurveType_; }
    void SetExitCentreLineCurveType(int16_t v) { exitCentreLineCurveType_ = v; }
    EdgeListClass& ExitCentreLine() { return exitCentreLine_; }
    const EdgeListClass& ExitCentreLine() const { return exitCentreLine_; }
    int16_t ExitInnerCentreLineCurveType() const { return exitInnerCentreLineCurveType_; }
    void SetExitInnerCentreLineCurveType(int16_t v) { exitInnerCentreLineCurveType_ = v; }
    EdgeListClass& ExitInnerLaneCentreLine() { return exitInnerLaneCentreLine_; }
    const EdgeListClass& ExitInnerLaneCentreLine() const { return exitInnerLaneCentreLine_; }
    int16_t ExitOuterCentreLineCurveType() const { return exitOuterCentreLineCurveType_; }
    void SetExitOuterCentreLineCurveType(int16_t v) { exitOuterCentreLineCurveType_ = v; }
    EdgeListClass& ExitOuterLaneCentreLine() { return exitOuterLaneCentreLine_; }
    const EdgeListClass& ExitOuterLaneCentreLine() const { return exitOuterLaneCentreLine_; }

    EdgeListClass& KerbingEdges() { return kerbingEdges_; }
    const EdgeListClass& KerbingEdges() const { return kerbingEdges_; }
    EdgeListClass& BoundaryLineEdges() { return boundaryLineEdges_; }
    const EdgeListClass& BoundaryLineEdges() const { return boundaryLineEdges_; }
    EdgeListClass& RoadMarkings() { return roadMarkings_; }
    const EdgeListClass& RoadMarkings() const { return roadMarkings_; }

private:
    // One lane line: its leg-level curve type and its edges.
    struct LaneMarking {
        int16_t curveType = 1;
        EdgeListClass edges;
    };

    int16_t entRightCurveType_ = 1;
    int16_t entLeftCurveType_ = 1;
    int16_t entCentreLineCurveType_ = 1;
    int16_t entInnerCentreLineCurveType_ = 1;
    int16_t entOuterCentreLineCurveType_ = 1;
    EdgeListClass entRightEdges_;
    EdgeListClass entLeftEdges_;
    OneBasedList<LaneMarking> entLaneMarkings_;
    EdgeListClass entCentreLine_;
    EdgeListClass entInnerLaneCentreLine_;
    EdgeListClass entOuterLaneCentreLine_;

    int16_t exitRightCurveType_ = 1;
    int16_t exitLeftCurveType_ = 1;
    int16_t exitCentreLineCurveType_ = 1;
    int16_t exitInnerCentreLineCurveType_ = 1;
    int16_t exitOuterCentreLineCurveType_ = 1;
    EdgeListClass exitRightEdges_;
    EdgeListClass exitLeftEdges_;
    OneBasedList<LaneMarking> exitLaneMarkings_;
    EdgeListClass exitCentreLine_;
    EdgeListClass exitInnerLaneCentreLine_;
    EdgeListClass exitOuterLaneCentreLine_;

    EdgeListClass kerbingEdges_;
    EdgeListClass boundaryLineEdges_;
    EdgeListClass roadMarkings_;
};

// A generated layout: the central area and one container per leg, numbered
// as the legs of the roundabout description.
class RoundaboutGeometryClass {
public:
    // A new empty central area and no legs.
    void Initialize() { *this = RoundaboutGeometryClass(); }
    // Deep copy into dest (dest is reset first).
    void CopyDataTo(RoundaboutGeometryClass& dest) const;

    CentreAreaEdgeListClass& CentreAreaEdges() { return centreAreaEdges_; }
    const CentreAreaEdgeListClass& CentreAreaEdges() const { return centreAreaEdges_; }

    int16_t NoOfLegs() const { return legEdges_.Count(); }
    // Container i or nullptr outside 1..NoOfLegs.
    LegEdgeListClass* LegEdges(int16_t i) { return legEdges_.Item(i); }
    const LegEdgeListClass* LegEdges(int16_t i) const { return legEdges_.Item(i); }
    // Appends a new empty leg container.
    void AddLegEdges() { legEdges_.Add(); }
    // Removes container i when it exists; later ones move down one place.
    void DeleteLegEdges(int16_t i) { legEdges_.Delete(i); }

private:
    CentreAreaEdgeListClass centreAreaEdges_;
    OneBasedList<LegEdgeListClass> legEdges_;
};

} // namespace tolve
