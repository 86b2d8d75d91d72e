#pragma once

#include <cstdint>

#include "geometry/edge_list.h"
#include "geometry/one_based_list.h"
#include "geometry/point_class.h"

namespace tolve {

// One vehicle path from an entry leg to an exit leg, held as three lists of
// arc-edge segments (straights have Radius StraightRadius). Every segment's
// StartPoint is where traffic enters it and its EndPoint where it leaves.
// ArrivalSegments is stored from the circulating part outward (traffic runs
// it from the last element to the first); CirSegments and DepartSegments are
// stored in travel order.
class VehiclePathClass {
public:
    // Legs and segment types 0, empty segment lists, no arrival curve indices.
    void Initialize() { *this = VehiclePathClass(); }
    // Deep copy into dest (dest is reset first).
    void CopyDataTo(VehiclePathClass& dest) const;

    int16_t FromLeg() const { return fromLeg_; }
    void SetFromLeg(int16_t v) { fromLeg_ = v; }
    int16_t ToLeg() const { return toLeg_; }
    void SetToLeg(int16_t v) { toLeg_ = v; }
    // Turning sense of the arrival part: 1 anticlockwise, 2 clockwise, 3 straight.
    int16_t ArrivalSegmentType() const { return arrivalSegmentType_; }
    void SetArrivalSegmentType(int16_t v) { arrivalSegmentType_ = v; }
    // Circulating part: 1 clockwise, 2 anticlockwise, 3 straight.
    int16_t CirSegmentType() const { return cirSegmentType_; }
    void SetCirSegmentType(int16_t v) { cirSegmentType_ = v; }
    // Turning sense of the departure part: 1 anticlockwise, 2 clockwise, 3 straight.
    int16_t DepartSegmentType() const { return departSegmentType_; }
    void SetDepartSegmentType(int16_t v) { departSegmentType_ = v; }

    EdgeListClass& ArrivalSegments() { return arrivalSegments_; }
    const EdgeListClass& ArrivalSegments() const { return arrivalSegments_; }
    EdgeListClass& CirSegments() { return cirSegments_; }
    const EdgeListClass& CirSegments() const { return cirSegments_; }
    EdgeListClass& DepartSegments() { return departSegments_; }
    const EdgeListClass& DepartSegments() const { return departSegments_; }

    // Entry k: position in ArrivalSegments of the segment fitted along the
    // entry curve (k = 1) or approach curve k - 1.
    int16_t NoOfArrivalCurveIndex() const { return arrivalCurveIndex_.Count(); }
    void ResetArrivalCurveIndexList() { arrivalCurveIndex_.Clear(); }
    // Appends one entry with value 0.
    void AddArrivalCurveIndex() { arrivalCurveIndex_.Add(); }
    // 0 outside 1..NoOfArrivalCurveIndex; the setter ignores such k.
    int16_t ArrivalCurveIndex(int16_t k) const;
    void SetArrivalCurveIndex(int16_t k, int16_t value);

    // Distance along the path, from the upstream end of the arrival part, of
    // the first segment (in travel order) that holds the point; false with
    // distance 0 when no segment holds it.
    bool CalcDistOnPath1(const PointClass& point, double& distance) const;
    // As CalcDistOnPath1, and the heading (bearing of travel) at the point;
    // false with distance 0 and heading 0 when no segment holds it. Each arc
    // is measured in the sense it is travelled: an arrival arc by its own
    // CurveType (1 anticlockwise, 2 clockwise; its part's type when it has
    // neither), a circulating arc anticlockwise for CirSegmentType 2 and a
    // departure arc for DepartSegmentType 1, clockwise otherwise.
    bool CalcDistAndAngleOnPath(const PointClass& point, double& distance, double& heading) const;

private:
    int16_t fromLeg_ = 0;
    int16_t toLeg_ = 0;
    int16_t arrivalSegmentType_ = 0;
    int16_t cirSegmentType_ = 0;
    int16_t departSegmentType_ = 0;
    EdgeListClass arrivalSegments_;
    EdgeListClass cirSegments_;
    EdgeListClass departSegments_;
    OneBasedList<int16_t> arrivalCurveIndex_;
};

// The paths of one path type.
class VehiclePathListClass {
public:
    // Empties the list.
    void Initialize() { paths_.Clear(); }
    // Deep copy into dest (dest is emptied first).
    void CopyDataTo(VehiclePathListClass& dest) const;

    int16_t NoOfVPaths() const { return paths_.Count(); }
    // Path i or nullptr outside 1..NoOfVPaths.
    VehiclePathClass* VPath(int16_t i) { return paths_.Item(i); }
    const VehiclePathClass* VPath(int16_t i) const { return paths_.Item(i); }
    // Appends a new empty path; the caller fills VPath(NoOfVPaths()).
    void AddVPath() { paths_.Add(); }
    // Removes path i when it exists; later paths move down one place.
    void DeleteVPath(int16_t i) { paths_.Delete(i); }
    // The last path with these legs, or nullptr when there is none.
    VehiclePathClass* GetVPath(int16_t fromLeg, int16_t toLeg);
    const VehiclePathClass* GetVPath(int16_t fromLeg, int16_t toLeg) const;

private:
    OneBasedList<VehiclePathClass> paths_;
};

// The identity of one path: entry leg, exit leg and path type
// (1 CAL, 2 SIIL, 3 SIOL).
struct VPathIDRecord {
    int16_t FromLeg = 0;
    int16_t ToLeg = 0;
    int16_t VPathType = 0;
};

// A list of path identities, stored without validation.
class VPathIDListClass {
public:
    int16_t NoOfVPaths() const { return ids_.Count(); }

    // 0 outside 1..NoOfVPaths; the setters ignore such i.
    int16_t FromLeg(int16_t i) const;
    void SetFromLeg(int16_t i, int16_t value);
    int16_t ToLeg(int16_t i) const;
    void SetToLeg(int16_t i, int16_t value);
    int16_t VPathType(int16_t i) const;
    void SetVPathType(int16_t i, int16_t value);

    // Appends the identity {0, 0, 0}.
    void AddVPathID() { ids_.Add(); }
    // Removes identity i when it exists; later ones move down one place.
    void DeleteVPathID(int16_t i) { ids_.Delete(i); }

    // Empties the list.
    void Initialize() { ids_.Clear(); }
    // Copy into dest (dest is emptied first).
    void CopyDataTo(VPathIDListClass& dest) const;

private:
    OneBasedList<VPathIDRecord> ids_;
};

} // namespace tolve
