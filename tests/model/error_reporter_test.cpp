/*
 * Tests ErrorClass, which shows an error message through a UserPrompt and appends a fixed-format
 * record to error.log in the user data folder. ErrorReport takes a source and a variable dump,
 * plus either an explicit number and description or those of the exception being handled.
 * LogMessage writes a record without showing anything. The fixture points the process-wide user
 * data folder at a temporary folder and the program version at 1.3.6, restoring both afterwards.
 * RecordingPrompt collects each shown message and each busy-state change so the tests can check
 * them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "geometry/run_time_error.h"
#include "model/error_reporter.h"
#include "model/process_globals.h"
#include "temp_folder.h"

namespace tolve {
namespace {

namespace fs = std::filesystem;

// Splits on CR LF only and drops any text after the last CR LF. The check after the loop flags
// such a trailing fragment, including a line ended by a bare LF.
std::vector<std::string> ReadLines(const fs::path& path)
{
    const std::string text = ReadBytes(path);
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Each search restarts at start, so an empty line between two CR LF pairs becomes an empty
    // string.
    for (std::size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    EXPECT_EQ(start, text.size()) << "every line ends in CR LF";
    return lines;
}

// A temporary data folder and version 1.3.6 for the length of a test.
class ErrorReporterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/tolve_err_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder_ = pattern;
        // The current values are saved before the change so TearDown can put back whatever was set
        // before this test.
        savedFolder_ = UserDataFolder();
        savedVersion_ = ProgramVersion();
        SetUserDataFolder(folder_);
        SetProgramVersion({1, 3, 6});
    }
    void TearDown() override
    {
        SetUserDataFolder(savedFolder_);
        SetProgramVersion(savedVersion_);
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    fs::path Log() const { return folder_ / "error.log"; }

    fs::path folder_, savedFolder_;
    ProgramVersionNumbers savedVersion_;
};

TEST_F(ErrorReporterTest, ReportShowsTheMessageAndAppendsTheRecord)
{
    RecordingPrompt prompt;
    const ErrorClass reporter(prompt);
    ASSERT_FALSE(fs::exists(Log()));
    // ErrorReport is called inside the catch block so it can take the active exception's number
    // and description when none are passed.
    try {
        throw RunTimeError(ErrDivisionByZero, "Division by zero");
    } catch (...) {
        reporter.ErrorReport("RoundaboutMainForm:Form_Load", "leg=3");
    }

    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].title, "Application Error");
    EXPECT_EQ(prompt.messages[0].kind, UserPrompt::Kind::Critical);
    EXPECT_EQ(prompt.messages[0].text,
              "An unexpected error has occured in this application.\n\n"
              "To assist in determining the cause of the error, details about the current status of the "
              "application have been written to file. Please contact the provider of this application "
              "regarding the problem and how this file can be retrieved and returned to the provider for "
              "analysis.\n\nPlease exit the application now to avoid loss of data.");
    // Busy is switched on and then off once per report.
    EXPECT_EQ(prompt.busyCalls, (std::vector<bool>{true, false}));

    const std::vector<std::string> lines = ReadLines(Log());
    // Each record is 23 lines: the header, date and time, then the debug block, ending with three
    // blank lines. Later tests use 23 as the offset from one record to the next.
    ASSERT_EQ(lines.size(), 23u);
    const std::string eq112(112, '='), eq65(65, '=');
    EXPECT_EQ(lines[0], eq112);
    EXPECT_EQ(lines[1], "ERROR LOG RECORD for TOLVE, version 1.3.6");
    EXPECT_EQ(lines[2], eq112);
    // Date and time vary between runs, so only their prefixes and a non-empty value are checked.
    EXPECT_EQ(lines[3].rfind("Date: ", 0), 0u);
    EXPECT_GT(lines[3].size(), 6u);
    EXPECT_EQ(lines[4].rfind("Time: ", 0), 0u);
    EXPECT_GT(lines[4].size(), 6u);
    const std::vector<std::string> rest(lines.begin() + 5, lines.end());
    EXPECT_EQ(rest, (std::vector<std::string>{"", "Debug Information:", std::string(18, '-'), "",
                                              "Source:      RoundaboutMainForm:Form_Load",
                                              "Number:      11", "Description: Division by zero", "",
                                              "Variable Dump:", std::string(14, '-'), "leg=3", "", eq65,
                                              "                End of Debug Information", eq65, "", "", ""}));
}

TEST_F(ErrorReporterTest, RecordsAccumulateAndNumberZeroIsUnknown)
{
    RecordingPrompt prompt;
    const ErrorClass reporter(prompt);
    // An explicit number of 0 counts as no number. The record shows "unknown" for both number and
    // description, and the given text is not used.
    reporter.ErrorReport("Main", "", 0, "ignored");
    try {
        throw RunTimeError(-5, "Negative");
    } catch (const RunTimeError&) {
        // With no number passed, the active RunTimeError's number and text are used, including a
        // negative number.
        reporter.ErrorReport("Main", "");
    }
    try {
        throw std::out_of_range("vector index");
    } catch (const std::exception&) {
        // A standard exception has no number, so the record says "unknown" and uses what() as the
        // description.
        reporter.ErrorReport("RoundaboutMainForm:mnuFile_Click", "");
    }

    const std::vector<std::string> lines = ReadLines(Log());
    ASSERT_EQ(lines.size(), 69u);
    EXPECT_EQ(lines[10], "Number:      unknown");
    EXPECT_EQ(lines[11], "Description: unknown");
    EXPECT_EQ(lines[23], std::string(112, '='));
    EXPECT_EQ(lines[23 + 10], "Number:      -5");
    EXPECT_EQ(lines[23 + 11], "Description: Negative");
    // An exception without a number of its own keeps its text.
    EXPECT_EQ(lines[46 + 9], "Source:      RoundaboutMainForm:mnuFile_Click");
    EXPECT_EQ(lines[46 + 10], "Number:      unknown");
    EXPECT_EQ(lines[46 + 11], "Description: vector index");
    for (int record = 0; record < 3; ++record) {
        EXPECT_EQ(lines[record * 23 + 20], "");
        EXPECT_EQ(lines[record * 23 + 22], "");
    }
    EXPECT_EQ(prompt.messages.size(), 3u);
}

// A silent run's message (standard error) gives the reason as well, which
// an interactive run leaves to error.log; the record is the same in both.
// A logged message shows nothing and keeps its text as the description.
TEST_F(ErrorReporterTest, SilentRunMessageGivesTheReasonAndLoggedMessagesShowNothing)
{
    const bool wasSilent = SilentMode();
    RecordingPrompt prompt;
    const ErrorClass reporter(prompt);
    const std::string reason = "Path/File access error: /x/TOLVE Geometry site.12da (Permission denied)";
    // The same explicit reason is reported once interactively and once silently. Only the silent
    // message appends the reason after a blank line.
    for (const bool silent : {false, true}) {
        SetSilentMode(silent);
        reporter.ErrorReport("RoundaboutMainForm:Form_Load", "", ErrPathFileAccess, reason);
    }
    // Silent mode is still on here, but with number 0 the text is discarded, so there is nothing
    // to append.
    reporter.ErrorReport("Main", "", 0, "ignored");
    SetSilentMode(wasSilent);
    ASSERT_EQ(prompt.messages.size(), 3u);
    EXPECT_EQ(prompt.messages[0].text.find(reason), std::string::npos);
    EXPECT_EQ(prompt.messages[1].text, prompt.messages[0].text + "\n\n" + reason);
    EXPECT_EQ(prompt.messages[2].text, prompt.messages[0].text); // nothing known to add

    // LogMessage adds a fourth record, with number "unknown" and the message as its description,
    // and shows no prompt.
    reporter.LogMessage("RoundaboutVPathClass.GenerateCirSegments", "Cannot generate CAL path", "FromLeg=2");
    EXPECT_EQ(prompt.messages.size(), 3u);
    const std::vector<std::string> lines = ReadLines(Log());
    ASSERT_EQ(lines.size(), 4 * 23u);
    EXPECT_EQ(lines[11], "Description: " + reason);
    EXPECT_EQ(lines[23 + 11], "Description: " + reason);
    EXPECT_EQ(lines[69 + 9], "Source:      RoundaboutVPathClass.GenerateCirSegments");
    EXPECT_EQ(lines[69 + 10], "Number:      unknown");
    EXPECT_EQ(lines[69 + 11], "Description: Cannot generate CAL path");
    // Offset 15 is the line after the Variable Dump underline, which holds the dump text.
    EXPECT_EQ(lines[69 + 15], "FromLeg=2");
}

TEST_F(ErrorReporterTest, UnwritableLogRaisesNothing)
{
    RecordingPrompt prompt;
    const ErrorClass reporter(prompt);
    // No data folder: nothing is written (never a file at the filesystem root).
    SetUserDataFolder(fs::path());
    EXPECT_NO_THROW(reporter.ErrorReport("Main", "", 6, "Overflow"));
    // A data folder that is missing, and an error.log that is a folder.
    SetUserDataFolder(folder_ / "missing");
    EXPECT_NO_THROW(reporter.ErrorReport("Main", "", 6, "Overflow"));
    SetUserDataFolder(folder_);
    // A folder named error.log makes opening the log as a file fail.
    fs::create_directories(Log());
    EXPECT_NO_THROW(reporter.ErrorReport("Main", "", 6, "Overflow"));

    // The reporter does not create a missing data folder.
    EXPECT_FALSE(fs::exists(folder_ / "missing"));
    EXPECT_EQ(prompt.messages.size(), 3u);
    // Even when the log cannot be written, each report still shows its message and switches busy
    // on and off.
    EXPECT_EQ(prompt.busyCalls, (std::vector<bool>{true, false, true, false, true, false}));
}

TEST_F(ErrorReporterTest, ProcessWideReporterWorksBeforeStartUpInstallsOne)
{
    // ErrorReporter() returns a working reporter before SetErrorReporter is ever called, and that
    // reporter writes to the same log.
    EXPECT_NO_THROW(ErrorReporter().ErrorReport("Main", "", 5, "Invalid procedure call"));
    EXPECT_EQ(ReadLines(Log()).size(), 23u);

    RecordingPrompt prompt;
    SetErrorReporter(std::make_unique<ErrorClass>(prompt));
    ErrorReporter().ErrorReport("Main", "", 5, "Invalid procedure call");
    EXPECT_EQ(prompt.messages.size(), 1u);
    // Installing a fresh reporter means the process-wide one no longer refers to the local prompt
    // once that prompt is destroyed.
    SetErrorReporter(std::make_unique<ErrorClass>());
}

} // namespace
} // namespace tolve
