#pragma once

// File names and file steps shared by the safety reports.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace tolve {
class UserPrompt;
}

namespace tolve::ReportFiles {

// Opens a document with its program and answers "" or why it failed.
using DocumentOpener = std::function<std::string(const std::filesystem::path&)>;

// The title of the reports' messages.
inline constexpr const char* ReportTitle = "TOLVE - Report";

// The stylesheet's file name, in the project folder and in the data folders.
inline constexpr const char* StyleSheetName = "TOLVE_report.xsl";

// The report beside the project file: its folder joined with "TOLVE Report ",
// the project file's name without its last extension, and `extension`
// ("Site 4.rnd" -> "TOLVE Report Site 4.xml" for ".xml").
std::filesystem::path ReportFileName(const std::filesystem::path& dataFile, std::string_view extension);

// Deletes the file when it exists (a read-only file too). A failure raises
// RunTimeError(ErrPathFileAccess) naming the file.
void DeleteReportFile(const std::filesystem::path& file);

// Settles the stylesheet that a report in projectFolder is made with, and
// answers its path (always projectFolder's "TOLVE_report.xsl"):
//  1. the project folder's own stylesheet, used unchanged, however old;
//  2. else the per-user data folder's "data/TOLVE_report.xsl", copied into
//     the project folder;
//  3. else the program folder's "data/TOLVE_report.xsl", copied likewise.
// A link of that name that leads nowhere is replaced by the copy, never
// written through.
// With none of them RunTimeError(ErrFileNotFound, "report stylesheet
// TOLVE_report.xsl not found") is raised and nothing is written. A failed
// copy raises RunTimeError(ErrPathFileAccess) and leaves no partial file.
std::filesystem::path SettleStyleSheet(const std::filesystem::path& projectFolder);

// Replaces file by contents through a temporary file in the same folder:
// on any failure the old file (if any) is untouched and no partial file is
// left; RunTimeError(ErrPathFileAccess) is raised.
void WriteReportFile(const std::filesystem::path& file, std::string_view contents);

// True when path is not empty and names something that exists.
bool FileExists(const std::filesystem::path& path);

// Opens the finished report, when it exists, with opener (the desktop's
// program when opener is empty). A failure is shown on prompt (if any) as
// "<launchFailure>:\r\n<file>\r\n<why>" under ReportTitle.
void LaunchReport(const std::filesystem::path& report, const DocumentOpener& opener, UserPrompt* prompt,
                  std::string_view launchFailure);

} // namespace tolve::ReportFiles
