// The safety report of the ten-leg stress project (tests/data/
// stress_10_legs.rnd), timed three ways in one run:
//   WholeReport      - what Generate does: copy, all vehicle paths, all
//                      accident rates, the XML document, the HTML page and
//                      both files written;
//   DocumentAndPage  - the XML document and the HTML page alone, from paths
//                      and rates generated once beforehand;
//   Xsltproc         - the xsltproc program turning the same saved XML into
//                      HTML with the same stylesheet (process start included).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_project.h"
#include "model/file_object.h"
#include "model/process_globals.h"
#include "model/settings.h"
#include "report/report_data.h"
#include "report/report_document.h"
#include "report/xml_report.h"
#include "report/xml_wrapper.h"
#include "roundabout/roundabout.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path SourceDir = TOLVE_SOURCE_DIR;

// A temporary project folder with the stress project and the stylesheet,
// holding the loaded project; removed when the program ends.
class StressProject {
public:
    StressProject() : folder_(temp_.Path())
    {
        project_ = folder_ / "stress_10_legs.rnd";
        fs::copy_file(SourceDir / "tests" / "data" / "stress_10_legs.rnd", project_);
        fs::copy_file(SourceDir / "data" / "TOLVE_report.xsl", folder_ / "TOLVE_report.xsl");
        tolve::SetUserDataFolder(folder_ / "no user folder");
        roundabout_.SetSettings(&settings_);
        tolve::FileObject in;
        in.SetFileName(project_);
        roundabout_.LoadDataFromFile(in);
        roundabout_.CalcLegIntersectPoints();
        roundabout_.GenerateRoundaboutGeometry();
    }
    const fs::path& Folder() const { return folder_; }
    const fs::path& Project() const { return project_; }
    const tolve::RoundaboutClass& Roundabout() const { return roundabout_; }
    const tolve::SettingsClass& Settings() const { return settings_; }

private:
    bench::TempFolder temp_{"tolve-report-bench"};
    fs::path folder_;
    fs::path project_;
    tolve::SettingsClass settings_;
    tolve::RoundaboutClass roundabout_;
};

StressProject& Stress()
{
    static StressProject project;
    return project;
}

void WholeReport(benchmark::State& state)
{
    StressProject& stress = Stress();
    std::size_t bytes = 0;
    for (auto _ : state) {
        tolve::XMLReport report;
        if (!report.Generate(stress.Roundabout(), stress.Settings(), stress.Project(), true)) {
            state.SkipWithError("the report failed");
            break;
        }
        bytes = fs::file_size(report.HTMLReportFileName()) + fs::file_size(report.XMLReportFileName());
    }
    state.counters["output_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(WholeReport)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void DocumentAndPage(benchmark::State& state)
{
    StressProject& stress = Stress();
    tolve::ReportDataClass data;
    data.CopyFrom(stress.Roundabout(), stress.Settings());
    data.PrepareReportData();
    const tolve::XsltStylesheet style = tolve::XsltStylesheet::Load(stress.Folder() / "TOLVE_report.xsl");
    for (auto _ : state) {
        data.LegAccTotals = tolve::LegAccTotalsClass(data.RoundaboutCopy.RoundaboutData().NoOfLegs());
        tolve::XMLReportDocument builder(data, stress.Project().string(), true);
        tolve::XmlDocument document = builder.BuildReportDocument();
        const std::string saved = tolve::XMLReportDocument::SavedText(document);
        const std::string page = style.Transform(document);
        benchmark::DoNotOptimize(saved.data());
        benchmark::DoNotOptimize(page.data());
    }
}
BENCHMARK(DocumentAndPage)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// xsltproc on the XML that the whole report saved, output discarded.
void Xsltproc(benchmark::State& state)
{
    StressProject& stress = Stress();
    tolve::XMLReport report;
    if (!report.Generate(stress.Roundabout(), stress.Settings(), stress.Project(), true)) {
        state.SkipWithError("the report failed");
        return;
    }
    const std::string sheet = (stress.Folder() / "TOLVE_report.xsl").string();
    const std::string xml = report.XMLReportFileName().string();
    std::vector<std::string> args = {"xsltproc", "--nonet", "--nowrite", "--nomkdir", sheet, xml};
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    for (auto _ : state) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int started = posix_spawnp(&pid, "xsltproc", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        if (started != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("xsltproc failed or is not installed");
            break;
        }
    }
}
BENCHMARK(Xsltproc)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace
