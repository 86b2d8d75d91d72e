#pragma once

#include <cstdint>

#include "geometry/one_based_list.h"
#include "geometry/point_class.h"

namespace tolve {

// Result records of the accident prediction. Every record starts with all
// numbers 0 and empty lists; its lists are 1-based (index 0 and indexes past
// the end give no element) and each append adds a zeroed element that the
// caller fetches at the new count and fills. CopyDataTo resets the
// destination first and leaves it sharing no object with the source (every
// member copies deeply by value).

// What the single-vehicle and sideswipe records of one movement share: the
// legs it runs from and to, and one element record per arrival, circulating
// and departure arc.
template <typename Detail>
class MovementAccLists {
public:
    int16_t FromLeg() const { return fromLeg_; }
    void SetFromLeg(int16_t v) { fromLeg_ = v; }
    int16_t ToLeg() const { return toLeg_; }
    void SetToLeg(int16_t v) { toLeg_ = v; }

    int16_t NoOfArrivalAcc() const { return arrival_.Count(); }
    Detail* ArrivalAcc(int16_t i) { return arrival_.Item(i); }
    const Detail* ArrivalAcc(int16_t i) const { return arrival_.Item(i); }
    void AddArrivalAcc() { arrival_.Add(); }

    int16_t NoOfCirAcc() const { return cir_.Count(); }
    Detail* CirAcc(int16_t i) { return cir_.Item(i); }
    const Detail* CirAcc(int16_t i) const { return cir_.Item(i); }
    void AddCirAcc() { cir_.Add(); }

    int16_t NoOfDepartAcc() const { return depart_.Count(); }
    Detail* DepartAcc(int16_t i) { return depart_.Item(i); }
    const Detail* DepartAcc(int16_t i) const { return depart_.Item(i); }
    void AddDepartAcc() { depart_.Add(); }

private:
    int16_t fromLeg_ = 0;
    int16_t toLeg_ = 0;
    OneBasedList<Detail> arrival_;
    OneBasedList<Detail> cir_;
    OneBasedList<Detail> depart_;
};

// Values of one path element for the single-vehicle model.
class SVehAccDetailClass {
public:
    void Initialize() { *this = SVehAccDetailClass(); }
    void CopyDataTo(SVehAccDetailClass& dest) const;

    double s() const { return s_; }
    void SetS(double v) { s_ = v; }
    double dS() const { return dS_; }
    void SetDS(double v) { dS_ = v; }
    double r() const { return r_; }
    void SetR(double v) { r_ = v; }
    double l() const { return l_; }
    void SetL(double v) { l_ = v; }
    double Q() const { return q_; }
    void SetQ(double v) { q_ = v; }
    double p() const { return p_; }
    void SetP(double v) { p_ = v; }
    double AccRate() const { return accRate_; }
    void SetAccRate(double v) { accRate_ = v; }

private:
    double s_ = 0;
    double dS_ = 0;
    double r_ = 0;
    double l_ = 0;
    double q_ = 0;
    double p_ = 0;
    double accRate_ = 0;
};

// Single-vehicle record of one vehicle path: one element per arrival,
// circulating and departure arc.
class SVehAccClass : public MovementAccLists<SVehAccDetailClass> {
public:
    void Initialize() { *this = SVehAccClass(); }
    void CopyDataTo(SVehAccClass& dest) const;
};

// Approaching rear-end record of one path's from-leg.
class RearEndAccClass {
public:
    void Initialize() { *this = RearEndAccClass(); }
    void CopyDataTo(RearEndAccClass& dest) const;

    int16_t FromLeg() const { return fromLeg_; }
    void SetFromLeg(int16_t v) { fromLeg_ = v; }
    double Qa() const { return qa_; }
    void SetQa(double v) { qa_ = v; }
    double Qc() const { return qc_; }
    void SetQc(double v) { qc_ = v; }
    int16_t nA() const { return nA_; }
    void SetNA(int16_t v) { nA_ = v; }
    double Ra() const { return ra_; }
    void SetRa(double v) { ra_ = v; }
    double Sa() const { return sa_; }
    void SetSa(double v) { sa_ = v; }
    double dS() const { return dS_; }
    void SetDS(double v) { dS_ = v; }
    double AccRate() const { return accRate_; }
    void SetAccRate(double v) { accRate_ = v; }

private:
    int16_t fromLeg_ = 0;
    double qa_ = 0;
    double qc_ = 0;
    int16_t nA_ = 0;
    double ra_ = 0;
    double sa_ = 0;
    double dS_ = 0;
    double accRate_ = 0;
};

// One conflict between an entering path and a circulating path.
class EntCirAccDetailClass {
public:
    void Initialize() { *this = EntCirAccDetailClass(); }
    void CopyDataTo(EntCirAccDetailClass& dest) const;

    int16_t FromLeg() const { return fromLeg_; }
    void SetFromLeg(int16_t v) { fromLeg_ = v; }
    int16_t ToLeg() const { return toLeg_; }
    void SetToLeg(int16_t v) { toLeg_ = v; }
    double Qc() const { return qc_; }
    void SetQc(double v) { qc_ = v; }
    double Sc() const { return sc_; }
    void SetSc(double v) { sc_ = v; }
    double Rc() const { return rc_; }
    void SetRc(double v) { rc_ = v; }
    double Angle() const { return angle_; }
    void SetAngle(double v) { angle_ = v; }
    double Sr() const { return sr_; }
    void SetSr(double v) { sr_ = v; }
    double Tm() const { return tm_; }
    void SetTm(double v) { tm_ = v; }
    double Pe() const { return pe_; }
    void SetPe(double v) { pe_ = v; }
    double AccRate() const { return accRate_; }
    void SetAccRate(double v) { accRate_ = v; }
    // The conflict point, owned by the record.
    PointClass& Pt() { return pt_; }
    const PointClass& Pt() const { return pt_; }

private:
    int16_t fromLeg_ = 0;
    int16_t toLeg_ = 0;
    double qc_ = 0;
    double sc_ = 0;
    double rc_ = 0;
    double angle_ = 0;
    double sr_ = 0;
    double tm_ = 0;
    double pe_ = 0;
    double accRate_ = 0;
    PointClass pt_;
};

// Entering/circulating record of one entry leg with its conflicts.
class EntCirAccClass {
public:
    void Initialize() { *this = EntCirAccClass(); }
    void CopyDataTo(EntCirAccClass& dest) const;

    int16_t FromLeg() const { return fromLeg_; }
    void SetFromLeg(int16_t v) { fromLeg_ = v; }
    int16_t ToLeg() const { return toLeg_; }
    void SetToLeg(int16_t v) { toLeg_ = v; }
    double Sa() const { return sa_; }
    void SetSa(double v) { sa_ = v; }
    double Qa() const { return qa_; }
    void SetQa(double v) { qa_ = v; }
    double Ra() const { return ra_; }
    void SetRa(double v) { ra_ = v; }
    double Sra() const { return sra_; }
    void SetSra(double v) { sra_ = v; }
    double Tga() const { return tga_; }
    void SetTga(double v) { tga_ = v; }
    double AccRate() const { return accRate_; }
    void SetAccRate(double v) { accRate_ = v; }

    int16_t NoOfConflictPaths() const { return conflicts_.Count(); }
    EntCirAccDetailClass* ConflictPath(int16_t i) { return conflicts_.Item(i); }
    const EntCirAccDetailClass* ConflictPath(int16_t i) const { return conflicts_.Item(i); }
    void AddConflictPath() { conflicts_.Add(); }

private:
    int16_t fromLeg_ = 0;
    int16_t toLeg_ = 0;
    double sa_ = 0;
    double qa_ = 0;
    double ra_ = 0;
    double sra_ = 0;
    double tga_ = 0;
    double accRate_ = 0;
    OneBasedList<EntCirAccDetailClass> conflicts_;
};

// Sideswipe values of one element, with the movements that share it.
class SideSwipeAccDetailClass {
public:
    void Initialize() { *this = SideSwipeAccDetailClass(); }
    void CopyDataTo(SideSwipeAccDetailClass& dest) const;

    double Q() const { return q_; }
    void SetQ(double v) { q_ = v; }
    double QTotal() const { return qTotal_; }
    void SetQTotal(double v) { qTotal_ = v; }
    double s() const { return s_; }
    void SetS(double v) { s_ = v; }
    double dS() const { return dS_; }
    void SetDS(double v) { dS_ = v; }
    double Rc() const { return rc_; }
    void SetRc(double v) { rc_ = v; }
    double Rnc() const { return rnc_; }
    void SetRnc(double v) { rnc_ = v; }
    double Fc() const { return fc_; }
    void SetFc(double v) { fc_ = v; }
    double Fnc() const { return fnc_; }
    void SetFnc(double v) { fnc_ = v; }
    double AccRate() const { return accRate_; }
    void SetAccRate(double v) { accRate_ = v; }

    int16_t NoOfConflictPaths() const { return conflicts_.Count(); }
    // 0 outside 1..NoOfConflictPaths; the setters ignore such an index.
    int16_t ConflictFromLeg(int16_t i) const;
    void SetConflictFromLeg(int16_t i, int16_t v);
    int16_t ConflictToLeg(int16_t i) const;
    void SetConflictToLeg(int16_t i, int16_t v);
    // Appends the pair (0, 0); an overflow error when the list is full.
    void AddConflictPath() { conflicts_.Add(); }

private:
    struct LegPair {
        int16_t fromLeg = 0;
        int16_t toLeg = 0;
    };

    double q_ = 0;
    double qTotal_ = 0;
    double s_ = 0;
    double dS_ = 0;
    double rc_ = 0;
    double rnc_ = 0;
    double fc_ = 0;
    double fnc_ = 0;
    double accRate_ = 0;
    OneBasedList<LegPair> conflicts_;
};

// Sideswipe record of one movement.
class SideSwipeAccClass : public MovementAccLists<SideSwipeAccDetailClass> {
public:
    void Initialize() { *this = SideSwipeAccClass(); }
    void CopyDataTo(SideSwipeAccClass& dest) const;
};

// One conflict between an inner-lane exiting path and the circulating path.
class ExitCirAccDetailClass {
public:
    void Initialize() { *this = ExitCirAccDetailClass(); }
    void CopyDataTo(ExitCirAccDetailClass& dest) const;

    int16_t FromLeg() const { return fromLeg_; }
    void SetFromLeg(int16_t v) { fromLeg_ = v; }
    int16_t ToLeg() const { return toLeg_; }
    void SetToLeg(int16_t v) { toLeg_ = v; }
    double Qe() const { return qe_; }
    void SetQe(double v) { qe_ = v; }
    double Rc() const { return rc_; }
    void SetRc(double v) { rc_ = v; }
    double Sc() const { return sc_; }
    void SetSc(double v) { sc_ = v; }
    double Angle() const { return angle_; }
    void SetAngle(double v) { angle_ = v; }
    double Sr() const { return sr_; }
    void SetSr(double v) { sr_ = v; }
    double AccRate() const { return accRate_; }
    void SetAccRate(double v) { accRate_ = v; }
    // The conflict point, owned by the record.
    PointClass& Pt() { return pt_; }
    const PointClass& Pt() const { return pt_; }

private:
    int16_t fromLeg_ = 0;
    int16_t toLeg_ = 0;
    double qe_ = 0;
    double rc_ = 0;
    double sc_ = 0;
    double angle_ = 0;
    double sr_ = 0;
    double accRate_ = 0;
    PointClass pt_;
};

// Exiting/circulating record of one exit with its conflicts.
class ExitCirAccClass {
public:
    void Initialize() { *this = ExitCirAccClass(); }
    void CopyDataTo(ExitCirAccClass& dest) const;

    int16_t FromLeg() const { return fromLeg_; }
    void SetFromLeg(int16_t v) { fromLeg_ = v; }
    int16_t ToLeg() const { return toLeg_; }
    void SetToLeg(int16_t v) { toLeg_ = v; }
    double Qc() const { return qc_; }
    void SetQc(double v) { qc_ = v; }
    double Rc() const { return rc_; }
    void SetRc(double v) { rc_ = v; }
    double Sc() const { return sc_; }
    void SetSc(double v) { sc_ = v; }
    double Sra() const { return sra_; }
    void SetSra(double v) { sra_ = v; }
    double AccRate() const { return accRate_; }
    void SetAccRate(double v) { accRate_ = v; }

    int16_t NoOfConflictPaths() const { return conflicts_.Count(); }
    ExitCirAccDetailClass* ConflictPath(int16_t i) { return conflicts_.Item(i); }
    const ExitCirAccDetailClass* ConflictPath(int16_t i) const { return conflicts_.Item(i); }
    void AddConflictPath() { conflicts_.Add(); }

private:
    int16_t fromLeg_ = 0;
    int16_t toLeg_ = 0;
    double qc_ = 0;
    double rc_ = 0;
    double sc_ = 0;
    double sra_ = 0;
    double accRate_ = 0;
    OneBasedList<ExitCirAccDetailClass> conflicts_;
};

// Other-accident record of one movement.
class OtherAccClass {
public:
    void Initialize() { *this = OtherAccClass(); }
    void CopyDataTo(OtherAccClass& dest) const;

    int16_t FromLeg() const { return fromLeg_; }
    void SetFromLeg(int16_t v) { fromLeg_ = v; }
    int16_t ToLeg() const { return toLeg_; }
    void SetToLeg(int16_t v) { toLeg_ = v; }
    double Qa() const { return qa_; }
    void SetQa(double v) { qa_ = v; }
    double AccRate() const { return accRate_; }
    void SetAccRate(double v) { accRate_ = v; }

private:
    int16_t fromLeg_ = 0;
    int16_t toLeg_ = 0;
    double qa_ = 0;
    double accRate_ = 0;
};

} // namespace tolve
