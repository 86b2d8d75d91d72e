#pragma once

// Helpers shared by the tests of the entry and exit sides of a leg.
#include <cmath>
#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include "geometry/edge_list.h"
#include "geometry/layout_containers.h"
#include "geometry/point_class.h"
#include "geometry/point_record.h"
#include "model/centre_area.h"
#include "model/leg.h"

namespace tolve::LayoutTest {

inline void ExpectPoint(const PointClass& p, double x, double y, double tol = 0.0005)
{
    EXPECT_NEAR(p.X(), x, tol);
    EXPECT_NEAR(p.Y(), y, tol);
}

inline void ExpectPoint(const PointRecord& p, double x, double y, double tol = 0.0005)
{
    EXPECT_NEAR(p.X, x, tol);
    EXPECT_NEAR(p.Y, y, tol);
}

// The point (x, y) of a leg at bearing 0 when the leg is turned to bearing beta.
inline PointRecord Turn(double x, double y, double beta)
{
    return PointRecord{x * std::cos(beta) + y * std::sin(beta), -x * std::sin(beta) + y * std::cos(beta), 0};
}

// got holds the elements of want: as many arcs, with the same radii and
// end points.
inline void ExpectSameElements(const EdgeListClass& got, const EdgeListClass& want, const std::string& what)
{
    ASSERT_EQ(got.NoOfArcs(), want.NoOfArcs()) << what;
    for (int16_t a = 1; a <= got.NoOfArcs(); ++a) {
        const ArcEdgeClass& g = *got.ArcEdge(a);
        const ArcEdgeClass& w = *want.ArcEdge(a);
        EXPECT_EQ(g.Radius(), w.Radius()) << what;
        ExpectPoint(g.StartPoint(), w.StartPoint().X(), w.StartPoint().Y(), 1e-12);
        ExpectPoint(g.EndPoint(), w.EndPoint().X(), w.EndPoint().Y(), 1e-12);
    }
}

// One side of a leg built from a new central area (Rc 10, W 7, n 1) and a
// new leg: Build runs the edge builder and, when given, the lane-line
// builder on the touch points the edges leave.
template <auto BuildEdges, auto BuildLines = nullptr>
struct LegSideFixture : ::testing::Test {
    CentreAreaClass area;
    LegClass leg;
    LegEdgeListClass edges;
    PointRecord tR;
    PointRecord tL;

    void Build()
    {
        BuildEdges(area, leg, edges, tR, tL);
        if constexpr (!std::is_null_pointer_v<decltype(BuildLines)>)
            BuildLines(area, leg, edges, tR, tL);
    }
};

} // namespace tolve::LayoutTest
