// A left turn's circulating arc, travelled anticlockwise, is written with
// a negative radius (the 12d sense of an anticlockwise arc) and its minor
// flag, from the arrival arc's end to the departure arc's start.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "export/exporter.h"
#include "export/twelve_d_reader.h"
#include "model/project_file.h"
#include "model/settings.h"
#include "model/temp_folder.h"
#include "model/user_prompt.h"
#include "roundabout/roundabout.h"

namespace tolve {
namespace {

using namespace ExportTest;
namespace fs = std::filesystem;

// Each test in this fixture works in its own temporary folder, named with this prefix.
class LeftTurnExportTest : public TempFolderTest {
protected:
    LeftTurnExportTest() : TempFolderTest("tolve_left_turn_export_") {}
};

TEST_F(LeftTurnExportTest, TheLeftTurningArcIsWrittenAnticlockwise)
{
    const fs::path project = dir_ / "Figure 6.2.rnd";
    // The project is loaded and exported from a copy in the temporary folder, not from the
    // template under the source directory.
    fs::copy_file(fs::path(TOLVE_SOURCE_DIR) / "data/templates/Figure 6.2.rnd", project);
    SettingsClass settings;
    RecordingPrompt prompt;
    RoundaboutClass roundabout;
    roundabout.SetSettings(&settings);
    roundabout.SetPrompt(&prompt);
    ProjectFile::Load(project, roundabout.RoundaboutData(), settings);
    roundabout.CalcLegIntersectPoints();
    roundabout.GenerateRoundaboutGeometry();
    Exporter exporter;
    ASSERT_TRUE(exporter.Export(roundabout, settings, project));
    // The reader checks the written bytes for CR LF line ends, balanced braces and finite numbers,
    // so no errors means the file read back cleanly.
    const TwelveDFile read = ReadTwelveD(ReadBytes(exporter.ExportFilename()));
    EXPECT_TRUE(read.errors.empty());

    // The path comes from the exporter's copy of the roundabout, so it is the same geometry that
    // was written.
    const VehiclePathClass* path = exporter.RoundaboutCopy()->RoundaboutVPath().CALVPathList().GetVPath(1, 2);
    ASSERT_NE(path, nullptr);
    ASSERT_EQ(path->CirSegmentType(), 2);
    const ArcEdgeClass& c = *path->CirSegments().ArcEdge(1);
    int found = 0;
    // Only strings whose name holds this text and whose model name holds CAL count.
    for (const TwelveDString& s : read.strings) {
        if (s.name.find("FROM 1 TO 2 CirSegments") == std::string::npos || s.model.find("CAL") == std::string::npos)
            continue;
        ++found;
        ASSERT_TRUE(s.radius && s.major && s.points.size() == 2u) << s.name;
        EXPECT_NEAR(*s.radius, -c.Radius(), 1e-3);
        EXPECT_FALSE(*s.major);
        // A string with no arc direction comment reads as 0 here and fails.
        EXPECT_EQ(s.direction.value_or(0), -1);
        const PointClass_2D& o = exporter.ExportCentre();
        // Written points are offset by the export centre, so subtracting it recovers model
        // coordinates: written X 1010 with centre X 1000 gives 10.
        EXPECT_NEAR(s.points[0].X - o.X(), c.StartPoint().X(), 1e-3);
        EXPECT_NEAR(s.points[0].Y - o.Y(), c.StartPoint().Y(), 1e-3);
        EXPECT_NEAR(s.points[1].X - o.X(), c.EndPoint().X(), 1e-3);
        EXPECT_NEAR(s.points[1].Y - o.Y(), c.EndPoint().Y(), 1e-3);
    }
    // Exactly one string must match, neither missing nor written twice.
    EXPECT_EQ(found, 1);
}

} // namespace
} // namespace tolve
