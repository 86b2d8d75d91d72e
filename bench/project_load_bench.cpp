// Opening and saving the largest project: ten legs with approach curves and
// a full flow matrix (tests/data/full_10_leg.rnd).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "model/project_file.h"
#include "model/roundabout_data.h"
#include "model/settings.h"

namespace {

namespace fs = std::filesystem;

const fs::path TenLegProject = fs::path(TOLVE_SOURCE_DIR) / "tests" / "data" / "full_10_leg.rnd";

// Each iteration reads the file into the same data and settings objects; the leg check after the
// loop sees only the result of the last read.
void BM_LoadTenLegProject(benchmark::State& state)
{
    tolve::RoundaboutDataClass data;
    tolve::SettingsClass settings;
    for (auto _ : state) {
        tolve::ProjectFile::Load(TenLegProject, data, settings);
        benchmark::DoNotOptimize(data.NoOfLegs());
    }
    if (data.NoOfLegs() != 10)
        state.SkipWithError("the ten-leg project did not load");
}
BENCHMARK(BM_LoadTenLegProject);

// The project is read once before timing, so each iteration times only the save, writing over the
// same ten.rnd.
void BM_SaveTenLegProject(benchmark::State& state)
{
    tolve::RoundaboutDataClass data;
    tolve::SettingsClass settings;
    tolve::ProjectFile::Load(TenLegProject, data, settings);
    // mkdtemp replaces the trailing XXXXXX in name in place, so afterwards name holds the folder
    // it created.
    std::string name = (fs::temp_directory_path() / "tolve-bench-XXXXXX").string();
    if (mkdtemp(name.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const fs::path file = fs::path(name) / "ten.rnd";
    for (auto _ : state)
        tolve::ProjectFile::Save(file, data, settings);
    std::error_code ec;
    // The folder and the saved file are removed; the error_code overload keeps a failed removal
    // from throwing.
    fs::remove_all(name, ec);
}
BENCHMARK(BM_SaveTenLegProject);

} // namespace
