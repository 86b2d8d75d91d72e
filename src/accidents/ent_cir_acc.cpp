// Entering/circulating accidents, one record per entry leg.
#include "accidents/conflict_distance.h"
#include "accidents/leg_walk.h"
#include "accidents/path_speeds.h"
#include "accidents/roundabout_acc.h"
#include "geometry/edges.h"
#include "geometry/geometry_path_crossings.h"
#include "geometry/vehicle_path.h"
#include "model/roundabout_data.h"

namespace tolve {

namespace {

bool ExitCapable(const RoundaboutDataClass& data, int16_t leg)
{
    const LegClass* l = data.Leg(leg);
    return l != nullptr && (l->legType() == 2 || l->legType() == 3);
}

// The first path of the list from f to t, in list order.
const VehiclePathClass* FirstPath(const VehiclePathListClass& paths, int16_t f, int16_t t)
{
    for (int16_t p = 1; p <= paths.NoOfVPaths(); ++p) {
        const VehiclePathClass* path = paths.VPath(p);
        if (path->FromLeg() == f && path->ToLeg() == t)
            return path;
    }
    return nullptr;
}

// The reference entering path of leg i: the path from i to the second
// exit-capable leg after i, else to the first leg after that one that the
// list has a path to; never back to i. nullptr when there is none.
const VehiclePathClass* ReferencePath(const RoundaboutDataClass& data, const LegRing& ring,
                                      const VehiclePathListClass& paths, int16_t i)
{
    LegWalk c(ring, i, LegWalk::Direction::Downstream);
    if (!c.Advance())
        return nullptr;
    while (c.Leg() != i && !ExitCapable(data, c.Leg())) {
        if (!c.Advance())
            return nullptr;
    }
    while (c.Leg() != i) {
        if (!c.Advance())
            return nullptr;
        if (ExitCapable(data, c.Leg()))
            break;
    }
    while (c.Leg() != i) {
        if (const VehiclePathClass* path = FirstPath(paths, i, c.Leg()))
            return path;
        if (!c.Advance())
            return nullptr;
    }
    return nullptr;
}

} // namespace

void RoundaboutAccClass::GenerateEntCirAccRates(const RoundaboutDataClass& data, const VehiclePathListClass& paths)
{
    InitEntCirAcc();
    const int16_t nLc = data.CentreArea().NoOfCirculatingLanes();
    const LegRing ring(data);
    ScratchLayout scratch(data);

    for (int16_t i = 1; i <= data.NoOfLegs(); ++i) {
        const VehiclePathClass* ref = ReferencePath(data, ring, paths, i);
        if (ref == nullptr)
            continue;

        AddEntCirAcc();
        EntCirAccClass& record = *EntCirAcc(NoOfEntCirAcc());
        const double Qa = ApproachFlow(data, i);
        const double Sa = ArrivalSpeedChain(data.SpeedEnviro(i), *ref).S();
        record.SetFromLeg(ref->FromLeg());
        record.SetToLeg(ref->ToLeg());
        record.SetSa(Sa);
        record.SetQa(Qa);
        record.SetRa(RequireArc(ref->ArrivalSegments(), 1).Radius());

        ForEachPassingMovement(ring, i, [&](int16_t k, int16_t t) {
            const VehiclePathClass* circ = paths.GetVPath(k, t);
            if (circ == nullptr)
                return;
            PointRecord Pt;
            double refAngle = 0;
            double angle = 0;
            if (!Geometry::IntersectVehiclePaths(*ref, *circ, true, Pt, refAngle, angle))
                return;
            const double Qc = data.TrafficFlow(k, t);
            const CirculatingSpeed circSpeed = CalcCirculatingSpeed(data.SpeedEnviro(k), *circ);
            const double Sc = circSpeed.S;
            const double Sr = CalcRelativeSpeed(Sc, Sa, angle);
            double d = 0;
            if (!CalcCirDistToConflictPoint(data, scratch.Layout(), *circ, Pt, d))
                return;
            const double Tm = CalcTravelTime(d, Sc);
            // A conflict where the circulating vehicle enters the
            // circulating carriageway has no travel time to weigh it by.
            if (Tm == 0)
                return;
            const double rate = CalcSepEntCirAccRate(Qa, Qc, Sr, nLc, Tm);
            const double Pe = CalcEntCirAccParam(nLc, Sr, Tm);

            record.AddConflictPath();
            EntCirAccDetailClass& conflict = *record.ConflictPath(record.NoOfConflictPaths());
            conflict.SetFromLeg(k);
            conflict.SetToLeg(t);
            conflict.SetQc(Qc);
            conflict.SetSc(Sc);
            conflict.SetRc(circSpeed.R);
            conflict.SetAngle(angle);
            conflict.SetSr(Sr);
            conflict.SetTm(Tm);
            conflict.SetPe(Pe);
            conflict.Pt().SetX(Pt.X);
            conflict.Pt().SetY(Pt.Y);
            conflict.SetAccRate(rate);
        });

        record.SetAccRate(CalcLegEntCirAccRate(record, nLc));
        record.SetSra(CalcEntCirAvgRelSpeed(record));
        record.SetTga(CalcEntCirAvgTime(record));
    }
}

} // namespace tolve
