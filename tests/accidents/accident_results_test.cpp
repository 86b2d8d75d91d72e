/*
 * Tests the roundabout accident result records: deep copying with CopyDataTo, the state of every
 * record type when new or after Initialize, and the rules of the 1-based list accessors. The Fill
 * overloads walk a record tree and set every field from one Seq, so two trees filled with the same
 * start and list length hold equal values, while different starts give different values. The
 * ExpectSame overloads mirror Fill field by field, and they compare nested lists through
 * ExpectSameList, which also checks that the two sides never share an item object. The copy test
 * changes the copy at every depth and then checks that the source still equals an independently
 * built reference.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "accidents/accident_results.h"
#include "accidents/roundabout_acc.h"

namespace tolve {
namespace {

// Hands out distinct values, or only zeros. A zero sequence with no list
// elements builds a record whose every field was set to 0 by hand, which is
// what a new or initialised record must equal.
struct Seq {
    bool zero = false;
    int next = 1;
    // How many entries each Fill adds to each list it fills; 0 leaves every list empty.
    int listLen = 2;
    // Starting at next = 1, three calls give 1.5, 2.5 and 3.5.
    double D() { return zero ? 0.0 : 0.5 + next++; }
    int16_t I() { return zero ? int16_t{0} : static_cast<int16_t>(next++); }
};

// Takes three values in X, Y, Z order; trees match only if they are filled in the same order from
// the same start.
void FillPoint(PointClass& p, Seq& s)
{
    p.SetX(s.D());
    p.SetY(s.D());
    p.SetZ(s.D());
}

void Fill(SVehAccDetailClass& r, Seq& s)
{
    r.SetS(s.D());
    r.SetDS(s.D());
    r.SetR(s.D());
    r.SetL(s.D());
    r.SetQ(s.D());
    r.SetP(s.D());
    r.SetAccRate(s.D());
}

void Fill(SideSwipeAccDetailClass& r, Seq& s)
{
    r.SetQ(s.D());
    r.SetQTotal(s.D());
    r.SetS(s.D());
    r.SetDS(s.D());
    r.SetRc(s.D());
    r.SetRnc(s.D());
    r.SetFc(s.D());
    r.SetFnc(s.D());
    r.SetAccRate(s.D());
    // Each AddConflictPath appends one entry, so NoOfConflictPaths right after it is that entry's
    // 1-based index, which is then used for both leg setters.
    for (int k = 1; k <= s.listLen; ++k) {
        r.AddConflictPath();
        const auto i = r.NoOfConflictPaths();
        r.SetConflictFromLeg(i, s.I());
        r.SetConflictToLeg(i, s.I());
    }
}

// Serves records that hold arrival, circulating and departure lists of Detail, such as those
// reached through SVehAcc and SideSwipeAcc.
template <typename Detail>
void Fill(MovementAccLists<Detail>& r, Seq& s)
{
    r.SetFromLeg(s.I());
    r.SetToLeg(s.I());
    // Each pass adds one entry to each of the three lists and fills it at once through the list's
    // last index, so the values interleave across the lists: entry 1 of arrival, circulating and
    // departure, then entry 2 of each.
    for (int k = 0; k < s.listLen; ++k) {
        r.AddArrivalAcc();
        Fill(*r.ArrivalAcc(r.NoOfArrivalAcc()), s);
        r.AddCirAcc();
        Fill(*r.CirAcc(r.NoOfCirAcc()), s);
        r.AddDepartAcc();
        Fill(*r.DepartAcc(r.NoOfDepartAcc()), s);
    }
}

void Fill(RearEndAccClass& r, Seq& s)
{
    r.SetFromLeg(s.I());
    r.SetQa(s.D());
    r.SetQc(s.D());
    r.SetNA(s.I());
    r.SetRa(s.D());
    r.SetSa(s.D());
    r.SetDS(s.D());
    r.SetAccRate(s.D());
}

void Fill(EntCirAccDetailClass& r, Seq& s)
{
    r.SetFromLeg(s.I());
    r.SetToLeg(s.I());
    r.SetQc(s.D());
    r.SetSc(s.D());
    r.SetRc(s.D());
    r.SetAngle(s.D());
    r.SetSr(s.D());
    r.SetTm(s.D());
    r.SetPe(s.D());
    r.SetAccRate(s.D());
    // The point takes the three values that follow AccRate.
    FillPoint(r.Pt(), s);
}

void Fill(EntCirAccClass& r, Seq& s)
{
    r.SetFromLeg(s.I());
    r.SetToLeg(s.I());
    r.SetSa(s.D());
    r.SetQa(s.D());
    r.SetRa(s.D());
    r.SetSra(s.D());
    r.SetTga(s.D());
    r.SetAccRate(s.D());
    for (int k = 0; k < s.listLen; ++k) {
        r.AddConflictPath();
        // Each conflict entry is a full detail record with its own point, filled from the same
        // running sequence.
        Fill(*r.ConflictPath(r.NoOfConflictPaths()), s);
    }
}

void Fill(ExitCirAccDetailClass& r, Seq& s)
{
    r.SetFromLeg(s.I());
    r.SetToLeg(s.I());
    r.SetQe(s.D());
    r.SetRc(s.D());
    r.SetSc(s.D());
    r.SetAngle(s.D());
    r.SetSr(s.D());
    r.SetAccRate(s.D());
    FillPoint(r.Pt(), s);
}

void Fill(ExitCirAccClass& r, Seq& s)
{
    r.SetFromLeg(s.I());
    r.SetToLeg(s.I());
    r.SetQc(s.D());
    r.SetRc(s.D());
    r.SetSc(s.D());
    r.SetSra(s.D());
    r.SetAccRate(s.D());
    for (int k = 0; k < s.listLen; ++k) {
        r.AddConflictPath();
        Fill(*r.ConflictPath(r.NoOfConflictPaths()), s);
    }
}

void Fill(OtherAccClass& r, Seq& s)
{
    r.SetFromLeg(s.I());
    r.SetToLeg(s.I());
    r.SetQa(s.D());
    r.SetAccRate(s.D());
}

void Fill(RoundaboutAccClass& r, Seq& s)
{
    // Each pass appends one record to each of the six lists in a fixed order; with listLen 2 every
    // list ends with entries 1 and 2, which the copy test indexes.
    for (int k = 0; k < s.listLen; ++k) {
        r.AddSVehAcc();
        Fill(*r.SVehAcc(r.NoOfSVehAcc()), s);
        r.AddRearEndAcc();
        Fill(*r.RearEndAcc(r.NoOfRearEndAcc()), s);
        r.AddEntCirAcc();
        Fill(*r.EntCirAcc(r.NoOfEntCirAcc()), s);
        r.AddSideSwipeAcc();
        Fill(*r.SideSwipeAcc(r.NoOfSideSwipeAcc()), s);
        r.AddExitCirAcc();
        Fill(*r.ExitCirAcc(r.NoOfExitCirAcc()), s);
        r.AddOtherAcc();
        Fill(*r.OtherAcc(r.NoOfOtherAcc()), s);
    }
}

// Field-by-field comparison; every list is compared element by element.
void ExpectSame(const PointClass& a, const PointClass& b)
{
    EXPECT_EQ(a.X(), b.X());
    EXPECT_EQ(a.Y(), b.Y());
    EXPECT_EQ(a.z(), b.z());
}

void ExpectSame(const SVehAccDetailClass& a, const SVehAccDetailClass& b)
{
    EXPECT_EQ(a.s(), b.s());
    EXPECT_EQ(a.dS(), b.dS());
    EXPECT_EQ(a.r(), b.r());
    EXPECT_EQ(a.l(), b.l());
    EXPECT_EQ(a.Q(), b.Q());
    EXPECT_EQ(a.p(), b.p());
    EXPECT_EQ(a.AccRate(), b.AccRate());
}

void ExpectSame(const SideSwipeAccDetailClass& a, const SideSwipeAccDetailClass& b)
{
    EXPECT_EQ(a.Q(), b.Q());
    EXPECT_EQ(a.QTotal(), b.QTotal());
    EXPECT_EQ(a.s(), b.s());
    EXPECT_EQ(a.dS(), b.dS());
    EXPECT_EQ(a.Rc(), b.Rc());
    EXPECT_EQ(a.Rnc(), b.Rnc());
    EXPECT_EQ(a.Fc(), b.Fc());
    EXPECT_EQ(a.Fnc(), b.Fnc());
    EXPECT_EQ(a.AccRate(), b.AccRate());
    // ASSERT stops this comparison on a count mismatch, so the loop never reads past the shorter
    // list.
    ASSERT_EQ(a.NoOfConflictPaths(), b.NoOfConflictPaths());
    for (int16_t i = 1; i <= a.NoOfConflictPaths(); ++i) {
        EXPECT_EQ(a.ConflictFromLeg(i), b.ConflictFromLeg(i)) << "conflict " << i;
        EXPECT_EQ(a.ConflictToLeg(i), b.ConflictToLeg(i)) << "conflict " << i;
    }
}

// Declared ahead so that the list comparison below can reach every record.
template <typename Detail>
void ExpectSame(const MovementAccLists<Detail>& a, const MovementAccLists<Detail>& b);
void ExpectSame(const RearEndAccClass& a, const RearEndAccClass& b);
void ExpectSame(const EntCirAccDetailClass& a, const EntCirAccDetailClass& b);
void ExpectSame(const EntCirAccClass& a, const EntCirAccClass& b);
void ExpectSame(const ExitCirAccDetailClass& a, const ExitCirAccDetailClass& b);
void ExpectSame(const ExitCirAccClass& a, const ExitCirAccClass& b);
void ExpectSame(const OtherAccClass& a, const OtherAccClass& b);

// Compares two lists through their count and item getters.
template <typename Count, typename Item>
void ExpectSameList(Count count, Item item, const char* what)
{
    // Index k picks the side, 0 for the first record and 1 for the second, so each lambda pair
    // reads both sides; the trace names the list and, below, the index in any failure.
    SCOPED_TRACE(what);
    // ASSERT returns from this call only, so the caller goes on to compare its remaining lists.
    ASSERT_EQ(count(0), count(1));
    for (int16_t i = 1; i <= count(0); ++i) {
        SCOPED_TRACE(i);
        const auto* x = item(0, i);
        const auto* y = item(1, i);
        ASSERT_NE(x, nullptr);
        ASSERT_NE(y, nullptr);
        // A copy that reuses the source's item objects would pass the field checks; comparing
        // addresses catches it.
        EXPECT_NE(x, y) << "record shared between source and copy";
        ExpectSame(*x, *y);
    }
}

template <typename Detail>
void ExpectSame(const MovementAccLists<Detail>& a, const MovementAccLists<Detail>& b)
{
    // The pointer array lets the lambdas choose a or b by k.
    const MovementAccLists<Detail>* r[] = {&a, &b};
    EXPECT_EQ(a.FromLeg(), b.FromLeg());
    EXPECT_EQ(a.ToLeg(), b.ToLeg());
    ExpectSameList([&](int k) { return r[k]->NoOfArrivalAcc(); },
                   [&](int k, int16_t i) { return r[k]->ArrivalAcc(i); }, "arrival");
    ExpectSameList([&](int k) { return r[k]->NoOfCirAcc(); },
                   [&](int k, int16_t i) { return r[k]->CirAcc(i); }, "circulating");
    ExpectSameList([&](int k) { return r[k]->NoOfDepartAcc(); },
                   [&](int k, int16_t i) { return r[k]->DepartAcc(i); }, "departure");
}

void ExpectSame(const RearEndAccClass& a, const RearEndAccClass& b)
{
    EXPECT_EQ(a.FromLeg(), b.FromLeg());
    EXPECT_EQ(a.Qa(), b.Qa());
    EXPECT_EQ(a.Qc(), b.Qc());
    EXPECT_EQ(a.nA(), b.nA());
    EXPECT_EQ(a.Ra(), b.Ra());
    EXPECT_EQ(a.Sa(), b.Sa());
    EXPECT_EQ(a.dS(), b.dS());
    EXPECT_EQ(a.AccRate(), b.AccRate());
}

void ExpectSame(const EntCirAccDetailClass& a, const EntCirAccDetailClass& b)
{
    EXPECT_EQ(a.FromLeg(), b.FromLeg());
    EXPECT_EQ(a.ToLeg(), b.ToLeg());
    EXPECT_EQ(a.Qc(), b.Qc());
    EXPECT_EQ(a.Sc(), b.Sc());
    EXPECT_EQ(a.Rc(), b.Rc());
    EXPECT_EQ(a.Angle(), b.Angle());
    EXPECT_EQ(a.Sr(), b.Sr());
    EXPECT_EQ(a.Tm(), b.Tm());
    EXPECT_EQ(a.Pe(), b.Pe());
    EXPECT_EQ(a.AccRate(), b.AccRate());
    ExpectSame(a.Pt(), b.Pt());
}

void ExpectSame(const EntCirAccClass& a, const EntCirAccClass& b)
{
    const EntCirAccClass* r[] = {&a, &b};
    EXPECT_EQ(a.FromLeg(), b.FromLeg());
    EXPECT_EQ(a.ToLeg(), b.ToLeg());
    EXPECT_EQ(a.Sa(), b.Sa());
    EXPECT_EQ(a.Qa(), b.Qa());
    EXPECT_EQ(a.Ra(), b.Ra());
    EXPECT_EQ(a.Sra(), b.Sra());
    EXPECT_EQ(a.Tga(), b.Tga());
    EXPECT_EQ(a.AccRate(), b.AccRate());
    ExpectSameList([&](int k) { return r[k]->NoOfConflictPaths(); },
                   [&](int k, int16_t i) { return r[k]->ConflictPath(i); }, "conflicts");
}

void ExpectSame(const ExitCirAccDetailClass& a, const ExitCirAccDetailClass& b)
{
    EXPECT_EQ(a.FromLeg(), b.FromLeg());
    EXPECT_EQ(a.ToLeg(), b.ToLeg());
    EXPECT_EQ(a.Qe(), b.Qe());
    EXPECT_EQ(a.Rc(), b.Rc());
    EXPECT_EQ(a.Sc(), b.Sc());
    EXPECT_EQ(a.Angle(), b.Angle());
    EXPECT_EQ(a.Sr(), b.Sr());
    EXPECT_EQ(a.AccRate(), b.AccRate());
    ExpectSame(a.Pt(), b.Pt());
}

void ExpectSame(const ExitCirAccClass& a, const ExitCirAccClass& b)
{
    const ExitCirAccClass* r[] = {&a, &b};
    EXPECT_EQ(a.FromLeg(), b.FromLeg());
    EXPECT_EQ(a.ToLeg(), b.ToLeg());
    EXPECT_EQ(a.Qc(), b.Qc());
    EXPECT_EQ(a.Rc(), b.Rc());
    EXPECT_EQ(a.Sc(), b.Sc());
    EXPECT_EQ(a.Sra(), b.Sra());
    EXPECT_EQ(a.AccRate(), b.AccRate());
    ExpectSameList([&](int k) { return r[k]->NoOfConflictPaths(); },
                   [&](int k, int16_t i) { return r[k]->ConflictPath(i); }, "conflicts");
}

void ExpectSame(const OtherAccClass& a, const OtherAccClass& b)
{
    EXPECT_EQ(a.FromLeg(), b.FromLeg());
    EXPECT_EQ(a.ToLeg(), b.ToLeg());
    EXPECT_EQ(a.Qa(), b.Qa());
    EXPECT_EQ(a.AccRate(), b.AccRate());
}

void ExpectSame(const RoundaboutAccClass& a, const RoundaboutAccClass& b)
{
    const RoundaboutAccClass* r[] = {&a, &b};
    ExpectSameList([&](int k) { return r[k]->NoOfSVehAcc(); },
                   [&](int k, int16_t i) { return r[k]->SVehAcc(i); }, "single vehicle");
    ExpectSameList([&](int k) { return r[k]->NoOfRearEndAcc(); },
                   [&](int k, int16_t i) { return r[k]->RearEndAcc(i); }, "rear-end");
    ExpectSameList([&](int k) { return r[k]->NoOfEntCirAcc(); },
                   [&](int k, int16_t i) { return r[k]->EntCirAcc(i); }, "entering/circulating");
    ExpectSameList([&](int k) { return r[k]->NoOfSideSwipeAcc(); },
                   [&](int k, int16_t i) { return r[k]->SideSwipeAcc(i); }, "sideswipe");
    ExpectSameList([&](int k) { return r[k]->NoOfExitCirAcc(); },
                   [&](int k, int16_t i) { return r[k]->ExitCirAcc(i); }, "exiting/circulating");
    ExpectSameList([&](int k) { return r[k]->NoOfOtherAcc(); },
                   [&](int k, int16_t i) { return r[k]->OtherAcc(i); }, "other");
}

// Two calls with the same arguments build equal but separate trees; Filled(1, 2) hands out values
// from 1 upward and puts two entries in every list.
RoundaboutAccClass Filled(int start, int listLen)
{
    RoundaboutAccClass r;
    Seq s;
    s.next = start;
    s.listLen = listLen;
    Fill(r, s);
    return r;
}

TEST(RoundaboutAccCopy, DeepCopyReplacesDestAndSharesNothing)
{
    const RoundaboutAccClass source = Filled(1, 2);
    // Built separately so that, after the copy is changed, the source is compared with untouched
    // values and not with anything reachable from the copy.
    const RoundaboutAccClass reference = Filled(1, 2);

    // dest holds more records than the source in every list, with other values.
    RoundaboutAccClass copy = Filled(100000, 3);
    // Dest starts with three entries per list and other values, so a copy that only overwrote the
    // existing entries would leave a third entry and fail the count check.
    source.CopyDataTo(copy);
    ExpectSame(source, copy);

    // Change one field at every depth of the copy, and grow its lists.
    copy.SVehAcc(1)->SetFromLeg(-1);
    copy.SVehAcc(2)->CirAcc(2)->SetAccRate(-1);
    copy.RearEndAcc(2)->SetNA(-1);
    copy.EntCirAcc(1)->SetTga(-1);
    copy.EntCirAcc(2)->ConflictPath(1)->SetPe(-1);
    copy.EntCirAcc(2)->ConflictPath(2)->Pt().SetX(-1);
    copy.SideSwipeAcc(1)->DepartAcc(1)->SetConflictToLeg(2, -1);
    copy.SideSwipeAcc(1)->ArrivalAcc(2)->AddConflictPath();
    copy.SideSwipeAcc(2)->AddCirAcc();
    copy.ExitCirAcc(1)->ConflictPath(2)->Pt().SetY(-1);
    copy.ExitCirAcc(2)->AddConflictPath();
    copy.OtherAcc(2)->SetQa(-1);
    copy.AddOtherAcc();
    // A record shared between source and copy would show the changed value or the grown list here.
    ExpectSame(source, reference);
}

TEST(RoundaboutAccCopy, CopyOfEmptySourceEmptiesDest)
{
    RoundaboutAccClass dest = Filled(1, 2);
    // Copying a new record must clear every list of dest, not just leave the extra entries in
    // place.
    RoundaboutAccClass().CopyDataTo(dest);
    ExpectSame(dest, RoundaboutAccClass());
    EXPECT_EQ(dest.NoOfSVehAcc(), 0);
    EXPECT_EQ(dest.NoOfOtherAcc(), 0);
}

// Every record, new or after Initialize, equals one whose every number was set
// to 0 by hand and whose lists are empty.
template <typename T>
class AccRecordInitialState : public ::testing::Test {};

using RecordTypes = ::testing::Types<SVehAccDetailClass, SVehAccClass, RearEndAccClass,
                                     EntCirAccDetailClass, EntCirAccClass,
                                     SideSwipeAccDetailClass, SideSwipeAccClass,
                                     ExitCirAccDetailClass, ExitCirAccClass, OtherAccClass,
                                     RoundaboutAccClass>;
TYPED_TEST_SUITE(AccRecordInitialState, RecordTypes);

// The zeros record is filled with listLen 0, so each scalar is set to 0 by hand and no entries are
// added; for RoundaboutAccClass, Fill sets no scalars, so only its empty lists are checked.
TYPED_TEST(AccRecordInitialState, NewAndInitializedHoldZerosAndEmptyLists)
{
    TypeParam zeros;
    Seq zero;
    zero.zero = true;
    zero.listLen = 0;
    Fill(zeros, zero);

    {
        SCOPED_TRACE("new");
        ExpectSame(TypeParam(), zeros);
    }

    TypeParam used;
    Seq values;
    // The default Seq gives non-zero values and two entries per list, so Initialize has to reset
    // both the scalars and the lists to match zeros.
    Fill(used, values);
    used.Initialize();
    {
        SCOPED_TRACE("after Initialize");
        ExpectSame(used, zeros);
    }
}

// List items are numbered from 1 to the count; any other index, including an index into an empty
// list, gives nullptr.
TEST(RoundaboutAccLists, IndexesOutsideOneToCountGiveNothing)
{
    RoundaboutAccClass acc;
    EXPECT_EQ(acc.SVehAcc(1), nullptr);

    acc.AddSVehAcc();
    acc.AddSVehAcc();
    // The mark on entry 2 shows that index 2 reaches the second record and not the first.
    acc.SVehAcc(2)->SetFromLeg(7);
    // The OtherAcc entry stays behind after InitSVehAcc, which shows that the reset touches no
    // other list.
    acc.AddOtherAcc();
    ASSERT_EQ(acc.NoOfSVehAcc(), 2);
    EXPECT_EQ(acc.SVehAcc(0), nullptr);
    EXPECT_EQ(acc.SVehAcc(3), nullptr);
    EXPECT_EQ(acc.SVehAcc(-1), nullptr);
    ASSERT_NE(acc.SVehAcc(2), nullptr);
    EXPECT_EQ(acc.SVehAcc(2)->FromLeg(), 7);
    EXPECT_NE(acc.SVehAcc(1), acc.SVehAcc(2));

    // A list reset empties its own list only.
    acc.InitSVehAcc();
    EXPECT_EQ(acc.NoOfSVehAcc(), 0);
    EXPECT_EQ(acc.SVehAcc(1), nullptr);
    EXPECT_EQ(acc.NoOfOtherAcc(), 1);
}

// Leg indexes outside 1..NoOfConflictPaths read as 0, and writes to them change nothing and add no
// path.
TEST(SideSwipeAccDetail, ConflictLegsOutsideOneToCountReadZeroAndIgnoreWrites)
{
    SideSwipeAccDetailClass d;
    EXPECT_EQ(d.ConflictFromLeg(1), 0);
    // A write before any path exists must not create one.
    d.SetConflictFromLeg(1, 5);
    EXPECT_EQ(d.NoOfConflictPaths(), 0);

    d.AddConflictPath();
    d.SetConflictFromLeg(1, 3);
    d.SetConflictToLeg(1, 4);
    // Covers 0, one past the count and a negative index.
    for (const int16_t i : {int16_t{0}, int16_t{2}, int16_t{-1}}) {
        d.SetConflictFromLeg(i, 9);
        d.SetConflictToLeg(i, 9);
        EXPECT_EQ(d.ConflictFromLeg(i), 0) << i;
        EXPECT_EQ(d.ConflictToLeg(i), 0) << i;
    }
    // The ignored writes neither grew the list nor changed entry 1.
    EXPECT_EQ(d.NoOfConflictPaths(), 1);
    EXPECT_EQ(d.ConflictFromLeg(1), 3);
    EXPECT_EQ(d.ConflictToLeg(1), 4);
}

} // namespace
} // namespace tolve
