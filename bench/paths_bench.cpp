// Generating every vehicle path of a roundabout (GenerateAllVehiclePaths, as
// the report and the export do on their copy) on a project whose layout is
// already generated: a 3-leg and a 6-leg template and the ten-leg stress
// project. The counter "paths" is the number of paths generated per run, so
// that the time per path shows whether the cost grows with it linearly.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench_project.h"
#include "model/settings.h"
#include "model/user_prompt.h"
#include "roundabout/roundabout.h"

namespace {

namespace fs = std::filesystem;

const fs::path Source = TOLVE_SOURCE_DIR;

void BM_GenerateAllVehiclePaths(benchmark::State& state, const fs::path& file)
{
    tolve::SettingsClass settings;
    tolve::RecordingPrompt prompt;
    tolve::RoundaboutClass roundabout;
    bench::OpenProject(roundabout, settings, prompt, file);
    if (roundabout.RoundaboutData().NoOfLegs() < 1) {
        state.SkipWithError("the project did not load");
        return;
    }
    for (auto _ : state) {
        roundabout.GenerateAllVehiclePaths();
        benchmark::DoNotOptimize(roundabout.RoundaboutVPath().NoOfCALVPaths());
    }
    const tolve::RoundaboutVPathClass& store = roundabout.RoundaboutVPath();
    const int paths = store.NoOfCALVPaths() + store.NoOfSIILVPaths() + store.NoOfSIOLVPaths();
    state.counters["legs"] = roundabout.RoundaboutData().NoOfLegs();
    state.counters["paths"] = paths;
    state.counters["per_path"] = benchmark::Counter(static_cast<double>(paths) * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (!prompt.messages.empty())
        state.SkipWithError("path generation showed a message");
}

BENCHMARK_CAPTURE(BM_GenerateAllVehiclePaths, three_legs_Rural_2, Source / "data/templates/Rural 2.rnd")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GenerateAllVehiclePaths, six_legs_Urban_2, Source / "data/templates/Urban 2.rnd")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GenerateAllVehiclePaths, ten_legs_stress, Source / "tests/data/stress_10_legs.rnd")
    ->Unit(benchmark::kMicrosecond);

} // namespace
