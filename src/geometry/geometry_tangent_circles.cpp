/*
 * Finds a circle tangent to three elements (circles or directed lines) by elimination. Each
 * tangency is an equation in the centre and the radius R. Differences of these equations are
 * linear, so the centre becomes a linear function of R, and one remaining equation becomes a
 * quadratic in R, solved through RadiusRoots and SolveQuadratic. For each root in turn, candidate
 * centres come from IntersectCircles or IntersectLines and are checked against the unused element
 * to 4 decimals. The first candidate whose touch points pass OrientationHolds is written to F and
 * R by AcceptWhenOriented.
 */
#include "geometry/geometry_tangent_circles.h"

#include <cmath>
#include <initializer_list>

#include "geometry/constants.h"
#include "geometry/geometry_intersections.h"
#include "geometry/geometry_points.h"
#include "geometry/run_time_error.h"
#include "geometry/tolve_utility.h"

namespace tolve::Geometry {

namespace {

// The sign g of a circle code in D(R)^2 = r^2 + 2 g r R + R^2.
bool CircleCodeSign(int16_t code, double& g) {
    // Code 1 gives (r + R)^2. Codes 0 and -1 give (r - R)^2 and (R - r)^2, whose cross term is the
    // same -2rR, so both get g = -1. Any other code returns false, and each public solver then
    // rejects the call.
    switch (code) {
    case 1:
        g = 1;
        return true;
    case 0:
    case -1:
        g = -1;
        return true;
    default:
        return false;
    }
}

bool IsLineCode(int16_t code) { return code == 1 || code == -1; }

// The distance from the new centre to the centre of a circle with this code.
double WantedDistance(int16_t code, double r, double R) {
    // Only codes 1 and 0 are tested, so -1 falls through to R - r. For r = 2 and R = 5, code 1
    // gives 7, code 0 gives -3 and code -1 gives 3.
    if (code == 1) {
        return r + R;
    }
    if (code == 0) {
        return r - R;
    }
    return R - r;
}

double Distance(const PointRecord& from, const PointRecord& to) {
    double dist = 0;
    double bearing = 0;
    CalcDistAndBearing(from, to, dist, bearing);
    return dist;
}

// The touch point lies R from F along the bearing towards Ci. Code 0 is the exception: the new
// circle sits inside Ci and touches it on the side facing away from Ci's centre, hence bearing +
// Pi.
PointRecord CircleTouch(int16_t code, const PointRecord& F, double R, const PointRecord& Ci) {
    double dist = 0;
    double bearing = 0;
    CalcDistAndBearing(F, Ci, dist, bearing);
    return GetPointAtBearing(F, R, code == 0 ? bearing + Pi : bearing);
}

// Code 1 puts the centre on the right of the line (b + Pi/2), so the touch point lies the other
// way from F, at b - Pi/2. Code -1 is the reverse.
PointRecord LineTouch(int16_t code, const PointRecord& F, double R, double b) {
    return GetPointAtBearing(F, R, code == 1 ? b - HalfPi : b + HalfPi);
}

// True: T1, T2, T3 follow each other clockwise around F; false: anticlockwise.
bool OrientationHolds(const PointRecord& T1, const PointRecord& T2, const PointRecord& T3, const PointRecord& F,
                      bool orientation) {
    // alpha is the clockwise angle from T3 round to T1, and beta from T2 round to T1. When T1, T2,
    // T3 run clockwise, T3 comes after T2, so less remains to T1. With T1 at 0, T2 at 90 and T3 at
    // 180 degrees clockwise, alpha = 180 < beta = 270.
    const double alpha = CalcAngleAtVertex(T3, F, T1);
    const double beta = CalcAngleAtVertex(T2, F, T1);
    return orientation ? alpha < beta : alpha > beta;
}

// 3.00004 and 3.00001 both round to 3.0000 and count as equal, while 2.99994 and 3.00006 round to
// 2.9999 and 3.0001 and do not.
bool SameTo4Decimals(double u, double v) {
    return TOLVE_Utility::RoundToDecimals(u, 4) == TOLVE_Utility::RoundToDecimals(v, 4);
}

bool UsableDivisor(double d) { return d != 0 && std::isfinite(d); }

bool AllFinite(std::initializer_list<double> values) {
    for (const double v : values) {
        if (!std::isfinite(v)) {
            return false;
        }
    }
    return true;
}

// Solves the reduced quadratic in R and lists its roots in the order to try.
// False when the quadratic is degenerate (a = b = 0) or a root overflows.
bool RadiusRoots(double a, double b, double c, double (&roots)[2], int& count) {
    // Rejecting a = b = 0 here keeps SolveQuadratic from raising its division error. A zero count
    // also gives false, so a true return always carries at least one finite root.
    if (!AllFinite({a, b, c}) || (a == 0 && b == 0)) {
        return false;
    }
    count = SolveQuadratic(a, b, c, roots[0], roots[1]);
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(roots[i])) {
            return false;
        }
    }
    return count > 0;
}

// Whether a circle of this radius about centre lies at the wanted distance
// (to 4 decimals) from circle Ci of radius ri with this code.
bool TouchesCircle(int16_t code, const PointRecord& Ci, double ri, const PointRecord& centre, double radius) {
    return SameTo4Decimals(WantedDistance(code, ri, radius), Distance(Ci, centre));
}

// Takes candidate as the answer when its touch points T1, T2, T3 run round
// it in the wanted sense: F gets its X and Y (F.Z is left as it was).
bool AcceptWhenOriented(const PointRecord& T1, const PointRecord& T2, const PointRecord& T3,
                        const PointRecord& candidate, double radius, bool orientation, PointRecord& F, double& R) {
    // On a failed orientation, F and R are left untouched, so the caller can go on to the next
    // candidate.
    if (!OrientationHolds(T1, T2, T3, candidate, orientation)) {
        return false;
    }
    F.X = candidate.X;
    F.Y = candidate.Y;
    R = radius;
    return true;
}

// Circle i gives x^2 + y^2 - 2xi x - 2yi y - Ki - 2 gi ri R - R^2 = 0 for the centre (x, y), with
// Ki = ri^2 - xi^2 - yi^2. Subtracting the first equation from the other two leaves two linear
// equations. Solving them puts the centre in terms of R, and substituting into the first equation
// gives qa R^2 + qb R + qc = 0.
bool Solve3Circles(const PointRecord& C1, double r1, const PointRecord& C2, double r2, const PointRecord& C3,
                   double r3, int16_t code1, int16_t code2, int16_t code3, double g1, double g2, double g3,
                   bool orientation, PointRecord& F, double& R) {
    const double x1 = C1.X;
    const double y1 = C1.Y;
    const double x2 = C2.X;
    const double y2 = C2.Y;
    const double x3 = C3.X;
    const double y3 = C3.Y;
    const double K1 = r1 * r1 - x1 * x1 - y1 * y1;
    const double K2 = r2 * r2 - x2 * x2 - y2 * y2;
    const double K3 = r3 * r3 - x3 * x3 - y3 * y3;

    // Circles 2 and 3 minus circle 1: two equations linear in the centre and R.
    const double a2x = 2 * (x2 - x1);
    const double a2y = 2 * (y2 - y1);
    const double a3x = 2 * (x3 - x1);
    const double a3y = 2 * (y3 - y1);
    const double f2 = 2 * (g2 * r2 - g1 * r1);
    const double f3 = 2 * (g3 * r3 - g1 * r1);
    const double delta = a2x * a3y - a3x * a2y;
    // delta is 4 times the cross product of C2 - C1 and C3 - C1, so it is zero when the three
    // centres lie on one line, and the call gives false.
    if (!UsableDivisor(delta)) {
        return false;
    }
    const double y0 = ((K1 - K3) * a2x - (K1 - K2) * a3x) / delta;
    const double yR = (a3x * f2 - a2x * f3) / delta;
    // Getting x divides by a2x, so C1 and C2 with exactly equal X give false even when delta is
    // usable.
    if (!UsableDivisor(a2x)) {
        return false;
    }
    const double x0 = ((K1 - K2) - y0 * a2y) / a2x;
    const double xR = (yR * a2y + f2) / a2x;

    const double qa = xR * xR + yR * yR - 1;
    const double qb = 2 * x1 * xR - 2 * x0 * xR + 2 * y0 * yR - 2 * y1 * yR - 2 * g1 * r1;
    const double qc = x0 * x0 + y0 * y0 - 2 * x1 * x0 - 2 * y1 * y0 - K1;
    double roots[2] = {0, 0};
    int count = 0;
    if (!RadiusRoots(qa, qb, qc, roots, count)) {
        return false;
    }

    // The quadratic fixes only R. The centre is found as a point at the wanted distances from C2
    // and C3, and C1 checks it, since two circles can meet in two points. A root whose distance
    // circles do not meet is skipped.
    for (int i = 0; i < count; ++i) {
        const double radius = roots[i];
        PointRecord X[2];
        if (!IntersectCircles(C2, WantedDistance(code2, r2, radius), C3, WantedDistance(code3, r3, radius), X[0],
                              X[1])) {
            continue;
        }
        for (const PointRecord& candidate : X) {
            if (!TouchesCircle(code1, C1, r1, candidate, radius)) {
                continue;
            }
            const PointRecord T1 = CircleTouch(code1, candidate, radius, C1);
            const PointRecord T2 = CircleTouch(code2, candidate, radius, C2);
            const PointRecord T3 = CircleTouch(code3, candidate, radius, C3);
            if (AcceptWhenOriented(T1, T2, T3, candidate, radius, orientation, F, R)) {
                return true;
            }
        }
    }
    return false;
}

// The quarter turn (x, y) -> (y, -x) keeps distances, so a radius found in the turned frame holds
// in the original one. For C1 (5, 0) and C2 (5, 10), the turned centres (0, -5) and (10, -5)
// differ in X by 10.
void TurnFrame(PointRecord& p) {
    const double x = p.X;
    p.X = p.Y;
    p.Y = -x;
}

} // namespace

// With a = 1, b = -3, c = 2: delta = 1, x1 = (3 + 1) / 2 = 2 and x2 = 1. With a = 0, b = 2, c = -4
// the equation is linear and x1 = 2.
int16_t SolveQuadratic(double a, double b, double c, double& x1, double& x2) {
    if (a == 0 && b != 0) {
        x1 = -c / b;
        return 1;
    }
    const double delta = b * b - 4 * a * c;
    // When a = b = 0, delta is 0 and never negative, so that case always ends in the throw below,
    // whatever c is.
    if (delta < 0) {
        return 0;
    }
    if (a == 0) {
        throw RunTimeError(ErrDivisionByZero, "Division by zero");
    }
    if (delta == 0) {
        x1 = -b / (2 * a);
        return 1;
    }
    x1 = (-b + std::sqrt(delta)) / (2 * a);
    x2 = (-b - std::sqrt(delta)) / (2 * a);
    return 2;
}

bool CalcCircleTangentTo3Circles(const PointRecord& C1, double r1, const PointRecord& C2, double r2,
                                 const PointRecord& C3, double r3, int16_t code1, int16_t code2, int16_t code3,
                                 bool orientation, PointRecord& F, double& R) {
    double g1 = 0;
    double g2 = 0;
    double g3 = 0;
    // Codes are checked before any arithmetic, so an unknown code gives false without touching F
    // or R.
    if (!CircleCodeSign(code1, g1) || !CircleCodeSign(code2, g2) || !CircleCodeSign(code3, g3)) {
        return false;
    }
    // Any arithmetic failure on the way means there is no circle to give.
    try {
        return Solve3Circles(C1, r1, C2, r2, C3, r3, code1, code2, code3, g1, g2, g3, orientation, F, R);
    } catch (const RunTimeError&) {
        return false;
    }
}

// Works like the three-circle case, with the line replacing the second circle difference. The
// difference of circles 1 and 2 gives x from y and R, the line equation then fixes y, and
// substituting both into circle 1 gives the quadratic in R.
bool CalcCircleTangentTo2CirclesAndLine(const PointRecord& C1, double r1, const PointRecord& C2, double r2,
                                        const PointRecord& P, double b, int16_t code1, int16_t code2,
                                        int16_t code3, bool orientation, PointRecord& F, double& R) {
    double g1 = 0;
    double g2 = 0;
    if (!CircleCodeSign(code1, g1) || !CircleCodeSign(code2, g2) || !IsLineCode(code3)) {
        return false;
    }

    // The elimination divides by the difference in X of the two centres; when
    // that is exactly zero, work in a frame turned a quarter turn.
    PointRecord c1 = C1;
    PointRecord c2 = C2;
    PointRecord p = P;
    // q, a second point 100 along b, lets the line be turned with the circles and its bearing lb
    // be read back in whichever frame is used.
    PointRecord q = GetPointAtBearing(P, 100, b);
    if (c2.X - c1.X == 0) {
        TurnFrame(c1);
        TurnFrame(c2);
        TurnFrame(p);
        TurnFrame(q);
    }
    const double x1 = c1.X;
    const double y1 = c1.Y;
    const double x2 = c2.X;
    const double y2 = c2.Y;
    // When the two centres coincide, the difference is still zero after the turn and the call
    // gives false.
    if (!UsableDivisor(x2 - x1)) {
        return false;
    }

    double lineLength = 0;
    double lb = 0;
    CalcDistAndBearing(p, q, lineLength, lb);
    const double dyl = q.Y - p.Y;
    const double cst = q.X * p.Y - q.Y * p.X;
    const double s = code3;
    // L is the R term of the line equation, with its sign set by code3.
    const double L = s * (p.X - q.X) * std::sin(lb) - s * dyl * std::cos(lb);
    const double K1 = r1 * r1 - x1 * x1 - y1 * y1;
    const double K2 = r2 * r2 - x2 * x2 - y2 * y2;

    const double xk = (K1 - K2) / (2 * (x2 - x1));
    const double m = (y2 - y1) / (x2 - x1);
    const double gg = (g2 * r2 - g1 * r1) / (x2 - x1);
    const double den = (p.X - q.X) - dyl * m;
    if (!UsableDivisor(den)) {
        return false;
    }
    const double hR = (gg * dyl - L) / den;
    const double h0 = (xk * dyl + cst) / den;
    const double x0 = h0 * m + xk;
    const double xR = hR * m + gg;

    const double qa = xR * xR + hR * hR - 1;
    const double qb = 2 * x1 * xR - 2 * x0 * xR - 2 * hR * h0 - 2 * y1 * hR - 2 * g1 * r1;
    const double qc = x0 * x0 + h0 * h0 + 2 * y1 * h0 - 2 * x1 * x0 - K1;
    double roots[2] = {0, 0};
    int count = 0;
    if (!RadiusRoots(qa, qb, qc, roots, count)) {
        return false;
    }

    // Candidates are found from the unturned C1, C2, P and b, so the turn affects only the
    // quadratic.
    for (int i = 0; i < count; ++i) {
        const double radius = std::fabs(roots[i]);
        PointRecord X[2];
        if (!IntersectCircles(C1, WantedDistance(code1, r1, radius), C2, WantedDistance(code2, r2, radius), X[0],
                              X[1])) {
            continue;
        }
        // The first candidate at the right distance from the line is the one.
        const PointRecord* chosen = nullptr;
        for (const PointRecord& candidate : X) {
            PointRecord foot;
            // The foot of the perpendicular is where the line meets the ray from the candidate at
            // b + Pi/2. Its distance must match the radius to 4 decimals.
            if (IntersectLines(P, b, candidate, b + HalfPi, foot) &&
                SameTo4Decimals(radius, Distance(candidate, foot))) {
                chosen = &candidate;
                break;
            }
        }
        // Only the first candidate that fits the line goes to the orientation test. If it fails,
        // the loop moves to the next root, not to the second candidate.
        if (chosen == nullptr) {
            continue;
        }
        const PointRecord T1 = CircleTouch(code1, *chosen, radius, C1);
        const PointRecord T2 = CircleTouch(code2, *chosen, radius, C2);
        const PointRecord T3 = LineTouch(code3, *chosen, radius, b);
        if (AcceptWhenOriented(T1, T2, T3, *chosen, radius, orientation, F, R)) {
            return true;
        }
    }
    return false;
}

// Each line gives a linear equation in the centre and R, so the two lines alone fix the centre as
// a linear function of R, and circle C supplies the quadratic.
bool CalcCircleTangentToCircleAnd2Lines(const PointRecord& C, double r, const PointRecord& P1, double b1,
                                        const PointRecord& P2, double b2, int16_t code1, int16_t code2,
                                        int16_t code3, bool orientation, PointRecord& F, double& R) {
    double g1 = 0;
    if (!CircleCodeSign(code1, g1) || !IsLineCode(code2) || !IsLineCode(code3)) {
        return false;
    }

    // Each line i: x*dyi - y*dxi + csti + Mi*R = 0 for the centre (x, y).
    const PointRecord q1 = GetPointAtBearing(P1, 100, b1);
    const PointRecord q2 = GetPointAtBearing(P2, 100, b2);
    const double dx1 = q1.X - P1.X;
    const double dy1 = q1.Y - P1.Y;
    const double dy2 = q2.Y - P2.Y;
    const double cst1 = q1.X * P1.Y - P1.X * q1.Y;
    const double cst2 = q2.X * P2.Y - P2.X * q2.Y;
    const double s1 = code2;
    const double s2 = code3;
    const double M1 = s1 * (P1.X - q1.X) * std::sin(b1) - s1 * dy1 * std::cos(b1);
    const double M2 = s2 * (P2.X - q2.X) * std::sin(b2) - s2 * dy2 * std::cos(b2);

    const double delta = (P2.X - q2.X) * dy1 - dy2 * (P1.X - q1.X);
    // delta is the cross product of the two line directions, so it is zero for parallel lines.
    if (!UsableDivisor(delta)) {
        return false;
    }
    const double yR = (dy2 * M1 - M2 * dy1) / delta;
    const double y0 = (dy2 * cst1 - cst2 * dy1) / delta;
    // A first line along which Y does not change has dy1 = 0 and also gives false, even when the
    // lines cross.
    if (!UsableDivisor(dy1)) {
        return false;
    }
    const double xR = (dx1 * yR - M1) / dy1;
    const double x0 = (dx1 * y0 - cst1) / dy1;

    const double Cx = C.X;
    const double Cy = C.Y;
    const double qa = xR * xR + yR * yR - 1;
    const double qb = 2 * yR * y0 + 2 * xR * x0 - 2 * Cx * xR - 2 * Cy * yR - 2 * g1 * r;
    const double qc = x0 * x0 + y0 * y0 + Cx * Cx + Cy * Cy - r * r - 2 * Cx * x0 - 2 * Cy * y0;
    double roots[2] = {0, 0};
    int count = 0;
    if (!RadiusRoots(qa, qb, qc, roots, count)) {
        return false;
    }

    for (int i = 0; i < count; ++i) {
        const double radius = roots[i];
        // Each line is shifted by the radius towards its coded side. Intersecting the shifted
        // lines gives the point at that distance from both, and circle C only checks it.
        const PointRecord P1Moved = GetPointAtBearing(P1, radius, code2 == -1 ? b1 - HalfPi : b1 + HalfPi);
        const PointRecord P2Moved = GetPointAtBearing(P2, radius, code3 == -1 ? b2 - HalfPi : b2 + HalfPi);
        PointRecord candidate;
        if (!IntersectLines(P1Moved, b1, P2Moved, b2, candidate)) {
            continue;
        }
        if (!TouchesCircle(code1, C, r, candidate, radius)) {
            continue;
        }
        const PointRecord T1 = CircleTouch(code1, candidate, radius, C);
        const PointRecord T2 = LineTouch(code2, candidate, radius, b1);
        const PointRecord T3 = LineTouch(code3, candidate, radius, b2);
        if (AcceptWhenOriented(T1, T2, T3, candidate, radius, orientation, F, R)) {
            return true;
        }
    }
    return false;
}

} // namespace tolve::Geometry
