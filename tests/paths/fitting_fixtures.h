#pragma once

// A one-leg roundabout with a hand-made layout, and the small helpers the
// segment-fitting tests build and read edge lists with.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "geometry/constants.h"
#include "geometry/edge_list.h"
#include "geometry/layout_containers.h"
#include "model/roundabout_data.h"

namespace tolve {

inline constexpr double Tol = 1e-6;

// A roundabout with one leg and a hand-made layout for it.
struct Scene {
    RoundaboutDataClass data;
    RoundaboutGeometryClass layout;

    Scene(double rci, double w, int16_t lanes)
    {
        data.CentreArea().SetCentreIslandRadius(rci);
        data.CentreArea().SetCirculatingRoadWidth(w);
        data.CentreArea().SetNoOfCirculatingLanes(lanes);
        data.AddLeg();
        layout.AddLegEdges();
    }
    LegClass& Leg() { return *data.Leg(1); }
    LegEdgeListClass& Edges() { return *layout.LegEdges(1); }
};

// Appends an arc of radius r about (x, y) to the list.
inline void AddArc(EdgeListClass& list, double x, double y, double r)
{
    list.AddArcEdge();
    ArcEdgeClass& a = *list.ArcEdge(list.NoOfArcs());
    a.Centre().SetX(x);
    a.Centre().SetY(y);
    a.SetRadius(r);
}

// Appends a straight (an arc of the straight radius) to the list.
inline void AddStraight(EdgeListClass& list) { AddArc(list, 0, 0, StraightRadius); }

inline double Dist(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

// The single arc of a segment, checking that it holds one arc and no line.
inline const ArcEdgeClass& Only(const std::unique_ptr<EdgeListClass>& list)
{
    EXPECT_EQ(list->NoOfArcs(), 1);
    EXPECT_EQ(list->NoOfLines(), 0);
    return *list->ArcEdge(1);
}

} // namespace tolve
