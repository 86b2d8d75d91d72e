// Opening a project and generating its layout, as File > Open does: read the
// project file, find the leg intersection points, generate the layout.
//
// The projects are the ten-leg stress project (tests/data/stress_10_legs.rnd:
// three circulating lanes, up to three lanes on entries and exits, approach
// curves on every leg) and 3- and 6-leg variants of it made by deleting legs,
// so that the growth with the number of legs shows.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "roundabout/roundabout.h"
#include "model/project_file.h"
#include "model/roundabout_data.h"
#include "model/settings.h"
#include "model/user_prompt.h"

namespace {

namespace fs = std::filesystem;

const fs::path StressProject = fs::path(TOLVE_SOURCE_DIR) / "tests" / "data" / "stress_10_legs.rnd";

// The legs of the stress project kept in each variant, spread around the
// roundabout.
const std::map<int, std::vector<int16_t>> KeptLegs{
    {3, {1, 4, 7}},
    {6, {1, 2, 4, 6, 7, 9}},
    {10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
};

// The variant project files, written once into a temporary folder that is
// removed when the program ends.
class VariantFiles {
public:
    VariantFiles()
    {
        std::string name = (fs::temp_directory_path() / "tolve-layout-bench-XXXXXX").string();
        if (mkdtemp(name.data()) == nullptr)
            throw std::runtime_error("no temporary folder");
        folder_ = name;
        for (const auto& [legs, kept] : KeptLegs) {
            tolve::RoundaboutDataClass data;
            tolve::SettingsClass settings;
            tolve::ProjectFile::Load(StressProject, data, settings);
            for (int16_t i = data.NoOfLegs(); i >= 1; --i) {
                bool keep = false;
                for (int16_t k : kept)
                    keep = keep || k == i;
                if (!keep)
                    data.DeleteLeg(i);
            }
            const fs::path file = folder_ / ("stress_" + std::to_string(legs) + "_legs.rnd");
            tolve::ProjectFile::Save(file, data, settings);
            files_[legs] = file;
        }
    }
    ~VariantFiles()
    {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    const fs::path& File(int legs) const { return files_.at(legs); }

private:
    fs::path folder_;
    std::map<int, fs::path> files_;
};

const VariantFiles& Variants()
{
    static const VariantFiles variants;
    return variants;
}

// A new roundabout object reads settings and reports to prompt.
void Attach(tolve::RoundaboutClass& roundabout, tolve::SettingsClass& settings, tolve::RecordingPrompt& prompt)
{
    roundabout.SetSettings(&settings);
    roundabout.SetPrompt(&prompt);
}

// The layout steps of File > Open: the leg points, then the layout.
void GenerateLayout(tolve::RoundaboutClass& roundabout)
{
    roundabout.CalcLegIntersectPoints();
    roundabout.GenerateRoundaboutGeometry();
    benchmark::DoNotOptimize(roundabout.RoundaboutGeometry().NoOfLegs());
}

// A layout that showed a message spoils the run.
void FinishLayoutRun(benchmark::State& state, const tolve::RecordingPrompt& prompt, int legs)
{
    if (!prompt.messages.empty())
        state.SkipWithError("the layout showed a message");
    state.SetComplexityN(legs);
}

// One File > Open: a new roundabout object, the project read into it, the
// leg points and the layout generated.
void BM_OpenAndGenerateLayout(benchmark::State& state)
{
    const auto legs = static_cast<int>(state.range(0));
    const fs::path& file = Variants().File(legs);
    tolve::SettingsClass settings;
    tolve::RecordingPrompt prompt;
    for (auto _ : state) {
        tolve::RoundaboutClass roundabout;
        Attach(roundabout, settings, prompt);
        tolve::ProjectFile::Load(file, roundabout.RoundaboutData(), settings);
        GenerateLayout(roundabout);
    }
    FinishLayoutRun(state, prompt, legs);
}
BENCHMARK(BM_OpenAndGenerateLayout)->Arg(3)->Arg(6)->Arg(10)->Complexity()->Unit(benchmark::kMicrosecond);

// The layout steps alone on a loaded project.
void BM_GenerateLayout(benchmark::State& state)
{
    const auto legs = static_cast<int>(state.range(0));
    tolve::SettingsClass settings;
    tolve::RecordingPrompt prompt;
    tolve::RoundaboutClass roundabout;
    Attach(roundabout, settings, prompt);
    tolve::ProjectFile::Load(Variants().File(legs), roundabout.RoundaboutData(), settings);
    if (roundabout.RoundaboutData().NoOfLegs() != legs) {
        state.SkipWithError("the variant did not load");
        return;
    }
    for (auto _ : state)
        GenerateLayout(roundabout);
    FinishLayoutRun(state, prompt, legs);
}
BENCHMARK(BM_GenerateLayout)->Arg(3)->Arg(6)->Arg(10)->Complexity()->Unit(benchmark::kMicrosecond);

// Reading the project file alone, for comparison.
void BM_LoadProject(benchmark::State& state)
{
    const auto legs = static_cast<int>(state.range(0));
    const fs::path& file = Variants().File(legs);
    tolve::SettingsClass settings;
    tolve::RoundaboutDataClass data;
    for (auto _ : state) {
        tolve::ProjectFile::Load(file, data, settings);
        benchmark::DoNotOptimize(data.NoOfLegs());
    }
    state.SetComplexityN(legs);
}
BENCHMARK(BM_LoadProject)->Arg(3)->Arg(6)->Arg(10)->Complexity()->Unit(benchmark::kMicrosecond);

} // namespace
