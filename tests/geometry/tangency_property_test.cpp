// Seeded property tests: every circle the fillet and tangent-circle routines
// return touches each of its elements in the way that was asked for.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

#include <gtest/gtest.h>

#include "geometry/constants.h"
#include "geometry/geometry_fillets.h"
#include "geometry/geometry_tangent_circles.h"
#include "geometry/point_record.h"

namespace tolve {
namespace {

using namespace Geometry;

constexpr int kCases = 3000;
constexpr double kRelTol = 1e-6;

class Random {
public:
    explicit Random(uint64_t seed) : engine_(seed) {}
    double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(engine_); }
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }
    PointRecord Point(double extent) { return {Uniform(-extent, extent), Uniform(-extent, extent), 0}; }

private:
    std::mt19937_64 engine_;
};

PointRecord Along(const PointRecord& p, double d, double bearing) {
    return {p.X + d * std::sin(bearing), p.Y + d * std::cos(bearing), 0};
}

double Dist(const PointRecord& p, const PointRecord& q) { return std::hypot(q.X - p.X, q.Y - p.Y); }

// Signed distance of Q from the directed line (P, b): positive on its right.
double RightOf(const PointRecord& P, double b, const PointRecord& Q) {
    return (Q.X - P.X) * std::cos(b) - (Q.Y - P.Y) * std::sin(b);
}

// Asserts |actual - expected| within kRelTol of the figure's size.
::testing::AssertionResult Near(double actual, double expected, double scale) {
    const double tol = kRelTol * std::max(1.0, scale);
    if (std::fabs(actual - expected) <= tol) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actual << " vs " << expected << " (tolerance " << tol << ")";
}

::testing::AssertionResult NearPoint(const PointRecord& actual, const PointRecord& expected, double scale) {
    if (Near(actual.X, expected.X, scale) && Near(actual.Y, expected.Y, scale)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.X << ", " << actual.Y << ") vs (" << expected.X << ", "
                                         << expected.Y << ")";
}

// ---- Fillets and circles tangent at a point -----------------------------------

using FilletFn = bool (*)(PointRecord&, const PointRecord&, double, const PointRecord&, double, double, PointRecord&,
                          double&, double&);
using TangentFn = bool (*)(const PointRecord&, double&, const PointRecord&, double, PointRecord&, double&, double&,
                           double&);

struct Member {
    const char* name;
    bool left;
    bool external;
};

TEST(TangencyProperty, FilletsTouchLineAndCircle) {
    struct FilletMember {
        Member m;
        FilletFn fn;
    };
    const FilletMember members[] = {
        {{"LeftExternal", true, true}, CalcFilletLeftExternal},
        {{"LeftInternal", true, false}, CalcFilletLeftInternal},
        {{"RightExternal", false, true}, CalcFilletRightExternal},
        {{"RightInternal", false, false}, CalcFilletRightInternal},
    };
    int found[4] = {0, 0, 0, 0};
    Random rnd(1104);
    for (int i = 0; i < kCases; ++i) {
        const PointRecord P = rnd.Point(100);
        const double b = rnd.Uniform(0, TwoPi);
        const PointRecord C = rnd.Point(60);
        const double R = rnd.Uniform(1, 40);
        const double rf = rnd.Uniform(1, 60);
        for (int k = 0; k < 4; ++k) {
            const Member& m = members[k].m;
            SCOPED_TRACE(testing::Message() << m.name << " case " << i);
            PointRecord T, F;
            double start = 0, end = 0;
            if (!members[k].fn(T, P, b, C, R, rf, F, start, end)) {
                continue;
            }
            ++found[k];
            const double scale = R + rf;
            EXPECT_TRUE(Near(RightOf(P, b, F), m.left ? -rf : rf, scale));
            EXPECT_TRUE(Near(RightOf(P, b, T), 0, scale));
            EXPECT_TRUE(Near(Dist(F, T), rf, scale));
            EXPECT_TRUE(Near(Dist(F, C), m.external ? R + rf : rf - R, scale));
            // The angle at the line points to T, the one at the circle to C.
            const double lineAngle = m.left ? start : end;
            const double circleAngle = m.left ? end : start;
            EXPECT_TRUE(NearPoint(Along(F, rf, lineAngle), T, scale));
            EXPECT_TRUE(NearPoint(Along(F, Dist(F, C), circleAngle), C, scale));
        }
    }
    for (int k = 0; k < 4; ++k) {
        EXPECT_GT(found[k], kCases / 10) << members[k].m.name;
    }
}

TEST(TangencyProperty, CirclesTangentAtPointTouchLineAtPointAndCircle) {
    struct TangentMember {
        Member m;
        TangentFn fn;
    };
    const TangentMember members[] = {
        {{"LeftExternal", true, true}, CalcTangentCircleAtPointLeftExternal},
        {{"LeftInternal", true, false}, CalcTangentCircleAtPointLeftInternal},
        {{"RightExternal", false, true}, CalcTangentCircleAtPointRightExternal},
        {{"RightInternal", false, false}, CalcTangentCircleAtPointRightInternal},
    };
    int found[4] = {0, 0, 0, 0};
    Random rnd(1105);
    for (int i = 0; i < kCases; ++i) {
        const PointRecord P = rnd.Point(100);
        const double b0 = rnd.Uniform(-TwoPi, 2 * TwoPi);
        const PointRecord C = rnd.Point(60);
        const double R = rnd.Uniform(1, 40);
        for (int k = 0; k < 4; ++k) {
            const Member& m = members[k].m;
            SCOPED_TRACE(testing::Message() << m.name << " case " << i);
            double b = b0;
            PointRecord F;
            double radius = 0, start = 0, end = 0;
            if (!members[k].fn(P, b, C, R, F, radius, start, end)) {
                continue;
            }
            EXPECT_TRUE(std::isfinite(F.X) && std::isfinite(F.Y) && std::isfinite(start) && std::isfinite(end));
            // Degenerate answers (a point or the line itself) and circles so
            // flat that the figure is ill-posed are not measured.
            if (radius == 0 || radius == StraightRadius || radius > 1e4) {
                continue;
            }
            ++found[k];
            EXPECT_GE(b, 0);
            EXPECT_LE(b, TwoPi);
            const double scale = radius + R;
            EXPECT_TRUE(Near(Dist(F, P), radius, scale));
            EXPECT_TRUE(Near(RightOf(P, b0, F), m.left ? -radius : radius, scale));
            EXPECT_TRUE(Near(Dist(F, C), m.external ? radius + R : radius - R, scale));
            const double pointAngle = m.left ? start : end;
            const double circleAngle = m.left ? end : start;
            EXPECT_TRUE(NearPoint(Along(F, radius, pointAngle), P, scale));
            EXPECT_TRUE(NearPoint(Along(F, Dist(F, C), circleAngle), C, scale));
        }
    }
    for (int k = 0; k < 4; ++k) {
        EXPECT_GT(found[k], kCases / 10) << members[k].m.name;
    }
}

// ---- Circles tangent to three elements ------------------------------------------
//
// Each figure is built around a known circle (F0, R0): three touch bearings
// well apart, and for each element a circle or a line touching (F0, R0) there
// in the way its code says. The orientation flag is the one the touch points
// of that circle have. The solver may find another circle that meets the same
// codes; whatever it returns must touch every element as asked.

struct Figure {
    PointRecord F0;
    double R0;
    double theta[3];
    bool orientation;
};

Figure MakeFigure(Random& rnd) {
    Figure f;
    f.F0 = rnd.Point(50);
    f.R0 = rnd.Uniform(2, 30);
    for (;;) {
        for (double& t : f.theta) {
            t = rnd.Uniform(0, TwoPi);
        }
        double sorted[3] = {f.theta[0], f.theta[1], f.theta[2]};
        std::sort(sorted, sorted + 3);
        const double gap = std::min({sorted[1] - sorted[0], sorted[2] - sorted[1], TwoPi - sorted[2] + sorted[0]});
        if (gap >= 0.6) {
            break;
        }
    }
    // T1, T2, T3 clockwise around F0 when the clockwise angle from T3 to T1
    // is smaller than that from T2 to T1.
    const double alpha = std::fmod(f.theta[0] - f.theta[2] + 2 * TwoPi, TwoPi);
    const double beta = std::fmod(f.theta[0] - f.theta[1] + 2 * TwoPi, TwoPi);
    f.orientation = alpha < beta;
    return f;
}

struct GivenCircle {
    PointRecord C;
    double r;
    int16_t code;
};

GivenCircle MakeCircle(Random& rnd, const Figure& f, int i) {
    const int16_t code = static_cast<int16_t>(rnd.Pick(3) - 1);
    GivenCircle c{{}, 0, code};
    if (code == 1) {
        c.r = rnd.Uniform(0.5, 20);
        c.C = Along(f.F0, f.R0 + c.r, f.theta[i]);
    } else if (code == -1) {
        c.r = rnd.Uniform(0.2, 0.8) * f.R0;
        c.C = Along(f.F0, f.R0 - c.r, f.theta[i]);
    } else {
        c.r = f.R0 + rnd.Uniform(1, 20);
        c.C = Along(f.F0, c.r - f.R0, f.theta[i] + Pi);
    }
    return c;
}

struct GivenLine {
    PointRecord P;
    double b;
    int16_t code;
};

GivenLine MakeLine(Random& rnd, const Figure& f, int i) {
    const int16_t code = rnd.Pick(2) == 0 ? 1 : -1;
    // Centre on the right (code +1): the touch point lies at b - Pi/2 from it.
    const double b = f.theta[i] + code * HalfPi;
    const PointRecord touch = Along(f.F0, f.R0, f.theta[i]);
    return {Along(touch, rnd.Uniform(-50, 50), b), b, code};
}

double Wanted(const GivenCircle& c, double R) {
    return c.code == 1 ? c.r + R : (c.code == 0 ? c.r - R : R - c.r);
}

TEST(TangencyProperty, CircleTangentTo3CirclesTouchesAll) {
    Random rnd(3);
    int found = 0;
    for (int i = 0; i < kCases; ++i) {
        const Figure f = MakeFigure(rnd);
        const GivenCircle c[3] = {MakeCircle(rnd, f, 0), MakeCircle(rnd, f, 1), MakeCircle(rnd, f, 2)};
        SCOPED_TRACE(testing::Message() << "case " << i);
        PointRecord F;
        double R = 0;
        if (!CalcCircleTangentTo3Circles(c[0].C, c[0].r, c[1].C, c[1].r, c[2].C, c[2].r, c[0].code, c[1].code,
                                         c[2].code, f.orientation, F, R)) {
            continue;
        }
        ++found;
        for (const GivenCircle& g : c) {
            EXPECT_TRUE(Near(Dist(F, g.C), Wanted(g, R), std::fabs(R) + g.r));
        }
    }
    EXPECT_GT(found, kCases * 9 / 10);
}

TEST(TangencyProperty, CircleTangentTo2CirclesAndLineTouchesAll) {
    Random rnd(2);
    int found = 0;
    for (int i = 0; i < kCases; ++i) {
        const Figure f = MakeFigure(rnd);
        const GivenCircle c[2] = {MakeCircle(rnd, f, 0), MakeCircle(rnd, f, 1)};
        const GivenLine l = MakeLine(rnd, f, 2);
        SCOPED_TRACE(testing::Message() << "case " << i);
        PointRecord F;
        double R = 0;
        if (!CalcCircleTangentTo2CirclesAndLine(c[0].C, c[0].r, c[1].C, c[1].r, l.P, l.b, c[0].code, c[1].code,
                                                l.code, f.orientation, F, R)) {
            continue;
        }
        ++found;
        EXPECT_GE(R, 0);
        for (const GivenCircle& g : c) {
            EXPECT_TRUE(Near(Dist(F, g.C), Wanted(g, R), R + g.r));
        }
        EXPECT_TRUE(Near(std::fabs(RightOf(l.P, l.b, F)), R, R));
    }
    EXPECT_GT(found, kCases * 9 / 10);
}

TEST(TangencyProperty, CircleTangentToCircleAnd2LinesTouchesAll) {
    Random rnd(1);
    int found = 0;
    int posed = 0;
    for (int i = 0; i < kCases; ++i) {
        const Figure f = MakeFigure(rnd);
        const GivenCircle c = MakeCircle(rnd, f, 0);
        const GivenLine l1 = MakeLine(rnd, f, 1);
        const GivenLine l2 = MakeLine(rnd, f, 2);
        // Well posed: the lines cross clearly, and the first is not close to
        // east-west (the elimination divides by its northward step).
        if (std::fabs(std::sin(l2.b - l1.b)) < 0.3 || std::fabs(std::cos(l1.b)) < 0.2) {
            continue;
        }
        ++posed;
        SCOPED_TRACE(testing::Message() << "case " << i);
        PointRecord F;
        double R = 0;
        if (!CalcCircleTangentToCircleAnd2Lines(c.C, c.r, l1.P, l1.b, l2.P, l2.b, c.code, l1.code, l2.code,
                                                f.orientation, F, R)) {
            continue;
        }
        ++found;
        const double scale = std::fabs(R) + c.r;
        EXPECT_TRUE(Near(Dist(F, c.C), Wanted(c, R), scale));
        EXPECT_TRUE(Near(RightOf(l1.P, l1.b, F), l1.code * R, scale));
        EXPECT_TRUE(Near(RightOf(l2.P, l2.b, F), l2.code * R, scale));
    }
    EXPECT_GT(posed, kCases / 4);
    EXPECT_GT(found, posed * 9 / 10);
}

} // namespace
} // namespace tolve
