/*
 * Computes circles tangent both to a line, given by a point P and a bearing b, and to a circle
 * with centre C and radius R. CalcFillet finds a fillet of radius rf that touches the line and the
 * circle from outside or inside; CalcTangentCircleAtPoint finds the circle that touches the line
 * exactly at P. The eight public functions each fix a side of the line (Left, Right) and a kind
 * (External, Internal) and forward to one of these two workers. The workers return the centre, the
 * touch point or radius, and the bounding bearings through reference parameters, and answer false
 * when there is no such circle.
 */
#include "geometry/geometry_fillets.h"

#include "geometry/constants.h"
#include "geometry/geometry_intersections.h"
#include "geometry/geometry_points.h"

namespace tolve::Geometry {

namespace {

enum class Side { Left, Right };
enum class Kind { External, Internal };

double BearingBetween(const PointRecord& from, const PointRecord& to) {
    double dist = 0;
    double bearing = 0;
    CalcDistAndBearing(from, to, dist, bearing);
    return bearing;
}

bool CalcFillet(Side side, Kind kind, PointRecord& T, const PointRecord& P, double b, const PointRecord& C,
                double R, double rf, PointRecord& F, double& StartAngle, double& EndAngle) {
    // An internal fillet encloses the circle, so its radius must be at least R; e.g. R = 10 with
    // rf = 8 fails.
    if (kind == Kind::Internal && rf < R) {
        return false;
    }
    // The centre runs along the line moved by rf to its side; it lies on the
    // circle about C enlarged (External) or reduced (Internal) by rf.
    const double towardCentre = side == Side::Left ? b - HalfPi : b + HalfPi;
    // P1 lies rf to the fillet's side of P; the line through it with bearing b holds every centre
    // that is rf from the given line.
    const PointRecord P1 = GetPointAtBearing(P, rf, towardCentre);
    // The centre is R + rf from C for an external fillet and rf - R for an internal one, e.g. R =
    // 10 and rf = 15 give 25 or 5.
    const double centreCircle = kind == Kind::External ? R + rf : rf - R;
    PointRecord X1;
    PointRecord X2;
    if (!IntersectLineCircle(P1, b, C, centreCircle, X1, X2)) {
        return false;
    }
    // Only the first intersection is used.
    const PointRecord centre = X1;
    // A line that only touches the enlarged or reduced circle gives a single point, which counts
    // as no fillet.
    if (X1.X == X2.X && X1.Y == X2.Y) {
        return false;
    }
    const double towardLine = side == Side::Left ? b + HalfPi : b - HalfPi;
    // The touch point is the foot of the centre on the given line.
    const PointRecord touch = GetPointAtBearing(centre, rf, towardLine);
    const double toCircle = BearingBetween(centre, C);

    double start = 0;
    double end = 0;
    // The bearings bound the arc between the line and the direction to C; the side decides which
    // is start and which is end.
    if (side == Side::Left) {
        start = kind == Kind::External ? towardLine : BearingBetween(centre, touch);
        end = toCircle;
    } else {
        start = toCircle;
        if (kind == Kind::External) {
            double normal = b - HalfPi;
            end = NormaliseAngle(normal);
        } else {
            end = BearingBetween(centre, touch);
        }
    }
    // Every false answer comes before these assignments, so on failure T, F and the angles keep
    // their old values.
    T = touch;
    F = centre;
    StartAngle = start;
    EndAngle = end;
    return true;
}

bool CalcTangentCircleAtPoint(Side side, Kind kind, const PointRecord& P, double& b, const PointRecord& C, double R,
                              PointRecord& F, double& radius, double& StartAngle, double& EndAngle) {
    double distCP = 0;
    double bearingCP = 0;
    CalcDistAndBearing(C, P, distCP, bearingCP);
    // P inside the circle answers false.
    if (distCP < R) {
        return false;
    }

    // P1 is P moved by R away from the centre (External) or toward it
    // (Internal): the centre is then equally far from P1 and from C.
    const bool awayFromCentre = (side == Side::Left) == (kind == Kind::External);
    const PointRecord P1 = GetPointAtBearing(P, R, awayFromCentre ? b + HalfPi : b - HalfPi);
    const double normal = side == Side::Left ? b - HalfPi : b + HalfPi;

    PointRecord centre;
    double r = 0;
    double d2 = 0;
    double B2 = 0;
    CalcDistAndBearing(P1, C, d2, B2);
    if (d2 == 0) {
        centre = P1;
    } else {
        // M is the midpoint of P1 and C, and the bisector through it holds every point equally far
        // from both; the centre is where it meets the normal at P.
        const PointRecord M = GetPointAtBearing(P1, d2 / 2, B2);
        const double bisector = side == Side::Left ? B2 - HalfPi : B2 + HalfPi;
        if (!IntersectLines(P1, normal, M, bisector, centre)) {
            if (kind == Kind::External) {
                return false;
            }
            // The circle has opened out into the line itself.
            centre = GetPointAtBearing(P, StraightRadius, normal);
            r = StraightRadius;
        } else {
            // The centre must lie on the requested side, -1 for Left and 1 for Right; a centre on
            // the line itself leaves r at 0.
            const int s = FileManager::GetSideOfLine(P1, b, centre);
            if (s != 0) {
                if (s != (side == Side::Left ? -1 : 1)) {
                    return false;
                }
                double ignored = 0;
                // The radius is the distance from the centre to P.
                CalcDistAndBearing(centre, P, r, ignored);
            }
        }
    }

    const double toP = BearingBetween(centre, P);
    const double toC = BearingBetween(centre, C);
    F = centre;
    radius = r;
    // Left runs from the bearing to P to the bearing to C, Right the reverse.
    StartAngle = side == Side::Left ? toP : toC;
    EndAngle = side == Side::Left ? toC : toP;
    return true;
}

} // namespace

bool CalcFilletLeftExternal(PointRecord& T, const PointRecord& P, double b, const PointRecord& C, double R,
                            double rf, PointRecord& F, double& StartAngle, double& EndAngle) {
    return CalcFillet(Side::Left, Kind::External, T, P, b, C, R, rf, F, StartAngle, EndAngle);
}

bool CalcFilletLeftInternal(PointRecord& T, const PointRecord& P, double b, const PointRecord& C, double R,
                            double rf, PointRecord& F, double& StartAngle, double& EndAngle) {
    return CalcFillet(Side::Left, Kind::Internal, T, P, b, C, R, rf, F, StartAngle, EndAngle);
}

bool CalcFilletRightExternal(PointRecord& T, const PointRecord& P, double b, const PointRecord& C, double R,
                             double rf, PointRecord& F, double& StartAngle, double& EndAngle) {
    return CalcFillet(Side::Right, Kind::External, T, P, b, C, R, rf, F, StartAngle, EndAngle);
}

bool CalcFilletRightInternal(PointRecord& T, const PointRecord& P, double b, const PointRecord& C, double R,
                             double rf, PointRecord& F, double& StartAngle, double& EndAngle) {
    return CalcFillet(Side::Right, Kind::Internal, T, P, b, C, R, rf, F, StartAngle, EndAngle);
}

bool CalcTangentCircleAtPointLeftExternal(const PointRecord& P, double& b, const PointRecord& C, double R,
                                          PointRecord& F, double& radius, double& StartAngle, double& EndAngle) {
    return CalcTangentCircleAtPoint(Side::Left, Kind::External, P, b, C, R, F, radius, StartAngle, EndAngle);
}

bool CalcTangentCircleAtPointLeftInternal(const PointRecord& P, double& b, const PointRecord& C, double R,
                                          PointRecord& F, double& radius, double& StartAngle, double& EndAngle) {
    return CalcTangentCircleAtPoint(Side::Left, Kind::Internal, P, b, C, R, F, radius, StartAngle, EndAngle);
}

bool CalcTangentCircleAtPointRightExternal(const PointRecord& P, double& b, const PointRecord& C, double R,
                                           PointRecord& F, double& radius, double& StartAngle, double& EndAngle) {
    return CalcTangentCircleAtPoint(Side::Right, Kind::External, P, b, C, R, F, radius, StartAngle, EndAngle);
}

bool CalcTangentCircleAtPointRightInternal(const PointRecord& P, double& b, const PointRecord& C, double R,
                                           PointRecord& F, double& radius, double& StartAngle, double& EndAngle) {
    return CalcTangentCircleAtPoint(Side::Right, Kind::Internal, P, b, C, R, F, radius, StartAngle, EndAngle);
}

} // namespace tolve::Geometry
