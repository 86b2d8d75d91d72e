// The 12d export of the ten-leg stress project (tests/data/stress_10_legs.rnd:
// three circulating lanes, up to three lanes on entries and exits, approach
// curves on every leg), as File > Export runs it on an opened project: the
// private copy, every vehicle path generated on it, the file text built and
// put in place. The writing alone is timed as well.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench_project.h"
#include "export/export_text.h"
#include "export/exporter.h"
#include "model/settings.h"
#include "model/user_prompt.h"
#include "roundabout/roundabout.h"

namespace {

namespace fs = std::filesystem;

const fs::path StressProject = fs::path(TOLVE_SOURCE_DIR) / "tests" / "data" / "stress_10_legs.rnd";

// A copy of the stress project in a temporary folder (the export is written
// beside it), removed when the program ends.
class ProjectCopy {
public:
    ProjectCopy() : file_(folder_.Path() / StressProject.filename()) { fs::copy_file(StressProject, file_); }
    const fs::path& File() const { return file_; }

private:
    bench::TempFolder folder_{"tolve-export-bench"};
    fs::path file_;
};

// The stress project opened as File > Open opens it.
struct OpenProject {
    tolve::SettingsClass settings;
    tolve::RecordingPrompt prompt;
    tolve::RoundaboutClass roundabout;
    ProjectCopy copy;

    OpenProject()
    {
        bench::OpenProject(roundabout, settings, prompt, copy.File());
    }
};

// The whole export, as the Export command calls it.
void BM_ExportStressProject(benchmark::State& state)
{
    OpenProject project;
    std::size_t bytes = 0;
    for (auto _ : state) {
        tolve::Exporter exporter;
        if (!exporter.Export(project.roundabout, project.settings, project.copy.File())) {
            state.SkipWithError("the export found no project file");
            return;
        }
        bytes = fs::file_size(exporter.ExportFilename());
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ExportStressProject)->Unit(benchmark::kMillisecond);

// Building the file text alone, on the copy with its paths in place.
void BM_WriteExportContents(benchmark::State& state)
{
    OpenProject project;
    tolve::Exporter exporter;
    exporter.Export(project.roundabout, project.settings, project.copy.File());
    std::size_t bytes = 0;
    for (auto _ : state) {
        tolve::ExportTextFile file;
        exporter.WriteExportContents(file);
        bytes = file.Contents().size();
        benchmark::DoNotOptimize(file.Contents().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_WriteExportContents)->Unit(benchmark::kMillisecond);

} // namespace
