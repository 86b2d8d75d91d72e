/*
 * Tests the road layout containers. EdgeListClass holds arc edges. LegEdgeListClass holds thirteen
 * fixed edge lists, ten curve types, and two growable sets of lane-marking lists, each with its
 * own curve type. CentreAreaEdgeListClass holds five lists, and RoundaboutGeometryClass holds a
 * list of legs plus one centre area. Indices start at 1. An index of 0 or past the count gives
 * nullptr or 0, and setters and deletes ignore it. Initialize returns a container to its fresh
 * state, and CopyDataTo replaces the destination with a deep copy.
 */
#include <cstdint>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/layout_containers.h"

namespace tolve {
namespace {

// Adds one arc with the given radius to list.
void AddArc(EdgeListClass& list, double radius)
{
    // Arcs are indexed from 1, so the new arc sits at index NoOfArcs.
    list.AddArcEdge();
    list.ArcEdge(list.NoOfArcs())->SetRadius(radius);
}

std::vector<EdgeListClass*> SingleLists(LegEdgeListClass& leg)
{
    // The order must match between legs, because copies are compared with their sources list by
    // list, by position.
    return {&leg.EntRightEdges(),          &leg.EntLeftEdges(),           &leg.EntCentreLine(),
            &leg.EntInnerLaneCentreLine(), &leg.EntOuterLaneCentreLine(), &leg.ExitRightEdges(),
            &leg.ExitLeftEdges(),          &leg.ExitCentreLine(),         &leg.ExitInnerLaneCentreLine(),
            &leg.ExitOuterLaneCentreLine(), &leg.KerbingEdges(),          &leg.BoundaryLineEdges(),
            &leg.RoadMarkings()};
}

std::vector<int16_t> CurveTypes(const LegEdgeListClass& leg)
{
    // The ten curve types follow the same order as the lists in SingleLists.
    return {leg.EntRightCurveType(),           leg.EntLeftCurveType(),
            leg.EntCentreLineCurveType(),      leg.EntInnerCentreLineCurveType(),
            leg.EntOuterCentreLineCurveType(), leg.ExitRightCurveType(),
            leg.ExitLeftCurveType(),           leg.ExitCentreLineCurveType(),
            leg.ExitInnerCentreLineCurveType(), leg.ExitOuterCentreLineCurveType()};
}

void SetCurveTypes(LegEdgeListClass& leg, int16_t v)
{
    leg.SetEntRightCurveType(v);
    leg.SetEntLeftCurveType(v);
    leg.SetEntCentreLineCurveType(v);
    leg.SetEntInnerCentreLineCurveType(v);
    leg.SetEntOuterCentreLineCurveType(v);
    leg.SetExitRightCurveType(v);
    leg.SetExitLeftCurveType(v);
    leg.SetExitCentreLineCurveType(v);
    leg.SetExitInnerCentreLineCurveType(v);
    leg.SetExitOuterCentreLineCurveType(v);
}

void ExpectFreshLeg(LegEdgeListClass& leg)
{
    // A fresh or reinitialised leg has every curve type 1.
    EXPECT_EQ(CurveTypes(leg), std::vector<int16_t>(10, 1));
    EXPECT_EQ(leg.NoOfEntLaneMarkingCurves(), 0);
    EXPECT_EQ(leg.NoOfExitLaneMarkingCurves(), 0);
    std::set<const EdgeListClass*> distinct;
    for (EdgeListClass* l : SingleLists(leg)) {
        EXPECT_EQ(l->NoOfArcs(), 0);
        EXPECT_EQ(l->NoOfLines(), 0);
        distinct.insert(l);
    }
    // A count of 13 distinct pointers catches two accessors that share one list.
    EXPECT_EQ(distinct.size(), 13u);
}

TEST(LegEdgeListTest, NewAndInitializedLegIsEmptyWithCurveTypesOne)
{
    LegEdgeListClass leg;
    ExpectFreshLeg(leg);

    // Every field is made non-default first, so that Initialize has something to reset.
    SetCurveTypes(leg, 2);
    for (EdgeListClass* l : SingleLists(leg))
        AddArc(*l, 5);
    leg.AddEntLaneMarkingCurve();
    leg.AddExitLaneMarkingCurve();
    leg.Initialize();
    ExpectFreshLeg(leg);
}

// The entry and the exit lane lines follow the same rules.
struct LaneSide {
    // Member-function pointers let one test body run on both the entry and the exit lane lines.
    const char* name;
    int16_t (LegEdgeListClass::*count)() const;
    int16_t (LegEdgeListClass::*curveType)(int16_t) const;
    void (LegEdgeListClass::*setCurveType)(int16_t, int16_t);
    EdgeListClass* (LegEdgeListClass::*lines)(int16_t);
    void (LegEdgeListClass::*add)();
    void (LegEdgeListClass::*remove)(int16_t);
};

const LaneSide kSides[] = {
    {"entry", &LegEdgeListClass::NoOfEntLaneMarkingCurves, &LegEdgeListClass::EntLaneMarkingCurveType,
     &LegEdgeListClass::SetEntLaneMarkingCurveType, &LegEdgeListClass::EntLaneMarkings,
     &LegEdgeListClass::AddEntLaneMarkingCurve, &LegEdgeListClass::DeleteEntLaneMarkingCurve},
    {"exit", &LegEdgeListClass::NoOfExitLaneMarkingCurves, &LegEdgeListClass::ExitLaneMarkingCurveType,
     &LegEdgeListClass::SetExitLaneMarkingCurveType, &LegEdgeListClass::ExitLaneMarkings,
     &LegEdgeListClass::AddExitLaneMarkingCurve, &LegEdgeListClass::DeleteExitLaneMarkingCurve},
};

TEST(LegEdgeListTest, LaneLinesAddGetSetOutOfRange)
{
    for (const LaneSide& s : kSides) {
        SCOPED_TRACE(s.name);
        LegEdgeListClass leg;
        (leg.*s.add)();
        (leg.*s.add)();
        EXPECT_EQ((leg.*s.count)(), 2);
        // A new lane line starts with curve type 1 and an empty, separate list.
        EXPECT_EQ((leg.*s.curveType)(2), 1);
        ASSERT_NE((leg.*s.lines)(2), nullptr);
        EXPECT_EQ((leg.*s.lines)(2)->NoOfArcs(), 0);
        EXPECT_NE((leg.*s.lines)(1), (leg.*s.lines)(2));

        // Index 0 and count + 1 are both out of range: the curve type reads 0 and the list reads
        // nullptr.
        EXPECT_EQ((leg.*s.curveType)(0), 0);
        EXPECT_EQ((leg.*s.curveType)(3), 0);
        EXPECT_EQ((leg.*s.lines)(0), nullptr);
        EXPECT_EQ((leg.*s.lines)(3), nullptr);
        (leg.*s.setCurveType)(3, 2);
        (leg.*s.setCurveType)(0, 2);
        EXPECT_EQ((leg.*s.curveType)(3), 0);
        EXPECT_EQ((leg.*s.count)(), 2);
        (leg.*s.setCurveType)(2, 2);
        EXPECT_EQ((leg.*s.curveType)(2), 2);
        EXPECT_EQ((leg.*s.curveType)(1), 1);

        (leg.*s.remove)(0);
        (leg.*s.remove)(3);
        EXPECT_EQ((leg.*s.count)(), 2);
    }
}

TEST(LegEdgeListTest, DeleteLaneLineMovesCurveTypesAndListsTogether)
{
    for (const LaneSide& s : kSides) {
        SCOPED_TRACE(s.name);
        LegEdgeListClass leg;
        const int16_t types[] = {1, 2, 1};
        for (int16_t k = 1; k <= 3; ++k) {
            (leg.*s.add)();
            (leg.*s.setCurveType)(k, types[k - 1]);
            // The radii 10, 20 and 30 tag each line, so shifts can be traced after a delete.
            AddArc(*(leg.*s.lines)(k), 10.0 * k);
        }
        EdgeListClass* former3 = (leg.*s.lines)(3);
        (leg.*s.remove)(1);
        ASSERT_EQ((leg.*s.count)(), 2);
        EXPECT_EQ((leg.*s.curveType)(1), 2);
        EXPECT_EQ((leg.*s.curveType)(2), 1);
        EXPECT_EQ((leg.*s.lines)(1)->ArcEdge(1)->Radius(), 20);
        EXPECT_EQ((leg.*s.lines)(2)->ArcEdge(1)->Radius(), 30);
        EXPECT_EQ((leg.*s.lines)(2), former3);
        EXPECT_EQ((leg.*s.lines)(3), nullptr);
        EXPECT_EQ((leg.*s.curveType)(3), 0);
    }
}

TEST(CentreAreaEdgeListTest, FiveDistinctListsResetAndDeepCopy)
{
    CentreAreaEdgeListClass area;
    std::vector<EdgeListClass*> lists = {&area.CentreIsland(), &area.LaneMarkings(), &area.KerbingEdges(),
                                         &area.BoundaryLineEdges(), &area.RoadMarkings()};
    // The five accessors must return five different lists.
    EXPECT_EQ(std::set<EdgeListClass*>(lists.begin(), lists.end()).size(), 5u);
    for (size_t i = 0; i < lists.size(); ++i)
        AddArc(*lists[i], 1.0 + static_cast<double>(i));

    CentreAreaEdgeListClass copy;
    // Two stale arcs in the destination show that CopyDataTo replaces the contents rather than
    // appending: each list ends with exactly 1 arc.
    AddArc(copy.CentreIsland(), 99);
    AddArc(copy.CentreIsland(), 99);
    area.CopyDataTo(copy);
    std::vector<EdgeListClass*> copied = {&copy.CentreIsland(), &copy.LaneMarkings(), &copy.KerbingEdges(),
                                          &copy.BoundaryLineEdges(), &copy.RoadMarkings()};
    for (size_t i = 0; i < copied.size(); ++i) {
        ASSERT_EQ(copied[i]->NoOfArcs(), 1);
        EXPECT_EQ(copied[i]->ArcEdge(1)->Radius(), 1.0 + static_cast<double>(i));
        // Different arc pointers with the same radius show that the arcs were copied, not shared.
        EXPECT_NE(copied[i]->ArcEdge(1), lists[i]->ArcEdge(1));
    }
    // Changing the copy must leave the source radius at 5.
    copy.RoadMarkings().ArcEdge(1)->SetRadius(-1);
    EXPECT_EQ(area.RoadMarkings().ArcEdge(1)->Radius(), 5);

    area.Initialize();
    for (EdgeListClass* l : {&area.CentreIsland(), &area.LaneMarkings(), &area.KerbingEdges(),
                             &area.BoundaryLineEdges(), &area.RoadMarkings()})
        EXPECT_EQ(l->NoOfArcs(), 0);
}

TEST(RoundaboutGeometryTest, LegContainersByIndex)
{
    RoundaboutGeometryClass g;
    EXPECT_EQ(g.NoOfLegs(), 0);
    EXPECT_EQ(g.LegEdges(1), nullptr);
    for (int16_t i = 1; i <= 3; ++i) {
        g.AddLegEdges();
        // Curve types 11, 12 and 13 tag legs 1 to 3, so the effect of deletes can be seen.
        g.LegEdges(i)->SetEntRightCurveType(static_cast<int16_t>(10 + i));
    }
    EXPECT_EQ(g.NoOfLegs(), 3);
    EXPECT_EQ(g.LegEdges(0), nullptr);
    EXPECT_EQ(g.LegEdges(4), nullptr);
    EXPECT_EQ(g.LegEdges(3)->ExitLeftCurveType(), 1);   // a new container is empty

    // Indices 0 and 4 are out of range and are ignored.
    g.DeleteLegEdges(0);
    g.DeleteLegEdges(4);
    EXPECT_EQ(g.NoOfLegs(), 3);
    // Deleting leg 2 shifts leg 3 down, so tags 11 and 13 remain.
    g.DeleteLegEdges(2);
    ASSERT_EQ(g.NoOfLegs(), 2);
    EXPECT_EQ(g.LegEdges(1)->EntRightCurveType(), 11);
    EXPECT_EQ(g.LegEdges(2)->EntRightCurveType(), 13);

    AddArc(g.CentreAreaEdges().CentreIsland(), 12);
    // Initialize drops every leg and also empties the centre area.
    g.Initialize();
    EXPECT_EQ(g.NoOfLegs(), 0);
    EXPECT_EQ(g.CentreAreaEdges().CentreIsland().NoOfArcs(), 0);
}

TEST(RoundaboutGeometryTest, CopyDataToIsDeepAndEqual)
{
    RoundaboutGeometryClass src;
    AddArc(src.CentreAreaEdges().CentreIsland(), 12);
    for (int16_t i = 1; i <= 2; ++i) {
        src.AddLegEdges();
        LegEdgeListClass& leg = *src.LegEdges(i);
        SetCurveTypes(leg, 2);
        leg.SetExitOuterCentreLineCurveType(3);
        const std::vector<EdgeListClass*> lists = SingleLists(leg);
        for (size_t k = 0; k < lists.size(); ++k)
            AddArc(*lists[k], 100.0 * i + static_cast<double>(k));
        for (int16_t k = 1; k <= i; ++k) {
            leg.AddEntLaneMarkingCurve();
            leg.SetEntLaneMarkingCurveType(k, 2);
            AddArc(*leg.EntLaneMarkings(k), 7.0 * k);
        }
        leg.AddExitLaneMarkingCurve();
        AddArc(*leg.ExitLaneMarkings(1), 3);
    }

    RoundaboutGeometryClass dest;
    // The destination starts with four legs but must end with two, so the copy replaces its legs.
    for (int k = 0; k < 4; ++k)
        dest.AddLegEdges();
    src.CopyDataTo(dest);

    ASSERT_EQ(dest.NoOfLegs(), 2);
    ASSERT_EQ(dest.CentreAreaEdges().CentreIsland().NoOfArcs(), 1);
    EXPECT_EQ(dest.CentreAreaEdges().CentreIsland().ArcEdge(1)->Radius(), 12);
    for (int16_t i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        LegEdgeListClass& s = *src.LegEdges(i);
        LegEdgeListClass& d = *dest.LegEdges(i);
        EXPECT_NE(&s, &d);
        EXPECT_EQ(CurveTypes(d), CurveTypes(s));
        const std::vector<EdgeListClass*> sl = SingleLists(s);
        const std::vector<EdgeListClass*> dl = SingleLists(d);
        for (size_t k = 0; k < sl.size(); ++k) {
            ASSERT_EQ(dl[k]->NoOfArcs(), 1);
            EXPECT_EQ(dl[k]->ArcEdge(1)->Radius(), sl[k]->ArcEdge(1)->Radius());
            EXPECT_NE(dl[k]->ArcEdge(1), sl[k]->ArcEdge(1));
        }
        ASSERT_EQ(d.NoOfEntLaneMarkingCurves(), i);
        for (int16_t k = 1; k <= i; ++k) {
            EXPECT_EQ(d.EntLaneMarkingCurveType(k), 2);
            EXPECT_EQ(d.EntLaneMarkings(k)->ArcEdge(1)->Radius(), 7.0 * k);
            EXPECT_NE(d.EntLaneMarkings(k), s.EntLaneMarkings(k));
        }
        ASSERT_EQ(d.NoOfExitLaneMarkingCurves(), 1);
        // The exit lane line's curve type was never set, so it keeps the default of 1 through the
        // copy.
        EXPECT_EQ(d.ExitLaneMarkingCurveType(1), 1);
        EXPECT_EQ(d.ExitLaneMarkings(1)->ArcEdge(1)->Radius(), 3);
    }

    // Changing and deleting in the destination must leave the source untouched, which proves the
    // copy is deep.
    dest.LegEdges(1)->EntLaneMarkings(1)->ArcEdge(1)->StartPoint().SetX(5);
    dest.LegEdges(2)->DeleteEntLaneMarkingCurve(1);
    EXPECT_EQ(src.LegEdges(1)->EntLaneMarkings(1)->ArcEdge(1)->StartPoint().X(), 0);
    EXPECT_EQ(src.LegEdges(2)->NoOfEntLaneMarkingCurves(), 2);
}

} // namespace
} // namespace tolve
