// Approaching rear-end accidents, one record per path.
#include "accidents/leg_walk.h"
#include "accidents/path_speeds.h"
#include "accidents/roundabout_acc.h"
#include "geometry/edges.h"
#include "geometry/vehicle_path.h"
#include "model/roundabout_data.h"

namespace tolve {

void RoundaboutAccClass::GenerateRearEndAccRates(const RoundaboutDataClass& data, const VehiclePathListClass& paths)
{
    InitRearEndAcc();
    const LegRing ring(data);
    for (int16_t i = 1; i <= paths.NoOfVPaths(); ++i) {
        const VehiclePathClass& path = *paths.VPath(i);
        const int16_t f = path.FromLeg();
        if (f < 1 || f > data.NoOfLegs())
            continue;

        AddRearEndAcc();
        RearEndAccClass& record = *RearEndAcc(NoOfRearEndAcc());

        // The chain runs over the arrival list as stored, from the arc next
        // to the circulating part outwards: Sa does not depend on the order,
        // but dS is the drop at the outermost arc.
        const SpeedChain chain = ArrivalSpeedChain(data.SpeedEnviro(f), path);
        const double Qa = ApproachFlow(data, f);
        double Qc = 0;
        ForEachPassingMovement(ring, f, [&](int16_t k, int16_t t) { Qc += data.TrafficFlow(k, t); });
        const int16_t nA = data.Leg(f)->EntNoOfLanes();
        const double Ra = RequireArc(path.ArrivalSegments(), 1).Radius();
        const double rate = CalcRearEndAccRate(Qa, Qc, chain.S(), nA);

        record.SetFromLeg(f);
        record.SetQa(Qa);
        record.SetQc(Qc);
        record.SetNA(nA);
        record.SetRa(Ra);
        record.SetSa(chain.S());
        record.SetDS(chain.dS());
        record.SetAccRate(rate);
    }
}

} // namespace tolve
