// Writes every generated path exactly (numbers in hexadecimal floating
// point), with the messages each run gave, for the shipped projects, the test
// projects and the seeded random roundabouts of the property test, to the
// file named by TOLVE_PATH_DUMP. Two dumps taken before and after a change
// to the path fitting show every path it changed:
//   TOLVE_PATH_DUMP=before.txt build-test/tests/paths_tests
//       --gtest_also_run_disabled_tests --gtest_filter=PathDump.*
// It is a tool, not a check, so the test run leaves it out.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "layout/random_roundabouts.h"
#include "path_checks.h"

namespace tolve {
namespace {

using namespace PathTest;

void DumpRoundabout(std::string& out, const std::string& name, RoundaboutClass& rb, const RecordingPrompt& prompt)
{
    rb.GenerateAllVehiclePaths();
    static const char* const types[] = {"", "CAL", "SIIL", "SIOL"};
    out += "== " + name + "\n";
    for (int16_t type = 1; type <= 3; ++type) {
        const VehiclePathListClass& list = ListOf(rb.RoundaboutVPath(), type);
        for (int16_t i = 1; i <= list.NoOfVPaths(); ++i) {
            const VehiclePathClass& p = *list.VPath(i);
            out += std::string(types[type]) + " ";
            DumpPath(out, p);
            if (p.CirSegmentType() == 2) {
                char buf[64];
                std::snprintf(buf, sizeof buf, "join %.17g\n", p.CirSegments().ArcEdge(1)->Radius());
                out += buf;
            }
        }
    }
    out += "messages " + std::to_string(prompt.messages.size()) + "\n";
    for (const RecordingPrompt::Message& m : prompt.messages) {
        std::string text = m.text;
        for (char& c : text)
            if (c == '\r')
                c = '|';
        out += "message " + text + "\n";
    }
}

TEST(PathDump, DISABLED_EveryPathOfEveryProject)
{
    const char* target = std::getenv("TOLVE_PATH_DUMP");
    if (target == nullptr)
        FAIL() << "TOLVE_PATH_DUMP names no file to write the paths to";
    std::string out;
    std::vector<ProjectFileCase> projects = ProjectFiles();
    const fs::path data = fs::path(TOLVE_SOURCE_DIR) / "tests/data";
    for (const char* file : {"full_10_leg.rnd", "failed_path_fit.rnd", "text_report_small.rnd"})
        projects.push_back({file, data / file});
    for (const char* folder : {"conflicts", "left_turns"}) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(data / folder))
            if (entry.path().extension() == ".rnd")
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& f : files)
            projects.push_back({std::string(folder) + "/" + f.filename().string(), f});
    }
    for (const ProjectFileCase& project : projects) {
        LoadedProject loaded(project.file);
        DumpRoundabout(out, project.name, loaded.rb, loaded.prompt);
    }
    for (unsigned seed : RandomSeeds()) {
        RandomRoundabouts::RandomRoundabout r = RandomRoundabouts::MakeRoundabout(seed);
        DumpRoundabout(out, "seed " + std::to_string(seed), *r.rb, r.prompt);
    }
    std::ofstream(target, std::ios::binary) << out;
}

} // namespace
} // namespace tolve
