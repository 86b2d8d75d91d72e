#pragma once

namespace tolve {

// The exact constants every angle computation shares: the 15-digit pi
// literal, not the full-precision value, because angles computed in one
// place are compared with angles computed in another after rounding.
inline constexpr double Pi = 3.14159265358979;
inline constexpr double TwoPi = 6.28318530717958;
inline constexpr double HalfPi = Pi / 2;
inline constexpr double ThreeHalfPi = HalfPi + Pi;

// An ArcEdgeClass with at least this radius is a straight piece.
inline constexpr double StraightRadius = 99999999;

} // namespace tolve
