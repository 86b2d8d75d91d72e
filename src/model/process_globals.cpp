/*
 * Keeps the values shared by the whole process behind accessor functions, most as function-local
 * statics built on their first call. Setters overwrite them in place. SetProgramVersion updates
 * the numbers and their cached text together, so VersionText always matches ProgramVersion. The
 * program folder starts as the executable's folder, and the error reporter starts as a default
 * ErrorClass until one is installed.
 */
#include "model/process_globals.h"

#include "model/error_reporter.h"

namespace tolve {
namespace {

std::filesystem::path& UserDataFolderValue()
{
    static std::filesystem::path folder;
    return folder;
}

bool silentMode = false;

ProgramVersionNumbers& VersionValue()
{
    static ProgramVersionNumbers version;
    return version;
}

std::string& VersionTextValue()
{
    // Starts as the text of all-zero numbers, " V.00.00", so VersionText has a value before
    // SetProgramVersion runs.
    static std::string text = MakeVersionText(ProgramVersionNumbers{});
    return text;
}

std::filesystem::path ExecutableFolder()
{
    std::error_code ec;
    // When the link cannot be read the result is empty, and ProgramDataFolder then returns empty
    // as well.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) {
        return {};
    }
    return exe.parent_path();
}

std::filesystem::path& ProgramFolderValue()
{
    // Looked up once, on the first call to ProgramFolder or SetProgramFolder.
    static std::filesystem::path folder = ExecutableFolder();
    return folder;
}

std::unique_ptr<ErrorClass>& ReporterValue()
{
    static std::unique_ptr<ErrorClass> reporter = std::make_unique<ErrorClass>();
    return reporter;
}

} // namespace

const std::filesystem::path& UserDataFolder() { return UserDataFolderValue(); }

void SetUserDataFolder(const std::filesystem::path& folder) { UserDataFolderValue() = folder; }

std::filesystem::path UserDataFile(const std::string& name)
{
    const std::filesystem::path& folder = UserDataFolder();
    // An empty name also gives an empty path, so the folder itself is never returned as a file.
    if (folder.empty() || name.empty()) {
        return {};
    }
    return folder / name;
}

bool SilentMode() { return silentMode; }

void SetSilentMode(bool silent) { silentMode = silent; }

const std::string& ApplicationTitle()
{
    static const std::string title = "TOLVE";
    return title;
}

const ProgramVersionNumbers& ProgramVersion() { return VersionValue(); }

void SetProgramVersion(const ProgramVersionNumbers& version)
{
    VersionValue() = version;
    VersionTextValue() = MakeVersionText(version);
}

std::string MakeVersionText(const ProgramVersionNumbers& version)
{
    // Major without leading zeros (a zero major shows as nothing), minor and
    // revision as at least two digits.
    auto twoDigits = [](int n) {
        // The sign is added after padding, so -5 becomes "-05" rather than "0-5".
        std::string s = std::to_string(n < 0 ? -n : n);
        if (s.size() < 2) {
            s.insert(0, 2 - s.size(), '0');
        }
        if (n < 0) {
            s.insert(0, 1, '-');
        }
        return s;
    };
    std::string text = " V";
    // For {1, 3, 6} this gives " V1.03.06"; for {0, 12, 100} it gives " V.12.100".
    if (version.Major != 0) {
        text += std::to_string(version.Major);
    }
    text += '.';
    text += twoDigits(version.Minor);
    text += '.';
    text += twoDigits(version.Revision);
    return text;
}

const std::string& VersionText() { return VersionTextValue(); }

const std::filesystem::path& ProgramFolder() { return ProgramFolderValue(); }

void SetProgramFolder(const std::filesystem::path& folder) { ProgramFolderValue() = folder; }

std::filesystem::path ProgramDataFolder()
{
    const std::filesystem::path& folder = ProgramFolder();
    if (folder.empty()) {
        return {};
    }
    return folder / "data";
}

ErrorClass& ErrorReporter() { return *ReporterValue(); }

void SetErrorReporter(std::unique_ptr<ErrorClass> reporter)
{
    // A null reporter is ignored, so the held pointer stays non-null for ErrorReporter to
    // dereference.
    if (reporter) {
        ReporterValue() = std::move(reporter);
    }
}

} // namespace tolve
