#include "geometry/vehicle_path.h"

#include <cmath>

#include "geometry/constants.h"
#include "geometry/copy_data.h"
#include "geometry/geometry_points.h"
#include "geometry/list_fields.h"
#include "geometry/point_record.h"

namespace tolve {

namespace {

// Whole millimetres of a length. The small nudge keeps a length that lies on
// a millimetre boundary but came out a rounding error below it (21.4999999999
// for 21.5) in the millimetre it belongs to.
double WholeMillimetres(double metres)
{
    return std::trunc(1000 * metres + 1e-6);
}

// Tests whether P lies on segment s travelled in the given sense (for an
// arc). On success adds the way from the segment's StartPoint to P to
// distance and sets heading; otherwise adds the segment's Length.
bool TestSegment(const ArcEdgeClass& s, bool anticlockwise, const PointRecord& P, double& distance,
                 double& heading)
{
    const PointRecord S = ToPointRecord(s.StartPoint());
    const PointRecord E = ToPointRecord(s.EndPoint());

    if (s.IsStraight()) {
        double length = 0;
        double b = 0;
        Geometry::CalcDistAndBearing(S, E, length, b);
        double normalAtS = b + HalfPi;
        double along = b;
        double normalAtE = b + HalfPi;
        const bool onSegment = FileManager::GetSideOfLine(S, normalAtS, P) != 1
                               && FileManager::GetSideOfLine(S, along, P) == 0
                               && FileManager::GetSideOfLine(E, normalAtE, P) != -1;
        if (onSegment) {
            double way = 0;
            double unused = 0;
            Geometry::CalcDistAndBearing(S, P, way, unused);
            heading = b;
            distance += way;
            return true;
        }
        distance += s.Length();
        return false;
    }

    const PointRecord C = ToPointRecord(s.Centre());
    double d = 0;
    double beta = 0;
    Geometry::CalcDistAndBearing(C, P, d, beta);
    double total = 0;
    double part = 0;
    if (anticlockwise) {
        double h = beta - HalfPi;
        heading = Geometry::NormaliseAngle(h);
        total = Geometry::CalcAngleAtVertex(E, C, S);
        part = Geometry::CalcAngleAtVertex(P, C, S);
    } else {
        double h = beta + HalfPi;
        heading = Geometry::NormaliseAngle(h);
        total = Geometry::CalcAngleAtVertex(S, C, E);
        part = Geometry::CalcAngleAtVertex(S, C, P);
    }
    if (WholeMillimetres(d) == WholeMillimetres(s.Radius()) && part <= total) {
        distance += s.Radius() * part;
        return true;
    }
    distance += s.Length();
    return false;
}

// Which part of a path a segment belongs to.
enum class PartKind { Arrival, Circulating, Departure };

// The sense in which a segment of the part is travelled. An arrival segment
// carries its own CurveType (1 anticlockwise, 2 clockwise): a reverse
// approach curve turns against the arrival part's type, which only describes
// the segment next to the circulating part. Circulating and departure
// segments keep CurveType 0 and turn as their part's type says (circulating
// 2, departure 1: anticlockwise); so does an arrival segment without a
// turning CurveType of its own.
bool TravelledAnticlockwise(const ArcEdgeClass& s, PartKind kind, bool partAnticlockwise)
{
    if (kind == PartKind::Arrival && (s.CurveType() == 1 || s.CurveType() == 2))
        return s.CurveType() == 1;
    return partAnticlockwise;
}

// Tests the segments of one part in turn (last to first when reversed) and
// stops at the first that holds P.
bool TestPart(const EdgeListClass& part, PartKind kind, bool partAnticlockwise, const PointRecord& P,
              double& distance, double& heading)
{
    const int n = part.NoOfArcs();
    const bool reversed = kind == PartKind::Arrival;
    for (int k = 1; k <= n; ++k) {
        const ArcEdgeClass& s = *part.ArcEdge(reversed ? n + 1 - k : k);
        if (TestSegment(s, TravelledAnticlockwise(s, kind, partAnticlockwise), P, distance, heading))
            return true;
    }
    return false;
}

// Walks the path in travel order and stops at the first segment holding P.
bool WalkPath(const VehiclePathClass& path, const PointClass& point, double& distance, double& heading)
{
    const PointRecord P = ToPointRecord(point);
    distance = 0;
    heading = 0;
    // The arrival part is stored from the circulating part outward, so it is
    // walked from its last element.
    const bool found =
        TestPart(path.ArrivalSegments(), PartKind::Arrival, path.ArrivalSegmentType() == 1, P, distance, heading)
        || TestPart(path.CirSegments(), PartKind::Circulating, path.CirSegmentType() == 2, P, distance, heading)
        || TestPart(path.DepartSegments(), PartKind::Departure, path.DepartSegmentType() == 1, P, distance,
                    heading);
    if (!found) {
        distance = 0;
        heading = 0;
    }
    return found;
}

} // namespace

void VehiclePathClass::CopyDataTo(VehiclePathClass& dest) const
{
    CopyDataByValue(*this, dest);
}

int16_t VehiclePathClass::ArrivalCurveIndex(int16_t k) const
{
    const int16_t* v = arrivalCurveIndex_.Item(k);
    return v ? *v : 0;
}

void VehiclePathClass::SetArrivalCurveIndex(int16_t k, int16_t value)
{
    if (int16_t* v = arrivalCurveIndex_.Item(k))
        *v = value;
}

bool VehiclePathClass::CalcDistOnPath1(const PointClass& point, double& distance) const
{
    double heading = 0;
    return WalkPath(*this, point, distance, heading);
}

bool VehiclePathClass::CalcDistAndAngleOnPath(const PointClass& point, double& distance, double& heading) const
{
    return WalkPath(*this, point, distance, heading);
}

void VehiclePathListClass::CopyDataTo(VehiclePathListClass& dest) const
{
    CopyDataByValue(*this, dest);
}

VehiclePathClass* VehiclePathListClass::GetVPath(int16_t fromLeg, int16_t toLeg)
{
    VehiclePathClass* found = nullptr;
    for (int i = 1; i <= NoOfVPaths(); ++i) {
        VehiclePathClass* p = VPath(i);
        if (p->FromLeg() == fromLeg && p->ToLeg() == toLeg)
            found = p;
    }
    return found;
}

const VehiclePathClass* VehiclePathListClass::GetVPath(int16_t fromLeg, int16_t toLeg) const
{
    return const_cast<VehiclePathListClass*>(this)->GetVPath(fromLeg, toLeg);
}

int16_t VPathIDListClass::FromLeg(int16_t i) const
{
    return ItemField(ids_, i, &VPathIDRecord::FromLeg);
}

void VPathIDListClass::SetFromLeg(int16_t i, int16_t value)
{
    SetItemField(ids_, i, &VPathIDRecord::FromLeg, value);
}

int16_t VPathIDListClass::ToLeg(int16_t i) const
{
    return ItemField(ids_, i, &VPathIDRecord::ToLeg);
}

void VPathIDListClass::SetToLeg(int16_t i, int16_t value)
{
    SetItemField(ids_, i, &VPathIDRecord::ToLeg, value);
}

int16_t VPathIDListClass::VPathType(int16_t i) const
{
    return ItemField(ids_, i, &VPathIDRecord::VPathType);
}

void VPathIDListClass::SetVPathType(int16_t i, int16_t value)
{
    SetItemField(ids_, i, &VPathIDRecord::VPathType, value);
}

void VPathIDListClass::CopyDataTo(VPathIDListClass& dest) const
{
    CopyDataByValue(*this, dest);
}

} // namespace tolve
