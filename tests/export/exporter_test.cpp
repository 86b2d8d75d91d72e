/*
 * Exercises Exporter::Export end to end: each test saves a project with ProjectFile in a temporary
 * folder, opens it as the main window does, exports it and reads the .12da file back with
 * ReadTwelveD, whose reported errors fail the test. Other tests check what Export leaves on disk
 * when it refuses or throws, that the caller's roundabout stays unchanged and that the busy state
 * is set and released. ExportContentsTest writes hand-made layouts and paths on the exporter's own
 * copy into memory. The last tests compare a small project with a golden file and export every
 * template, checking layout strings and path continuity.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "export/export_checks.h"
#include "export/export_fixtures.h"
#include "export/export_text.h"
#include "export/exporter.h"
#include "export/twelve_d_reader.h"
#include "geometry/constants.h"
#include "geometry/run_time_error.h"
#include "model/project_file.h"
#include "model/roundabout_data.h"
#include "model/settings.h"
#include "model/temp_folder.h"
#include "model/user_prompt.h"
#include "roundabout/roundabout.h"

namespace tolve {
namespace {

namespace fs = std::filesystem;
using ExportTest::ReadTwelveD;
using ExportTest::TwelveDFile;
using ExportTest::TwelveDString;

// Test data is found below the source folder given at build time, not the working folder.
const fs::path SourceDir = TOLVE_SOURCE_DIR;
// Rewritten by the golden file test when TOLVE_UPDATE_GOLDEN is set.
const fs::path GoldenFile = SourceDir / "tests" / "data" / "export_small_roundabout.12da";

// The small roundabout of the golden file: one circulating lane, a two-way
// leg with an approach curve, a two-way leg with two entry lanes and an
// approach-only leg, placed by an export centre far from the origin.
void FillSmallRoundabout(RoundaboutDataClass& data)
{
    CentreAreaClass& area = data.CentreArea();
    area.SetCentreIslandRadius(12);
    area.SetCirculatingRoadWidth(8);
    area.SetNoOfCirculatingLanes(1);
    // An export centre this far out makes every written coordinate large.
    area.SetExportCentrePointX(312456.789);
    area.SetExportCentrePointY(6234567.125);
    const double bearings[] = {0, 110, 235};
    const int16_t types[] = {3, 3, 1};
    for (int k = 0; k < 3; ++k) {
        data.AddLeg();
        LegClass& leg = *data.Leg(data.NoOfLegs());
        leg.SetLegBearing(bearings[k]);
        leg.SetLegType(types[k]);
        // Only leg 2 is wider and has two entry lanes.
        leg.SetEntRoadWidth(k == 1 ? 7 : 4);
        leg.SetEntNoOfLanes(k == 1 ? 2 : 1);
        leg.SetEntOffset(1);
        leg.SetExitRoadWidth(4.5);
        leg.SetExitOffset(1);
        leg.SetEntRightRadius(20);
        leg.SetEntLeftRadius(20);
        leg.SetExitRightRadius(30);
        leg.SetExitLeftRadius(30);
        // Speed environments 60, 70 and 80 for legs 1 to 3.
        data.SetSpeedEnviro(static_cast<int16_t>(k + 1), 60 + 10 * k);
    }
    // The approach curve, on leg 1.
    data.Leg(1)->AddEntReverseCurve();
    ReverseCurveDetailsClass& curve = *data.Leg(1)->EntReverseCurve(1);
    curve.SetRightRadius(150);
    curve.SetRightLength(40);
    curve.SetLeftRadius(150);
    curve.SetLeftLength(40);
    for (int16_t from = 1; from <= 3; ++from) {
        for (int16_t to = 1; to <= 3; ++to) {
            // Each of the nine flows is distinct: leg 2 to leg 3 gives 230.
            data.SetTrafficFlow(from, to, 100.0 * from + 10.0 * to);
        }
    }
}

class ExporterTest : public TempFolderTest {
protected:
    // Temporary folders get this prefix.
    ExporterTest() : TempFolderTest("tolve_export_") {}

    void SetUp() override
    {
        TempFolderTest::SetUp();
        // The prompt records busy calls and messages, which tests check after an export.
        roundabout.SetSettings(&settings);
        roundabout.SetPrompt(&prompt);
    }

    // Saves the description under `name` in the test folder and opens it as
    // the main window does: reads it, then the leg points and the layout.
    fs::path SaveAndOpen(const std::string& name)
    {
        // The current data is saved, so one test can save the same roundabout under several names.
        const fs::path file = dir_ / name;
        ProjectFile::Save(file, roundabout.RoundaboutData(), settings);
        Open(file);
        return file;
    }
    void Open(const fs::path& file)
    {
        // Called on every open, also when one test opens several projects in turn.
        roundabout.Initialize();
        ProjectFile::Load(file, roundabout.RoundaboutData(), settings);
        roundabout.CalcLegIntersectPoints();
        roundabout.GenerateRoundaboutGeometry();
    }
    // Exports are written next to the project, as "TOLVE Geometry <name>.12da".
    fs::path ExportName(const std::string& base) const { return dir_ / ("TOLVE Geometry " + base + ".12da"); }

    // Every entry of the test folder.
    std::vector<std::string> FolderEntries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            names.push_back(entry.path().filename().string());
        }
        // Directory order is unspecified, so the names are sorted before comparing.
        std::sort(names.begin(), names.end());
        return names;
    }

    // The file read back, with the checks every export must pass.
    TwelveDFile ReadBack(const fs::path& file)
    {
        // Reader errors are non-fatal failures, so the returned file can still be checked further.
        TwelveDFile read = ReadTwelveD(ReadBytes(file));
        for (const std::string& error : read.errors) {
            ADD_FAILURE() << file.filename() << ": " << error;
        }
        return read;
    }

    SettingsClass settings;
    RecordingPrompt prompt;
    RoundaboutClass roundabout;
    Exporter exporter;
};

TEST_F(ExporterTest, ProjectWithoutFileOnDiskGivesFalseAndTouchesNothing)
{
    // An older export of the same name must survive.
    WriteBytes(ExportName("Never saved"), "old");
    // The project path has no file, so Export returns false without writing and without setting
    // the busy state.
    EXPECT_FALSE(exporter.Export(roundabout, settings, dir_ / "Never saved.rnd"));
    EXPECT_EQ(ReadBytes(ExportName("Never saved")), "old");
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"TOLVE Geometry Never saved.12da"});
    EXPECT_TRUE(prompt.busyCalls.empty());
}

TEST_F(ExporterTest, FileIsNamedAfterTheProjectAndModelsAfterItsCleanName)
{
    FillSmallRoundabout(roundabout.RoundaboutData());
    const fs::path project = SaveAndOpen("Main_St (rev B)-final.rnd");
    ASSERT_TRUE(exporter.Export(roundabout, settings, project));
    // The export file keeps the raw project name; only the models use the cleaned one.
    EXPECT_EQ(exporter.ExportFilename(), ExportName("Main_St (rev B)-final"));
    EXPECT_EQ(FolderEntries(),
              (std::vector<std::string>{"Main_St (rev B)-final.rnd", "TOLVE Geometry Main_St (rev B)-final.12da"}));
    const TwelveDFile read = ReadBack(exporter.ExportFilename());
    // The header holds the full project path.
    EXPECT_EQ(read.lines.at(0), "//Export from TOLVE project:    " + project.string());
    EXPECT_EQ(read.geometryModel, "TOLVE EXPORT GEOMETRY Main St  rev B  final");
    for (const std::string& model : read.models) {
        // Every path model name ends with VPATH and the cleaned name.
        EXPECT_TRUE(model.ends_with(" VPATH Main St  rev B  final")) << model;
    }
    // Busy is set once and released once.
    EXPECT_EQ(prompt.busyCalls, (std::vector<bool>{true, false}));
}

TEST_F(ExporterTest, NameOutsideTheCodePageIsWrittenWithItsReplacement)
{
    const fs::path project = SaveAndOpen("Caf\xC3\xA9 \xE4\xB8\xAD.rnd");
    ASSERT_TRUE(exporter.Export(roundabout, settings, project));
    EXPECT_TRUE(fs::exists(ExportName("Caf\xC3\xA9 \xE4\xB8\xAD")));
    // The file on disk keeps the UTF-8 name; inside the file, the letter in the code page is one
    // byte and the character outside it becomes "?".
    const std::string bytes = ReadBytes(exporter.ExportFilename());
    EXPECT_NE(bytes.find("  name \"TOLVE EXPORT GEOMETRY Caf\xE9 ?\"\r\n"), std::string::npos);
}

TEST_F(ExporterTest, NameWithBackslashesReadsBackAsItWas)
{
    FillSmallRoundabout(roundabout.RoundaboutData());
    const fs::path project = SaveAndOpen("trail\\.rnd");
    ASSERT_TRUE(exporter.Export(roundabout, settings, project));
    const TwelveDFile read = ReadBack(exporter.ExportFilename());
    // The reader undoes the doubled backslash, so the model name reads back as the project name.
    EXPECT_EQ(read.geometryModel, "TOLVE EXPORT GEOMETRY trail\\");
    ASSERT_FALSE(read.models.empty());
    for (const std::string& model : read.models) {
        EXPECT_TRUE(model.ends_with(" VPATH trail\\")) << model;
    }
    const std::string bytes = ReadBytes(exporter.ExportFilename());
    // In the raw bytes the trailing backslash is written doubled before the closing quote.
    EXPECT_NE(bytes.find("  name \"TOLVE EXPORT GEOMETRY trail\\\\\"\r\n"), std::string::npos);
    // The same data saved again under a name with a single and a double backslash inside.
    const fs::path inner = SaveAndOpen("a\\b\\\\c.rnd");
    ASSERT_TRUE(exporter.Export(roundabout, settings, inner));
    EXPECT_EQ(ReadBack(exporter.ExportFilename()).geometryModel, "TOLVE EXPORT GEOMETRY a\\b\\\\c");
}

TEST_F(ExporterTest, OldExportIsReplacedAlsoWhenReadOnly)
{
    const fs::path project = SaveAndOpen("Ring.rnd");
    WriteBytes(ExportName("Ring"), "old export");
    // No write permission for anyone, so the old file cannot be opened for writing.
    fs::permissions(ExportName("Ring"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    ASSERT_TRUE(exporter.Export(roundabout, settings, project));
    const std::string bytes = ReadBytes(ExportName("Ring"));
    EXPECT_EQ(bytes.rfind("//Export from TOLVE project:    ", 0), 0u);
    // No stray file remains beside the new export.
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"Ring.rnd", "TOLVE Geometry Ring.12da"}));
    // A new file, not the old one's read-only permissions.
    EXPECT_NE(fs::status(ExportName("Ring")).permissions() & fs::perms::owner_write, fs::perms::none);
}

TEST_F(ExporterTest, FailureLeavesTheOldExportAndReleasesTheBusyState)
{
    // A NaN export centre makes number formatting throw during the write.
    roundabout.RoundaboutData().CentreArea().SetExportCentrePointX(std::numeric_limits<double>::quiet_NaN());
    const fs::path project = dir_ / "Broken.rnd";
    // A hand-written project with no legs.
    WriteBytes(project, "[LegDetails]\r\nNoOfLegs=0\r\n");
    WriteBytes(ExportName("Broken"), "old export");
    EXPECT_THROW(exporter.Export(roundabout, settings, project), RunTimeError);
    // The throw leaves the old export as it was and no partial file in the folder, and the busy
    // state is still released.
    EXPECT_EQ(ReadBytes(ExportName("Broken")), "old export");
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"Broken.rnd", "TOLVE Geometry Broken.12da"}));
    EXPECT_EQ(prompt.busyCalls, (std::vector<bool>{true, false}));
}

// A text that changes when any point of the layout or of the paths changes.
std::string Fingerprint(const RoundaboutClass& rb)
{
    std::ostringstream out;
    // 17 significant digits tell any two doubles apart, so a change in the last bit shows.
    out.precision(17);
    // Arcs give their end points and radius; lines only add to the count.
    const auto list = [&out](const EdgeListClass& l) {
        for (int16_t i = 1; i <= l.NoOfArcs(); ++i) {
            const ArcEdgeClass& a = *l.ArcEdge(i);
            out << a.StartPoint().X() << ' ' << a.StartPoint().Y() << ' ' << a.EndPoint().X() << ' '
                << a.EndPoint().Y() << ' ' << a.Radius() << ';';
        }
        out << l.NoOfLines() << '|';
    };
    for (const auto& [name, l] : ExportTest::LayoutLists(rb.RoundaboutGeometry())) {
        list(*l);
    }
    const RoundaboutVPathClass& paths = rb.RoundaboutVPath();
    // The three path lists, each with its count, and each path with its legs and three segment
    // lists.
    for (const VehiclePathListClass* pl : {&paths.CALVPathList(), &paths.SIILVPathList(), &paths.SIOLVPathList()}) {
        out << '#' << pl->NoOfVPaths();
        for (int16_t p = 1; p <= pl->NoOfVPaths(); ++p) {
            const VehiclePathClass& v = *pl->VPath(p);
            out << v.FromLeg() << '>' << v.ToLeg();
            list(v.ArrivalSegments());
            list(v.CirSegments());
            list(v.DepartSegments());
        }
    }
    return out.str();
}

TEST_F(ExporterTest, CallersRoundaboutKeepsItsPathsAndLayout)
{
    FillSmallRoundabout(roundabout.RoundaboutData());
    const fs::path project = SaveAndOpen("Small.rnd");
    // The one path the user chose for display.
    VehiclePathListClass& shown = roundabout.RoundaboutVPath().SIILVPathList();
    shown.AddVPath();
    shown.VPath(1)->SetFromLeg(2);
    shown.VPath(1)->SetToLeg(1);
    // An arc in the chosen path, so its points enter the fingerprint.
    ExportTest::AddArc(shown.VPath(1)->CirSegments(), 0, 0, 16, 0, 1, true);
    const std::string before = Fingerprint(roundabout);
    ASSERT_TRUE(exporter.Export(roundabout, settings, project));
    // Export worked on its own copy: the layout and the chosen path are unchanged, and the
    // caller's CAL list is still empty.
    EXPECT_EQ(Fingerprint(roundabout), before);
    EXPECT_EQ(roundabout.RoundaboutVPath().CALVPathList().NoOfVPaths(), 0);
}

TEST_F(ExporterTest, ExportingTwiceGivesTheSameFileButForItsTime)
{
    FillSmallRoundabout(roundabout.RoundaboutData());
    const fs::path project = SaveAndOpen("Twice.rnd");
    ASSERT_TRUE(exporter.Export(roundabout, settings, project));
    std::vector<std::string> first = ExportTest::Lines(ReadBytes(ExportName("Twice")));
    // A second Exporter runs in between, then the first exports again, so neither leaves state
    // that changes the next file.
    Exporter second;
    ASSERT_TRUE(second.Export(roundabout, settings, project));
    ASSERT_TRUE(exporter.Export(roundabout, settings, project));
    std::vector<std::string> again = ExportTest::Lines(ReadBytes(ExportName("Twice")));
    ASSERT_EQ(first.size(), again.size());
    first[1] = again[1] = "";
    EXPECT_EQ(first, again);
}

TEST_F(ExporterTest, NewExportCentreIsUsedByTheNextExport)
{
    const fs::path project = SaveAndOpen("Moved.rnd");
    // Changed in memory after saving; the export uses these values, not the saved ones.
    roundabout.RoundaboutData().CentreArea().SetExportCentrePointX(-5.25);
    roundabout.RoundaboutData().CentreArea().SetExportCentrePointY(1e6);
    ASSERT_TRUE(exporter.Export(roundabout, settings, project));
    const TwelveDFile read = ReadBack(ExportName("Moved"));
    ASSERT_FALSE(read.strings.empty());
    EXPECT_EQ(read.strings[0].name, "Centre Point");
    ASSERT_EQ(read.strings[0].points.size(), 1u);
    // -5.25 and 1e6 are exact in the written fields, so they read back exactly.
    EXPECT_EQ(read.strings[0].points[0].X, -5.25);
    EXPECT_EQ(read.strings[0].points[0].Y, 1e6);
}

// A roundabout without legs: header, model, centre point, outer circle and
// the central area lists; nothing after them.
TEST_F(ExporterTest, RoundaboutWithoutLegs)
{
    // No data is filled in before saving.
    const fs::path project = SaveAndOpen("Island.rnd");
    ASSERT_TRUE(exporter.Export(roundabout, settings, project));
    const TwelveDFile read = ReadBack(ExportName("Island"));
    std::vector<std::string> names;
    for (const TwelveDString& s : read.strings) {
        names.push_back(s.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Centre Point", "CENTRE Edge", "CENTRE CentreIsland Circle 1",
                                              "CENTRE RoadMarkings Circle 1"}));
    // No path model is written.
    EXPECT_TRUE(read.models.empty());
    // The CENTRE Edge circle reads back with radius 17.
    ASSERT_EQ(read.strings[1].radius, std::optional<double>(17));
    // The file ends with a closing brace.
    EXPECT_EQ(read.lines.back(), "}");
}

// The leg axes, the labels and the path lists, written from a hand-made
// layout on the exporter's copy.
class ExportContentsTest : public ExporterTest {
protected:
    void SetUp() override
    {
        ExporterTest::SetUp();
        const fs::path project = SaveAndOpen("Parts.rnd");
        // One real export gives the exporter its copy and its export centre.
        ASSERT_TRUE(exporter.Export(roundabout, settings, project));
        copy = exporter.RoundaboutCopy();
        ASSERT_NE(copy, nullptr);
        // Paths and layout on the copy are cleared so each test writes only what it builds, and
        // the zero export centre below makes read-back coordinates equal the layout's.
        copy->InitRoundaboutVPath();
        copy->InitRoundaboutGeometry();
        exporter.ExportCentre().SetX(0);
        exporter.ExportCentre().SetY(0);
    }
    TwelveDFile Write()
    {
        ExportTextFile file;
        exporter.WriteExportContents(file);
        // Written to memory only; no file is created.
        TwelveDFile read = ReadTwelveD(file.Contents());
        for (const std::string& error : read.errors) {
            ADD_FAILURE() << error;
        }
        return read;
    }
    const TwelveDString* Find(const TwelveDFile& read, const std::string& name)
    {
        for (const TwelveDString& s : read.strings) {
            if (s.name == name) {
                // The first string of that name; tests expecting several take them by index
                // instead.
                return &s;
            }
        }
        ADD_FAILURE() << "no string " << name;
        return nullptr;
    }

    RoundaboutClass* copy = nullptr;
};

TEST_F(ExportContentsTest, LegAxisRunsFromTheFarEndToAbeamTheCentre)
{
    RoundaboutDataClass& data = copy->RoundaboutData();
    // Bearing and offset of each leg.
    const std::pair<double, double> legs[] = {{0, 2}, {90, -3}};
    for (const auto& [bearing, offset] : legs) {
        data.AddLeg();
        data.Leg(data.NoOfLegs())->SetLegBearing(bearing);
        data.Leg(data.NoOfLegs())->SetLegOffset(offset);
    }
    const TwelveDFile read = Write();
    // Leg 1: traffic heads north, the leg lies south; the axis is 2 m east.
    const TwelveDString* leg1 = Find(read, "Leg 1");
    ASSERT_NE(leg1, nullptr);
    ASSERT_EQ(leg1->points.size(), 2u);
    // The axis is 100 long, from the far end to the point abeam the centre.
    EXPECT_NEAR(leg1->points[0].X, 2, 1e-8);
    EXPECT_NEAR(leg1->points[0].Y, -100, 1e-8);
    EXPECT_NEAR(leg1->points[1].X, 2, 1e-8);
    EXPECT_NEAR(leg1->points[1].Y, 0, 1e-8);
    // Leg 2: traffic heads east, the leg lies west; a negative offset puts
    // the axis left of the traffic, to the north.
    const TwelveDString* leg2 = Find(read, "Leg 2");
    ASSERT_NE(leg2, nullptr);
    ASSERT_EQ(leg2->points.size(), 2u);
    EXPECT_NEAR(leg2->points[0].X, -100, 1e-8);
    EXPECT_NEAR(leg2->points[0].Y, 3, 1e-8);
    EXPECT_NEAR(leg2->points[1].X, 0, 1e-8);
    EXPECT_NEAR(leg2->points[1].Y, 3, 1e-8);
    // Leg axes are grey 105.
    EXPECT_EQ(leg2->colour, "grey 105");
}

TEST_F(ExportContentsTest, LegListsLabelsAndLaneLines)
{
    RoundaboutGeometryClass& layout = copy->RoundaboutGeometry();
    layout.AddLegEdges();
    LegEdgeListClass& leg = *layout.LegEdges(1);
    // Entry: a straight first arc element (its centre stays at the origin).
    ArcEdgeClass& straight = ExportTest::AddArc(leg.EntLeftEdges(), 0, 0, 0, 0, 0, true);
    // Made with radius 0, then StraightRadius marks it as straight.
    straight.SetRadius(StraightRadius);
    straight.StartPoint().SetX(30);
    straight.StartPoint().SetY(40);
    straight.EndPoint().SetX(0);
    straight.EndPoint().SetY(20);
    // Exit: a first arc whose end point lies on its centre.
    ArcEdgeClass& point = ExportTest::AddArc(leg.ExitLeftEdges(), 5, 7, 0, 0, 0, true);
    // Radius 4 while both ends stay on the centre (5, 7).
    point.SetRadius(4);
    // Two entry lane lines of two arcs each, one exit line.
    for (int c = 0; c < 2; ++c) {
        leg.AddEntLaneMarkingCurve();
        ExportTest::AddArc(*leg.EntLaneMarkings(leg.NoOfEntLaneMarkingCurves()), 0, 0, 30, 0, 0.1, true);
        ExportTest::AddArc(*leg.EntLaneMarkings(leg.NoOfEntLaneMarkingCurves()), 0, 0, 30, 0.1, 0.2, true);
    }
    leg.AddExitLaneMarkingCurve();
    ExportTest::AddLine(*leg.ExitLaneMarkings(1), 1, 1, 2, 2);
    const TwelveDFile read = Write();
    std::vector<std::string> names;
    for (const TwelveDString& s : read.strings) {
        names.push_back(s.name);
    }
    // Per leg: entry edges, the approach label, entry lane lines, exit edges, the depart label,
    // exit lane lines; empty lists write nothing, and each lane line numbers its arcs from 1.
    EXPECT_EQ(names, (std::vector<std::string>{
                         "Centre Point",
                         "CENTRE Edge",
                         "LEG 1 EntLeftEdges Arc 1",
                         "Leg text",
                         "LEG 1 EntLaneMarkings Arc 1",
                         "LEG 1 EntLaneMarkings Arc 2",
                         "LEG 1 EntLaneMarkings Arc 1",
                         "LEG 1 EntLaneMarkings Arc 2",
                         "LEG 1 ExitLeftEdges Arc 1",
                         "Leg text",
                         "LEG 1 ExitLaneMarkings Line 1",
                     }));
    ASSERT_EQ(read.strings.size(), names.size());
    const TwelveDString& approach = read.strings[3];
    EXPECT_EQ(approach.text, "approach 1");
    ASSERT_TRUE(approach.position.has_value());
    EXPECT_NEAR(approach.position->X, 0, 1e-8); // towards the origin
    // The approach label is 6 m from the straight's end (0, 20).
    EXPECT_NEAR(approach.position->Y, 14, 1e-8);
    const TwelveDString& depart = read.strings[9];
    EXPECT_EQ(depart.text, "depart 1");
    ASSERT_TRUE(depart.position.has_value());
    EXPECT_NEAR(depart.position->X, 11, 1e-8); // 6 m east of the point
    EXPECT_NEAR(depart.position->Y, 7, 1e-8);
    // Lane lines are yellow and dashed, exit edges red.
    EXPECT_EQ(read.strings[4].colour, "yellow");
    EXPECT_EQ(read.strings[4].style, "DASHED");
    EXPECT_EQ(read.strings[8].colour, "red");
}

TEST_F(ExportContentsTest, PathListsAreNamedByTypePlaceAndLegs)
{
    RoundaboutVPathClass& paths = copy->RoundaboutVPath();
    for (int p = 0; p < 2; ++p) {
        paths.SIOLVPathList().AddVPath();
        VehiclePathClass& path = *paths.SIOLVPathList().VPath(paths.SIOLVPathList().NoOfVPaths());
        path.SetFromLeg(static_cast<int16_t>(p + 2));
        // Leg 10 does not exist; the name takes it as stored.
        path.SetToLeg(10);
        ExportTest::AddArc(path.ArrivalSegments(), 0, 0, 20, 0, 0.5, true);
        // Only the second path has circulating segments.
        if (p == 1) {
            ExportTest::AddArc(path.CirSegments(), 0, 0, 20, 0.5, 1, true);
        }
        ExportTest::AddArc(path.DepartSegments(), 0, 0, 20, 1, 1.5, true);
    }
    const TwelveDFile read = Write();
    // Only the list with paths gets a model, named after its type and the cleaned project name.
    EXPECT_EQ(read.models, std::vector<std::string>{"TOLVE EXPORT SIOL VPATH Parts"});
    std::vector<std::string> names;
    for (const TwelveDString& s : read.strings) {
        // Strings with no model lie outside the path models.
        if (!s.model.empty()) {
            names.push_back(s.name);
            EXPECT_EQ(s.colour, "magenta");
        }
    }
    // Empty segment lists are skipped; paths are numbered within their list.
    EXPECT_EQ(names, (std::vector<std::string>{
                         "SIOLVpath 1 FROM 2 TO 10 ArrivalSegments Arc 1",
                         "SIOLVpath 1 FROM 2 TO 10 DepartSegments Arc 1",
                         "SIOLVpath 2 FROM 3 TO 10 ArrivalSegments Arc 1",
                         "SIOLVpath 2 FROM 3 TO 10 CirSegments Arc 1",
                         "SIOLVpath 2 FROM 3 TO 10 DepartSegments Arc 1",
                     }));
}

// The path checks of the reader catch a gap and a kink between two pieces.
TEST_F(ExportContentsTest, PathChecksCatchGapsAndCorners)
{
    const auto check = [this](double gap, double kink) {
        // Cleared each time, so the single path is always path 1.
        copy->InitRoundaboutVPath();
        VehiclePathListClass& cal = copy->RoundaboutVPath().CALVPathList();
        cal.AddVPath();
        VehiclePathClass& path = *cal.VPath(1);
        // Clockwise round the centre: bearing 0 to 0.5, then on to 1.0.
        ExportTest::AddArc(path.CirSegments(), 0, 0, 20, 0, 0.5, true);
        ExportTest::AddArc(path.DepartSegments(), 0, 0, 20, 0.5, 1.0, true);
        ArcEdgeClass& next = *path.DepartSegments().ArcEdge(1);
        next.StartPoint().SetX(next.StartPoint().X() + gap);
        if (kink != 0) {
            // The same start point on a circle whose centre is moved along
            // the radius: the heading there turns by the angle at the centre.
            next.Centre().SetX(next.StartPoint().X() - 20 * std::sin(0.5 + kink));
            next.Centre().SetY(next.StartPoint().Y() - 20 * std::cos(0.5 + kink));
            next.SetRadius(20);
            next.EndPoint().SetX(next.Centre().X() + 20 * std::sin(1.0));
            next.EndPoint().SetY(next.Centre().Y() + 20 * std::cos(1.0));
        }
        const TwelveDFile read = Write();
        // The reader counts one checked path; a bad joint also adds a failure naming the two
        // pieces.
        EXPECT_EQ(ExportTest::ExpectPathsContinuousAndTangent(read), 1);
    };
    check(0, 0);
    // A gap of 0.002 or a turn of 0.01 at the joint is caught; legs left unset give FROM 0 TO 0,
    // and the message starts with the piece before the joint.
    EXPECT_NONFATAL_FAILURE(check(0.002, 0), "CALVpath 1 FROM 0 TO 0 CirSegments Arc 1 -> ");
    EXPECT_NONFATAL_FAILURE(check(0, 0.01), "CALVpath 1 FROM 0 TO 0 CirSegments Arc 1 -> ");
}

// Exports a project file as File > Export does and checks what is read
// back from the written file against the exporter's copy.
void ExportAndCheck(Exporter& exporter, RoundaboutClass& roundabout, const SettingsClass& settings,
                    const fs::path& project, TwelveDFile& read)
{
    // ASSERT needs a void function, so the read file is handed back through read.
    ASSERT_TRUE(exporter.Export(roundabout, settings, project));
    read = ReadTwelveD(ReadBytes(exporter.ExportFilename()));
    for (const std::string& error : read.errors) {
        ADD_FAILURE() << project.filename() << ": " << error;
    }
    EXPECT_GT(read.numbers, 0);
    // Layout strings must match the exporter's copy, moved by the export centre.
    ExportTest::ExpectLayoutStringsMatch(read, exporter.RoundaboutCopy()->RoundaboutGeometry(), exporter.ExportCentre());
    const RoundaboutVPathClass& paths = exporter.RoundaboutCopy()->RoundaboutVPath();
    const int expected = paths.CALVPathList().NoOfVPaths() + paths.SIILVPathList().NoOfVPaths() +
                         paths.SIOLVPathList().NoOfVPaths();
    // A project with no paths would make the continuity check prove nothing.
    EXPECT_GT(expected, 0) << "no vehicle path to check";
    EXPECT_EQ(ExportTest::ExpectPathsContinuousAndTangent(read), expected);
}

TEST_F(ExporterTest, SmallRoundaboutMatchesTheGoldenFile)
{
    FillSmallRoundabout(roundabout.RoundaboutData());
    const fs::path project = SaveAndOpen("Small Roundabout.rnd");
    TwelveDFile read;
    ExportAndCheck(exporter, roundabout, settings, project, read);
    std::string bytes = ReadBytes(exporter.ExportFilename());
    // The first two lines hold the project's folder and the time.
    const auto masked = [](const std::string& text) {
        const std::size_t second = text.find("\r\n");
        const std::size_t third = second == std::string::npos ? second : text.find("\r\n", second + 2);
        return third == std::string::npos ? text : text.substr(third);
    };
    if (std::getenv("TOLVE_UPDATE_GOLDEN") != nullptr) {
        // The stored golden file gets a fixed header, which masked drops again.
        WriteBytes(GoldenFile, "//Export from TOLVE project:    Small Roundabout.rnd\r\n//2026-01-01 00:00:00" +
                                   masked(bytes));
    }
    const std::string golden = ReadBytes(GoldenFile);
    // An empty golden file stops the test here.
    ASSERT_FALSE(golden.empty()) << GoldenFile;
    EXPECT_TRUE(masked(bytes) == masked(golden)) << "differs from " << GoldenFile
                                                 << "; set TOLVE_UPDATE_GOLDEN=1 to write it again";
    EXPECT_NE(read.strings.size(), 0u);
}

TEST_F(ExporterTest, EveryTemplateAndTheStressProjectExportCleanly)
{
    std::vector<fs::path> projects;
    for (const auto& entry : fs::directory_iterator(SourceDir / "data" / "templates")) {
        projects.push_back(entry.path());
    }
    std::sort(projects.begin(), projects.end());
    projects.push_back(SourceDir / "tests" / "data" / "stress_10_legs.rnd");
    // Eleven templates and the stress project.
    ASSERT_EQ(projects.size(), 12u);
    for (const fs::path& source : projects) {
        SCOPED_TRACE(source.filename().string());
        const fs::path project = dir_ / source.filename();
        // Copied so the export is written into the temporary folder, not the source tree.
        fs::copy_file(source, project);
        Open(project);
        TwelveDFile read;
        ExportAndCheck(exporter, roundabout, settings, project, read);
        EXPECT_EQ(read.lines.back(), "}");
    }
    // No project led to a message for the user.
    EXPECT_TRUE(prompt.messages.empty());
}

} // namespace
} // namespace tolve
