#pragma once

// Checks of a written .12da file against the roundabout it was written
// from, on what the small reader reads back from the bytes: the layout
// strings against the layout, and the vehicle-path strings for continuity
// and tangency along each path.
#include <cmath>
#include <map>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "export/twelve_d_reader.h"
#include "geometry/constants.h"
#include "geometry/edge_list.h"
#include "geometry/geometry_points.h"
#include "geometry/layout_containers.h"
#include "geometry/point_class.h"
#include "roundabout/roundabout.h"

namespace tolve::ExportTest {

// Written coordinates carry 8 decimals.
constexpr double CoordinateTolerance = 2e-8;
// Path joins: within 1 mm, and headings within 1 mrad.
constexpr double JoinGap = 0.001;
constexpr double JoinAngle = 0.001;

inline PointRecord Minus(const PointRecord& p, const PointClass_2D& centre)
{
    return PointRecord{p.X - centre.X(), p.Y - centre.Y(), 0};
}

inline void ExpectSamePoint(const PointRecord& got, const PointClass& want, const std::string& what)
{
    EXPECT_NEAR(got.X, want.X(), CoordinateTolerance) << what;
    EXPECT_NEAR(got.Y, want.Y(), CoordinateTolerance) << what;
}

inline double AngleGap(double a, double b)
{
    double d = std::fmod(std::fabs(a - b), 2 * 3.141592653589793);
    return std::min(d, 2 * 3.141592653589793 - d);
}

// The angle swept at c from s to e, clockwise or anticlockwise, in [0, 2 pi).
inline double Sweep(const PointRecord& c, const PointRecord& s, const PointRecord& e, bool clockwise)
{
    double sweep = Geometry::CalcBearing2D(c, e) - Geometry::CalcBearing2D(c, s);
    if (!clockwise) {
        sweep = -sweep;
    }
    return std::fmod(sweep + 4 * Pi, 2 * Pi);
}

// The layout lists in the order the file holds them, with their names.
inline std::vector<std::pair<std::string, const EdgeListClass*>> LayoutLists(const RoundaboutGeometryClass& layout)
{
    std::vector<std::pair<std::string, const EdgeListClass*>> lists;
    const CentreAreaEdgeListClass& area = layout.CentreAreaEdges();
    lists.emplace_back("CENTRE BoundaryLineEdges", &area.BoundaryLineEdges());
    lists.emplace_back("CENTRE CentreIsland", &area.CentreIsland());
    lists.emplace_back("CENTRE KerbingEdges", &area.KerbingEdges());
    lists.emplace_back("CENTRE LaneMarkings", &area.LaneMarkings());
    lists.emplace_back("CENTRE RoadMarkings", &area.RoadMarkings());
    for (int16_t i = 1; i <= layout.NoOfLegs(); ++i) {
        const LegEdgeListClass& leg = *layout.LegEdges(i);
        const std::string p = "LEG " + std::to_string(i);
        lists.emplace_back(p + " BoundaryLineEdges", &leg.BoundaryLineEdges());
        lists.emplace_back(p + " EntLeftEdges", &leg.EntLeftEdges());
        lists.emplace_back(p + " EntRightEdges", &leg.EntRightEdges());
        for (int16_t c = 1; c <= leg.NoOfEntLaneMarkingCurves(); ++c) {
            lists.emplace_back(p + " EntLaneMarkings", leg.EntLaneMarkings(c));
        }
        lists.emplace_back(p + " ExitLeftEdges", &leg.ExitLeftEdges());
        lists.emplace_back(p + " ExitRightEdges", &leg.ExitRightEdges());
        for (int16_t c = 1; c <= leg.NoOfExitLaneMarkingCurves(); ++c) {
            lists.emplace_back(p + " ExitLaneMarkings", leg.ExitLaneMarkings(c));
        }
        lists.emplace_back(p + " KerbingEdges", &leg.KerbingEdges());
        lists.emplace_back(p + " RoadMarkings", &leg.RoadMarkings());
    }
    return lists;
}

// Every layout string of the file, in order, is the element of the layout
// it is named after, once the export centre is taken off its coordinates;
// and every element of the layout has its string.
inline void ExpectLayoutStringsMatch(const TwelveDFile& file, const RoundaboutGeometryClass& layout,
                                     const PointClass_2D& centre)
{
    std::vector<const TwelveDString*> written;
    for (const TwelveDString& s : file.strings) {
        const bool layoutName = (s.name.rfind("CENTRE ", 0) == 0 && s.name != "CENTRE Edge") || s.name.rfind("LEG ", 0) == 0;
        if (s.model.empty() && layoutName) {
            written.push_back(&s);
        }
    }
    std::size_t k = 0;
    for (const auto& [name, list] : LayoutLists(layout)) {
        for (int16_t i = 1; i <= list->NoOfLines(); ++i, ++k) {
            ASSERT_LT(k, written.size()) << name;
            const TwelveDString& s = *written[k];
            const LineEdgeClass& line = *list->LineEdge(i);
            const std::string what = name + " Line " + std::to_string(i);
            EXPECT_EQ(s.name, what);
            ASSERT_EQ(s.points.size(), 2u) << what;
            ExpectSamePoint(Minus(s.points[0], centre), line.StartPoint(), what);
            ExpectSamePoint(Minus(s.points[1], centre), line.EndPoint(), what);
        }
        for (int16_t i = 1; i <= list->NoOfArcs(); ++i, ++k) {
            ASSERT_LT(k, written.size()) << name;
            const TwelveDString& s = *written[k];
            const ArcEdgeClass& arc = *list->ArcEdge(i);
            const std::string index = " " + std::to_string(i);
            if (s.keyword == "circle") {
                EXPECT_EQ(s.name, name + " Circle" + index);
                ASSERT_TRUE(s.centre && s.radius) << s.name;
                ExpectSamePoint(Minus(*s.centre, centre), arc.Centre(), s.name);
                EXPECT_NEAR(*s.radius, arc.Radius(), CoordinateTolerance) << s.name;
                continue;
            }
            EXPECT_EQ(s.name, name + " Arc" + index);
            ASSERT_EQ(s.points.size(), 2u) << s.name;
            ExpectSamePoint(Minus(s.points[0], centre), arc.StartPoint(), s.name);
            ExpectSamePoint(Minus(s.points[1], centre), arc.EndPoint(), s.name);
            if (std::fabs(arc.Radius()) < StraightRadius) {
                ASSERT_TRUE(s.centre && s.radius && s.major) << s.name;
                ExpectSamePoint(Minus(*s.centre, centre), arc.Centre(), s.name);
                EXPECT_NEAR(std::fabs(*s.radius), std::fabs(arc.Radius()), CoordinateTolerance) << s.name;
                // The arc the file draws from its start to its end point in
                // the sense of its signed radius covers the bearings the
                // element covers: clockwise from EndAngle to StartAngle.
                const double drawn = Sweep(*s.centre, s.points[0], s.points[1], *s.radius > 0);
                const double covered = std::fmod(std::fmod(arc.StartAngle() - arc.EndAngle(), TwoPi) + TwoPi, TwoPi);
                if (Geometry::CalcDistance2D(s.points[0], s.points[1]) > JoinGap) {
                    EXPECT_LT(AngleGap(drawn, covered), 1e-6) << s.name << " draws " << drawn << " of " << covered;
                    if (std::fabs(drawn - Pi) > 1e-6) {
                        EXPECT_EQ(*s.major, drawn > Pi) << s.name;
                    }
                }
            }
        }
    }
    EXPECT_EQ(k, written.size()) << "layout strings the layout does not hold";
}

// One element of a path as read from the file.
struct PathPiece {
    std::string name;
    PointRecord s, e;
    bool arc = false;
    PointRecord c;
    double r = 0; // signed: positive clockwise
    bool major = false;
};

// Heading of travel on the piece at p (a point of it).
inline double HeadingAt(const PathPiece& piece, const PointRecord& p)
{
    if (!piece.arc) {
        return Geometry::CalcBearing2D(piece.s, piece.e);
    }
    const double b = Geometry::CalcBearing2D(piece.c, p);
    return piece.r > 0 ? b + HalfPi : b - HalfPi;
}

// Checks the path strings of the file: every path's pieces, in travel order
// (arrival from its last element to its first, then circulating, then
// departure), join within 1 mm and turn no corner at a join; every arc's
// end points lie on its circle, and its major flag agrees with the sweep
// its signed radius gives. Answers the number of paths seen.
inline int ExpectPathsContinuousAndTangent(const TwelveDFile& file)
{
    static const std::regex nameForm(
        R"(^(CAL|SIIL|SIOL)Vpath (\d+) FROM (\d+) TO (\d+) (ArrivalSegments|CirSegments|DepartSegments) (Arc|Line|Circle) (\d+)$)");
    // (type, p) -> part -> index -> piece
    std::map<std::pair<std::string, int>, std::map<int, std::map<int, PathPiece>>> paths;
    for (const TwelveDString& s : file.strings) {
        if (s.model.empty()) {
            continue;
        }
        std::smatch m;
        if (!std::regex_match(s.name, m, nameForm)) {
            ADD_FAILURE() << "path string with an unexpected name: " << s.name;
            continue;
        }
        EXPECT_NE(s.model.find(m[1].str() + " VPATH"), std::string::npos) << s.name << " under " << s.model;
        EXPECT_NE(m[6].str(), "Circle") << s.name;
        EXPECT_EQ(s.points.size(), 2u) << s.name;
        if (s.points.size() != 2) {
            continue;
        }
        PathPiece piece;
        piece.name = s.name;
        piece.s = s.points[0];
        piece.e = s.points[1];
        if (s.radius) {
            piece.arc = true;
            EXPECT_TRUE(s.centre.has_value()) << s.name;
            piece.c = s.centre.value_or(PointRecord{});
            piece.r = *s.radius;
            piece.major = s.major.value_or(false);
        }
        const int part = m[5] == "ArrivalSegments" ? 0 : m[5] == "CirSegments" ? 1 : 2;
        // Arrival pieces are stored from the circulating part outward.
        const int index = std::stoi(m[7]);
        paths[{m[1], std::stoi(m[2])}][part][part == 0 ? -index : index] = piece;
    }
    for (const auto& [key, parts] : paths) {
        std::vector<const PathPiece*> travel;
        for (const auto& [part, pieces] : parts) {
            for (const auto& [index, piece] : pieces) {
                travel.push_back(&piece);
            }
        }
        for (const PathPiece* piece : travel) {
            if (!piece->arc) {
                continue;
            }
            const double r = std::fabs(piece->r);
            EXPECT_NEAR(Geometry::CalcDistance2D(piece->c, piece->s), r, JoinGap) << piece->name;
            EXPECT_NEAR(Geometry::CalcDistance2D(piece->c, piece->e), r, JoinGap) << piece->name;
            const double sweep = Sweep(piece->c, piece->s, piece->e, piece->r > 0);
            if (std::fabs(sweep - Pi) > 1e-4 && Geometry::CalcDistance2D(piece->s, piece->e) > JoinGap) {
                EXPECT_EQ(piece->major, sweep > Pi) << piece->name << " sweep " << sweep;
            }
        }
        for (std::size_t k = 1; k < travel.size(); ++k) {
            const PathPiece& a = *travel[k - 1];
            const PathPiece& b = *travel[k];
            const double gap = Geometry::CalcDistance2D(a.e, b.s);
            EXPECT_LT(gap, JoinGap) << a.name << " -> " << b.name;
            const bool aDegenerate = !a.arc && Geometry::CalcDistance2D(a.s, a.e) < JoinGap;
            const bool bDegenerate = !b.arc && Geometry::CalcDistance2D(b.s, b.e) < JoinGap;
            if (!aDegenerate && !bDegenerate) {
                EXPECT_LT(AngleGap(HeadingAt(a, a.e), HeadingAt(b, b.s)), JoinAngle) << a.name << " -> " << b.name;
            }
        }
    }
    return static_cast<int>(paths.size());
}

} // namespace tolve::ExportTest
