/*
 * Opens documents with the desktop's opener and gives the result as a classic shell code, with
 * texts for those codes, plus temporary-name and delete helpers. ShellOpen checks the path, starts
 * xdg-open through posix_spawnp and polls its exit for up to OpenerWait. OpenDocument turns that
 * code into a message through ShellOpenMessage. GetTempFilePath and DeleteFileIfExists stand
 * alone.
 */
#include "model/document_opener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <random>
#include <thread>

#include "geometry/run_time_error.h"
#include "model/process_globals.h"
#include "model/utility_file_ops.h"

extern char** environ;

namespace tolve::TOLVE_Utility {
namespace fs = std::filesystem;

namespace {

constexpr int32_t CodeFileNotFound = 2;
constexpr int32_t CodePathNotFound = 3;
constexpr int32_t CodeAccessDenied = 5;
constexpr int32_t CodeOutOfMemory = 8;
constexpr int32_t CodeNoAssociation = 31;
constexpr int32_t CodeUnknown = 0;

// How long to wait for xdg-open to report a failure before taking it as
// started. It normally hands the file over and ends at once; in some desktops
// it stays with the program it started.
constexpr auto OpenerWait = std::chrono::seconds(2);

// xdg-open's exit status in terms of the failure codes.
int32_t CodeForOpenerExit(int status)
{
    // An opener ended by a signal gives no usable exit status.
    if (!WIFEXITED(status)) {
        return CodeUnknown;
    }
    switch (WEXITSTATUS(status)) {
    case 0: return ShellOpenSucceeded;
    case 2: return CodeFileNotFound;       // a file passed does not exist
    case 3:                                // a required tool was not found
    case 4: return CodeNoAssociation;      // no program could open it
    default: return CodeUnknown;
    }
}

int32_t CodeForSpawnError(int error)
{
    switch (error) {
    case ENOENT: return CodeNoAssociation;  // no xdg-open on this system
    case EACCES: return CodeAccessDenied;
    case ENOMEM:
    case EAGAIN: return CodeOutOfMemory;
    default: return CodeUnknown;
    }
}

} // namespace

int32_t ShellOpen(const fs::path& file)
{
    // Any exception from the filesystem calls or from starting the reaper thread is answered with
    // CodeUnknown, which ShellOpenMessage shows as "Unknown error".
    try {
        if (file.empty()) {
            return CodeFileNotFound;
        }
        std::error_code ec;
        // An absolute path cannot be mistaken for an option of the opener.
        const fs::path target = fs::absolute(file, ec);
        if (ec) {
            return CodePathNotFound;
        }
        // The folder is checked before the file, so a missing folder gives 3 rather than 2.
        if (!fs::is_directory(target.parent_path(), ec)) {
            return CodePathNotFound;
        }
        if (!fs::exists(target, ec)) {
            return CodeFileNotFound;
        }
        if (::access(target.c_str(), R_OK) != 0) {
            return CodeAccessDenied;
        }

        posix_spawn_file_actions_t actions;
        if (posix_spawn_file_actions_init(&actions) != 0) {
            return CodeOutOfMemory;
        }
        const fs::path workFolder = ProgramFolder();
        // The opener runs in the program folder only when that folder exists; otherwise it
        // inherits the current folder.
        if (UtilityFileOps::DirExists(workFolder)) {
            posix_spawn_file_actions_addchdir_np(&actions, workFolder.c_str());
        }
        std::string program = "xdg-open";
        std::string argument = target.string();
        // posix_spawnp takes non-const char pointers, so the texts are held in local strings whose
        // buffers outlive the call.
        char* argv[] = {program.data(), argument.data(), nullptr};
        pid_t pid = 0;
        // posix_spawnp searches PATH for xdg-open; a missing opener comes back as ENOENT, which is
        // mapped to 31.
        const int spawnError = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawnError != 0) {
            return CodeForSpawnError(spawnError);
        }

        const auto deadline = std::chrono::steady_clock::now() + OpenerWait;
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            const pid_t done = ::waitpid(pid, &status, WNOHANG);
            if (done == pid) {
                return CodeForOpenerExit(status);
            }
            // EINTR just retries on the next pass; any other error means the child can no longer
            // be waited for here.
            if (done < 0 && errno != EINTR) {
                return ShellOpenSucceeded;  // already collected elsewhere: it did start
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Still running: it has the document. Collect it when it ends.
        std::thread([pid] {
            int status = 0;
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
        return ShellOpenSucceeded;
    } catch (...) {
        return CodeUnknown;
    }
}

std::string ShellOpenMessage(int32_t code)
{
    // 33 and up is success, so the text is empty; zero, negatives and unlisted numbers fall to
    // "Unknown error".
    if (code > 32) {
        return "";
    }
    switch (code) {
    case 2: return "File not found";
    case 3: return "Path not found";
    case 5: return "Access denied";
    case 8: return "Out of memory";
    case 11: return "Invalid EXE file or error in EXE image";
    case 26: return "A sharing violation has occured";
    case 27: return "Incomplete or invalid file association";
    case 28: return "DDE Time out";
    case 29: return "DDE transaction failed";
    case 30: return "DDE Busy";
    case 31: return "No Association for file extension";
    case 32: return "DLL not found";
    default: return "Unknown error";
    }
}

std::string OpenDocument(const fs::path& file)
{
    return ShellOpenMessage(ShellOpen(file));
}

fs::path GetTempFilePath()
{
    std::error_code ec;
    fs::path folder = fs::temp_directory_path(ec);
    if (ec) {
        folder = "/tmp";
    }
    std::random_device device;
    std::mt19937 generator(device());
    // Each name takes one value of 0..0xFFFF written as four hex digits, high digit first: 0x1A2F
    // gives tol1A2F.tmp.
    std::uniform_int_distribution<unsigned> digit(0, 0xFFFF);
    const char* hex = "0123456789ABCDEF";
    for (int attempt = 0; attempt < 100; ++attempt) {
        const unsigned n = digit(generator);
        std::string name = "tol";
        for (int shift = 12; shift >= 0; shift -= 4) {
            name += hex[(n >> shift) & 0xF];
        }
        name += ".tmp";
        if (!fs::exists(folder / name, ec)) {
            return folder / name;
        }
    }
    // After 100 names that all exist, this fixed name is returned without being checked.
    return folder / "tol0000.tmp";
}

void DeleteFileIfExists(const fs::path& path)
{
    std::error_code ec;
    // symlink_status judges a link itself, so a link, even one to a folder, is removed rather than
    // its target.
    const fs::file_status status = fs::symlink_status(path, ec);
    if (path.empty() || !fs::exists(status)) {
        return;
    }
    if (fs::is_directory(status)) {
        throw RunTimeError(ErrFileNotFound, "File not found");
    }
    // Only a regular file lacking the owner write bit counts as read-only; it raises without any
    // removal being tried.
    const bool readOnly = fs::is_regular_file(status) &&
                          (status.permissions() & fs::perms::owner_write) == fs::perms::none;
    // A remove that deletes nothing, as when the file vanished after the check, raises as well.
    if (readOnly || !fs::remove(path, ec) || ec) {
        throw RunTimeError(ErrPathFileAccess, "Path/File access error");
    }
}

} // namespace tolve::TOLVE_Utility
