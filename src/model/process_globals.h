#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace tolve {

class ErrorClass;

// The few values shared by the whole process. Start-up sets each of them once;
// everything else only reads them.

// Per-user data folder (default.ini, error.log, data/, templates/). Empty until
// start-up stores the result of UtilityFileOps::InitUserDataFolder, and empty
// for the whole run when that set-up failed.
const std::filesystem::path& UserDataFolder();
void SetUserDataFolder(const std::filesystem::path& folder);

// A file directly inside the data folder, or an empty path while the data
// folder is unknown (so no name is ever built at the filesystem root).
std::filesystem::path UserDataFile(const std::string& name);

// True when the command line asked for a silent run ("-S").
bool SilentMode();
void SetSilentMode(bool silent);

// The application title used in captions and in error.log ("TOLVE").
const std::string& ApplicationTitle();

// Version numbers of the program, and the version text shown after the
// application title: " V" + major + "." + minor (two digits) + "." + revision
// (two digits), e.g. " V1.03.06". SetProgramVersion sets both.
struct ProgramVersionNumbers {
    int Major = 0;
    int Minor = 0;
    int Revision = 0;
};
const ProgramVersionNumbers& ProgramVersion();
void SetProgramVersion(const ProgramVersionNumbers& version);
std::string MakeVersionText(const ProgramVersionNumbers& version);
const std::string& VersionText();

// The folder of the executable. Read-only program data lives in its "data"
// subfolder: data/TOLVE_report.xsl, data/sample.rnd, data/templates/*.rnd
// (and data/default.ini when the program ships one).
// Until SetProgramFolder is called, it is found from /proc/self/exe.
const std::filesystem::path& ProgramFolder();
void SetProgramFolder(const std::filesystem::path& folder);
std::filesystem::path ProgramDataFolder();

// The one error reporter of the run. Before start-up installs its own, a
// reporter without a prompt stands in (it only appends to error.log).
ErrorClass& ErrorReporter();
void SetErrorReporter(std::unique_ptr<ErrorClass> reporter);

} // namespace tolve
