// An independent INI reader, Python's configparser, must read every section
// and key of a saved ten-leg project, with the values our own reader sees.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "model/file_object.h"
#include "model/project_file.h"
#include "model/roundabout_data.h"
#include "model/settings.h"
#include "temp_folder.h"

extern char** environ;

namespace tolve {
namespace {

namespace fs = std::filesystem;

// Prints "section<TAB>key<TAB>value" for every key in file order, with the
// case of the names kept and no interpolation; strict mode refuses duplicate
// sections and keys. Every value must read as a number.
const char* const ListScript = R"PY(
import configparser, sys
cp = configparser.ConfigParser(interpolation=None, strict=True)
cp.optionxform = str
with open(sys.argv[1], encoding="latin-1") as f:
    cp.read_file(f)
with open(sys.argv[2], "w", encoding="latin-1", newline="\n") as out:
    for section in cp.sections():
        for key, value in cp.items(section):
            float(value)
            out.write(section + "\t" + key + "\t" + value + "\n")
)PY";

// Runs python3 with the script and the two file names as separate
// arguments; no shell is involved. Returns the exit status, or -1 when
// python3 could not be started.
int RunPython(const fs::path& input, const fs::path& output)
{
    std::string python = "python3";
    std::string dashC = "-c";
    std::string script = ListScript;
    std::string in = input.string();
    std::string out = output.string();
    char* argv[] = {python.data(), dashC.data(), script.data(), in.data(), out.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "python3", nullptr, nullptr, argv, environ) != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The sections and keys a ten-leg project must hold, in file order, built
// from the file layout rather than from the writer.
std::vector<std::pair<std::string, std::string>> ExpectedKeys(const RoundaboutDataClass& data)
{
    std::vector<std::pair<std::string, std::string>> keys;
    auto add = [&](const std::string& section, std::initializer_list<const char*> names) {
        for (const char* name : names)
            keys.emplace_back(section, name);
    };
    add("CentreArea", {"CentreIslandRadius", "CirculatingRoadWidth", "NoOfCirculatingLanes", "CentreIslandEdgeType"});
    add("Export", {"CentreX", "CentreY"});
    add("LegDetails", {"NoOfLegs"});
    const int n = data.NoOfLegs();
    for (int i = 1; i <= n; ++i) {
        const std::string leg = "Leg" + std::to_string(i);
        add(leg, {"LegType", "LegBearing", "LegOffset", "EntNoOfLanes", "EntRoadWidth", "EntOffset",
                  "EntRightRadius", "EntLeftRadius", "EntRightEdgeType", "EntLeftEdgeType", "ExitNoOfLanes",
                  "ExitRoadWidth", "ExitOffset", "ExitRightRadius", "ExitLeftRadius", "ExitRightEdgeType",
                  "ExitLeftEdgeType", "EntNoOfReverseCurves", "SpeedEnvironment"});
        for (int k = 1; k <= data.Leg(static_cast<int16_t>(i))->NoOfEntReverseCurves(); ++k)
            add(leg + "_ReverseCurve" + std::to_string(k),
                {"DefinedBy", "RightRadius", "RightLength", "RightEdgeType", "RightCompoundCurve", "LeftRadius",
                 "LeftLength", "LeftEdgeType", "LeftCompoundCurve"});
    }
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            keys.emplace_back("TrafficFlow", "Leg" + std::to_string(i) + "_to_Leg" + std::to_string(j));
    add("DEF_AccidentCost", {"SVeh_AccidentCost_PriorToGiveway", "SVeh_AccidentCost_AfterTheGiveway",
                             "RearEnd_AccidentCost", "EntCir_AccidentCost", "SideSwipe_AccidentCost",
                             "ExitCir_AccidentCost", "Other_AccidentCost"});
    add("DEF_VIEW", {"Scale", "Direction", "ShowNorth", "ShowLegNo"});
    return keys;
}

TEST(ProjectFileConfigParser, ReadsEverySectionAndKeyOfASavedTenLegProject)
{
    const TempFolder temp;
    const fs::path& dir = temp.path;
    const fs::path saved = dir / "ten legs.rnd";
    const fs::path listing = dir / "listing.txt";

    RoundaboutDataClass data;
    SettingsClass settings;
    ProjectFile::Load(fs::path(TOLVE_TEST_DATA_DIR) / "full_10_leg.rnd", data, settings);
    ASSERT_EQ(data.NoOfLegs(), 10);
    ProjectFile::Save(saved, data, settings);

    const int status = RunPython(saved, listing);
    ASSERT_NE(status, -1) << "python3 does not run (scripts/install-deps.sh installs it)";
    ASSERT_EQ(status, 0) << "configparser could not read the project file";

    std::ifstream in(listing);
    std::vector<std::pair<std::string, std::string>> found;
    std::vector<std::string> values;
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t a = line.find('\t');
        const std::size_t b = line.find('\t', a + 1);
        ASSERT_NE(b, std::string::npos) << line;
        found.emplace_back(line.substr(0, a), line.substr(a + 1, b - a - 1));
        values.push_back(line.substr(b + 1));
    }

    const auto expected = ExpectedKeys(data);
    EXPECT_EQ(found, expected);
    FileObject ours;
    ours.SetFileName(saved);
    for (std::size_t i = 0; i < found.size() && i < values.size(); ++i)
        EXPECT_EQ(values[i], ours.KeyValueString(found[i].first, found[i].second, "<missing>"))
            << found[i].first << " " << found[i].second;
}

} // namespace
} // namespace tolve
