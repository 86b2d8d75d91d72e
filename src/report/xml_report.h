#pragma once

// The safety report of one roundabout project: an XML document with the
// report's input data and accident tables, and the HTML page that the
// stylesheet TOLVE_report.xsl makes of it, both written beside the project
// file; the page is then opened with the program the platform associates
// with HTML files.

#include <filesystem>
#include <functional>
#include <string>

#include "report/report_data.h"

namespace tolve {

class RoundaboutClass;
class SettingsClass;
class UserPrompt;

class XMLReport {
public:
    XMLReport() = default;
    XMLReport(const XMLReport&) = delete;
    XMLReport& operator=(const XMLReport&) = delete;

    // Writes the reports of roundabout beside the project file dataFilename
    // and, unless silent, opens the HTML page. Works on private copies of
    // roundabout and settings, which are never changed.
    // Answers false when no file of that name exists (nothing done, nothing
    // shown) and when the report fails (a message unless silent); true once
    // both files are written, also when the page cannot be opened.
    bool Generate(const RoundaboutClass& roundabout, const SettingsClass& settings,
                  const std::filesystem::path& dataFilename, bool silent);

    // Why the last Generate failed (the error's description; empty after a
    // success), so that a silent caller can tell it.
    const std::string& FailureText() const { return failureText_; }

    // Full paths of the two reports as settled by the last Generate (empty before).
    const std::filesystem::path& XMLReportFileName() const { return xmlReportFileName_; }
    const std::filesystem::path& HTMLReportFileName() const { return htmlReportFileName_; }
    // The stylesheet the last Generate used (empty until it was settled).
    const std::filesystem::path& XSLFileName() const { return xslFileName_; }

    // Where messages go; by default the prompt of the roundabout passed to
    // Generate. With neither, nothing is shown.
    void SetPrompt(UserPrompt* prompt) { prompt_ = prompt; }
    // How the page is opened; answers "" on success, else the failure's
    // text. By default TOLVE_Utility::OpenDocument.
    void SetDocumentOpener(std::function<std::string(const std::filesystem::path&)> opener)
    {
        opener_ = std::move(opener);
    }

private:
    void PrepareReportData();
    void BuildReportDocument();

    ReportDataClass data_;
    std::filesystem::path dataFilename_;
    std::filesystem::path xmlReportFileName_;
    std::filesystem::path xslFileName_;
    std::filesystem::path htmlReportFileName_;
    std::string failureText_;
    UserPrompt* prompt_ = nullptr;
    std::function<std::string(const std::filesystem::path&)> opener_;
};

} // namespace tolve
