// The path store: three lists with count, item and append per path type,
// and a deep copy that replaces the destination.

#include <gtest/gtest.h>

#include <functional>

#include "paths/roundabout_vpath.h"

namespace tolve {
namespace {

// The four members of one path type, so that every test runs on all three.
struct TypeMembers {
    // Used only as the SCOPED_TRACE label, so a failure names the path type it came from.
    const char* name;
    std::function<int16_t(const RoundaboutVPathClass&)> count;
    // Item indices start at 1; the tests expect nullptr for any index outside the list, including
    // 0 and negatives.
    std::function<VehiclePathClass*(RoundaboutVPathClass&, int16_t)> item;
    std::function<void(RoundaboutVPathClass&)> add;
    std::function<VehiclePathListClass&(RoundaboutVPathClass&)> list;
};

// The order CAL, SIIL, SIOL matters: the copy test picks types by position as Types[0], Types[1]
// and Types[2].
const TypeMembers Types[] = {
    {"CAL", [](const RoundaboutVPathClass& s) { return s.NoOfCALVPaths(); },
     [](RoundaboutVPathClass& s, int16_t i) { return s.CALVPath(i); }, [](RoundaboutVPathClass& s) { s.AddCALVPath(); },
     [](RoundaboutVPathClass& s) -> VehiclePathListClass& { return s.CALVPathList(); }},
    {"SIIL", [](const RoundaboutVPathClass& s) { return s.NoOfSIILVPaths(); },
     [](RoundaboutVPathClass& s, int16_t i) { return s.SIILVPath(i); },
     [](RoundaboutVPathClass& s) { s.AddSIILVPath(); },
     [](RoundaboutVPathClass& s) -> VehiclePathListClass& { return s.SIILVPathList(); }},
    {"SIOL", [](const RoundaboutVPathClass& s) { return s.NoOfSIOLVPaths(); },
     [](RoundaboutVPathClass& s, int16_t i) { return s.SIOLVPath(i); },
     [](RoundaboutVPathClass& s) { s.AddSIOLVPath(); },
     [](RoundaboutVPathClass& s) -> VehiclePathListClass& { return s.SIOLVPathList(); }},
};

// A freshly appended path must have zero legs, zero segment types, no arcs in any of its three
// parts and no arrival curve indices.
void ExpectEmptyPath(const VehiclePathClass& p)
{
    EXPECT_EQ(p.FromLeg(), 0);
    EXPECT_EQ(p.ToLeg(), 0);
    EXPECT_EQ(p.ArrivalSegmentType(), 0);
    EXPECT_EQ(p.CirSegmentType(), 0);
    EXPECT_EQ(p.DepartSegmentType(), 0);
    EXPECT_EQ(p.ArrivalSegments().NoOfArcs(), 0);
    EXPECT_EQ(p.CirSegments().NoOfArcs(), 0);
    EXPECT_EQ(p.DepartSegments().NoOfArcs(), 0);
    EXPECT_EQ(p.NoOfArrivalCurveIndex(), 0);
}

// Appends a path with the given legs and one arrival arc to the type's list.
void AddPath(RoundaboutVPathClass& s, const TypeMembers& t, int16_t from, int16_t to)
{
    t.add(s);
    // The new path is the last one, so its index is the list's count.
    VehiclePathClass& p = *t.item(s, t.count(s));
    p.SetFromLeg(from);
    p.SetToLeg(to);
    p.ArrivalSegments().AddArcEdge();
    // The radius records the legs as from * 10 + to; for example, legs 1 and 3 give 13. This lets
    // the copy test tell which source path an arc came from.
    p.ArrivalSegments().ArcEdge(1)->SetRadius(from * 10.0 + to);
    // An index entry has to be appended before slot 1 can be set.
    p.AddArrivalCurveIndex();
    p.SetArrivalCurveIndex(1, 1);
}

TEST(RoundaboutVPathTest, NewStoreIsEmptyAndItemsOutsideTheListAreNothing)
{
    RoundaboutVPathClass s;
    for (const TypeMembers& t : Types) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(t.count(s), 0);
        EXPECT_EQ(t.item(s, 1), nullptr);
        AddPath(s, t, 1, 2);
        EXPECT_EQ(t.count(s), 1);
        // 0 and -1 fall below the 1-based range, and 2 is one past the only path.
        for (int16_t i : {int16_t{0}, int16_t{-1}, int16_t{2}})
            EXPECT_EQ(t.item(s, i), nullptr) << i;
        ASSERT_NE(t.item(s, 1), nullptr);
        // The list getter hands out the store's own list.
        EXPECT_EQ(t.list(s).VPath(1), t.item(s, 1));
    }
}

TEST(RoundaboutVPathTest, AppendAddsOneEmptyPathToItsOwnListOnly)
{
    RoundaboutVPathClass s;
    for (const TypeMembers& t : Types) {
        SCOPED_TRACE(t.name);
        // This type's count goes from 0 to 1. So a total that grew by exactly one shows that the
        // other two lists were left alone.
        const int16_t before[] = {s.NoOfCALVPaths(), s.NoOfSIILVPaths(), s.NoOfSIOLVPaths()};
        t.add(s);
        ASSERT_EQ(t.count(s), 1);
        ExpectEmptyPath(*t.item(s, 1));
        const int16_t after[] = {s.NoOfCALVPaths(), s.NoOfSIILVPaths(), s.NoOfSIOLVPaths()};
        EXPECT_EQ(after[0] + after[1] + after[2], before[0] + before[1] + before[2] + 1);
    }
    // The list a path stands in is the one its append chose, whatever the
    // path says of itself.
    s.CALVPath(1)->SetFromLeg(3);
    EXPECT_EQ(s.NoOfCALVPaths(), 1);
    EXPECT_EQ(s.CALVPath(1)->FromLeg(), 3);
}

TEST(RoundaboutVPathTest, CopyReplacesTheDestinationAndSharesNothing)
{
    RoundaboutVPathClass src;
    AddPath(src, Types[0], 1, 2);
    AddPath(src, Types[0], 1, 3);
    AddPath(src, Types[1], 2, 1);
    AddPath(src, Types[2], 3, 3);
    RoundaboutVPathClass dest;
    // The destination starts with other paths: 1 CAL, 0 SIIL and 2 SIOL. The counts checked after
    // the copy show that they are replaced rather than appended to.
    AddPath(dest, Types[0], 4, 4);
    AddPath(dest, Types[2], 4, 1);
    AddPath(dest, Types[2], 4, 2);

    src.CopyDataTo(dest);
    ASSERT_EQ(dest.NoOfCALVPaths(), 2);
    ASSERT_EQ(dest.NoOfSIILVPaths(), 1);
    ASSERT_EQ(dest.NoOfSIOLVPaths(), 1);
    EXPECT_EQ(dest.CALVPath(1)->ToLeg(), 2);
    EXPECT_EQ(dest.CALVPath(2)->ToLeg(), 3);
    EXPECT_EQ(dest.SIILVPath(1)->FromLeg(), 2);
    EXPECT_EQ(dest.SIOLVPath(1)->FromLeg(), 3);
    // Radius 13 comes from the source's second CAL path, legs 1 to 3, through AddPath's from * 10
    // + to.
    EXPECT_EQ(dest.CALVPath(2)->ArrivalSegments().ArcEdge(1)->Radius(), 13);
    EXPECT_EQ(dest.CALVPath(2)->ArrivalCurveIndex(1), 1);

    // Changes made to the copy must not reach the source. Its first CAL path keeps ToLeg 2 and
    // radius 12, so the arcs are copied and not shared.
    dest.CALVPath(1)->SetToLeg(9);
    dest.CALVPath(1)->ArrivalSegments().ArcEdge(1)->SetRadius(99);
    EXPECT_EQ(src.CALVPath(1)->ToLeg(), 2);
    EXPECT_EQ(src.CALVPath(1)->ArrivalSegments().ArcEdge(1)->Radius(), 12);

    // Emptying the destination has to leave the source's lists as they were.
    dest.Initialize();
    EXPECT_EQ(dest.NoOfCALVPaths() + dest.NoOfSIILVPaths() + dest.NoOfSIOLVPaths(), 0);
    EXPECT_EQ(src.NoOfCALVPaths(), 2);
}

} // namespace
} // namespace tolve
