/*
 * Names report files, deletes or atomically replaces them, settles the stylesheet into the project
 * folder from the first data folder that has one, and opens the finished report. Filesystem
 * queries use error_code overloads, so a failed query reads as "not there" instead of throwing;
 * only the deliberate checks raise RunTimeError.
 */
#include "report/report_files.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "geometry/run_time_error.h"
#include "model/atomic_file.h"
#include "model/document_opener.h"
#include "model/process_globals.h"
#include "model/user_prompt.h"

namespace tolve::ReportFiles {
namespace fs = std::filesystem;

namespace {

bool IsFile(const fs::path& path)
{
    // A failed query counts as no file, so the search moves on to the next folder.
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

bool IsDanglingLink(const fs::path& path)
{
    std::error_code ec;
    // ec is checked after exists, so an exists call that fails is not taken as a dangling link.
    return fs::is_symlink(fs::symlink_status(path, ec)) && !fs::exists(path, ec) && !ec;
}

void CopyReplacing(const fs::path& source, const fs::path& target)
{
    // The whole source is read into memory first, so the target is touched only after the read has
    // succeeded.
    std::ifstream in(source, std::ios::binary);
    std::ostringstream bytes;
    if (in) {
        bytes << in.rdbuf();
    }
    // !in covers a source that could not be opened.
    if (!in || in.bad()) {
        throw RunTimeError(ErrPathFileAccess, "Path/File access error: cannot read " + source.string());
    }
    // A link that leads nowhere is replaced, like the report files, rather
    // than written through to a new file wherever it points.
    if (IsDanglingLink(target)) {
        DeleteReportFile(target);
    }
    AtomicWriteFile(target, bytes.str());
}

} // namespace

fs::path ReportFileName(const fs::path& dataFile, std::string_view extension)
{
    std::string leaf = "TOLVE Report ";
    leaf += dataFile.stem().string();
    leaf += extension;
    return dataFile.parent_path() / leaf;
}

void DeleteReportFile(const fs::path& file)
{
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(file, ec);
    // symlink_status makes a dangling link count as present, so it is removed and not skipped; a
    // path that cannot be queried is left alone.
    if (ec || !fs::exists(status)) {
        return;
    }
    // A false from remove raises even when no error code is set.
    if (!fs::remove(file, ec) || ec) {
        throw RunTimeError(ErrPathFileAccess, "Path/File access error: cannot delete " + file.string() +
                                                  (ec ? " (" + ec.message() + ")" : std::string()));
    }
}

fs::path SettleStyleSheet(const fs::path& projectFolder)
{
    const fs::path target = projectFolder / StyleSheetName;
    // An existing project stylesheet wins even when a data folder holds a different one; nothing
    // is copied then.
    if (IsFile(target)) {
        return target;
    }
    const fs::path& userFolder = UserDataFolder();
    if (!userFolder.empty()) {
        const fs::path user = userFolder / "data" / StyleSheetName;
        if (IsFile(user)) {
            CopyReplacing(user, target);
            return target;
        }
    }
    const fs::path programData = ProgramDataFolder();
    if (!programData.empty()) {
        const fs::path program = programData / StyleSheetName;
        if (IsFile(program)) {
            CopyReplacing(program, target);
            return target;
        }
    }
    throw RunTimeError(ErrFileNotFound, std::string("report stylesheet ") + StyleSheetName + " not found");
}

void WriteReportFile(const fs::path& file, std::string_view contents) { AtomicWriteFile(file, contents); }

bool FileExists(const fs::path& path)
{
    std::error_code ec;
    return !path.empty() && fs::exists(path, ec);
}

void LaunchReport(const fs::path& report, const DocumentOpener& opener, UserPrompt* prompt,
                  std::string_view launchFailure)
{
    // A report that was never written is skipped without any message.
    if (!FileExists(report)) {
        return;
    }
    // An empty string means success; any other text is the reason shown to the user.
    const std::string failure = opener ? opener(report) : TOLVE_Utility::OpenDocument(report);
    if (!failure.empty() && prompt != nullptr) {
        prompt->ShowMessage(std::string(launchFailure) + ":\r\n" + report.string() + "\r\n" + failure, ReportTitle,
                            UserPrompt::Kind::Critical);
    }
}

} // namespace tolve::ReportFiles
