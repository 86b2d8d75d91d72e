// The rate formulas of the accident models. Each keeps the order in which
// its factors are multiplied, and forms its coefficient m x 10^-k as 10
// raised to -k, times m.
#include <cmath>

#include "accidents/acc_math.h"
#include "accidents/roundabout_acc.h"

namespace tolve {

using AccMath::Coefficient;
using AccMath::Divide;
using AccMath::Finite;
using AccMath::Power;

namespace {

// Exponents of the single-vehicle formulas: speed e, radius f, flow a,
// and the coefficient m x 10^-k.
struct SVehSection {
    double e;
    double f;
    double a;
    double m;
    double k;
};

constexpr SVehSection BeforeGiveWay{4.12, 1.91, 1.17, 1.64, 12};
constexpr SVehSection AfterGiveWay{1.93, 0.65, 0.91, 1.79, 9};

// Sections 1 and 2 map to their exponent sets; any other value gives nullptr, which both
// single-vehicle methods turn into 0 without raising an error.
const SVehSection* SVehSectionOf(int16_t section)
{
    if (section == 1)
        return &BeforeGiveWay;
    if (section == 2)
        return &AfterGiveWay;
    return nullptr;
}

// v^e / r^f of a section.
double SVehSpeedTerm(const SVehSection& c, double s, double dS, double r)
{
    const double v = s + dS;
    // A radius of 0 makes Power(r, f) zero and Divide then raises ErrDivisionByZero; a negative v
    // under a fractional e makes Power raise ErrInvalidCall.
    return Divide(Power(v, c.e), Power(r, c.f));
}

} // namespace

double RoundaboutAccClass::CalcSVehAccParam(int16_t section, double s, double dS, double r, double l)
{
    const SVehSection* c = SVehSectionOf(section);
    if (c == nullptr)
        return 0;
    // The parameter is only the speed term times length, with neither flow nor coefficient.
    return Finite(SVehSpeedTerm(*c, s, dS, r) * l);
}

double RoundaboutAccClass::CalcSVehAccRate(int16_t section, double s, double dS, double r, double l, double Q)
{
    const SVehSection* c = SVehSectionOf(section);
    if (c == nullptr)
        return 0;
    // Factors multiply left to right: Q^a, coefficient, l, then v^e / r^f; e.g. section 2 gives
    // Q^0.91 × 1.79e-9 × l × v^1.93 / r^0.65.
    return Finite(Power(Q, c->a) * Coefficient(c->m, c->k) * l * SVehSpeedTerm(*c, s, dS, r));
}

double RoundaboutAccClass::CalcRearEndAccRate(double Qa, double Qc, double Sa, double nA)
{
    // Each factor is checked by Power, so Finite guards only the product.
    return Finite(Coefficient(1.81, 18) * Power(Qa, 1.39) * Power(Qc, 0.65) * Power(Sa, 4.77) * Power(nA, 2.31));
}

double RoundaboutAccClass::CalcSepEntCirAccRate(double Qa, double Qc, double Sr, int16_t nLc, double Tm)
{
    // Tm = 0 makes the denominator Power(0, 0.21) zero, so Divide raises ErrDivisionByZero; nLc
    // converts to double.
    return Divide(Coefficient(7.31, 7) * Power(Qa, 0.47) * Power(nLc, 0.9) * Power(Qc, 0.41) * Power(Sr, 1.38),
                  Power(Tm, 0.21));
}

double RoundaboutAccClass::CalcEntCirAccParam(int16_t nLc, double Sr, double Tm)
{
    return Divide(Power(nLc, 0.9) * Power(Sr, 1.38), Power(Tm, 0.21));
}

namespace {

// Sum of Qc and of Qc x value over the conflicts of an entry.
template <typename Value>
void SumEntCir(const EntCirAccClass& record, Value value, double& sumQc, double& sumQcValue)
{
    // Both sums are reset here, so values the caller passed in never accumulate.
    sumQc = 0;
    sumQcValue = 0;
    for (int16_t i = 1; i <= record.NoOfConflictPaths(); ++i) {
        const EntCirAccDetailClass& c = *record.ConflictPath(i);
        sumQc += c.Qc();
        sumQcValue += c.Qc() * value(c);
    }
}

double EntCirMean(const EntCirAccClass& record, double (EntCirAccDetailClass::*field)() const)
{
    double sumQc = 0;
    double sum = 0;
    // The lambda calls the getter named by field, so sum is the total of Qc × field and the result
    // is the Qc-weighted mean; e.g. (Qc 100, Sr 10) and (Qc 300, Sr 20) give 7000 / 400 = 17.5. No
    // conflicts or zero total flow give 0.
    SumEntCir(record, [field](const EntCirAccDetailClass& c) { return (c.*field)(); }, sumQc, sum);
    return sumQc == 0 ? 0 : Divide(sum, sumQc);
}

} // namespace

double RoundaboutAccClass::CalcEntCirAvgRelSpeed(const EntCirAccClass& record)
{
    return EntCirMean(record, &EntCirAccDetailClass::Sr);
}

double RoundaboutAccClass::CalcEntCirAvgTime(const EntCirAccClass& record)
{
    return EntCirMean(record, &EntCirAccDetailClass::Tm);
}

double RoundaboutAccClass::CalcLegEntCirAccRate(const EntCirAccClass& record, int16_t nLc)
{
    double sumQc = 0;
    double sumSr = 0;
    double sumTm = 0;
    SumEntCir(record, [](const EntCirAccDetailClass& c) { return c.Sr(); }, sumQc, sumSr);
    // The second pass rewrites sumQc with the same total, so S and T below are Qc-weighted means
    // of Sr and Tm.
    SumEntCir(record, [](const EntCirAccDetailClass& c) { return c.Tm(); }, sumQc, sumTm);
    // No conflicts or zero total circulating flow give a leg rate of 0 instead of a division by
    // zero.
    if (sumQc == 0)
        return 0;
    const double S = Divide(sumSr, sumQc);
    const double T = Divide(sumTm, sumQc);
    // This has the same shape as the separate rate, but uses the summed circulating flow and the
    // record's mean Sr and Tm.
    return Divide(Coefficient(7.31, 7) * Power(record.Qa(), 0.47) * Power(nLc, 0.9) * Power(sumQc, 0.41) *
                      Power(S, 1.38),
                  Power(T, 0.21));
}

double RoundaboutAccClass::CalcSideSwipeAccRate(double Q, double QTotal, double Fnc, double Fc)
{
    // The absolute difference makes the order of Fnc and Fc irrelevant; equal values give Power(0,
    // 0.59) = 0 and a rate of 0.
    return Finite(Coefficient(6.49, 8) * Power(Q, 0.72) * Power(QTotal, 0.72) * Power(std::fabs(Fnc - Fc), 0.59));
}

double RoundaboutAccClass::CalcSepExitCirAccRate(double Qc, double Qe, double Sr)
{
    // Qe enters linearly; Sr is cubed, a whole exponent, so a negative Sr is accepted.
    return Finite(Coefficient(1.216, 11) * Power(Qc, 0.5) * Qe * Power(Sr, 3));
}

namespace {

// Sum of Qe and of Qe x Sr over the conflicts of an exit.
void SumExitCir(const ExitCirAccClass& record, double& SQ, double& SQS)
{
    SQ = 0;
    SQS = 0;
    for (int16_t i = 1; i <= record.NoOfConflictPaths(); ++i) {
        const ExitCirAccDetailClass& c = *record.ConflictPath(i);
        SQ += c.Qe();
        SQS += c.Qe() * c.Sr();
    }
}

} // namespace

double RoundaboutAccClass::CalcExitCirAvgRelSpeed(const ExitCirAccClass& record)
{
    double SQ = 0;
    double SQS = 0;
    SumExitCir(record, SQ, SQS);
    return SQ == 0 ? 0 : Divide(SQS, SQ);
}

double RoundaboutAccClass::CalcLegExitCirAccRate(const ExitCirAccClass& record)
{
    double SQ = 0;
    double SQS = 0;
    SumExitCir(record, SQ, SQS);
    if (SQ == 0)
        return 0;
    // A negative weighted mean Sr under the fractional 4.13 makes Power raise ErrInvalidCall.
    return Finite(Coefficient(1.33, 11) * Power(record.Qc(), 0.32) * Power(SQ, 0.68) * Power(Divide(SQS, SQ), 4.13));
}

double RoundaboutAccClass::CalcOtherAccRate(double Qa)
{
    // This rate is linear in approach flow, e.g. Qa = 1000 gives 4.29e-3.
    return Finite(Coefficient(4.29, 6) * Qa);
}

} // namespace tolve
