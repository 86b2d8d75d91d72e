/*
 * Generate checks that the project file exists, picks the prompt, names and clears the .txt
 * report, copies roundabout and settings into data_, prepares them and writes the report through
 * TextReportWriter. Any std::exception on that path becomes false, with a message unless silent;
 * only non-silent runs then open the report.
 */
#include "report/text_report.h"

#include <exception>

#include "model/user_prompt.h"
#include "report/report_files.h"
#include "report/text_report_sink.h"
#include "report/text_report_writer.h"
#include "roundabout/roundabout.h"

namespace tolve {
namespace fs = std::filesystem;

bool TextReport::Generate(const RoundaboutClass& roundabout, const SettingsClass& settings,
                          const fs::path& dataFilename, bool silent)
{
    dataFilename_ = dataFilename;
    if (!ReportFiles::FileExists(dataFilename_)) {
        return false;
    }
    // A prompt set by SetPrompt wins over the roundabout's; both may be null, and then nothing is
    // shown.
    UserPrompt* prompt = prompt_ != nullptr ? prompt_ : roundabout.Prompt();
    try {
        textReportFileName_ = ReportFiles::ReportFileName(dataFilename_, ".txt");
        ReportFiles::DeleteReportFile(textReportFileName_);
        data_.CopyFrom(roundabout, settings);
        PrepareReportData();
        WriteReportFile(prompt);
    } catch (const std::exception&) {
        if (!silent && prompt != nullptr) {
            prompt->ShowMessage("Generate Text Report failed", ReportFiles::ReportTitle, UserPrompt::Kind::Critical);
        }
        return false;
    }
    if (silent) {
        return true;
    }
    // True follows whatever the launch does.
    ReportFiles::LaunchReport(textReportFileName_, opener_, prompt, "Error launching Text report");
    return true;
}

void TextReport::PrepareReportData() { data_.PrepareReportData(); }

void TextReport::WriteReportFile(UserPrompt* prompt)
{
    BusyState busy(prompt);
    // Lines collect in memory; a throw from the writer leaves ReportFiles::WriteReportFile
    // uncalled.
    TextBufferSink file;
    TextReportWriter writer(data_, dataFilename_.string(), textReportFileName_.string());
    writer.WriteReportFile(file);
    ReportFiles::WriteReportFile(textReportFileName_, file.Contents());
}

} // namespace tolve
