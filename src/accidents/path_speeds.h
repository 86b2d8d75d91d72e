#pragma once

#include <cstdint>

#include "accidents/speed_model.h"

namespace tolve {

class ArcEdgeClass;
class EdgeListClass;
class VehiclePathClass;

// Arc i of list; a missing arc raises RunTimeError (object not set), as the
// models read the arcs that every generated path has without a test.
const ArcEdgeClass& RequireArc(const EdgeListClass& list, int16_t i);

// The speed chain from SE over a path's arrival arcs in list order (from
// the arc next to the circulating part outwards). The chain's S is the
// approach speed; its dS that of the last arrival arc.
SpeedChain ArrivalSpeedChain(double SE, const VehiclePathClass& path);

// The speed of a vehicle where it starts to circulate: the chain from SE
// over the path's arrival arcs in list order, then over its first
// circulating arc when it has one. R is the radius of the last arc taken
// (0 when the chain took none).
struct CirculatingSpeed {
    double S = 0;
    double R = 0;
};
CirculatingSpeed CalcCirculatingSpeed(double SE, const VehiclePathClass& path);

// The time (s) a vehicle at speed S (km/h) takes over d metres: d / S x 3.6,
// or 999999999 for a vehicle that does not move (S = 0).
double CalcTravelTime(double d, double S);

// The relative speed of two vehicles at a conflict: the length of the
// difference of the velocities of speed S1 on bearing 0 and speed S2 on
// bearing A, sqrt(S1^2 + S2^2 - 2 S1 S2 cos A).
double CalcRelativeSpeed(double S1, double S2, double A);

} // namespace tolve
