// Pictures and a census of the generated paths, for a person to look at:
// the layout of every project with its CAL, SIIL and SIOL paths as SVG files
// in the build folder, and the number of movements of every project that
// get a path of each type.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "path_checks.h"
#include "paths/path_drivers.h"

namespace tolve {
namespace {

using namespace PathTest;

// Points along an element: a straight's two ends, or an arc's bearings
// swept clockwise from EndAngle to StartAngle.
std::vector<std::pair<double, double>> Trace(const ArcEdgeClass& a)
{
    // A straight needs only its two end points; an arc is sampled along its circle below.
    if (a.IsStraight())
        return {{a.StartPoint().X(), a.StartPoint().Y()}, {a.EndPoint().X(), a.EndPoint().Y()}};
    // The sweep runs clockwise from EndAngle to StartAngle, wrapped into [0, 2π): for example
    // StartAngle 0.5 and EndAngle 6.0 give −5.5, plus 2π, about 0.78 rad.
    double sweep = std::fmod(a.StartAngle() - a.EndAngle(), 2 * Pi);
    if (sweep < 0)
        sweep += 2 * Pi;
    // Angles that differ but wrap to the same bearing, such as a difference of exactly 2π, are
    // drawn as a whole circle; equal angles keep sweep 0, so every sample lands on one point.
    if (sweep == 0 && a.StartAngle() != a.EndAngle())
        sweep = 2 * Pi;
    // About one sample per 0.5 m of arc, with at least 2: a radius of 20 m over π/2 gives 31.4 m,
    // so 62 steps.
    const int steps = std::max(2, static_cast<int>(sweep * a.Radius() / 0.5));
    std::vector<std::pair<double, double>> out;
    // The loop bound and the divisor share the 2000 cap, so even a capped long arc still ends
    // exactly at StartAngle.
    for (int i = 0; i <= std::min(steps, 2000); ++i) {
        // Bearings count clockwise from north (x from sin, y from cos), the same convention as
        // Bearing's atan2(dx, dy).
        const double b = a.EndAngle() + sweep * i / std::min(steps, 2000);
        out.emplace_back(a.Centre().X() + a.Radius() * std::sin(b), a.Centre().Y() + a.Radius() * std::cos(b));
    }
    return out;
}

// Accumulates SVG polylines in body and, alongside them, the bounding box of every point drawn in
// model coordinates, which Write turns into the viewBox.
struct Svg {
    std::ostringstream body;
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;

    void Polyline(const std::vector<std::pair<double, double>>& pts, const char* colour, double width,
                  const char* dash)
    {
        body << "<polyline fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"" << width << "\"";
        // An empty dash string draws a solid line.
        if (dash[0] != '\0')
            body << " stroke-dasharray=\"" << dash << "\"";
        body << " points=\"";
        for (const auto& [x, y] : pts) {
            // y is negated because SVG y grows downwards; the bounding box below keeps the
            // unflipped y.
            body << x << "," << -y << " ";
            minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
        body << "\"/>\n";
    }
    void Edges(const EdgeListClass& list, const char* colour, double width)
    {
        for (int16_t i = 1; i <= list.NoOfLines(); ++i) {
            const LineEdgeClass& l = *list.LineEdge(i);
            // A line is dashed unless its LineType is 0; arcs follow the same rule.
            Polyline({{l.StartPoint().X(), l.StartPoint().Y()}, {l.EndPoint().X(), l.EndPoint().Y()}}, colour, width,
                     l.LineType() == 0 ? "" : "1.5,1");
        }
        for (int16_t i = 1; i <= list.NoOfArcs(); ++i)
            Polyline(Trace(*list.ArcEdge(i)), colour, width, list.ArcEdge(i)->LineType() == 0 ? "" : "1.5,1");
    }
    void Write(const fs::path& file, const std::string& title) const
    {
        std::ofstream out(file);
        const double pad = 5;
        // The viewBox is the bounding box padded by 5 on each side; its top is −maxY − pad because
        // y was flipped, and the white rect starts at that same corner.
        out << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" << minX - pad << " " << -maxY - pad << " "
            << maxX - minX + 2 * pad << " " << maxY - minY + 2 * pad << "\" width=\"1000\" height=\"1000\">\n"
            << "<title>" << title << "</title>\n<rect x=\"" << minX - pad << "\" y=\"" << -maxY - pad
            << "\" width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
            << body.str() << "</svg>\n";
    }
};

// Draws the centre-area lists and a subset of each leg's lists in thin black, skipping the entry
// and exit centre lines, and the lane markings in thinner grey.
void DrawLayout(Svg& svg, const RoundaboutGeometryClass& g)
{
    const CentreAreaEdgeListClass& c = g.CentreAreaEdges();
    for (const EdgeListClass* l : {&c.CentreIsland(), &c.LaneMarkings(), &c.KerbingEdges(), &c.BoundaryLineEdges(),
                                   &c.RoadMarkings()})
        svg.Edges(*l, "#000", 0.15);
    for (int16_t i = 1; i <= g.NoOfLegs(); ++i) {
        const LegEdgeListClass& e = *g.LegEdges(i);
        for (const EdgeListClass* l : {&e.EntRightEdges(), &e.EntLeftEdges(), &e.ExitRightEdges(), &e.ExitLeftEdges(),
                                       &e.KerbingEdges(), &e.BoundaryLineEdges(), &e.RoadMarkings()})
            svg.Edges(*l, "#000", 0.15);
        for (int16_t k = 1; k <= e.NoOfEntLaneMarkingCurves(); ++k)
            svg.Edges(*e.EntLaneMarkings(k), "#777", 0.1);
        for (int16_t k = 1; k <= e.NoOfExitLaneMarkingCurves(); ++k)
            svg.Edges(*e.ExitLaneMarkings(k), "#777", 0.1);
    }
}

TEST(PathPicturesTest, WritesEveryProjectWithItsPathsOfEachType)
{
    const fs::path folder = fs::path(TOLVE_BINARY_DIR) / "path_pictures";
    fs::create_directories(folder);
    static const char* const typeNames[] = {"", "CAL", "SIIL", "SIOL"};
    // Indexed by path type 1 to 3; index 0 is unused, as in typeNames.
    static const char* const colours[] = {"", "#0000ff", "#00a0a0", "#d000d0"};
    int files = 0;
    for (const ProjectFileCase& project : ProjectFiles()) {
        LoadedProject loaded(project.file);
        loaded.rb.GenerateAllVehiclePaths();
        for (int16_t type = 1; type <= 3; ++type) {
            // A fresh Svg for each type keeps one picture's body and bounds out of the next.
            Svg svg;
            DrawLayout(svg, loaded.rb.RoundaboutGeometry());
            const VehiclePathListClass& list = ListOf(loaded.rb.RoundaboutVPath(), type);
            for (int16_t i = 1; i <= list.NoOfVPaths(); ++i) {
                const VehiclePathClass& p = *list.VPath(i);
                for (const EdgeListClass* part : {&p.ArrivalSegments(), &p.CirSegments(), &p.DepartSegments()})
                    for (int16_t k = 1; k <= part->NoOfArcs(); ++k)
                        svg.Polyline(Trace(*part->ArcEdge(k)), colours[type], 0.25, "");
            }
            // Each project gets one file per type, three in all, named by project and type.
            const fs::path file = folder / (project.name + " " + typeNames[type] + ".svg");
            svg.Write(file, project.name + " " + typeNames[type]);
            EXPECT_GT(fs::file_size(file), 0u);
            ++files;
        }
        // The left turns joined by a left-turning circulating arc (drawn
        // red), every type on one picture.
        Svg turns;
        DrawLayout(turns, loaded.rb.RoundaboutGeometry());
        for (int16_t type = 1; type <= 3; ++type) {
            const VehiclePathListClass& list = ListOf(loaded.rb.RoundaboutVPath(), type);
            for (int16_t i = 1; i <= list.NoOfVPaths(); ++i) {
                const VehiclePathClass& p = *list.VPath(i);
                if (p.CirSegmentType() != 2)
                    continue;
                for (const EdgeListClass* part : {&p.ArrivalSegments(), &p.DepartSegments()})
                    for (int16_t k = 1; k <= part->NoOfArcs(); ++k)
                        turns.Polyline(Trace(*part->ArcEdge(k)), colours[type], 0.25, "");
                // The left-turning circulating arc is drawn thicker and red on top of its arrival
                // and departure arcs.
                turns.Polyline(Trace(*p.CirSegments().ArcEdge(1)), "#e00000", 0.4, "");
            }
        }
        const fs::path file = folder / (project.name + " left turns.svg");
        turns.Write(file, project.name + " left turns");
        EXPECT_GT(fs::file_size(file), 0u);
    }
    // Only the per-type pictures are counted, three per project; the left-turn picture of each
    // project is not.
    EXPECT_EQ(files, 3 * static_cast<int>(ProjectFiles().size()));
}

// How many of a project's movements get a path of each type; the movements
// without one are named.
TEST(PathPicturesTest, CensusOfMovementsWithAPath)
{
    std::ostringstream table;
    table << "project | legs | movements | CAL | SIIL | SIOL | movements without a path\n";
    for (const ProjectFileCase& project : ProjectFiles()) {
        LoadedProject loaded(project.file);
        RoundaboutClass& rb = loaded.rb;
        rb.GenerateAllVehiclePaths();
        const RoundaboutDataClass& data = rb.RoundaboutData();
        int movements = 0;
        std::string missing;
        // Every ordered pair of legs is tried, including a leg to itself, and IsGeneratedMovement
        // decides which pairs count as movements.
        for (int16_t f = 1; f <= data.NoOfLegs(); ++f)
            for (int16_t t = 1; t <= data.NoOfLegs(); ++t) {
                if (!IsGeneratedMovement(data, f, t))
                    continue;
                ++movements;
                for (int16_t type = 1; type <= 3; ++type)
                    if (ListOf(rb.RoundaboutVPath(), type).GetVPath(f, t) == nullptr)
                        missing += std::string(" ") + (type == 1 ? "CAL" : type == 2 ? "SIIL" : "SIOL") + " " +
                                   std::to_string(f) + "->" + std::to_string(t) + ";";
            }
        const RoundaboutVPathClass& s = rb.RoundaboutVPath();
        table << project.name << " | " << data.NoOfLegs() << " | " << movements << " | " << s.NoOfCALVPaths() << " | "
              << s.NoOfSIILVPaths() << " | " << s.NoOfSIOLVPaths() << " |" << missing << "\n";
        // A project cannot have more CAL paths than it has movements.
        EXPECT_LE(s.NoOfCALVPaths(), movements);
        // Loading and generating each shipped project is expected to raise no prompt messages.
        EXPECT_TRUE(loaded.prompt.messages.empty()) << project.name;
    }
    // The table goes to standard output for a person to read; nothing in it is checked beyond the
    // expectations above.
    std::printf("%s", table.str().c_str());
}

} // namespace
} // namespace tolve
