#pragma once

#include <memory>

#include "geometry/point_record.h"

namespace tolve {

class RoundaboutDataClass;
class RoundaboutGeometryClass;
class VehiclePathClass;

// A layout of a description generated for measuring only, on first use,
// silently, and then kept for every later measurement of the same
// accident generation. The description must not change meanwhile; the
// roundabout's own layout is never touched.
class ScratchLayout {
public:
    explicit ScratchLayout(const RoundaboutDataClass& data);
    ~ScratchLayout();
    ScratchLayout(const ScratchLayout&) = delete;
    ScratchLayout& operator=(const ScratchLayout&) = delete;

    const RoundaboutGeometryClass& Layout();

private:
    const RoundaboutDataClass& data_;
    std::unique_ptr<RoundaboutGeometryClass> layout_;
};

// The distance along path from where it crosses the outer circle of the
// circulating carriageway across the mouth of its own from-leg's entry
// (the arc between the points where that entry's two edges meet the outer
// circle in layout) to point, a point on the path.
//
// False when the from-leg lies outside 1..NoOfLegs (distance untouched),
// when the path does not cross the entry mouth or either point lies on no
// element of the path (distance untouched), and when point lies upstream
// of the crossing (distance written, negative). True with the distance
// otherwise. An entry without edges raises RunTimeError.
bool CalcCirDistToConflictPoint(const RoundaboutDataClass& data, const RoundaboutGeometryClass& layout,
                                const VehiclePathClass& path, const PointRecord& point, double& distance);

} // namespace tolve
