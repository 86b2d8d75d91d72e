/*
 * Produces the HTML and XML reports for a roundabout data file. Generate derives both report names
 * from the data file, deletes any old copies, settles a stylesheet in the data file's folder, then
 * copies and prepares the report data. BuildReportDocument turns that data into an XML document,
 * transforms it into the HTML page and writes both files. Any exception becomes failureText_ and
 * makes Generate return false.
 */
#include "report/xml_report.h"

#include <exception>

#include "geometry/run_time_error.h"
#include "model/user_prompt.h"
#include "report/report_document.h"
#include "report/report_files.h"
#include "report/xml_wrapper.h"
#include "roundabout/roundabout.h"

namespace tolve {
namespace fs = std::filesystem;

bool XMLReport::Generate(const RoundaboutClass& roundabout, const SettingsClass& settings,
                         const fs::path& dataFilename, bool silent)
{
    dataFilename_ = dataFilename;
    failureText_.clear();
    // A missing data file returns false with failureText_ left empty and no message shown.
    if (!ReportFiles::FileExists(dataFilename_)) {
        return false;
    }
    UserPrompt* prompt = prompt_ != nullptr ? prompt_ : roundabout.Prompt();
    try {
        const fs::path projectFolder = dataFilename_.parent_path();
        xmlReportFileName_ = ReportFiles::ReportFileName(dataFilename_, ".xml");
        htmlReportFileName_ = ReportFiles::ReportFileName(dataFilename_, ".html");
        // Deleting before building means a run that throws leaves no report from an earlier run.
        ReportFiles::DeleteReportFile(htmlReportFileName_);
        ReportFiles::DeleteReportFile(xmlReportFileName_);

        // Cleared first so that, if SettleStyleSheet throws, no stylesheet name from an earlier
        // run remains.
        xslFileName_.clear();
        xslFileName_ = ReportFiles::SettleStyleSheet(projectFolder);

        data_.CopyFrom(roundabout, settings);
        PrepareReportData();
        BuildReportDocument();
    } catch (const std::exception& error) {
        failureText_ = error.what();
        if (!silent && prompt != nullptr) {
            prompt->ShowMessage(std::string("Generate XML Report failed:\r\n") + error.what(), ReportFiles::ReportTitle,
                                UserPrompt::Kind::Critical);
        }
        return false;
    }
    if (silent) {
        return true;
    }
    ReportFiles::LaunchReport(htmlReportFileName_, opener_, prompt, "Error launching TOLVE report");
    return true;
}

void XMLReport::PrepareReportData() { data_.PrepareReportData(); }

void XMLReport::BuildReportDocument()
{
    XMLReportDocument builder(data_, dataFilename_.string(), !xslFileName_.empty());
    XmlDocument document = builder.BuildReportDocument();
    // The saved text is taken before the transformation: a stylesheet that
    // strips white space strips it from the document it reads.
    const std::string saved = XMLReportDocument::SavedText(document);
    const XsltStylesheet style = XsltStylesheet::Load(xslFileName_);
    const std::string page = style.Transform(document);
    ReportFiles::WriteReportFile(htmlReportFileName_, page);
    ReportFiles::WriteReportFile(xmlReportFileName_, saved);
}

} // namespace tolve
