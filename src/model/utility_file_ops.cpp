/*
 * Sets up and maintains the per-user data folder and offers small file and folder helpers.
 * InitUserDataFolder finds the local data folder through GetSpecialFolderPath, creates the TOLVE
 * folder and its data and templates subfolders one level at a time, and writes default.ini only
 * when it is missing. It then copies the program's stylesheet, sample and template projects where
 * they are absent. Every copy reads the whole source and replaces the target through
 * AtomicWriteFile. The set-up functions catch every exception and report failure through an empty
 * path or by stopping early. The folder checks take empty paths as false rather than failing.
 */
#include "model/utility_file_ops.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "geometry/run_time_error.h"
#include "model/atomic_file.h"
#include "model/process_globals.h"

namespace tolve::UtilityFileOps {
namespace fs = std::filesystem;

namespace {

// Replaces the target through a temporary file beside it; on failure the
// target is untouched and no temporary file is left behind.
bool WriteFileReplacing(const fs::path& target, const std::string& bytes)
{
    // A bare file name such as "default.ini" has no parent folder and is refused here.
    if (target.parent_path().empty()) {
        return false;
    }
    try {
        // Only RunTimeError is turned into false; any other exception passes to the caller, and
        // the callers here catch everything.
        AtomicWriteFile(target, bytes);
        return true;
    } catch (const RunTimeError&) {
        return false;
    }
}

std::optional<std::string> ReadWholeFile(const fs::path& source)
{
    // Binary mode keeps bytes such as CR LF line ends unchanged in the copy.
    std::ifstream in(source, std::ios::in | std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // Only a bad stream counts as a read error here.
    if (in.bad()) {
        return std::nullopt;
    }
    return bytes.str();
}

// Copies source over target (replacing it) through a temporary file.
bool CopyFileReplacing(const fs::path& source, const fs::path& target)
{
    const std::optional<std::string> bytes = ReadWholeFile(source);
    return bytes && WriteFileReplacing(target, *bytes);
}

// Where the program's own files are found. They are installed in the "data"
// folder beside the executable.
fs::path ProgramFile(const fs::path& relative)
{
    const fs::path folder = ProgramDataFolder();
    // An empty result tells callers there is no program folder to copy from.
    return folder.empty() ? fs::path() : folder / relative;
}

// An absolute path from an environment variable, or nothing.
std::optional<fs::path> AbsoluteFromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    fs::path path(value);
    // A relative value such as HOME="home/x" is rejected rather than resolved against the current
    // folder.
    if (!path.is_absolute()) {
        return std::nullopt;
    }
    return path;
}

} // namespace

std::string FirstRunDefaultIniText(const fs::path& folder)
{
    const std::string lines[] = {
        "[DEF_General]",
        "HelpFile = help\\TolveHelp.chm",
        "DataDir=" + (folder / "data").string(),
        "TemplateDir=" + (folder / "templates").string(),
        "DefaultEditor = notepad.exe",
        "[DEF_AccidentCost]",
        "SVeh_AccidentCost_PriorToGiveway = 285000",
        "SVeh_AccidentCost_AfterTheGiveway = 166600",
        "RearEnd_AccidentCost = 29600",
        "EntCir_AccidentCost = 70100",
        "SideSwipe_AccidentCost = 75600",
        "ExitCir_AccidentCost = 94900",
        "Other_AccidentCost = 139500",
        "[DEF_VIEW]",
        "Scale=1000",
        "Direction = 0.0",
        "ShowNorth = 1",
        "ShowLegNo = 1",
    };
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        // Every line, the last one included, ends with CR LF.
        text += "\r\n";
    }
    return text;
}

fs::path InitUserDataFolder()
{
    try {
        const fs::path local = GetSpecialFolderPath(LocalAppDataFolderCode);
        if (local.empty()) {
            // Without a local folder, the program's own data folder is answered and nothing is
            // created.
            return ProgramDataFolder();
        }
        if (!DirExists(local)) {
            CreateFolder(local);
        }
        const fs::path folder = local / "TOLVE";
        // Order matters because CreateFolder makes only one level: TOLVE must exist before data
        // and templates.
        for (const fs::path& sub : {folder, folder / "data", folder / "templates"}) {
            if (!DirExists(sub) && !CreateFolder(sub)) {
                return {};
            }
        }
        // An existing default.ini is never overwritten, so the user's saved settings survive each
        // start.
        if (!FileExists(folder / "default.ini")) {
            CreateDefaultIniFile(folder);
        }
        const fs::path styleSheet = folder / "data" / "TOLVE_report.xsl";
        const fs::path programStyleSheet = ProgramFile("TOLVE_report.xsl");
        if (!FileExists(styleSheet) && !programStyleSheet.empty() && FileExists(programStyleSheet)) {
            // The stylesheet goes into the data subfolder here, while CreateDefaultIniFile puts
            // its copy directly in folder.
            if (!CopyFileReplacing(programStyleSheet, styleSheet)) {
                return {};
            }
        }
        InstallTemplateFiles(folder / "templates");
        return folder;
    } catch (...) {
        return {};
    }
}

void CreateDefaultIniFile(const fs::path& folder)
{
    if (folder.empty()) {
        return;
    }
    try {
        const fs::path programIni = ProgramFile("default.ini");
        // The program's own default.ini is preferred; the built-in first-run text is used only
        // when it is absent.
        const bool written = (!programIni.empty() && FileExists(programIni))
                                 ? CopyFileReplacing(programIni, folder / "default.ini")
                                 : WriteFileReplacing(folder / "default.ini", FirstRunDefaultIniText(folder));
        if (!written) {
            return;
        }
        const fs::path styleSheet = ProgramFile("TOLVE_report.xsl");
        if (!styleSheet.empty() && FileExists(styleSheet) &&
            !CopyFileReplacing(styleSheet, folder / "TOLVE_report.xsl")) {
            return;
        }
        const fs::path sample = ProgramFile("sample.rnd");
        if (!sample.empty() && FileExists(sample)) {
            // The sample copy is the last step, so its result is not checked.
            CopyFileReplacing(sample, folder / "data" / "sample.rnd");
        }
    } catch (...) {
        // stops silently
    }
}

void InstallTemplateFiles(const fs::path& folder)
{
    if (folder.empty()) {
        return;
    }
    try {
        const fs::path programTemplates = ProgramFile("templates");
        if (programTemplates.empty()) {
            return;
        }
        for (const char* name : TemplateProjectNames) {
            const fs::path target = folder / name;
            const fs::path source = programTemplates / name;
            // Existing targets are never overwritten and missing sources are skipped; only a
            // failed copy ends the loop, leaving later names uninstalled.
            if (!FileExists(target) && FileExists(source) && !CopyFileReplacing(source, target)) {
                return;
            }
        }
    } catch (...) {
        // stops silently
    }
}

fs::path GetSpecialFolderPath(int32_t code)
{
    if (code != LocalAppDataFolderCode) {
        return {};
    }
    try {
        fs::path folder;
        if (auto dataHome = AbsoluteFromEnvironment("XDG_DATA_HOME")) {
            folder = *dataHome;
        } else if (auto home = AbsoluteFromEnvironment("HOME")) {
            folder = *home / ".local" / "share";
        } else {
            return {};
        }
        std::error_code ec;
        // The error_code forms keep filesystem failures from throwing; an existing folder is no
        // error.
        fs::create_directories(folder, ec);
        if (ec || !fs::is_directory(folder, ec)) {
            return {};
        }
        return folder;
    } catch (...) {
        return {};
    }
}

bool FileExists(const fs::path& name)
{
    if (name.empty()) {
        return false;
    }
    std::error_code ec;
    return fs::exists(name, ec);
}

bool DirExists(const fs::path& path)
{
    if (path.empty()) {
        return false;
    }
    std::error_code ec;
    // The X_OK test asks for search permission, so a folder that cannot be entered counts as not
    // existing.
    return fs::is_directory(path, ec) && ::access(path.c_str(), X_OK) == 0;
}

bool CreateFolder(const fs::path& path)
{
    if (path.empty()) {
        return false;
    }
    std::error_code ec;
    // create_directory answers false when the folder already exists, which is why this reports
    // failure in that case.
    return fs::create_directory(path, ec) && !ec;
}

void DeleteFolder(const fs::path& path, UserPrompt& prompt)
{
    int number = 0;
    std::string description;
    std::error_code ec;
    // symlink_status does not follow links, so a link to a folder is not a directory here and is
    // reported rather than removed. An empty path gets a status of type none and reports "Path not
    // found .... 76".
    const fs::file_status status = path.empty() ? fs::file_status() : fs::symlink_status(path, ec);
    if (!fs::exists(status)) {
        number = 76;
        description = "Path not found";
    } else if (!fs::is_directory(status) || !fs::remove(path, ec) || ec) {
        // Only an empty folder is removed: never a file or a folder's contents.
        number = 75;
        description = "Path/File access error";
    } else {
        return;
    }
    prompt.ShowMessage(description + " .... " + std::to_string(number), ApplicationTitle(),
                       UserPrompt::Kind::Information);
}

bool IsValidDirectoryName(const fs::path& path, UserPrompt& prompt)
{
    if (DirExists(path)) {
        return true;
    }
    // The folder made for the test is removed again; a failed removal is only shown through the
    // prompt, and true is still answered.
    if (CreateFolder(path)) {
        DeleteFolder(path, prompt);
        return true;
    }
    return false;
}

std::string GetDirectoryPart(const std::string& text, const std::string& separator)
{
    if (separator.empty() || text.empty()) {
        return {};
    }
    const std::size_t step = separator.size();
    // 1-based positions from the last character back towards the first.
    std::size_t pos = text.size();
    while (true) {
        // For "a::b" with "::", pos 4 compares "b" and fails, then pos 2 matches and "a" is
        // answered. Near the end, fewer than step characters are compared, which never equals the
        // separator.
        if (text.compare(pos - 1, step, separator) == 0) {
            return text.substr(0, pos - 1);
        }
        // Stops before pos - 1 could go below zero.
        if (pos <= step) {
            break;
        }
        pos -= step;
    }
    return {};
}

} // namespace tolve::UtilityFileOps
