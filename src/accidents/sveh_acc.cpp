// Single-vehicle accidents, element by element along each path.
#include "accidents/leg_walk.h"
#include "accidents/roundabout_acc.h"
#include "accidents/speed_model.h"
#include "geometry/vehicle_path.h"
#include "model/roundabout_data.h"

namespace tolve {

namespace {

// Section codes passed to the accident formulas: arrival elements lie before the give-way line,
// while circulating and departure elements lie after it.
constexpr int16_t BeforeGiveWayLine = 1;
constexpr int16_t AfterGiveWayLine = 2;

// One chain step on arc, appended as a new element of a record's list.
template <typename AddElement>
void AddSVehElement(SpeedChain& chain, const ArcEdgeClass& arc, int16_t section, double Q, AddElement add)
{
    const double r = arc.Radius();
    const double l = arc.Length();
    // The step comes first, so S and dS describe this element before the parameter and rate are
    // computed from them.
    chain.Step(r);
    const double p = RoundaboutAccClass::CalcSVehAccParam(section, chain.S(), chain.dS(), r, l);
    const double rate = RoundaboutAccClass::CalcSVehAccRate(section, chain.S(), chain.dS(), r, l, Q);
    // add appends an element and returns the new last one, so that element is filled only after
    // both values are known.
    SVehAccDetailClass& element = add();
    element.SetS(chain.S());
    element.SetDS(chain.dS());
    element.SetR(r);
    element.SetL(l);
    element.SetQ(Q);
    element.SetP(p);
    element.SetAccRate(rate);
}

} // namespace

// InitSVehAcc runs before any record is added. Each path with valid legs then adds one record,
// holding one detail element per arc.
void RoundaboutAccClass::GenerateSVehAccRates(const RoundaboutDataClass& data, const VehiclePathListClass& paths)
{
    InitSVehAcc();
    const int16_t noOfLegs = data.NoOfLegs();
    for (int16_t i = 1; i <= paths.NoOfVPaths(); ++i) {
        const VehiclePathClass& path = *paths.VPath(i);
        const int16_t f = path.FromLeg();
        const int16_t t = path.ToLeg();
        // A path whose leg numbers fall outside 1..NoOfLegs gets no record, so the record count
        // can be smaller than the path count.
        if (f < 1 || f > noOfLegs || t < 1 || t > noOfLegs)
            continue;

        AddSVehAcc();
        // The record just added is the last one, at index NoOfSVehAcc().
        SVehAccClass& record = *SVehAcc(NoOfSVehAcc());
        record.SetFromLeg(f);
        record.SetToLeg(t);

        // One chain per path runs through the arrival, circulating and departure arcs in that
        // order, so a speed drop carries across sections.
        SpeedChain chain(data.SpeedEnviro(f));
        // Arrival elements carry the whole approach flow of leg f, while circulating and departure
        // elements carry only this movement's flow.
        const double Qa = ApproachFlow(data, f);
        const double Qm = data.TrafficFlow(f, t);

        const EdgeListClass& arrival = path.ArrivalSegments();
        // Arrival arcs are walked from the highest index down to 1, unlike the other two lists,
        // and the chain's speeds follow that order.
        for (int16_t a = arrival.NoOfArcs(); a >= 1; --a) {
            AddSVehElement(chain, *arrival.ArcEdge(a), BeforeGiveWayLine, Qa, [&record]() -> SVehAccDetailClass& {
                record.AddArrivalAcc();
                return *record.ArrivalAcc(record.NoOfArrivalAcc());
            });
        }
        const EdgeListClass& cir = path.CirSegments();
        for (int a = 1; a <= cir.NoOfArcs(); ++a) {
            AddSVehElement(chain, *cir.ArcEdge(a), AfterGiveWayLine, Qm, [&record]() -> SVehAccDetailClass& {
                record.AddCirAcc();
                return *record.CirAcc(record.NoOfCirAcc());
            });
        }
        const EdgeListClass& depart = path.DepartSegments();
        for (int a = 1; a <= depart.NoOfArcs(); ++a) {
            AddSVehElement(chain, *depart.ArcEdge(a), AfterGiveWayLine, Qm, [&record]() -> SVehAccDetailClass& {
                record.AddDepartAcc();
                return *record.DepartAcc(record.NoOfDepartAcc());
            });
        }
    }
}

} // namespace tolve
