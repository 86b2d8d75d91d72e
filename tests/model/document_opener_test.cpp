/*
 * Tests opening a document with the desktop's default handler, plus the helpers around it.
 * ShellOpenMessage maps a numeric result to a message, OpenDocument and ShellOpen start xdg-open,
 * and GetTempFilePath and DeleteFileIfExists deal with temporary files. The OpenDocumentTest
 * fixture puts a fake xdg-open script first on PATH, so each call is recorded in a file under a
 * fresh temporary folder instead of launching anything. SetUp saves PATH and TearDown restores it
 * and removes the folder, so tests that change PATH or FAKE_OPEN_EXIT leave the process
 * environment as they found it.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "geometry/run_time_error.h"
#include "model/document_opener.h"
#include "temp_folder.h"

namespace tolve {
namespace {

namespace fs = std::filesystem;
using namespace TOLVE_Utility;

TEST(ShellOpenMessage, CodeTable)
{
    struct Case {
        int32_t code;
        const char* message;
    };
    // Codes above 32 mean success and give an empty message. The listed failure codes have fixed
    // texts, and anything else, such as 0, 1, 12 or a negative code, gives "Unknown error".
    const Case cases[] = {
        {33, ""},
        {42, ""},
        {2, "File not found"},
        {3, "Path not found"},
        {5, "Access denied"},
        {8, "Out of memory"},
        {11, "Invalid EXE file or error in EXE image"},
        {26, "A sharing violation has occured"},
        {27, "Incomplete or invalid file association"},
        {28, "DDE Time out"},
        {29, "DDE transaction failed"},
        {30, "DDE Busy"},
        {31, "No Association for file extension"},
        {32, "DLL not found"},
        {0, "Unknown error"},
        {1, "Unknown error"},
        {12, "Unknown error"},
        {-1, "Unknown error"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShellOpenMessage(c.code), c.message) << c.code;
    }
}

// Puts a fake xdg-open first on PATH. It records its arguments, one a line,
// and ends with the status in FAKE_OPEN_EXIT.
class OpenDocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X's in place, so pattern must be a writable array; afterwards it
        // names the created folder.
        char pattern[] = "/tmp/tolve_open_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root_ = pattern;
        // PATH may be unset; savedPath_ then stays empty and TearDown has nothing to restore.
        if (const char* path = std::getenv("PATH")) {
            savedPath_ = path;
        }
        fs::create_directories(root_ / "bin");
        const fs::path opener = root_ / "bin" / "xdg-open";
        // The script writes the argument count and then each argument on its own line. A single
        // path containing blanks therefore shows as "1" followed by the whole path.
        std::ofstream(opener) << "#!/bin/sh\n"
                                 "printf '%s\\n' \"$#\" \"$@\" > \"" << (root_ / "record").string() << "\"\n"
                                 "exit \"${FAKE_OPEN_EXIT:-0}\"\n";
        // Without the execute bit the opener could not be started from PATH.
        fs::permissions(opener, fs::perms::owner_all);
        ::setenv("PATH", ((root_ / "bin").string() + ":/usr/bin:/bin").c_str(), 1);
        ::unsetenv("FAKE_OPEN_EXIT");
    }
    void TearDown() override
    {
        if (savedPath_) {
            ::setenv("PATH", savedPath_->c_str(), 1);
        }
        ::unsetenv("FAKE_OPEN_EXIT");
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing during teardown.
        fs::remove_all(root_, ec);
    }

    fs::path MakeDocument(const std::string& name)
    {
        const fs::path document = root_ / name;
        // The file only needs to exist; its content is never read by the test.
        std::ofstream(document) << "<html/>";
        return document;
    }

    fs::path root_;
    std::optional<std::string> savedPath_;
};

TEST_F(OpenDocumentTest, PathReachesTheOpenerAsOneArgumentWithoutAShell)
{
    // The second name is full of shell metacharacters. The record must show it as exactly one
    // argument, and no command inside it may run, which the checks for "injected" and "sub" in
    // both the current folder and the temporary folder confirm.
    for (const std::string name : {"TOLVE Report a.html", "-x; touch injected $(touch sub) 'q\" `b`.html"}) {
        const fs::path document = MakeDocument(name);
        EXPECT_EQ(OpenDocument(document), "") << name;
        EXPECT_EQ(ReadBytes(root_ / "record"), "1\n" + document.string() + "\n");
    }
    EXPECT_FALSE(fs::exists("injected"));
    EXPECT_FALSE(fs::exists("sub"));
    EXPECT_FALSE(fs::exists(root_ / "injected"));
}

TEST_F(OpenDocumentTest, RelativePathIsPassedAbsolute)
{
    const fs::path document = MakeDocument("relative.html");
    const fs::path saved = fs::current_path();
    // ShellOpen is given a name relative to the temporary folder and must record its absolute
    // path. The current folder is restored straight after the call.
    fs::current_path(root_);
    EXPECT_EQ(ShellOpen("relative.html"), ShellOpenSucceeded);
    fs::current_path(saved);
    EXPECT_EQ(ReadBytes(root_ / "record"), "1\n" + document.string() + "\n");
}

TEST_F(OpenDocumentTest, FailuresBecomeMessages)
{
    const fs::path document = MakeDocument("report.xyz");
    struct Case {
        const char* exitStatus;
        const char* message;
    };
    // Exit statuses 3 and 4 from the opener both map to the missing-association message, 2 maps to
    // file not found, and any other failure maps to unknown.
    const Case cases[] = {
        {"3", "No Association for file extension"},
        {"4", "No Association for file extension"},
        {"2", "File not found"},
        {"1", "Unknown error"},
    };
    for (const Case& c : cases) {
        ::setenv("FAKE_OPEN_EXIT", c.exitStatus, 1);
        EXPECT_EQ(OpenDocument(document), c.message) << c.exitStatus;
    }
    ::unsetenv("FAKE_OPEN_EXIT");

    // Removing the record first lets the final check show that a missing file, a missing folder or
    // an empty path is reported before any opener is started.
    fs::remove(root_ / "record");
    EXPECT_EQ(OpenDocument(root_ / "missing.html"), "File not found");
    EXPECT_EQ(OpenDocument(root_ / "no folder" / "a.html"), "Path not found");
    EXPECT_EQ(OpenDocument(""), "File not found");
    EXPECT_FALSE(fs::exists(root_ / "record")) << "nothing is started for a missing file";

    // No opener installed on the system.
    ::setenv("PATH", (root_ / "nothing").c_str(), 1);
    // With PATH pointing at a folder that does not exist, no opener can be found, and this is
    // reported as a missing association.
    EXPECT_EQ(OpenDocument(document), "No Association for file extension");
}

TEST_F(OpenDocumentTest, UnreadableDocumentIsAccessDenied)
{
    // Root reads a file whatever its mode bits, so the access check could not fail.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not stop root";
    }
    const fs::path document = MakeDocument("secret.html");
    fs::permissions(document, fs::perms::none);
    EXPECT_EQ(OpenDocument(document), "Access denied");
}

TEST(TempFilePath, NewNameInTheTemporaryFolderWithoutAFile)
{
    // Two calls must give different names inside the system temporary folder, and neither call
    // creates the file.
    const fs::path first = GetTempFilePath();
    const fs::path second = GetTempFilePath();
    EXPECT_EQ(first.parent_path(), fs::temp_directory_path());
    EXPECT_FALSE(fs::exists(first));
    EXPECT_NE(first, second);
}

TEST(DeleteFileIfExists, DeletesWritableFilesAndRefusesReadOnlyOnes)
{
    const TempFolder temp;
    const fs::path& root = temp.path;
    const fs::path file = root / "a.txt";
    const fs::path readOnly = root / "b.txt";
    std::ofstream(file) << "a";
    std::ofstream(readOnly) << "b";
    // On POSIX, removing a file depends on its folder's permissions. Refusing a read-only file is
    // therefore DeleteFileIfExists's own rule, reported as ErrPathFileAccess.
    fs::permissions(readOnly, fs::perms::owner_read);

    // A missing file is not an error.
    EXPECT_NO_THROW(DeleteFileIfExists(root / "missing.txt"));
    DeleteFileIfExists(file);
    EXPECT_FALSE(fs::exists(file));
    try {
        DeleteFileIfExists(readOnly);
        ADD_FAILURE() << "a read-only file is not forced";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.Number(), ErrPathFileAccess);
    }
    EXPECT_TRUE(fs::exists(readOnly));
}

} // namespace
} // namespace tolve
