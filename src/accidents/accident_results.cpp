#include "accidents/accident_results.h"

namespace tolve {

namespace {

void CopyPoint(const PointClass& src, PointClass& dest)
{
    dest.SetX(src.X());
    dest.SetY(src.Y());
    dest.SetZ(src.z());
}

} // namespace

void SVehAccDetailClass::CopyDataTo(SVehAccDetailClass& dest) const
{
    dest.Initialize();
    dest.SetS(s_);
    dest.SetDS(dS_);
    dest.SetR(r_);
    dest.SetL(l_);
    dest.SetQ(q_);
    dest.SetP(p_);
    dest.SetAccRate(accRate_);
}

void SVehAccClass::CopyDataTo(SVehAccClass& dest) const
{
    dest.Initialize();
    CopyMovementTo(dest);
}

void RearEndAccClass::CopyDataTo(RearEndAccClass& dest) const
{
    dest.Initialize();
    dest.SetFromLeg(fromLeg_);
    dest.SetQa(qa_);
    dest.SetQc(qc_);
    dest.SetNA(nA_);
    dest.SetRa(ra_);
    dest.SetSa(sa_);
    dest.SetDS(dS_);
    dest.SetAccRate(accRate_);
}

void EntCirAccDetailClass::CopyDataTo(EntCirAccDetailClass& dest) const
{
    dest.Initialize();
    dest.SetFromLeg(fromLeg_);
    dest.SetToLeg(toLeg_);
    dest.SetQc(qc_);
    dest.SetSc(sc_);
    dest.SetRc(rc_);
    dest.SetAngle(angle_);
    dest.SetSr(sr_);
    dest.SetTm(tm_);
    dest.SetPe(pe_);
    dest.SetAccRate(accRate_);
    CopyPoint(pt_, dest.Pt());
}

void EntCirAccClass::CopyDataTo(EntCirAccClass& dest) const
{
    dest.Initialize();
    dest.SetFromLeg(fromLeg_);
    dest.SetToLeg(toLeg_);
    dest.SetSa(sa_);
    dest.SetQa(qa_);
    dest.SetRa(ra_);
    dest.SetSra(sra_);
    dest.SetTga(tga_);
    dest.SetAccRate(accRate_);
    CopyRecordList(conflicts_, dest.conflicts_);
}

int16_t SideSwipeAccDetailClass::ConflictFromLeg(int16_t i) const
{
    const LegPair* pair = conflicts_.Item(i);
    return pair != nullptr ? pair->fromLeg : int16_t{0};
}

void SideSwipeAccDetailClass::SetConflictFromLeg(int16_t i, int16_t v)
{
    if (LegPair* pair = conflicts_.Item(i))
        pair->fromLeg = v;
}

int16_t SideSwipeAccDetailClass::ConflictToLeg(int16_t i) const
{
    const LegPair* pair = conflicts_.Item(i);
    return pair != nullptr ? pair->toLeg : int16_t{0};
}

void SideSwipeAccDetailClass::SetConflictToLeg(int16_t i, int16_t v)
{
    if (LegPair* pair = conflicts_.Item(i))
        pair->toLeg = v;
}

void SideSwipeAccDetailClass::CopyDataTo(SideSwipeAccDetailClass& dest) const
{
    dest.Initialize();
    dest.SetQ(q_);
    dest.SetQTotal(qTotal_);
    dest.SetS(s_);
    dest.SetDS(dS_);
    dest.SetRc(rc_);
    dest.SetRnc(rnc_);
    dest.SetFc(fc_);
    dest.SetFnc(fnc_);
    dest.SetAccRate(accRate_);
    for (int k = 1; k <= NoOfConflictPaths(); ++k) {
        const auto i = static_cast<int16_t>(k);
        dest.AddConflictPath();
        dest.SetConflictFromLeg(i, ConflictFromLeg(i));
        dest.SetConflictToLeg(i, ConflictToLeg(i));
    }
}

void SideSwipeAccClass::CopyDataTo(SideSwipeAccClass& dest) const
{
    dest.Initialize();
    CopyMovementTo(dest);
}

void ExitCirAccDetailClass::CopyDataTo(ExitCirAccDetailClass& dest) const
{
    dest.Initialize();
    dest.SetFromLeg(fromLeg_);
    dest.SetToLeg(toLeg_);
    dest.SetQe(qe_);
    dest.SetRc(rc_);
    dest.SetSc(sc_);
    dest.SetAngle(angle_);
    dest.SetSr(sr_);
    dest.SetAccRate(accRate_);
    CopyPoint(pt_, dest.Pt());
}

void ExitCirAccClass::CopyDataTo(ExitCirAccClass& dest) const
{
    dest.Initialize();
    dest.SetFromLeg(fromLeg_);
    dest.SetToLeg(toLeg_);
    dest.SetQc(qc_);
    dest.SetRc(rc_);
    dest.SetSc(sc_);
    dest.SetSra(sra_);
    dest.SetAccRate(accRate_);
    CopyRecordList(conflicts_, dest.conflicts_);
}

void OtherAccClass::CopyDataTo(OtherAccClass& dest) const
{
    dest.Initialize();
    dest.SetFromLeg(fromLeg_);
    dest.SetToLeg(toLeg_);
    dest.SetQa(qa_);
    dest.SetAccRate(accRate_);
}

} // namespace tolve
