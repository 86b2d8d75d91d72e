// Properties of every generated path on the templates, the sample, the
// ten-leg stress project and seeded random roundabouts: three parts,
// continuous and tangent in travel order, the path's colour, lengths that
// add up to the distance along the path, a circulating element outside the
// inner clearance circle, finite numbers, description and layout left as
// they were, and a rerun that gives the same paths bit for bit.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "layout/random_roundabouts.h"
#include "model/temp_folder.h"
#include "path_checks.h"

namespace tolve {
namespace {

using namespace PathTest;

// A project file of the description, for comparing two descriptions.
std::string DescriptionBytes(const RoundaboutDataClass& data, const fs::path& folder)
{
    RoundaboutDataClass copy;
    data.CopyDataTo(copy);
    SettingsClass settings;
    const fs::path file = folder / "description.rnd";
    ProjectFile::Save(file, copy, settings);
    std::string bytes = ReadBytes(file);
    fs::remove(file);
    return bytes;
}

struct Tally {
    int paths = 0;
    int checked = 0;
};

// Generates every path of the roundabout twice and checks them; faults are
// appended to `faults`.
void CheckAllPaths(RoundaboutClass& rb, const std::string& where, std::string& faults, Tally& tally)
{
    const fs::path folder = FreshTestFolder("tolve_paths_");
    const std::string layoutBefore = DumpLayout(rb.RoundaboutGeometry());
    const std::string dataBefore = DescriptionBytes(rb.RoundaboutData(), folder);

    rb.GenerateAllVehiclePaths();
    const std::string first = DumpStore(rb.RoundaboutVPath());
    rb.GenerateAllVehiclePaths();
    const std::string second = DumpStore(rb.RoundaboutVPath());

    if (first != second)
        faults += where + ": a rerun gave other paths\n";
    if (!AllFinite(first))
        faults += where + ": a path holds a number that is not finite\n";
    if (DumpLayout(rb.RoundaboutGeometry()) != layoutBefore)
        faults += where + ": the layout changed\n";
    if (DescriptionBytes(rb.RoundaboutData(), folder) != dataBefore)
        faults += where + ": the description changed\n";
    fs::remove_all(folder);

    for (int16_t type = 1; type <= 3; ++type) {
        const VehiclePathListClass& list = ListOf(rb.RoundaboutVPath(), type);
        for (int16_t i = 1; i <= list.NoOfVPaths(); ++i) {
            ++tally.paths;
            const VehiclePathClass& p = *list.VPath(i);
            faults += Describe(where, p, type, PathFaults(rb.RoundaboutData(), p, type));
            faults += Describe(where, p, type, LeftTurnFaults(rb.RoundaboutData(), rb.RoundaboutGeometry(), p, type));
            ++tally.checked;
        }
    }
}

TEST(PathPropertyTest, EveryPathOfTheProjectsHoldsItsProperties)
{
    std::string faults;
    Tally tally;
    for (const ProjectFileCase& project : ProjectFiles()) {
        LoadedProject loaded(project.file);
        ASSERT_GT(loaded.rb.RoundaboutData().NoOfLegs(), 0) << project.name;
        CheckAllPaths(loaded.rb, project.name, faults, tally);
        EXPECT_TRUE(loaded.prompt.messages.empty()) << project.name << ": " << loaded.prompt.messages.size()
                                                    << " messages, first: " << loaded.prompt.messages[0].text;
    }
    EXPECT_EQ(faults, "");
    EXPECT_GT(tally.paths, 300);
}

TEST(PathPropertyTest, EveryPathOfRandomRoundaboutsHoldsItsProperties)
{
    std::string faults;
    Tally tally;
    for (unsigned seed : RandomSeeds()) {
        RandomRoundabouts::RandomRoundabout r = RandomRoundabouts::MakeRoundabout(seed);
        CheckAllPaths(*r.rb, "seed " + std::to_string(seed), faults, tally);
    }
    EXPECT_EQ(faults, "");
    EXPECT_GT(tally.paths, 500);
}

// FNV-1a digest of a path's exact dump, as stored in path_digests.txt.
std::string Digest(const VehiclePathClass& p)
{
    std::string dump;
    DumpPath(dump, p);
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : dump) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char buf[20];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

// The digests of every path, keyed "roundabout|type|from|to", of the
// projects and the seeded random roundabouts.
std::map<std::string, std::string> CurrentDigests(std::map<std::string, int16_t>& cirTypes)
{
    std::map<std::string, std::string> out;
    auto collect = [&](RoundaboutClass& rb, const std::string& where) {
        rb.GenerateAllVehiclePaths();
        for (int16_t type = 1; type <= 3; ++type) {
            const VehiclePathListClass& list = ListOf(rb.RoundaboutVPath(), type);
            for (int16_t i = 1; i <= list.NoOfVPaths(); ++i) {
                const VehiclePathClass& p = *list.VPath(i);
                const std::string key = where + "|" + std::to_string(type) + "|" + std::to_string(p.FromLeg()) +
                                        "|" + std::to_string(p.ToLeg());
                out[key] = Digest(p);
                cirTypes[key] = p.CirSegmentType();
            }
        }
    };
    for (const ProjectFileCase& project : ProjectFiles()) {
        LoadedProject loaded(project.file);
        collect(loaded.rb, project.name);
    }
    for (unsigned seed : RandomSeeds()) {
        RandomRoundabouts::RandomRoundabout r = RandomRoundabouts::MakeRoundabout(seed);
        collect(*r.rb, "seed " + std::to_string(seed));
    }
    return out;
}

// path_digests.txt holds the digest of every path of the projects and the
// seeded random roundabouts that is not a left-turn join (a path whose
// crossing arrival and departure arcs are joined by a left turn): each of
// them is generated, bit for bit as stored, and the 525 paths generated
// beside them are all left-turn joins. A left turn that would need a join
// tighter than a car can drive has no path.
TEST(PathPropertyTest, EveryPathButTheLeftTurnJoinsMatchesItsStoredDigest)
{
    std::map<std::string, std::string> stored;
    std::ifstream in(fs::path(TOLVE_SOURCE_DIR) / "tests/data/path_digests.txt");
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t bar = line.rfind('|');
        stored[line.substr(0, bar)] = line.substr(bar + 1);
    }
    ASSERT_GT(stored.size(), 4000u);
    std::map<std::string, int16_t> cirTypes;
    const std::map<std::string, std::string> now = CurrentDigests(cirTypes);
    std::string faults;
    int joins = 0;
    for (const auto& [key, digest] : stored) {
        const auto it = now.find(key);
        if (it == now.end())
            faults += key + ": not generated\n";
        else if (it->second != digest)
            faults += key + ": differs from its stored digest\n";
    }
    for (const auto& [key, digest] : now) {
        if (stored.count(key) != 0)
            continue;
        ++joins;
        if (cirTypes[key] != 2)
            faults += key + ": a path with no stored digest that is not a left-turn join\n";
    }
    EXPECT_EQ(faults, "");
    EXPECT_EQ(joins, 525);
}

// Every movement of every project has its CAL, SIIL and SIOL path; the
// first exits (left turns) among them by a left-turn join.
TEST(PathPropertyTest, EveryMovementOfTheProjectsHasAPathOfEveryType)
{
    for (const ProjectFileCase& project : ProjectFiles()) {
        LoadedProject loaded(project.file);
        RoundaboutClass& rb = loaded.rb;
        rb.GenerateAllVehiclePaths();
        const RoundaboutDataClass& data = rb.RoundaboutData();
        int entries = 0;
        int exits = 0;
        for (int16_t i = 1; i <= data.NoOfLegs(); ++i) {
            const int16_t t = data.Leg(i)->legType();
            entries += t == 1 || t == 3;
            exits += t == 2 || t == 3;
        }
        int leftTurns = 0;
        for (int16_t type = 1; type <= 3; ++type) {
            const VehiclePathListClass& list = ListOf(rb.RoundaboutVPath(), type);
            EXPECT_EQ(list.NoOfVPaths(), entries * exits) << project.name << " type " << type;
            for (int16_t i = 1; i <= list.NoOfVPaths(); ++i)
                leftTurns += list.VPath(i)->CirSegmentType() == 2;
        }
        EXPECT_GT(leftTurns, 0) << project.name;
    }
}

// No arrival or departure element runs almost a whole circle.
TEST(PathPropertyTest, NoArrivalOrDepartureElementLoops)
{
    std::string loops;
    auto collect = [&loops](RoundaboutClass& rb, const std::string& where) {
        rb.GenerateAllVehiclePaths();
        for (int16_t type = 1; type <= 3; ++type) {
            const VehiclePathListClass& list = ListOf(rb.RoundaboutVPath(), type);
            for (int16_t i = 1; i <= list.NoOfVPaths(); ++i)
                loops += Describe(where, *list.VPath(i), type, LoopFaults(*list.VPath(i)));
        }
    };
    for (const ProjectFileCase& project : ProjectFiles()) {
        LoadedProject loaded(project.file);
        collect(loaded.rb, project.name);
    }
    for (unsigned s = 0; s < 100; ++s) {
        RandomRoundabouts::RandomRoundabout r = RandomRoundabouts::MakeRoundabout(20261214 + s);
        collect(*r.rb, "seed " + std::to_string(20261214 + s));
    }
    EXPECT_EQ(loops, "");
}

} // namespace
} // namespace tolve
