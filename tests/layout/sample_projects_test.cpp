// The sample project, the template projects and the ten-leg stress project:
// every one of them stays loadable, inside the limits of the data-entry
// dialogs, in the exact form the project writer produces, and able to
// generate its full layout without a message. Their designs are in
// sample_designs.h.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "geometry/constants.h"
#include "geometry/edge_list.h"
#include "geometry/edges.h"
#include "geometry/geometry_fillets.h"
#include "geometry/geometry_intersections.h"
#include "geometry/geometry_points.h"
#include "geometry/layout_containers.h"
#include "geometry/point_record.h"
#include "geometry/tolve_utility.h"
#include "roundabout/roundabout.h"
#include "model/file_object.h"
#include "model/leg.h"
#include "model/project_file.h"
#include "model/reverse_curve.h"
#include "model/roundabout_data.h"
#include "model/settings.h"
#include "model/user_prompt.h"
#include "sample_designs.h"

namespace tolve {
namespace {

namespace fs = std::filesystem;

const fs::path SourceDir = TOLVE_SOURCE_DIR;

using namespace SampleDesigns;

// ---------------------------------------------------------------------------
// Helpers of the tests
// ---------------------------------------------------------------------------

struct TempFolder {
    fs::path path;
    TempFolder()
    {
        // mkdtemp replaces the trailing XXXXXX of the template in place, so the name has to live
        // in a writable std::string passed through data(). A null return means no folder was made,
        // and the constructor throws rather than leave path empty.
        std::string name = (fs::temp_directory_path() / "tolve-samples-XXXXXX").string();
        if (mkdtemp(name.data()) == nullptr)
            throw std::runtime_error("cannot make a temporary folder");
        path = name;
    }
    ~TempFolder()
    {
        std::error_code ec;
        // The error_code overload keeps remove_all from throwing inside a destructor, so a folder
        // that cannot be removed is simply left behind.
        fs::remove_all(path, ec);
    }
};

// Reads the whole file in binary mode, so CR LF line ends reach the comparison unchanged. A file
// that cannot be opened reads as an empty string instead of raising an error.
std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One project file with the number of legs it must load with; each test of ShippedProjectTest runs
// once for each entry of Shipped.
struct ShippedProject {
    const char* file;  // relative to the source folder
    int legs;
};

// The first twelve entries are the eleven templates and the sample. The last one, under tests/, is
// the stress project, which TemplatesCoverTheRangeOfDesigns skips by that prefix.
const ShippedProject Shipped[] = {
    {"data/templates/Figure 6.2.rnd", 4},  {"data/templates/Figure 6.3.rnd", 4},
    {"data/templates/Figure 6.4.rnd", 3},  {"data/templates/Figure 6.5.rnd", 4},
    {"data/templates/Figure 6.7.rnd", 4},  {"data/templates/Figure 6.8.rnd", 4},
    {"data/templates/Rural 1.rnd", 4},     {"data/templates/Rural 2.rnd", 3},
    {"data/templates/Semi rural 1.rnd", 5}, {"data/templates/Urban 1.rnd", 4},
    {"data/templates/Urban 2.rnd", 6},     {"data/sample.rnd", 4},
    {"tests/data/stress_10_legs.rnd", 10},
};

// Builds the test name from the path by keeping only letters and digits, because gtest parameter
// names may hold nothing else but underscores. For example, "data/templates/Rural 1.rnd" becomes
// "datatemplatesRural1rnd".
std::string NameOf(const testing::TestParamInfo<ShippedProject>& info)
{
    std::string name;
    // The cast to unsigned char keeps a byte above 127 from reaching isalnum as a negative value.
    for (const char* c = info.param.file; *c != '\0'; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
    return name;
}

bool Finite(const PointClass& p)
{
    // All three coordinates must be finite, so a point with a NaN or infinite height fails even
    // when its plan position is finite.
    return std::isfinite(p.X()) && std::isfinite(p.Y()) && std::isfinite(p.z());
}

// Names the first edge of list holding a coordinate, radius or angle that is
// not a finite number; empty when there is none.
std::string FirstNonFiniteEdge(const EdgeListClass& list, const std::string& where)
{
    // Edges are numbered from 1 to the count inclusive. Lines are checked before arcs, so a list
    // with a bad line and a bad arc reports the line.
    for (int16_t k = 1; k <= list.NoOfLines(); ++k) {
        const LineEdgeClass& e = *list.LineEdge(k);
        if (!Finite(e.StartPoint()) || !Finite(e.EndPoint()))
            return where + " line " + std::to_string(k);
    }
    for (int16_t k = 1; k <= list.NoOfArcs(); ++k) {
        const ArcEdgeClass& e = *list.ArcEdge(k);
        if (!Finite(e.Centre()) || !Finite(e.StartPoint()) || !Finite(e.EndPoint()) ||
            !std::isfinite(e.Radius()) || !std::isfinite(e.StartAngle()) || !std::isfinite(e.EndAngle()))
            return where + " arc " + std::to_string(k);
    }
    return {};
}

// Every edge list of a generated layout, with a name for messages.
std::vector<std::pair<std::string, const EdgeListClass*>> AllLists(const RoundaboutGeometryClass& g)
{
    std::vector<std::pair<std::string, const EdgeListClass*>> lists;
    const CentreAreaEdgeListClass& c = g.CentreAreaEdges();
    // The centre area gives five lists. Each leg then adds thirteen fixed lists plus one for each
    // entry and each exit lane marking curve.
    lists.emplace_back("island", &c.CentreIsland());
    lists.emplace_back("circulating lane markings", &c.LaneMarkings());
    lists.emplace_back("centre kerbing", &c.KerbingEdges());
    lists.emplace_back("centre boundary lines", &c.BoundaryLineEdges());
    lists.emplace_back("road markings", &c.RoadMarkings());
    for (int16_t i = 1; i <= g.NoOfLegs(); ++i) {
        const LegEdgeListClass& l = *g.LegEdges(i);
        const std::string leg = "leg " + std::to_string(i) + " ";
        lists.emplace_back(leg + "entry right", &l.EntRightEdges());
        lists.emplace_back(leg + "entry left", &l.EntLeftEdges());
        for (int16_t k = 1; k <= l.NoOfEntLaneMarkingCurves(); ++k)
            lists.emplace_back(leg + "entry lane line " + std::to_string(k), l.EntLaneMarkings(k));
        lists.emplace_back(leg + "entry centre line", &l.EntCentreLine());
        lists.emplace_back(leg + "entry inner centre line", &l.EntInnerLaneCentreLine());
        lists.emplace_back(leg + "entry outer centre line", &l.EntOuterLaneCentreLine());
        lists.emplace_back(leg + "exit right", &l.ExitRightEdges());
        lists.emplace_back(leg + "exit left", &l.ExitLeftEdges());
        for (int16_t k = 1; k <= l.NoOfExitLaneMarkingCurves(); ++k)
            lists.emplace_back(leg + "exit lane line " + std::to_string(k), l.ExitLaneMarkings(k));
        lists.emplace_back(leg + "exit centre line", &l.ExitCentreLine());
        lists.emplace_back(leg + "exit inner centre line", &l.ExitInnerLaneCentreLine());
        lists.emplace_back(leg + "exit outer centre line", &l.ExitOuterLaneCentreLine());
        lists.emplace_back(leg + "kerbing", &l.KerbingEdges());
        lists.emplace_back(leg + "boundary lines", &l.BoundaryLineEdges());
        lists.emplace_back(leg + "road markings", &l.RoadMarkings());
    }
    return lists;
}

// ---------------------------------------------------------------------------
// Tests
// ---------------------------------------------------------------------------

class ShippedProjectTest : public testing::TestWithParam<ShippedProject> {
protected:
    // Absolute path of the project under test, joined onto SourceDir.
    fs::path File() const { return SourceDir / GetParam().file; }
};

TEST_P(ShippedProjectTest, LoadsWithItsLegsAndSavesBackByteForByte)
{
    ASSERT_TRUE(fs::exists(File())) << File();
    RoundaboutDataClass data;
    SettingsClass settings;
    // Fresh data and settings go into the load, so the saved bytes depend only on what the loader
    // took from the file.
    ProjectFile::Load(File(), data, settings);
    EXPECT_EQ(data.NoOfLegs(), GetParam().legs);

    // The files are exactly what the project writer produces: CR LF line
    // ends, section and key order, number forms.
    TempFolder dir;
    const fs::path again = dir.path / "again.rnd";
    // Saving into a fresh temporary folder leaves the shipped file untouched; the folder and its
    // file are removed when dir goes out of scope.
    ProjectFile::Save(again, data, settings);
    EXPECT_EQ(ReadBytes(again), ReadBytes(File()));
}

TEST_P(ShippedProjectTest, KeepsEveryValueInsideTheDialogLimits)
{
    RoundaboutDataClass data;
    SettingsClass settings;
    ProjectFile::Load(File(), data, settings);
    const CentreAreaClass& area = data.CentreArea();
    const double rc = area.CentreIslandRadius();
    const double w = area.CirculatingRoadWidth();
    // ro is the outer radius of the circulating road, island radius plus circulating width; for
    // example, rc 10 and w 7 give 17.
    const double ro = rc + w;
    const int16_t n = area.NoOfCirculatingLanes();

    EXPECT_TRUE(rc >= 3 && rc <= 200) << rc;
    EXPECT_TRUE(w >= 3.5 && w <= 50) << w;
    // The number of circulating lanes may not exceed the whole 3.5 m lanes in the width; for
    // example, w 9 gives trunc(2.57) = 2, so at most two.
    EXPECT_TRUE(n >= 1 && n <= std::trunc(w / 3.5)) << n;
    EXPECT_TRUE(area.CentreIslandEdgeType() == 1 || area.CentreIslandEdgeType() == 2);
    ASSERT_GE(data.NoOfLegs(), 1);
    ASSERT_LE(data.NoOfLegs(), 10);

    // Lanes the width allows: the editor resets them from the whole metres
    // of the width at 3.5 m a lane, halves to even.
    const auto widthLanes = [](double width) { return std::nearbyint(std::trunc(width) / 3.5); };

    bool anyEntry = false;
    bool anyExit = false;
    for (int16_t i = 1; i <= data.NoOfLegs(); ++i) {
        SCOPED_TRACE("leg " + std::to_string(i));
        const LegClass& leg = *data.Leg(i);
        // legType is a bit set: bit 1 marks an entry and bit 2 an exit, so 3 is a leg with both. A
        // value of 0 (neither) is rejected.
        const int16_t t = leg.legType();
        ASSERT_TRUE(t >= 1 && t <= 3) << t;
        const double speed = data.SpeedEnviro(i);
        // fmod on doubles makes a speed such as 45 fail while 50 passes.
        EXPECT_TRUE(speed >= 40 && speed <= 130 && std::fmod(speed, 10) == 0) << speed;

        if (t & 1) {
            anyEntry = true;
            const double width = leg.EntRoadWidth();
            EXPECT_TRUE(width >= 3 && width <= w) << width;
            EXPECT_GE(leg.EntNoOfLanes(), 1);
            EXPECT_LE(leg.EntNoOfLanes(), std::min<double>(n, widthLanes(width)));
            EXPECT_GE(leg.EntOffset(), 0);
            // The entry's right edge distance is the leg offset less the entry offset.
            // MinRightRadius is called with true here and with false for the exit below.
            const double d = leg.LegOffset() - leg.EntOffset();
            EXPECT_GE(leg.EntRightRadius(), MinRightRadius(d, rc, ro, true));
            EXPECT_LE(leg.EntRightRadius(), StraightRadius);
            // The left edge lies one road width from the right, hence d - width. On the exit side,
            // where the offset is added, it is d + width.
            EXPECT_GE(leg.EntLeftRadius(), MinLeftRadius(d - width, ro, true));
            // With approach curves the left radius is locked to the value
            // that keeps the two tangent points abeam.
            if (leg.NoOfEntReverseCurves() > 0) {
                EXPECT_DOUBLE_EQ(leg.EntLeftRadius(), DerivedEntLeftRadius(area, leg));
            }
            for (int16_t e : {leg.EntRightEdgeType(), leg.EntLeftEdgeType()})
                EXPECT_TRUE(e == 1 || e == 2) << e;
            for (int16_t k = 1; k <= leg.NoOfEntReverseCurves(); ++k) {
                const ReverseCurveDetailsClass& c = *leg.EntReverseCurve(k);
                EXPECT_EQ(c.DefinedBy(), 1);
                EXPECT_GE(c.RightRadius(), 0);
                EXPECT_GE(c.LeftRadius(), 0);
                // An arc may not be longer than a full circle of its radius, 2πR; with a radius of
                // 0 only a length of 0 passes.
                EXPECT_TRUE(c.RightLength() >= 0 && c.RightLength() <= 2 * Pi * c.RightRadius());
                EXPECT_TRUE(c.LeftLength() >= 0 && c.LeftLength() <= 2 * Pi * c.LeftRadius());
                for (int16_t e : {c.RightEdgeType(), c.LeftEdgeType()})
                    EXPECT_TRUE(e == 1 || e == 2) << e;
                // The left edge follows the right one at the approach width:
                // it turns the same way through the same angle.
                EXPECT_EQ(c.IsLeftCurveCompound(), c.IsRightCurveCompound()) << "curve " << k;
                // Length over radius is the turned angle in radians. For example, a right arc of
                // 100 m at radius 200 turns 0.5 rad, so a left arc at radius 190 needs a length of
                // about 95 to stay within 0.001 rad.
                EXPECT_NEAR(c.LeftLength() / c.LeftRadius(), c.RightLength() / c.RightRadius(), 0.001)
                    << "curve " << k;
            }
        } else {
            // A leg without an entry must carry no approach curves.
            EXPECT_EQ(leg.NoOfEntReverseCurves(), 0);
        }
        if (t & 2) {
            anyExit = true;
            const double width = leg.ExitRoadWidth();
            EXPECT_TRUE(width >= 3 && width <= w) << width;
            EXPECT_GE(leg.ExitNoOfLanes(), 1);
            EXPECT_LE(leg.ExitNoOfLanes(), std::min<double>(n, widthLanes(width)));
            EXPECT_GE(leg.ExitOffset(), 0);
            const double d = leg.LegOffset() + leg.ExitOffset();
            EXPECT_GE(leg.ExitRightRadius(), MinRightRadius(d, rc, ro, false));
            EXPECT_LE(leg.ExitRightRadius(), StraightRadius);
            EXPECT_GE(leg.ExitLeftRadius(), MinLeftRadius(d + width, ro, false));
            for (int16_t e : {leg.ExitRightEdgeType(), leg.ExitLeftEdgeType()})
                EXPECT_TRUE(e == 1 || e == 2) << e;
        }
    }
    // At least one leg must be an entry and one an exit, so traffic can pass through the project.
    EXPECT_TRUE(anyEntry && anyExit);

    // Whole vehicles a day; every entry carries traffic to every other exit
    // and only a small share turns back.
    for (int16_t i = 1; i <= data.NoOfLegs(); ++i) {
        // Flows are read by row: i is the origin and must be an entry; j is the destination.
        if (!(data.Leg(i)->legType() & 1))
            continue;
        double total = 0;
        for (int16_t j = 1; j <= data.NoOfLegs(); ++j) {
            const double flow = data.TrafficFlow(i, j);
            // Comparing with trunc rejects fractional flows such as 120.5.
            EXPECT_EQ(flow, std::trunc(flow));
            EXPECT_GE(flow, 0);
            // Every other leg that is an exit must receive some flow. Legs without an exit, and
            // the leg itself, only need a flow of zero or more.
            if (j != i && (data.Leg(j)->legType() & 2)) {
                EXPECT_GT(flow, 0) << i << " to " << j;
            }
            total += flow;
        }
        // The total includes the U-turn flow itself; for example, a row totalling 1000 allows at
        // most 50 U-turns.
        EXPECT_LE(data.TrafficFlow(i, i), 0.05 * total) << "U-turns at leg " << i;
    }
}

TEST_P(ShippedProjectTest, GeneratesItsFullLayoutWithoutMessageOrNonFiniteCoordinate)
{
    SettingsClass settings;
    // RecordingPrompt collects the messages the layout code raises, so each one can be turned into
    // a failure below instead of being shown.
    RecordingPrompt prompt;
    RoundaboutClass roundabout;
    // The roundabout receives settings and prompt by address. Both are declared before it, so they
    // outlive it.
    roundabout.SetSettings(&settings);
    roundabout.SetPrompt(&prompt);
    FileObject file;
    file.SetFileName(File());
    // Loading through RoundaboutClass and a FileObject, rather than ProjectFile::Load, checks that
    // route on every shipped file.
    roundabout.LoadDataFromFile(file);
    ASSERT_EQ(roundabout.RoundaboutData().NoOfLegs(), GetParam().legs);

    // Intersection points are calculated before the geometry is generated. The kerb check at the
    // end reads those points off the leg data.
    roundabout.CalcLegIntersectPoints();
    roundabout.GenerateRoundaboutGeometry();

    // Each recorded message becomes its own failure with title and text, so one run lists all of
    // them.
    for (const RecordingPrompt::Message& m : prompt.messages)
        ADD_FAILURE() << m.title << ": " << m.text;
    const RoundaboutGeometryClass& g = roundabout.RoundaboutGeometry();
    ASSERT_EQ(g.NoOfLegs(), GetParam().legs);
    for (const auto& [name, list] : AllLists(g))
        EXPECT_EQ(FirstNonFiniteEdge(*list, name), "");

    // Every carriageway reaches the circulating road, and each approach runs
    // on through all of its curves.
    const RoundaboutDataClass& data = roundabout.RoundaboutData();
    for (int16_t i = 1; i <= data.NoOfLegs(); ++i) {
        SCOPED_TRACE("leg " + std::to_string(i));
        const LegClass& leg = *data.Leg(i);
        const LegEdgeListClass& l = *g.LegEdges(i);
        if (leg.legType() & 1) {
            // An entry edge has one arc at the circle plus one for each approach curve; for
            // example, two curves give three arcs. The lane lines between lanes number one fewer
            // than the lanes.
            EXPECT_EQ(l.EntRightEdges().NoOfArcs(), 1 + leg.NoOfEntReverseCurves());
            EXPECT_EQ(l.EntLeftEdges().NoOfArcs(), 1 + leg.NoOfEntReverseCurves());
            EXPECT_EQ(l.NoOfEntLaneMarkingCurves(), leg.EntNoOfLanes() - 1);
            EXPECT_EQ(l.EntCentreLine().NoOfArcs(), 1 + leg.NoOfEntReverseCurves());
        }
        if (leg.legType() & 2) {
            // Each exit edge is expected to hold exactly one arc.
            EXPECT_EQ(l.ExitRightEdges().NoOfArcs(), 1);
            EXPECT_EQ(l.ExitLeftEdges().NoOfArcs(), 1);
            EXPECT_EQ(l.NoOfExitLaneMarkingCurves(), leg.ExitNoOfLanes() - 1);
        }
    }
    // The centre road markings need more arcs than there are legs; for example, a four-leg project
    // needs at least five.
    EXPECT_GT(g.CentreAreaEdges().RoadMarkings().NoOfArcs(), data.NoOfLegs());

    // Neighbouring legs leave kerb between them on the outer circle: going
    // clockwise, each leg's first point comes after the last point of the
    // leg before it.
    const double ro = data.CentreArea().CentreIslandRadius() + data.CentreArea().CirculatingRoadWidth();
    // plain drops the height, so angles at the centre are measured in plan only.
    const auto plain = [](const PointClass& p) { return PointRecord{p.X(), p.Y(), 0.0}; };
    for (int16_t i = 1; i <= data.NoOfLegs(); ++i) {
        const LegClass& leg = *data.Leg(i);
        const LegClass& prev = *data.Leg(data.GetPrevLeg(i));
        // A leg's first point is its entry right intersection if it is entry-only, otherwise its
        // exit left. Its last point is its exit right intersection if it is exit-only, otherwise
        // its entry left.
        const PointRecord first = plain(leg.legType() == 1 ? leg.EntRightIntPoint() : leg.ExitLeftIntPoint());
        const PointRecord last = plain(leg.legType() == 2 ? leg.ExitRightIntPoint() : leg.EntLeftIntPoint());
        const PointRecord prevLast = plain(prev.legType() == 2 ? prev.ExitRightIntPoint() : prev.EntLeftIntPoint());
        // Both angles at O are taken to this leg's last point, so their difference is the angle
        // from the previous leg's last point to this leg's first. Times ro it becomes an arc
        // length; for example, 0.05 rad at ro 17 gives 0.85 m, which passes.
        const double gap = Geometry::CalcAngleAtVertex(prevLast, O, last) - Geometry::CalcAngleAtVertex(first, O, last);
        EXPECT_GE(gap * ro, 0.5) << "kerb between leg " << data.GetPrevLeg(i) << " and leg " << i;
    }
}

// Instantiates every ShippedProjectTest test once per entry of Shipped, named by NameOf.
INSTANTIATE_TEST_SUITE_P(SampleAndTemplates, ShippedProjectTest, testing::ValuesIn(Shipped), NameOf);

TEST(SampleProjectsAuthoring, TemplatesCoverTheRangeOfDesigns)
{
    // minLegs starts at 10, the most a project may have, and maxLegs at 0, so the first project
    // loaded sets both.
    int minLegs = 10, maxLegs = 0;
    // Each flag array is indexed by a count or type clamped into its bounds, so lanes[3] stands
    // for three or more lanes and a bad value cannot write outside an array.
    bool lanes[4] = {};
    bool entLanes[4] = {}, exitLanes[4] = {};
    bool edgeTypes[3] = {};
    bool reverse = false, compound = false, rural = false, urban = false;
    for (const ShippedProject& p : Shipped) {
        // rfind at position 0 matches only at the start, making this a prefix test that skips the
        // stress project.
        if (std::string(p.file).rfind("tests/", 0) == 0)
            continue;
        RoundaboutDataClass data;
        SettingsClass settings;
        ProjectFile::Load(SourceDir / p.file, data, settings);
        minLegs = std::min<int>(minLegs, data.NoOfLegs());
        maxLegs = std::max<int>(maxLegs, data.NoOfLegs());
        lanes[std::clamp<int>(data.CentreArea().NoOfCirculatingLanes(), 0, 3)] = true;
        for (int16_t i = 1; i <= data.NoOfLegs(); ++i) {
            const LegClass& leg = *data.Leg(i);
            if (leg.legType() & 1) {
                entLanes[std::clamp<int>(leg.EntNoOfLanes(), 0, 3)] = true;
                edgeTypes[std::clamp<int>(leg.EntLeftEdgeType(), 0, 2)] = true;
                edgeTypes[std::clamp<int>(leg.EntRightEdgeType(), 0, 2)] = true;
            }
            if (leg.legType() & 2)
                exitLanes[std::clamp<int>(leg.ExitNoOfLanes(), 0, 3)] = true;
            for (int16_t k = 1; k <= leg.NoOfEntReverseCurves(); ++k)
                (leg.EntReverseCurve(k)->IsRightCurveCompound() ? compound : reverse) = true;
            const double speed = data.SpeedEnviro(i);
            // A speed of 40, 120 or 130 counts as neither rural nor urban, and no speed counts as
            // both.
            rural = rural || (speed >= 80 && speed <= 110);
            urban = urban || (speed >= 50 && speed <= 70);
        }
    }
    // Rural 2 and Figure 6.4 have three legs and Urban 2 has six, so these bounds hold only while
    // that stays so.
    EXPECT_EQ(minLegs, 3);
    EXPECT_EQ(maxLegs, 6);
    EXPECT_TRUE(lanes[1] && lanes[2] && lanes[3]);
    EXPECT_TRUE(entLanes[1] && entLanes[2] && exitLanes[1] && exitLanes[2]);
    EXPECT_TRUE(edgeTypes[1] && edgeTypes[2]);
    EXPECT_TRUE(reverse && compound);
    EXPECT_TRUE(rural && urban);
}

TEST(SampleProjectsAuthoring, Rural2IsATJunction)
{
    // The highway's two legs run straight through, 180 degrees apart, and
    // the side road meets them square (a Y would have them at 140 degrees).
    RoundaboutDataClass data;
    SettingsClass settings;
    ProjectFile::Load(SourceDir / "data/templates/Rural 2.rnd", data, settings);
    ASSERT_EQ(data.NoOfLegs(), 3);
    const auto apart = [&](int16_t i, int16_t j) {
        // remainder by 360 brings the difference into -180..180 and fabs into 0..180; for example,
        // bearings 350 and 10 differ by 340, giving -20, so they are 20 apart. The comparisons
        // below use exact equality, so the bearings must be exact.
        return std::fabs(std::remainder(data.Leg(i)->LegBearing() - data.Leg(j)->LegBearing(), 360.0));
    };
    int through = 0;
    for (int16_t i = 1; i <= 3; ++i) {
        for (int16_t j = static_cast<int16_t>(i + 1); j <= 3; ++j) {
            if (apart(i, j) != 180)
                continue;
            ++through;
            // The three leg numbers add up to 6, so 6 - i - j is the remaining leg; for example, i
            // 1 and j 3 give 2.
            const auto side = static_cast<int16_t>(6 - i - j);
            EXPECT_EQ(apart(side, i), 90);
            EXPECT_EQ(apart(side, j), 90);
            // The two through legs must offer the same number of entry lanes.
            EXPECT_EQ(data.Leg(i)->EntNoOfLanes(), data.Leg(j)->EntNoOfLanes());
        }
    }
    // Exactly one pair of legs may be opposite; a second pair would fail this check.
    EXPECT_EQ(through, 1);
}

} // namespace
} // namespace tolve
