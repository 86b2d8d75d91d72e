/*
 * Turns a path's arc radii into speeds through a SpeedChain started from the leg's speed
 * environment, and derives travel times and the relative speed of crossing vehicles.
 */
#include "accidents/path_speeds.h"

#include "geometry/edge_list.h"
#include "geometry/geometry_points.h"
#include "geometry/run_time_error.h"
#include "geometry/vehicle_path.h"

namespace tolve {

namespace {

// The classic "object variable not set" run-time error.
constexpr int ErrObjectNotSet = 91;

} // namespace

const ArcEdgeClass& RequireArc(const EdgeListClass& list, int16_t i)
{
    const ArcEdgeClass* arc = list.ArcEdge(i);
    // A null arc becomes RunTimeError 91 here instead of a null dereference in the caller.
    if (arc == nullptr)
        throw RunTimeError(ErrObjectNotSet, "Object variable or With block variable not set");
    return *arc;
}

SpeedChain ArrivalSpeedChain(double SE, const VehiclePathClass& path)
{
    SpeedChain chain(SE);
    const EdgeListClass& arrival = path.ArrivalSegments();
    for (int a = 1; a <= arrival.NoOfArcs(); ++a)
        chain.Step(arrival.ArcEdge(a)->Radius());
    return chain;
}

CirculatingSpeed CalcCirculatingSpeed(double SE, const VehiclePathClass& path)
{
    SpeedChain chain(SE);
    CirculatingSpeed result;
    const EdgeListClass& arrival = path.ArrivalSegments();
    // R is overwritten by each arc taken, so it ends as the last one's radius.
    for (int a = 1; a <= arrival.NoOfArcs(); ++a) {
        result.R = arrival.ArcEdge(a)->Radius();
        chain.Step(result.R);
    }
    // Only the first circulating arc enters the chain; without one the arrival result stands.
    if (const ArcEdgeClass* cir = path.CirSegments().ArcEdge(1)) {
        result.R = cir->Radius();
        chain.Step(result.R);
    }
    result.S = chain.S();
    return result;
}

double CalcTravelTime(double d, double S)
{
    constexpr double NoMovementTime = 999999999;
    // For example, d = 100 m at S = 36 km/h gives 100 / 36 x 3.6 = 10 s.
    return S == 0 ? NoMovementTime : d / S * 3.6;
}

double CalcRelativeSpeed(double S1, double S2, double A)
{
    const PointRecord O{};
    // Both speeds become points from one origin, so their distance is the velocity difference; 40
    // and 30 on one bearing give 10.
    const PointRecord P1 = Geometry::GetPointAtBearing(O, S1, 0);
    const PointRecord P2 = Geometry::GetPointAtBearing(O, S2, A);
    double Sr = 0;
    double bearing = 0;
    Geometry::CalcDistAndBearing(P1, P2, Sr, bearing);
    return Sr;
}

} // namespace tolve
