// path_dump OUT: writes every generated path exactly (numbers in hexadecimal
// floating point), with the messages each run gave, for the shipped
// projects, the test projects and the seeded random roundabouts of the path
// property tests, to the file OUT. Two dumps taken before and after a change
// to the path fitting show every path it changed:
//   build/tests/path_dump before.txt
// The projects of a test data folder can be left out by name
// (`-x slow_joins/eight-legs-straight-kerbs.rnd`).

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "layout/random_roundabouts.h"
#include "paths/path_checks.h"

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

int Dump(const fs::path& target, const std::vector<std::string>& leftOut)
{
    std::string out;
    std::vector<ProjectFileCase> projects = ProjectFiles();
    const fs::path data = fs::path(TOLVE_SOURCE_DIR) / "tests/data";
    for (const char* file : {"full_10_leg.rnd", "failed_path_fit.rnd", "text_report_small.rnd"})
        projects.push_back({file, data / file});
    for (const char* folder : {"conflicts", "left_turns", "slow_joins"}) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(data / folder))
            if (entry.path().extension() == ".rnd")
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& f : files) {
            const std::string name = std::string(folder) + "/" + f.filename().string();
            if (std::find(leftOut.begin(), leftOut.end(), name) == leftOut.end())
                projects.push_back({name, f});
        }
    }
    for (const ProjectFileCase& project : projects) {
        LoadedProject loaded(project.file);
        DumpRoundabout(out, project.name, loaded.rb, loaded.prompt);
    }
    for (unsigned seed : RandomSeeds()) {
        RandomRoundabouts::RandomRoundabout r = RandomRoundabouts::MakeRoundabout(seed);
        DumpRoundabout(out, "seed " + std::to_string(seed), *r.rb, r.prompt);
    }
    std::ofstream file(target, std::ios::binary);
    file << out;
    file.close();
    if (!file) {
        std::cerr << "path_dump: cannot write " << target << "\n";
        return 1;
    }
    return 0;
}

} // namespace
} // namespace tolve

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: path_dump OUT [-x FOLDER/PROJECT.rnd]...\n";
        return 2;
    }
    std::vector<std::string> leftOut;
    for (int i = 2; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) != "-x") {
            std::cerr << "path_dump: unknown option " << argv[i] << "\n";
            return 2;
        }
        leftOut.push_back(argv[i + 1]);
    }
    return tolve::Dump(argv[1], leftOut);
}
