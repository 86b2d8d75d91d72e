#pragma once

// The plain-text safety report of one roundabout project, "TOLVE Report " +
// the project's base name + ".txt" beside the project file: the input data,
// the accident tables of every accident type with their flags, and the
// per-leg totals, in fixed-width columns. No menu command starts it; it is a
// service of the core.

#include <filesystem>
#include <functional>
#include <string>

#include "report/report_data.h"

namespace tolve {

class RoundaboutClass;
class SettingsClass;
class UserPrompt;

class TextReport {
public:
    TextReport() = default;
    TextReport(const TextReport&) = delete;
    TextReport& operator=(const TextReport&) = delete;

    // Writes the text report of roundabout beside the project file
    // dataFilename and, unless silent, opens it. Works on private copies of
    // roundabout and settings, which are never changed.
    // Answers false when no file of that name exists (nothing done, nothing
    // shown) and when the report fails ("Generate Text Report failed" unless
    // silent); true once the report is written, also when it cannot be
    // opened. The file is put in place whole: a failed run leaves no partial
    // report, and the busy state is released on every path.
    bool Generate(const RoundaboutClass& roundabout, const SettingsClass& settings,
                  const std::filesystem::path& dataFilename, bool silent);

    // Full path of the report as named by the last Generate (empty before).
    const std::filesystem::path& TextReportFileName() const { return textReportFileName_; }

    // Where messages and the busy state go; by default the prompt of the
    // roundabout passed to Generate. With neither, nothing is shown.
    void SetPrompt(UserPrompt* prompt) { prompt_ = prompt; }
    // How the report is opened; answers "" on success, else the failure's
    // text. By default TOLVE_Utility::OpenDocument.
    void SetDocumentOpener(std::function<std::string(const std::filesystem::path&)> opener)
    {
        opener_ = std::move(opener);
    }

    // The report's prepared copies and per-leg totals after a Generate.
    const ReportDataClass& Data() const { return data_; }

private:
    void PrepareReportData();
    void WriteReportFile(UserPrompt* prompt);

    ReportDataClass data_;
    std::filesystem::path dataFilename_;
    std::filesystem::path textReportFileName_;
    UserPrompt* prompt_ = nullptr;
    std::function<std::string(const std::filesystem::path&)> opener_;
};

} // namespace tolve
