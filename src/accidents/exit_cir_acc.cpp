// Exiting/circulating accidents, one record per exit leg.
#include "accidents/leg_walk.h"
#include "accidents/path_speeds.h"
#include "accidents/roundabout_acc.h"
#include "geometry/geometry_path_crossings.h"
#include "geometry/vehicle_path.h"
#include "model/roundabout_data.h"

namespace tolve {

namespace {

using Direction = LegWalk::Direction;

// The entry leg of the circulating path past exit e: the first leg
// upstream of e from which both lists hold a path to e; 0 when the walk
// comes back to e first.
int16_t CirculatingFromLeg(const LegRing& ring, const VehiclePathListClass& outer,
                           const VehiclePathListClass& inner, int16_t e)
{
    LegWalk f(ring, e, Direction::Upstream);
    if (!f.Advance())
        return 0;
    while (f.Leg() != e) {
        if (inner.GetVPath(f.Leg(), e) != nullptr && outer.GetVPath(f.Leg(), e) != nullptr)
            return f.Leg();
        if (!f.Advance())
            return 0;
    }
    return 0;
}

// The exit leg of the circulating path: the first leg after e, up to f
// itself, to which the outer list holds a path from f; 0 when there is none.
int16_t CirculatingToLeg(const LegRing& ring, const VehiclePathListClass& outer, int16_t f, int16_t e)
{
    LegWalk t(ring, e, Direction::Downstream);
    while (t.Advance()) {
        if (outer.GetVPath(f, t.Leg()) != nullptr)
            return t.Leg();
        if (t.Leg() == f)
            return 0;
    }
    return 0;
}

// The flow passing the exit: the movements b -> d over the entry legs b
// from f upstream to t and the exit legs d from t downstream to b, both
// ends included.
double PassingFlow(const RoundaboutDataClass& data, const LegRing& ring, int16_t f, int16_t t)
{
    double Qc = 0;
    LegWalk b(ring, f, Direction::Upstream);
    while (true) {
        LegWalk d(ring, t, Direction::Downstream);
        Qc += data.TrafficFlow(b.Leg(), d.Leg());
        while (d.Leg() != b.Leg() && d.Advance())
            Qc += data.TrafficFlow(b.Leg(), d.Leg());
        if (b.Leg() == t || !b.Advance())
            break;
    }
    return Qc;
}

} // namespace

void RoundaboutAccClass::GenerateExitCirAccRates(const RoundaboutDataClass& data, const VehiclePathListClass& outer,
                                                 const VehiclePathListClass& inner)
{
    InitExitCirAcc();
    const LegRing ring(data);
    for (int16_t e = 1; e <= data.NoOfLegs(); ++e) {
        const int16_t f = CirculatingFromLeg(ring, outer, inner, e);
        if (f == 0)
            continue;
        const int16_t t = CirculatingToLeg(ring, outer, f, e);
        if (t == 0)
            continue;

        AddExitCirAcc();
        ExitCirAccClass& record = *ExitCirAcc(NoOfExitCirAcc());
        const VehiclePathClass& P = *outer.GetVPath(f, t);
        const CirculatingSpeed circulating = CalcCirculatingSpeed(data.SpeedEnviro(f), P);
        const double Qc = PassingFlow(data, ring, f, t);
        record.SetFromLeg(f);
        record.SetToLeg(t);
        record.SetQc(Qc);
        record.SetRc(circulating.R);
        record.SetSc(circulating.S);

        // The exiting paths b -> e for b = f, Prev(f), ... down to e itself.
        LegWalk b(ring, f, Direction::Upstream);
        while (true) {
            const VehiclePathClass* Q = inner.GetVPath(b.Leg(), e);
            PointRecord pt;
            double a = 0;
            double a2 = 0;
            if (Q != nullptr && Geometry::IntersectVehiclePaths(*Q, P, false, pt, a, a2)) {
                const double Qe = data.TrafficFlow(b.Leg(), e);
                const CirculatingSpeed exiting = CalcCirculatingSpeed(data.SpeedEnviro(b.Leg()), *Q);
                const double Sr = CalcRelativeSpeed(circulating.S, exiting.S, a);
                const double rate = CalcSepExitCirAccRate(Qc, Qe, Sr);
                record.AddConflictPath();
                ExitCirAccDetailClass& conflict = *record.ConflictPath(record.NoOfConflictPaths());
                conflict.SetFromLeg(b.Leg());
                conflict.SetToLeg(e);
                conflict.SetQe(Qe);
                conflict.SetRc(exiting.R);
                conflict.SetSc(exiting.S);
                conflict.SetAngle(a);
                conflict.SetSr(Sr);
                conflict.SetAccRate(rate);
                conflict.Pt().SetX(pt.X);
                conflict.Pt().SetY(pt.Y);
            }
            if (b.Leg() == e || !b.Advance())
                break;
        }

        record.SetSra(CalcExitCirAvgRelSpeed(record));
        record.SetAccRate(CalcLegExitCirAccRate(record));
    }
}

} // namespace tolve
