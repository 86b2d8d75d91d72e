#include "report/text_report.h"

#include <exception>
#include <system_error>

#include "model/document_opener.h"
#include "model/user_prompt.h"
#include "report/report_files.h"
#include "report/text_report_sink.h"
#include "report/text_report_writer.h"
#include "roundabout/roundabout.h"

namespace tolve {
namespace fs = std::filesystem;

namespace {

constexpr const char* ReportTitle = "TOLVE - Report";

bool FileExists(const fs::path& path)
{
    std::error_code ec;
    return !path.empty() && fs::exists(path, ec);
}

// Shows the busy state while it lives and releases it on every way out.
class BusyState {
public:
    explicit BusyState(UserPrompt* prompt) : prompt_(prompt)
    {
        if (prompt_ != nullptr) {
            prompt_->SetBusy(true);
        }
    }
    ~BusyState()
    {
        if (prompt_ != nullptr) {
            try {
                prompt_->SetBusy(false);
            } catch (...) {
                // Nothing more can be done about the pointer here.
            }
        }
    }
    BusyState(const BusyState&) = delete;
    BusyState& operator=(const BusyState&) = delete;

private:
    UserPrompt* prompt_;
};

} // namespace

bool TextReport::Generate(const RoundaboutClass& roundabout, const SettingsClass& settings,
                          const fs::path& dataFilename, bool silent)
{
    dataFilename_ = dataFilename;
    if (!FileExists(dataFilename_)) {
        return false;
    }
    UserPrompt* prompt = prompt_ != nullptr ? prompt_ : roundabout.Prompt();
    try {
        textReportFileName_ = ReportFiles::ReportFileName(dataFilename_, ".txt");
        ReportFiles::DeleteReportFile(textReportFileName_);
        data_.CopyFrom(roundabout, settings);
        PrepareReportData();
        WriteReportFile(prompt);
    } catch (const std::exception&) {
        if (!silent && prompt != nullptr) {
            prompt->ShowMessage("Generate Text Report failed", ReportTitle, UserPrompt::Kind::Critical);
        }
        return false;
    }
    if (silent) {
        return true;
    }
    if (FileExists(textReportFileName_)) {
        const std::string failure =
            opener_ ? opener_(textReportFileName_) : TOLVE_Utility::OpenDocument(textReportFileName_);
        if (!failure.empty() && prompt != nullptr) {
            prompt->ShowMessage("Error launching Text report:\r\n" + textReportFileName_.string() + "\r\n" + failure,
                                ReportTitle, UserPrompt::Kind::Critical);
        }
    }
    return true;
}

void TextReport::PrepareReportData() { data_.PrepareReportData(); }

void TextReport::WriteReportFile(UserPrompt* prompt)
{
    BusyState busy(prompt);
    TextBufferSink file;
    TextReportWriter writer(data_, dataFilename_.string(), textReportFileName_.string());
    writer.WriteReportFile(file);
    ReportFiles::WriteReportFile(textReportFileName_, file.Contents());
}

} // namespace tolve
