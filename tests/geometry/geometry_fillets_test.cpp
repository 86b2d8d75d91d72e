#include <cmath>
#include <limits>
#include <numbers>

#include <gtest/gtest.h>

#include "geometry/constants.h"
#include "geometry/geometry_fillets.h"
#include "geometry/point_record.h"

namespace tolve {
namespace {

using namespace Geometry;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Bearing of the vector (dx, dy), clockwise from north, in [0, 2Pi).
double BearingOf(double dx, double dy) {
    double a = std::atan2(dx, dy);
    return a < 0 ? a + 2 * std::numbers::pi : a;
}

// Angles are compared as directions, so that 0 and 2Pi agree.
void ExpectDirection(double actual, double expected, double tol) {
    double diff = std::fmod(std::fabs(actual - expected), TwoPi);
    EXPECT_LT(std::min(diff, TwoPi - diff), tol) << "actual " << actual << " expected " << expected;
}

void ExpectPoint(const PointRecord& p, double x, double y, double tol) {
    EXPECT_NEAR(p.X, x, tol);
    EXPECT_NEAR(p.Y, y, tol);
}

using FilletFn = bool (*)(PointRecord&, const PointRecord&, double, const PointRecord&, double, double, PointRecord&,
                          double&, double&);
using TangentFn = bool (*)(const PointRecord&, double&, const PointRecord&, double, PointRecord&, double&, double&,
                           double&);

struct FilletCase {
    const char* name;
    FilletFn fn;
    PointRecord P;
    double b;
    double R;
    double rf;
    PointRecord F;
    PointRecord T;
    double start;
    double end;
};

// The given circle is always about the origin. Each case picks the crossing
// met first when the offset line is travelled along b.
TEST(Fillets, FourMembersMeetLineAndCircle) {
    const double west = std::sqrt(500.0);
    const FilletCase cases[] = {
        // Heading east along y = 10: offset to y = 20, enlarged circle of radius 30.
        {"LeftExternal", CalcFilletLeftExternal, {-50, 10}, HalfPi, 20, 10, {-west, 20}, {-west, 10}, Pi,
         BearingOf(west, -20)},
        // Heading west: the left is south, offset to y = 0; (30, 0) is met first.
        {"LeftExternalWest", CalcFilletLeftExternal, {-50, 10}, ThreeHalfPi, 20, 10, {30, 0}, {30, 10},
         ThreeHalfPi + HalfPi, 3 * std::numbers::pi / 2},
        {"RightExternal", CalcFilletRightExternal, {-50, 10}, HalfPi, 20, 10, {-30, 0}, {-30, 10}, std::numbers::pi / 2, 0},
        // The island (radius 20) inside a fillet of radius 30.
        {"LeftInternal", CalcFilletLeftInternal, {-50, -30}, HalfPi, 20, 30, {-10, 0}, {-10, -30}, std::numbers::pi, std::numbers::pi / 2},
        {"RightInternal", CalcFilletRightInternal, {-50, 30}, HalfPi, 20, 30, {-10, 0}, {-10, 30}, std::numbers::pi / 2, 0},
    };
    for (const FilletCase& c : cases) {
        SCOPED_TRACE(c.name);
        PointRecord T{kNaN, kNaN, 7};
        PointRecord F{kNaN, kNaN, 7};
        double start = kNaN;
        double end = kNaN;
        ASSERT_TRUE(c.fn(T, c.P, c.b, PointRecord{0, 0, 0}, c.R, c.rf, F, start, end));
        ExpectPoint(F, c.F.X, c.F.Y, 1e-9);
        ExpectPoint(T, c.T.X, c.T.Y, 1e-9);
        EXPECT_EQ(F.Z, 0);
        EXPECT_EQ(T.Z, 0);
        ExpectDirection(start, c.start, 1e-9);
        ExpectDirection(end, c.end, 1e-9);
    }
}

TEST(Fillets, LeftExternalExampleToPrintedDecimals) {
    PointRecord T, F;
    double start = 0, end = 0;
    ASSERT_TRUE(CalcFilletLeftExternal(T, {-50, 10}, HalfPi, {0, 0}, 20, 10, F, start, end));
    ExpectPoint(F, -22.3607, 20, 5e-5);
    ExpectPoint(T, -22.3607, 10, 5e-5);
    EXPECT_EQ(start, Pi);
}

// Bearing 7Pi/4: the Left External start angle is b + Pi/2 as computed
// (9Pi/4, above 2Pi), the Left Internal one the same direction as a bearing.
TEST(Fillets, StartAngleAboveTwoPiOnlyForLeftExternal) {
    const double b = 7 * Pi / 4;
    const PointRecord P{0, 0, 0};
    const PointRecord towardLeft{std::sin(b - HalfPi), std::cos(b - HalfPi), 0};
    PointRecord T, F;
    double start = 0, end = 0;

    // Circle 5 m beyond the offset line of a fillet of radius 10.
    const PointRecord C1{15 * towardLeft.X, 15 * towardLeft.Y, 0};
    ASSERT_TRUE(CalcFilletLeftExternal(T, P, b, C1, 5, 10, F, start, end));
    EXPECT_NEAR(start, 7.0686, 5e-5);
    EXPECT_GT(start, TwoPi);

    // Circle of radius 5 whose centre lies 2 m beyond the offset line.
    const PointRecord C2{12 * towardLeft.X, 12 * towardLeft.Y, 0};
    ASSERT_TRUE(CalcFilletLeftInternal(T, P, b, C2, 5, 10, F, start, end));
    EXPECT_NEAR(start, 0.7854, 5e-5);
}

TEST(Fillets, NoFilletCases) {
    PointRecord T, F;
    double start = 0, end = 0;
    // Heading north along x = -20: the offset line x = -30 only touches the
    // enlarged circle of radius 30 about (0, 1000), so both crossings coincide.
    EXPECT_FALSE(CalcFilletLeftExternal(T, {-20, 1000}, 0, {0, 1000}, 20, 10, F, start, end));
    // The offset line misses it.
    EXPECT_FALSE(CalcFilletLeftExternal(T, {-50, 30}, HalfPi, {0, 0}, 10, 10, F, start, end));
    EXPECT_FALSE(CalcFilletRightExternal(T, {-50, -30}, HalfPi, {0, 0}, 10, 10, F, start, end));
    // An internal fillet smaller than the circle, and one of the same size
    // (the reduced circle has radius 0 and is at best touched).
    EXPECT_FALSE(CalcFilletLeftInternal(T, {-50, -30}, HalfPi, {0, 0}, 20, 19.9, F, start, end));
    EXPECT_FALSE(CalcFilletRightInternal(T, {-50, 30}, HalfPi, {0, 0}, 20, 19.9, F, start, end));
    EXPECT_FALSE(CalcFilletLeftInternal(T, {-50, -20}, HalfPi, {0, 0}, 20, 20, F, start, end));
    EXPECT_FALSE(CalcFilletRightInternal(T, {-50, 20}, HalfPi, {0, 0}, 20, 20, F, start, end));
}

struct TangentCase {
    const char* name;
    TangentFn fn;
    PointRecord C;
    double R;
    double radius;
    PointRecord F;
    double start;
    double end;
};

// The line runs north through the origin, which is the touch point.
TEST(TangentCircleAtPoint, FourMembersTouchLineAtPointAndCircle) {
    const double r = 49.0 / 6;  // (10 - r)^2 + 10^2 = (r + 2)^2
    const TangentCase cases[] = {
        {"LeftExternal", CalcTangentCircleAtPointLeftExternal, {-10, 10}, 2, r, {-r, 0}, std::numbers::pi / 2,
         BearingOf(r - 10, 10)},
        {"RightExternal", CalcTangentCircleAtPointRightExternal, {10, 10}, 2, r, {r, 0}, BearingOf(10 - r, 10),
         3 * std::numbers::pi / 2},
        // (r - 3)^2 + 4^2 = (r - 1)^2 gives r = 6.
        {"LeftInternal", CalcTangentCircleAtPointLeftInternal, {-3, 4}, 1, 6, {-6, 0}, std::numbers::pi / 2, BearingOf(3, 4)},
        {"RightInternal", CalcTangentCircleAtPointRightInternal, {3, 4}, 1, 6, {6, 0}, BearingOf(-3, 4),
         3 * std::numbers::pi / 2},
    };
    for (const TangentCase& c : cases) {
        SCOPED_TRACE(c.name);
        double b = 0;
        PointRecord F{kNaN, kNaN, 7};
        double radius = kNaN, start = kNaN, end = kNaN;
        ASSERT_TRUE(c.fn({0, 0, 0}, b, c.C, c.R, F, radius, start, end));
        EXPECT_NEAR(radius, c.radius, 1e-9);
        ExpectPoint(F, c.F.X, c.F.Y, 1e-9);
        ExpectDirection(start, c.start, 1e-9);
        ExpectDirection(end, c.end, 1e-9);
    }
}

TEST(TangentCircleAtPoint, FalseCases) {
    PointRecord F;
    double radius = 0, start = 0, end = 0;
    double b = 0;
    // P inside the given circle.
    EXPECT_FALSE(CalcTangentCircleAtPointLeftExternal({0, 0}, b, {1, 1}, 2, F, radius, start, end));
    EXPECT_FALSE(CalcTangentCircleAtPointRightInternal({0, 0}, b, {1, 1}, 2, F, radius, start, end));
    // The only external circle on the left would need its centre on the right.
    b = 0;
    EXPECT_FALSE(CalcTangentCircleAtPointLeftExternal({0, 0}, b, {10, 10}, 2, F, radius, start, end));
    b = 0;
    EXPECT_FALSE(CalcTangentCircleAtPointRightExternal({0, 0}, b, {-10, 10}, 2, F, radius, start, end));
}

// With C straight ahead of P1 along the line, the normal and the bisector are
// parallel: the External members fail, the Internal ones give the straight.
// The straight sets every output (the angles too).
TEST(TangentCircleAtPoint, ParallelConstructionGivesStraightForInternal) {
    const double R = 2;
    struct Case {
        const char* name;
        TangentFn fn;
        double offsetX;  // P1 = P + R u(...) for this member, the line heading north
        bool ok;
        double centreSide;
    };
    const Case cases[] = {
        {"LeftExternal", CalcTangentCircleAtPointLeftExternal, R, false, 0},
        {"RightExternal", CalcTangentCircleAtPointRightExternal, -R, false, 0},
        {"LeftInternal", CalcTangentCircleAtPointLeftInternal, -R, true, -1},
        {"RightInternal", CalcTangentCircleAtPointRightInternal, R, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double b = 0;
        const PointRecord C{c.offsetX, 30, 0};
        PointRecord F{kNaN, kNaN, 0};
        double radius = kNaN, start = kNaN, end = kNaN;
        ASSERT_EQ(c.fn({0, 0, 0}, b, C, R, F, radius, start, end), c.ok);
        if (!c.ok) {
            continue;
        }
        EXPECT_EQ(radius, StraightRadius);
        EXPECT_NEAR(F.X, c.centreSide * StraightRadius, 1e-6);
        EXPECT_NEAR(F.Y, 0, 1e-6);
        EXPECT_TRUE(std::isfinite(start));
        EXPECT_TRUE(std::isfinite(end));
        EXPECT_EQ(b, 0);  // the side test is not reached
    }
}

// Radius 0 when P moved by R lands exactly on C: F is that point, and the
// angles are the bearings F->P and F->C (the latter of a zero vector).
TEST(TangentCircleAtPoint, ZeroRadiusWhenMovedPointIsCentre) {
    double b = HalfPi;  // heading east along y = 0; P1 = P + R u(Pi) for LeftExternal
    const PointRecord P{1000, 0, 0};
    PointRecord F{kNaN, kNaN, 7};
    double radius = kNaN, start = kNaN, end = kNaN;
    ASSERT_TRUE(CalcTangentCircleAtPointLeftExternal(P, b, {1000, -5, 0}, 5, F, radius, start, end));
    EXPECT_EQ(radius, 0);
    EXPECT_EQ(F.X, 1000);
    EXPECT_EQ(F.Y, -5);
    EXPECT_NEAR(start, 0, 1e-12);       // F -> P points north
    EXPECT_NEAR(end, HalfPi, 1e-12);    // zero vector
    EXPECT_EQ(b, HalfPi);
}

// Radius 0 when the centre found lies on the moved line (within 0.00001 m).
TEST(TangentCircleAtPoint, ZeroRadiusWhenCentreOnMovedLine) {
    double b = 0;  // heading north; LeftExternal moves P to P1 = (5, 100)
    const PointRecord P{0, 100, 0};
    const PointRecord C{5 + 1e-6, 100, 0};
    PointRecord F{kNaN, kNaN, 7};
    double radius = kNaN, start = kNaN, end = kNaN;
    ASSERT_TRUE(CalcTangentCircleAtPointLeftExternal(P, b, C, 5, F, radius, start, end));
    EXPECT_EQ(radius, 0);
    ExpectPoint(F, 5, 100, 1e-5);
    ExpectDirection(start, ThreeHalfPi, 1e-3);
    EXPECT_TRUE(std::isfinite(end));
}

TEST(TangentCircleAtPoint, BearingComesBackNormalisedFromSideTest) {
    // Heading west along y = 0 (b = -Pi/2); the right is north. The circle
    // (5, 10) of radius 2 inside a circle touching the line at the origin:
    // 5^2 + (r - 10)^2 = (r - 2)^2 gives r = 121 / 16.
    double b = -HalfPi;
    PointRecord F;
    double radius = 0, start = 0, end = 0;
    ASSERT_TRUE(CalcTangentCircleAtPointRightInternal({0, 0, 0}, b, {5, 10, 0}, 2, F, radius, start, end));
    EXPECT_NEAR(b, ThreeHalfPi, 1e-12);
    EXPECT_NEAR(radius, 121.0 / 16, 1e-9);
    ExpectPoint(F, 0, 121.0 / 16, 1e-9);
}

} // namespace
} // namespace tolve
