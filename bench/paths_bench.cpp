// Generating every vehicle path of a roundabout (GenerateAllVehiclePaths, as
// the report and the export do on their copy) on a project whose layout is
// already generated: a 3-leg and a 6-leg template, the ten-leg stress
// project, and three designs whose left turns are joined between arcs of
// very large radius (straight kerbs), round a large island, or on legs far
// off the centre. The counter "paths" is the number of paths generated per
// run, so that the time per path shows whether the cost grows with it
// linearly; "messages" counts the paths the program says it cannot generate.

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

// messagesAllowed: the design has paths that cannot be generated, and says
// so; on the others a message is a fault.
void BM_GenerateAllVehiclePaths(benchmark::State& state, const fs::path& file, bool messagesAllowed = false)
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
    state.counters["messages"] = static_cast<double>(prompt.messages.size()) / static_cast<double>(state.iterations());
    if (!messagesAllowed && !prompt.messages.empty())
        state.SkipWithError("path generation showed a message");
}

BENCHMARK_CAPTURE(BM_GenerateAllVehiclePaths, three_legs_Rural_2, Source / "data/templates/Rural 2.rnd")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GenerateAllVehiclePaths, six_legs_Urban_2, Source / "data/templates/Urban 2.rnd")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GenerateAllVehiclePaths, ten_legs_stress, Source / "tests/data/stress_10_legs.rnd")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GenerateAllVehiclePaths, eight_legs_straight_kerbs,
                  Source / "tests/data/slow_joins/eight-legs-straight-kerbs.rnd", true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GenerateAllVehiclePaths, ten_legs_large_island,
                  Source / "tests/data/slow_joins/ten-legs-large-island.rnd", true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GenerateAllVehiclePaths, five_legs_far_offsets,
                  Source / "tests/data/slow_joins/five-legs-far-offsets.rnd", true)
    ->Unit(benchmark::kMicrosecond);

} // namespace
