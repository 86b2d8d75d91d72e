// Sideswipe accidents between the cutting (all lanes) and the not-cutting
// (inner lane) path of one movement, element by element.
#include <cmath>
#include <string>

#include "accidents/acc_math.h"
#include "accidents/leg_walk.h"
#include "accidents/path_speeds.h"
#include "accidents/roundabout_acc.h"
#include "accidents/side_swipe_conflicts.h"
#include "geometry/edges.h"
#include "geometry/run_time_error.h"
#include "geometry/vehicle_path.h"
#include "model/error_reporter.h"
#include "model/process_globals.h"
#include "model/roundabout_data.h"
#include "model/user_prompt.h"

namespace tolve {

namespace {

const std::string MissingCirSectionText = " Error: Section from not cutting circulating path is missing ";
const std::string MissingDepartSectionText = " Error: Section from not cutting departure path is missing ";

constexpr double FrictionFactor = 127;

// Tells the user that the not-cutting path lacks a section; without a
// prompt the message goes to error.log instead, so that nothing waits.
void ReportMissingSection(UserPrompt* prompt, const std::string& text, int16_t f, int16_t t, int16_t section)
{
    if (prompt != nullptr) {
        prompt->ShowMessage(text, ApplicationTitle(), UserPrompt::Kind::Information);
        return;
    }
    ErrorClass().ErrorReport("RoundaboutAccClass:GenerateSideSwipeAccRates",
                             "FromLeg = " + std::to_string(f) + ", ToLeg = " + std::to_string(t) +
                                 ", Section = " + std::to_string(section),
                             ErrSubscriptOutOfRange, text);
}

// The radius of a path on arrival stage w: its arrival arc named by
// ArrivalCurveIndex(w), the last arrival arc when the index lies past it,
// and its first circulating arc when the index is below 1 (the stage's arc
// was dropped when the circulating part was joined).
double StageRadius(const VehiclePathClass& path, int16_t w)
{
    const int16_t j = path.ArrivalCurveIndex(w);
    const EdgeListClass& arrival = path.ArrivalSegments();
    if (j >= 1)
        return RequireArc(arrival, j <= arrival.NoOfArcs() ? j : arrival.NoOfArcs()).Radius();
    return RequireArc(path.CirSegments(), 1).Radius();
}

// The speed chain of one movement along the cutting path while its
// elements are built.
class SideSwipeChain {
public:
    explicit SideSwipeChain(double SE) : chain_(SE) {}

    // One element with the movements that share it: the frictions at the
    // speed before the element, the rate, then the chain step on the
    // cutting path's radius (the not-cutting radius never enters the chain).
    SideSwipeAccDetailClass Element(double Rc, double Rnc, double Q, const SideSwipeConflictSet* conflicts)
    {
        const double S = chain_.S();
        const double Fnc = AccMath::Divide(S * S, FrictionFactor * std::fabs(Rnc));
        const double Fc = AccMath::Divide(S * S, FrictionFactor * std::fabs(Rc));
        const double QTotal = conflicts != nullptr ? conflicts->QTotal : Q;
        const double rate = RoundaboutAccClass::CalcSideSwipeAccRate(Q, QTotal, Fnc, Fc);
        chain_.Step(Rc);
        SideSwipeAccDetailClass element;
        element.SetQ(Q);
        element.SetQTotal(QTotal);
        element.SetS(chain_.S());
        element.SetDS(chain_.dS());
        element.SetRc(Rc);
        element.SetRnc(Rnc);
        element.SetFc(Fc);
        element.SetFnc(Fnc);
        element.SetAccRate(rate);
        if (conflicts != nullptr) {
            for (const auto& [x, y] : conflicts->pairs) {
                element.AddConflictPath();
                element.SetConflictFromLeg(element.NoOfConflictPaths(), x);
                element.SetConflictToLeg(element.NoOfConflictPaths(), y);
            }
        }
        return element;
    }

private:
    SpeedChain chain_;
};

} // namespace

void RoundaboutAccClass::GenerateSideSwipeAccRates(const RoundaboutDataClass& data,
                                                   const VehiclePathListClass& cutting,
                                                   const VehiclePathListClass& notCutting, UserPrompt* prompt)
{
    if (data.CentreArea().NoOfCirculatingLanes() < 2) {
        InitSideSwipeAcc();
        return;
    }
    const LegRing ring(data);
    const SharedMovements shared(data.NoOfLegs(), cutting, notCutting);
    const int16_t noOfPaths = cutting.NoOfVPaths();
    for (int16_t i = 1; i <= noOfPaths; ++i) {
        const VehiclePathClass& c = *cutting.VPath(i);
        const int16_t f = c.FromLeg();
        const int16_t t = c.ToLeg();
        const VehiclePathClass* found = notCutting.GetVPath(f, t);
        if (found == nullptr)
            continue;
        const VehiclePathClass& n = *found;

        AddSideSwipeAcc();
        SideSwipeAccClass& record = *SideSwipeAcc(NoOfSideSwipeAcc());
        record.SetFromLeg(f);
        record.SetToLeg(t);
        SideSwipeChain chain(data.SpeedEnviro(f));
        const double Qa = ApproachFlow(data, f);

        // Arrival stages, the outermost approach curve first, the entry
        // curve last; each stands for the approach flow alone.
        const LegClass* leg = data.Leg(f);
        const int stages = (leg != nullptr ? leg->NoOfEntReverseCurves() : 0) + 1;
        for (int w = stages; w >= 1; --w) {
            const SideSwipeAccDetailClass element = chain.Element(StageRadius(c, w), StageRadius(n, w), Qa, nullptr);
            record.AddArrivalAcc();
            element.CopyDataTo(*record.ArrivalAcc(record.NoOfArrivalAcc()));
        }

        const double Q = data.TrafficFlow(f, t);

        const EdgeListClass& cirC = c.CirSegments();
        const EdgeListClass& cirN = n.CirSegments();
        const SideSwipeConflictSet cirSet = CirculatingConflictSet(data, ring, shared, f, t);
        for (int B = 1; B <= cirC.NoOfArcs(); ++B) {
            if (B > cirN.NoOfArcs()) {
                ReportMissingSection(prompt, MissingCirSectionText, f, t, B);
                continue;
            }
            const SideSwipeAccDetailClass element =
                chain.Element(cirC.ArcEdge(B)->Radius(), cirN.ArcEdge(B)->Radius(), Q, &cirSet);
            record.AddCirAcc();
            element.CopyDataTo(*record.CirAcc(record.NoOfCirAcc()));
        }

        const EdgeListClass& depC = c.DepartSegments();
        const EdgeListClass& depN = n.DepartSegments();
        const SideSwipeConflictSet depSet = DepartureConflictSet(data, t);
        for (int C = 1; C <= depC.NoOfArcs(); ++C) {
            if (C > depN.NoOfArcs()) {
                ReportMissingSection(prompt, MissingDepartSectionText, f, t, C);
                continue;
            }
            const SideSwipeAccDetailClass element =
                chain.Element(depC.ArcEdge(C)->Radius(), depN.ArcEdge(C)->Radius(), Q, &depSet);
            record.AddDepartAcc();
            element.CopyDataTo(*record.DepartAcc(record.NoOfDepartAcc()));
        }
    }
}

} // namespace tolve
