/*
 * Out-of-line members of the accident result records. Each CopyDataTo hands the record and its
 * destination to CopyDataByValue. The sideswipe leg accessors look up one pair in the 1-based
 * conflict list and read or write a single field of it.
 */
#include "accidents/accident_results.h"

#include "geometry/copy_data.h"

namespace tolve {

void SVehAccDetailClass::CopyDataTo(SVehAccDetailClass& dest) const
{
    CopyDataByValue(*this, dest);
}

void SVehAccClass::CopyDataTo(SVehAccClass& dest) const
{
    CopyDataByValue(*this, dest);
}

void RearEndAccClass::CopyDataTo(RearEndAccClass& dest) const
{
    CopyDataByValue(*this, dest);
}

void EntCirAccDetailClass::CopyDataTo(EntCirAccDetailClass& dest) const
{
    CopyDataByValue(*this, dest);
}

void EntCirAccClass::CopyDataTo(EntCirAccClass& dest) const
{
    CopyDataByValue(*this, dest);
}

int16_t SideSwipeAccDetailClass::ConflictFromLeg(int16_t i) const
{
    const LegPair* pair = conflicts_.Item(i);
    // Item yields nullptr for an index outside the list, which is how index 0 or an index past the
    // end reads as 0.
    return pair != nullptr ? pair->fromLeg : int16_t{0};
}

void SideSwipeAccDetailClass::SetConflictFromLeg(int16_t i, int16_t v)
{
    // A write happens only when Item found a pair, so neither setter ever grows the list;
    // AddConflictPath must come first for the new index to take a value.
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
    CopyDataByValue(*this, dest);
}

void SideSwipeAccClass::CopyDataTo(SideSwipeAccClass& dest) const
{
    CopyDataByValue(*this, dest);
}

void ExitCirAccDetailClass::CopyDataTo(ExitCirAccDetailClass& dest) const
{
    CopyDataByValue(*this, dest);
}

void ExitCirAccClass::CopyDataTo(ExitCirAccClass& dest) const
{
    CopyDataByValue(*this, dest);
}

void OtherAccClass::CopyDataTo(OtherAccClass& dest) const
{
    CopyDataByValue(*this, dest);
}

} // namespace tolve
