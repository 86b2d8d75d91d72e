#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "geometry/constants.h"
#include "geometry/geometry_tangent_circles.h"
#include "geometry/point_record.h"
#include "geometry/run_time_error.h"

namespace tolve {
namespace {

using namespace Geometry;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The solvers write X and Y of the centre only: callers pass F with Z = 3.
void ExpectCircle(const PointRecord& F, double R, double x, double y, double r, double centreTol, double radiusTol) {
    EXPECT_NEAR(F.X, x, centreTol);
    EXPECT_NEAR(F.Y, y, centreTol);
    EXPECT_NEAR(R, r, radiusTol);
    EXPECT_EQ(F.Z, 3);
}

// ---- SolveQuadratic -------------------------------------------------------

TEST(SolveQuadratic, RootsInOrderAndCounts) {
    struct Case {
        double a, b, c;
        int16_t count;
        double x1, x2;  // NaN: not written
    };
    const Case cases[] = {
        {0, 2, -4, 1, 2, kNaN},
        {1, -3, 2, 2, 2, 1},
        {1, 2, 1, 1, -1, kNaN},
        {1, 0, 1, 0, kNaN, kNaN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " " << c.c);
        double x1 = kNaN, x2 = kNaN;
        ASSERT_EQ(SolveQuadratic(c.a, c.b, c.c, x1, x2), c.count);
        if (std::isnan(c.x1)) {
            EXPECT_TRUE(std::isnan(x1));
        } else {
            EXPECT_EQ(x1, c.x1);
        }
        if (std::isnan(c.x2)) {
            EXPECT_TRUE(std::isnan(x2));
        } else {
            EXPECT_EQ(x2, c.x2);
        }
    }
}

TEST(SolveQuadratic, DegenerateEquationIsDivisionByZero) {
    double x1 = 0, x2 = 0;
    try {
        SolveQuadratic(0, 0, 1, x1, x2);
        FAIL() << "no error raised";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.Number(), ErrDivisionByZero);
    }
}

// ---- Three circles ----------------------------------------------------------

struct ThreeCirclesCase {
    const char* name;
    PointRecord C1, C2, C3;
    int16_t code;  // the same for all three circles
    bool orientation;
    bool ok;
    double x, y, R;
};

// Circles of radius 1; printed decimals to 4 places.
TEST(CircleTangentTo3Circles, WorkedExamples) {
    const ThreeCirclesCase cases[] = {
        {"between, anticlockwise", {0, 0}, {4, 0}, {2, 3}, 1, false, true, 2, 0.8333, 7.0 / 6},
        {"between, clockwise", {0, 0}, {4, 0}, {2, 3}, 1, true, false, 0, 0, 0},
        {"reordered, clockwise", {0, 0}, {2, 3}, {4, 0}, 1, true, true, 2, 0.8333, 7.0 / 6},
        {"reordered, anticlockwise", {0, 0}, {2, 3}, {4, 0}, 1, false, false, 0, 0, 0},
        {"enclosing", {0, 0}, {4, 0}, {2, 3}, -1, false, true, 2, 0.8333, 19.0 / 6},
        {"negative root", {0, 0}, {4, 0}, {2, 3}, 0, false, true, 2, 0.8333, -7.0 / 6},
        {"other figure", {0, 0}, {3, 2}, {0, 4}, 1, false, true, 0.8333, 2, 7.0 / 6},
        // Centres 1 and 2 with equal X: the elimination cannot be done.
        {"equal X of centres 1 and 2", {0, 0}, {0, 4}, {3, 2}, 1, false, false, 0, 0, 0},
        // Collinear centres.
        {"collinear", {0, 0}, {4, 0}, {9, 0}, 1, false, false, 0, 0, 0},
    };
    for (const ThreeCirclesCase& c : cases) {
        SCOPED_TRACE(c.name);
        PointRecord F{kNaN, kNaN, 3};
        double R = kNaN;
        ASSERT_EQ(CalcCircleTangentTo3Circles(c.C1, 1, c.C2, 1, c.C3, 1, c.code, c.code, c.code, c.orientation, F,
                                              R),
                  c.ok);
        if (!c.ok) {
            continue;
        }
        ExpectCircle(F, R, c.x, c.y, c.R, 5e-5, 1e-9);
    }
}

TEST(CircleTangentTo3Circles, InvalidCodeGivesFalse) {
    PointRecord F;
    double R = 0;
    EXPECT_FALSE(CalcCircleTangentTo3Circles({0, 0}, 1, {4, 0}, 1, {2, 3}, 1, 2, 1, 1, false, F, R));
    EXPECT_FALSE(CalcCircleTangentTo3Circles({0, 0}, 1, {4, 0}, 1, {2, 3}, 1, 1, 1, -2, false, F, R));
}

// Point circles at (0, 0) and (0, 2) with the circle (2, 0) of radius 2 make
// the quadratic in R vanish (a = b = 0): no circle, and no error.
TEST(CircleTangentTo3Circles, VanishingQuadraticGivesFalse) {
    PointRecord F;
    double R = 0;
    EXPECT_FALSE(CalcCircleTangentTo3Circles({0, 0}, 0, {2, 0}, 2, {0, 2}, 0, 1, 1, 1, false, F, R));
    EXPECT_FALSE(CalcCircleTangentTo3Circles({0, 0}, 0, {2, 0}, 2, {0, 2}, 0, 1, 1, 1, true, F, R));
}

// ---- Two circles and a line -------------------------------------------------

struct TwoCirclesLineCase {
    const char* name;
    PointRecord C1, C2, P;
    double b;
    int16_t lineCode;
    bool orientation;
    bool ok;
    double x, y, R;
};

TEST(CircleTangentTo2CirclesAndLine, WorkedExamples) {
    const TwoCirclesLineCase cases[] = {
        // Circles of radius 1 above the line y = 0 heading east; centre north of it.
        {"centre left of line", {0, 5}, {6, 5}, {-10, 0}, HalfPi, -1, true, true, 3, 2.75, 2.75},
        {"centre right of line", {0, 5}, {6, 5}, {-10, 0}, HalfPi, 1, true, false, 0, 0, 0},
        // The same figure turned: the centres share their X, so the frame is turned.
        {"turned frame", {5, 0}, {5, 6}, {0, -10}, 0, 1, false, true, 2.75, 3, 2.75},
        // Coincident centres: no elimination in either frame.
        {"coincident centres", {5, 5}, {5, 5}, {0, -10}, 0, 1, false, false, 0, 0, 0},
        // Centres on a horizontal line and a line heading north: den = 0.
        {"zero denominator", {0, 0}, {6, 0}, {3, -10}, 0, 1, false, false, 0, 0, 0},
        {"zero denominator, other side", {0, 0}, {6, 0}, {3, -10}, 0, -1, true, false, 0, 0, 0},
    };
    for (const TwoCirclesLineCase& c : cases) {
        SCOPED_TRACE(c.name);
        PointRecord F{kNaN, kNaN, 3};
        double R = kNaN;
        ASSERT_EQ(CalcCircleTangentTo2CirclesAndLine(c.C1, 1, c.C2, 1, c.P, c.b, 1, 1, c.lineCode, c.orientation, F,
                                                     R),
                  c.ok);
        if (!c.ok) {
            continue;
        }
        ExpectCircle(F, R, c.x, c.y, c.R, 1e-9, 1e-9);
    }
}

// Two point circles north of the line y = 0 heading east, asked with the
// centre on the right (south): the elimination gives the radius of the
// northern circle as a negative root, and its absolute value is used.
TEST(CircleTangentTo2CirclesAndLine, NegativeRootIsUsedByItsAbsoluteValue) {
    PointRecord F;
    double R = 0;
    ASSERT_TRUE(CalcCircleTangentTo2CirclesAndLine({0, 5}, 0, {6, 5}, 0, {-10, 0}, HalfPi, 1, 1, 1, false, F, R));
    EXPECT_NEAR(R, 3.4, 1e-9);  // 3^2 + (5 - R)^2 = R^2
    EXPECT_NEAR(F.X, 3, 1e-9);
    EXPECT_NEAR(F.Y, 3.4, 1e-9);
}

TEST(CircleTangentTo2CirclesAndLine, InvalidCodesGiveFalse) {
    PointRecord F;
    double R = 0;
    for (const int16_t lineCode : {0, 2, -2}) {
        EXPECT_FALSE(
            CalcCircleTangentTo2CirclesAndLine({0, 5}, 1, {6, 5}, 1, {-10, 0}, HalfPi, 1, 1, lineCode, true, F, R));
    }
    EXPECT_FALSE(CalcCircleTangentTo2CirclesAndLine({0, 5}, 1, {6, 5}, 1, {-10, 0}, HalfPi, 1, 3, -1, true, F, R));
}

// ---- A circle and two lines ---------------------------------------------------

struct CircleTwoLinesCase {
    const char* name;
    PointRecord P1;
    double b1;
    int16_t code2;
    PointRecord P2;
    double b2;
    int16_t code3;
    bool orientation;
    bool ok;
    double xy, R;  // the centre lies on the diagonal x = y
};

// The circle (10, 10) of radius 2 (code +1), a line heading north through
// (0, -10) with the centre on its right and a line heading east through
// (-10, 0) with the centre on its left.
TEST(CircleTangentToCircleAnd2Lines, WorkedExamples) {
    const PointRecord north{0, -10, 0};
    const PointRecord east{-10, 0, 0};
    const CircleTwoLinesCase cases[] = {
        {"small circle", north, 0, 1, east, HalfPi, -1, false, true, 5.0294, 5.0294},
        {"large circle", north, 0, 1, east, HalfPi, -1, true, true, 38.9706, 38.9706},
        // Lines exchanged: the first heads east, so dy1 is almost 0 and the
        // elimination loses its precision; no circle passes the tests.
        {"exchanged, anticlockwise", east, HalfPi, -1, north, 0, 1, false, false, 0, 0},
        {"exchanged, clockwise", east, HalfPi, -1, north, 0, 1, true, false, 0, 0},
        // Parallel lines: the elimination divides by zero.
        {"parallel lines", north, 0, 1, {10, -10}, 0, -1, false, false, 0, 0},
    };
    for (const CircleTwoLinesCase& c : cases) {
        SCOPED_TRACE(c.name);
        PointRecord F{kNaN, kNaN, 3};
        double R = kNaN;
        ASSERT_EQ(CalcCircleTangentToCircleAnd2Lines({10, 10}, 2, c.P1, c.b1, c.P2, c.b2, 1, c.code2, c.code3,
                                                     c.orientation, F, R),
                  c.ok);
        if (!c.ok) {
            continue;
        }
        ExpectCircle(F, R, c.xy, c.xy, c.R, 5e-5, 5e-5);
    }
}

// A first line heading exactly east far from the origin has no northward
// step at all (dy1 = 0): no circle, and no error.
TEST(CircleTangentToCircleAnd2Lines, FirstLineWithoutNorthingGivesFalse) {
    PointRecord F;
    double R = 0;
    const double y = 100000;
    EXPECT_FALSE(CalcCircleTangentToCircleAnd2Lines({10, y + 10}, 2, {-10, y}, HalfPi, {0, y - 10}, 0, 1, -1, 1,
                                                    false, F, R));
    EXPECT_FALSE(CalcCircleTangentToCircleAnd2Lines({10, y + 10}, 2, {-10, y}, HalfPi, {0, y - 10}, 0, 1, -1, 1,
                                                    true, F, R));
}

TEST(CircleTangentToCircleAnd2Lines, InvalidCodesGiveFalse) {
    PointRecord F;
    double R = 0;
    EXPECT_FALSE(CalcCircleTangentToCircleAnd2Lines({10, 10}, 2, {0, -10}, 0, {-10, 0}, HalfPi, 2, 1, -1, false, F, R));
    EXPECT_FALSE(CalcCircleTangentToCircleAnd2Lines({10, 10}, 2, {0, -10}, 0, {-10, 0}, HalfPi, 1, 0, -1, false, F, R));
    EXPECT_FALSE(CalcCircleTangentToCircleAnd2Lines({10, 10}, 2, {0, -10}, 0, {-10, 0}, HalfPi, 1, 1, 0, false, F, R));
}

// Figures so large that the elimination overflows give false, never an
// error or an infinite circle.
TEST(TangentCircleSolvers, OverflowingFiguresGiveFalse) {
    const double big = 1e200;
    PointRecord F;
    double R = 0;
    EXPECT_FALSE(CalcCircleTangentTo3Circles({0, 0}, 1, {big, 0}, 1, {0, big}, 1, 1, 1, 1, false, F, R));
    EXPECT_FALSE(CalcCircleTangentTo2CirclesAndLine({0, big}, 1, {big, big}, 1, {-big, 0}, HalfPi, 1, 1, -1, true, F,
                                                    R));
    EXPECT_FALSE(CalcCircleTangentToCircleAnd2Lines({big, big}, 2, {0, -big}, 0, {-big, 0}, HalfPi, 1, 1, -1, false,
                                                    F, R));
}

} // namespace
} // namespace tolve
