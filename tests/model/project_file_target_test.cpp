// Saving and opening projects whatever the path names: FIFOs and other
// files that are not regular, symbolic links, names as long as the system
// allows, numbers at the edge of the double range and legs with the most
// approach curves.

#include "model/project_file.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <limits>
#include <string>

#include "geometry/run_time_error.h"
#include "model/file_object.h"
#include "model/roundabout_data.h"
#include "model/settings.h"
#include "temp_folder.h"

namespace tolve {
namespace {

namespace fs = std::filesystem;

const fs::path MalformedDir = fs::path(TOLVE_TEST_DATA_DIR) / "malformed";

// One leg, so that a save writes every kind of section.
RoundaboutDataClass OneLegProject(double bearing = 45)
{
    RoundaboutDataClass d;
    d.AddLeg();
    d.Leg(1)->SetLegType(3);
    d.Leg(1)->SetLegBearing(bearing);
    d.SetSpeedEnviro(1, 60);
    return d;
}

// The error the action raised: its number (0 for none) and description.
struct Outcome {
    int number = 0;
    std::string text;
};

template <typename Action>
Outcome OutcomeOf(Action action)
{
    try {
        action();
    } catch (const RunTimeError& e) {
        return {e.Number(), e.Description()};
    }
    return {};
}

// Runs the action on another thread; if it has not returned within a
// minute it is waiting on the FIFO, which is then opened at its other end
// to set it free, and the test fails.
template <typename Action>
Outcome OutcomeWithoutBlocking(const fs::path& fifo, Action action)
{
    auto done = std::async(std::launch::async, [&] { return OutcomeOf(action); });
    if (done.wait_for(std::chrono::seconds(60)) == std::future_status::timeout) {
        ADD_FAILURE() << "blocked on the FIFO " << fifo;
        const int fd = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
        Outcome result = done.get();
        ::close(fd);
        return result;
    }
    return done.get();
}

std::size_t EntriesIn(const fs::path& dir)
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

TEST(ProjectFileTarget, FifoIsRefusedForOpenAndSaveWithoutBlocking)
{
    TempFolder dir;
    const fs::path fifo = dir.path / "pipe.rnd";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path link = dir.path / "link.rnd";
    fs::create_symlink(fifo, link);

    for (const fs::path& path : {fifo, link}) {
        SCOPED_TRACE(path);
        RoundaboutDataClass data = OneLegProject();
        SettingsClass settings;
        const Outcome load = OutcomeWithoutBlocking(fifo, [&] { ProjectFile::Load(path, data, settings); });
        EXPECT_EQ(load.number, ErrPathFileAccess);
        EXPECT_NE(load.text.find(path.string()), std::string::npos) << load.text;
        EXPECT_NE(load.text.find("not a regular file"), std::string::npos) << load.text;
        EXPECT_EQ(data.Leg(1)->LegBearing(), 45);

        data.SetDataChanged(true);
        const Outcome save = OutcomeWithoutBlocking(fifo, [&] { ProjectFile::Save(path, data, settings); });
        EXPECT_EQ(save.number, ErrPathFileAccess);
        EXPECT_NE(save.text.find("not a regular file"), std::string::npos) << save.text;
        EXPECT_TRUE(data.DataChanged());
        EXPECT_TRUE(fs::is_fifo(fifo));
        EXPECT_TRUE(fs::is_symlink(link));

        // The INI layer under the settings reads nothing from it either.
        FileObject ini;
        ini.SetFileName(path);
        std::string value;
        OutcomeWithoutBlocking(fifo, [&] { value = ini.KeyValueString("DEF_VIEW", "Scale", "none"); });
        EXPECT_EQ(value, "none");
    }
    EXPECT_EQ(EntriesIn(dir.path), 2u) << "a temporary file was left behind";
}

TEST(ProjectFileTarget, SaveThroughALinkWritesTheFileItNamesAndKeepsTheLink)
{
    TempFolder dir;
    fs::create_directories(dir.path / "links");
    fs::create_directories(dir.path / "projects");
    const fs::path target = dir.path / "projects" / "real.rnd";
    RoundaboutDataClass data = OneLegProject(10);
    SettingsClass settings;

    struct Case {
        const char* name;
        fs::path linkTo; // relative links are taken from the link's folder
    } cases[] = {
        {"dangling", "../projects/real.rnd"},   // the target does not exist yet
        {"relative", "../projects/real.rnd"},   // the dangling case's save made it
        {"absolute", target},
        {"chain", "relative"},                  // a link to a link
    };
    double bearing = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path link = dir.path / "links" / c.name;
        fs::create_symlink(c.linkTo, link);
        data.Leg(1)->SetLegBearing(++bearing);
        ProjectFile::Save(link, data, settings);

        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link), c.linkTo);
        ASSERT_TRUE(fs::is_regular_file(target));
        RoundaboutDataClass read;
        SettingsClass readSettings;
        ProjectFile::Load(target, read, readSettings);
        ASSERT_EQ(read.NoOfLegs(), 1);
        EXPECT_EQ(read.Leg(1)->LegBearing(), bearing);
        EXPECT_EQ(EntriesIn(dir.path / "projects"), 1u) << "a temporary file was left behind";
    }
    EXPECT_EQ(EntriesIn(dir.path / "links"), 4u);
}

// The temporary file has a short name of its own: with one derived from the
// project's name, a name near the 255-byte limit could not be saved.
TEST(ProjectFileTarget, LongestFileNameSaves)
{
    TempFolder dir;
    const fs::path file = dir.path / (std::string(251, 'n') + ".rnd");
    RoundaboutDataClass data = OneLegProject();
    SettingsClass settings;
    ProjectFile::Save(file, data, settings);
    ProjectFile::Save(file, data, settings); // over the old file
    RoundaboutDataClass read;
    ProjectFile::Load(file, read, settings);
    EXPECT_EQ(read.NoOfLegs(), 1);
    EXPECT_EQ(EntriesIn(dir.path), 1u);
}

// What the writer writes, the reader reads: a saved project always opens.
TEST(ProjectFileTarget, LargestRealsSaveAndOpenAgain)
{
    TempFolder dir;
    const fs::path file = dir.path / "p.rnd";
    constexpr double Max = std::numeric_limits<double>::max();
    RoundaboutDataClass data = OneLegProject(Max);
    data.CentreArea().SetExportCentrePointX(-Max);
    SettingsClass settings;
    ProjectFile::Save(file, data, settings);

    RoundaboutDataClass read;
    ProjectFile::Load(file, read, settings);
    EXPECT_NEAR(read.Leg(1)->LegBearing() / Max, 1, 1e-14);
    EXPECT_NEAR(read.CentreArea().ExportCentrePointX() / -Max, 1, 1e-14);
}

// A full list of approach curves (32766, the most the layout can draw)
// saves without wrapping the loop over its curves and reads back. The list
// refuses a 32767th curve, and a file asking for one is refused on reading
// with the file, section and key named, both with the same message.
TEST(ProjectFileTarget, FullCurveListSavesAndOneMoreIsRefused)
{
    TempFolder dir;
    RoundaboutDataClass data;
    SettingsClass settings;
    ProjectFile::Load(MalformedDir / "curve_count_max.rnd", data, settings);
    ASSERT_EQ(data.Leg(1)->NoOfEntReverseCurves(), ReverseCurveListClass::MaxNoOfReverseCurves);
    data.Leg(1)->EntReverseCurve(32766)->SetLeftLength(12.5);
    try {
        data.Leg(1)->AddEntReverseCurve();
        FAIL() << "a leg took a 32767th curve";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.Number(), ErrOverflow);
        EXPECT_EQ(e.Description(), ReverseCurveListClass::TooManyCurvesText());
    }
    ASSERT_EQ(data.Leg(1)->NoOfEntReverseCurves(), 32766);

    const fs::path file = dir.path / "p.rnd";
    ProjectFile::Save(file, data, settings);
    std::string text = ReadBytes(file);
    EXPECT_NE(text.find("[Leg1_ReverseCurve32766]\r\nDefinedBy=1\r\nRightRadius=100\r\nRightLength=100\r\n"
                        "RightEdgeType=1\r\nRightCompoundCurve=0\r\nLeftRadius=100\r\nLeftLength=12.5\r\n"),
              std::string::npos);
    EXPECT_EQ(text.find("ReverseCurve-"), std::string::npos);
    RoundaboutDataClass read;
    ProjectFile::Load(file, read, settings);
    ASSERT_EQ(read.Leg(1)->NoOfEntReverseCurves(), 32766);
    EXPECT_EQ(read.Leg(1)->EntReverseCurve(32766)->LeftLength(), 12.5);

    const std::string count = "EntNoOfReverseCurves=32766";
    const std::size_t at = text.find(count);
    ASSERT_NE(at, std::string::npos);
    WriteBytes(file, text.replace(at, count.size(), "EntNoOfReverseCurves=32767"));
    RoundaboutDataClass refused;
    try {
        ProjectFile::Load(file, refused, settings);
        FAIL() << "a leg with 32767 curves was read";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.Number(), ErrOverflow);
        EXPECT_NE(e.Description().find(file.string()), std::string::npos) << e.Description();
        EXPECT_NE(e.Description().find("[Leg1]"), std::string::npos) << e.Description();
        EXPECT_NE(e.Description().find("EntNoOfReverseCurves"), std::string::npos) << e.Description();
        EXPECT_NE(e.Description().find(ReverseCurveListClass::TooManyCurvesText()), std::string::npos)
            << e.Description();
    }
    EXPECT_EQ(refused.NoOfLegs(), 0);
}

} // namespace
} // namespace tolve
