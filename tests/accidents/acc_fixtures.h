#pragma once

// Hand-built descriptions and paths for the accident model tests.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "geometry/constants.h"
#include "geometry/edge_list.h"
#include "geometry/edges.h"
#include "geometry/vehicle_path.h"
#include "model/roundabout_data.h"

namespace tolve::AccTest {

// n legs with both carriageways, leg i at bearing 360 (i - 1) / n degrees,
// so that the clockwise order is 1, 2, .., n. Every leg has speed
// environment SE, one entry lane and no flow; the circulating carriageway
// has lanes lanes.
inline RoundaboutDataClass RingData(int16_t n, double SE = 60, int16_t lanes = 1)
{
    RoundaboutDataClass data;
    data.CentreArea().SetCentreIslandRadius(15);
    data.CentreArea().SetCirculatingRoadWidth(8);
    data.CentreArea().SetNoOfCirculatingLanes(lanes);
    for (int16_t i = 1; i <= n; ++i) {
        data.AddLeg();
        LegClass& leg = *data.Leg(i);
        leg.SetLegType(3);
        leg.SetEntNoOfLanes(1);
        const double b = 2 * Pi * (i - 1) / n;
        for (PointClass* p : {&leg.EntRightIntPoint(), &leg.EntLeftIntPoint(), &leg.ExitRightIntPoint(),
                              &leg.ExitLeftIntPoint()}) {
            p->SetX(23 * std::sin(b));
            p->SetY(23 * std::cos(b));
        }
        data.SetSpeedEnviro(i, SE);
    }
    return data;
}

// Radius and length of one element.
struct Arc {
    double R;
    double l = 10;
};

inline void AddArcs(EdgeListClass& list, const std::vector<Arc>& arcs)
{
    for (const Arc& a : arcs) {
        list.AddArcEdge();
        list.ArcEdge(list.NoOfArcs())->SetRadius(a.R);
        list.ArcEdge(list.NoOfArcs())->SetLength(a.l);
    }
}

// A path from f to t holding only radii and lengths: arrival arcs as
// stored (arc 1 next to the circulating part), circulating and departure
// arcs in travel order.
inline VehiclePathClass RadiusPath(int16_t f, int16_t t, const std::vector<Arc>& arrival,
                                   const std::vector<Arc>& cir = {}, const std::vector<Arc>& depart = {})
{
    VehiclePathClass p;
    p.SetFromLeg(f);
    p.SetToLeg(t);
    AddArcs(p.ArrivalSegments(), arrival);
    AddArcs(p.CirSegments(), cir);
    AddArcs(p.DepartSegments(), depart);
    return p;
}

inline void Append(VehiclePathListClass& list, const VehiclePathClass& p)
{
    list.AddVPath();
    p.CopyDataTo(*list.VPath(list.NoOfVPaths()));
}

} // namespace tolve::AccTest
