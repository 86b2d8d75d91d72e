// Accident prediction on generated roundabouts: GenerateAccRates alone, on
// a roundabout whose layout and paths have been generated once, as the
// report does after generating all paths. The projects are templates of 3,
// 4 and 6 legs and the ten-leg stress project (three circulating lanes).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench_project.h"
#include "model/roundabout_data.h"
#include "model/settings.h"
#include "model/user_prompt.h"
#include "roundabout/roundabout.h"

namespace {

namespace fs = std::filesystem;

const fs::path Templates = fs::path(TOLVE_SOURCE_DIR) / "data" / "templates";
const fs::path StressProject = fs::path(TOLVE_SOURCE_DIR) / "tests" / "data" / "stress_10_legs.rnd";

// The project is opened and every vehicle path generated once, before timing, so each iteration
// times only GenerateAccRates, run again on the same roundabout and the same paths.
void BM_GenerateAccRates(benchmark::State& state, const fs::path& file)
{
    tolve::SettingsClass settings;
    tolve::RecordingPrompt prompt;
    tolve::RoundaboutClass roundabout;
    bench::OpenProject(roundabout, settings, prompt, file);
    roundabout.GenerateAllVehiclePaths();
    const tolve::RoundaboutVPathClass& paths = roundabout.RoundaboutVPath();
    // The path count adds up the CAL, SIIL and SIOL lists; with zero paths the run is skipped
    // instead of timing rates on nothing.
    const int noOfPaths = paths.CALVPathList().NoOfVPaths() + paths.SIILVPathList().NoOfVPaths() +
                          paths.SIOLVPathList().NoOfVPaths();
    if (noOfPaths == 0) {
        state.SkipWithError("no paths were generated");
        return;
    }
    for (auto _ : state) {
        roundabout.GenerateAccRates();
        // Passing the count of other accidents to DoNotOptimize keeps the compiler from dropping
        // the rate generation as unused work.
        benchmark::DoNotOptimize(roundabout.RoundaboutAcc().NoOfOtherAcc());
    }
    // The prompt records every message from the opening, the path generation and each timed run,
    // so any one of them marks the run as an error.
    if (!prompt.messages.empty())
        state.SkipWithError("the generation showed a message");
    const int legs = roundabout.RoundaboutData().NoOfLegs();
    state.counters["legs"] = legs;
    state.counters["lanes"] = roundabout.RoundaboutData().CentreArea().NoOfCirculatingLanes();
    state.counters["paths"] = noOfPaths;
    // The product gives a size to compare times against; for example, 30 paths on 4 legs gives
    // 120.
    state.counters["paths_x_legs"] = noOfPaths * legs;
}

BENCHMARK_CAPTURE(BM_GenerateAccRates, Rural2_3legs, Templates / "Rural 2.rnd")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GenerateAccRates, Urban1_4legs, Templates / "Urban 1.rnd")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GenerateAccRates, Figure63_4legs_2lanes, Templates / "Figure 6.3.rnd")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GenerateAccRates, Urban2_6legs, Templates / "Urban 2.rnd")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GenerateAccRates, Stress_10legs, StressProject)->Unit(benchmark::kMicrosecond);

} // namespace
