// Generating the text report: its name beside the project, replacing an old
// report, silent and shown runs, opening the file, and failures that leave
// no partial file and release the busy state.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "model/centre_area.h"
#include "report/text_report.h"
#include "report_fixtures.h"

namespace tolve {
namespace {

using namespace report_test;

// Tests TextReport::Generate against a copy of a small fixture project placed in a scratch folder.
// The Project helper copies the fixture under a chosen file name, gives the roundabout a
// RecordingPrompt and loads it. Project::Generate swaps the report's document opener for a lambda
// that records each path and returns openFailure as the opener's error text. Each test then checks
// the files left in the folder, the prompt's messages and busy calls, and the paths given to the
// opener.
const fs::path SmallProject = SourceDir / "tests" / "data" / "text_report_small.rnd";

struct Project {
    // The fixture is copied under the given name because the report's file name is built from it;
    // the prompt is attached before loading so anything the roundabout reports from then on lands
    // in the recorder.
    explicit Project(const std::string& name = "Site 4.rnd") : scratch("tolve_text_generate_")
    {
        file = scratch.Path() / name;
        fs::copy_file(SmallProject, file);
        roundabout.SetPrompt(&prompt);
        LoadProject(file, roundabout, settings);
    }
    bool Generate(TextReport& report, bool silent)
    {
        // The opener is installed on every call, so each fresh TextReport reports through this
        // project; it captures this, so the Project must outlive the Generate call, and a test
        // makes the open fail by setting openFailure beforehand.
        report.SetDocumentOpener([this](const fs::path& path) {
            opened.push_back(path);
            return openFailure;
        });
        return report.Generate(roundabout, settings, file, silent);
    }
    std::vector<fs::path> Files() const
    {
        // Only bare file names are kept, so they compare directly against vector literals of
        // names.
        std::vector<fs::path> out;
        for (const auto& entry : fs::directory_iterator(scratch.Path())) {
            out.push_back(entry.path().filename());
        }
        // Directory iteration order is unspecified by std::filesystem, so the names are sorted
        // before comparison.
        std::sort(out.begin(), out.end());
        return out;
    }

    // Declared first, so the folder exists before the constructor body copies into it and is
    // destroyed after every other member.
    ScratchFolder scratch;
    fs::path file;
    SettingsClass settings;
    RoundaboutClass roundabout;
    RecordingPrompt prompt;
    std::vector<fs::path> opened;
    // Returned by the opener on each call; a non-empty text is turned into a critical message by
    // the report.
    std::string openFailure;
};

TEST(TextReportGenerate, MissingProjectFileDoesNothing)
{
    Project project;
    // This old file carries exactly the name a report for gone.rnd would get, so its unchanged
    // content shows nothing was deleted.
    const fs::path old = project.scratch.Path() / "TOLVE Report gone.txt";
    WriteBytes(old, "earlier report");
    TextReport report;
    report.SetDocumentOpener([](const fs::path&) { return std::string(); });
    // The path given is a project file that does not exist, not project.file, so the run ends
    // before the busy state is ever set.
    EXPECT_FALSE(report.Generate(project.roundabout, project.settings, project.scratch.Path() / "gone.rnd", false));
    EXPECT_TRUE(project.prompt.messages.empty());
    EXPECT_TRUE(project.prompt.busyCalls.empty());
    EXPECT_EQ(ReadBytes(old), "earlier report");
    EXPECT_TRUE(report.TextReportFileName().empty());
}

TEST(TextReportGenerate, NamesTheReportAfterTheProjectWithoutItsLastExtension)
{
    // Only the last extension is dropped: "Ring Rd.north.rnd" gives "TOLVE Report Ring
    // Rd.north.txt", with the space kept.
    Project project("Ring Rd.north.rnd");
    TextReport report;
    ASSERT_TRUE(project.Generate(report, true));
    EXPECT_EQ(report.TextReportFileName(), project.scratch.Path() / "TOLVE Report Ring Rd.north.txt");
    EXPECT_EQ(project.Files(), (std::vector<fs::path>{"Ring Rd.north.rnd", "TOLVE Report Ring Rd.north.txt"}));
    const std::string text = ReadBytes(report.TextReportFileName());
    // The report opens with a blank line, so its first two bytes are CR LF.
    EXPECT_EQ(text.substr(0, 2), "\r\n");
    EXPECT_NE(text.find("\r\nData file:    " + project.file.string() + "\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nReport file:  " + report.TextReportFileName().string() + "\r\n"), std::string::npos);
    // Every line ends in CR LF and holds no other control character.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\r') {
            // If the text ended in a lone CR, text[i + 1] would read the string's terminating
            // null, which fails this assertion.
            ASSERT_EQ(text[i + 1], '\n');
            ++i;
        } else {
            // Bytes below 0x20 and DEL are rejected; bytes above 0x7F pass.
            ASSERT_TRUE(c >= 0x20 && c != 0x7F) << "byte " << i;
        }
    }
    // The busy state was shown while writing and released.
    EXPECT_EQ(project.prompt.busyCalls, (std::vector<bool>{true, false}));
}

TEST(TextReportGenerate, ControlCharactersInTheProjectNameBecomeBlanks)
{
    // A tab and an ESC in the project name: "Site\t4\x1b.rnd" must be printed as "Site 4 .rnd",
    // each control byte becoming one blank.
    Project project("Site\t4\x1b.rnd");
    TextReport report;
    ASSERT_TRUE(project.Generate(report, true));
    const std::string text = ReadBytes(report.TextReportFileName());
    const std::string folder = project.scratch.Path().string();
    EXPECT_NE(text.find("\r\nData file:    " + folder + "/Site 4 .rnd\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nReport file:  " + folder + "/TOLVE Report Site 4 .txt\r\n"), std::string::npos);
}

TEST(TextReportGenerate, ReplacesAnOldReportAndLeavesTheCallersDataAlone)
{
    Project project;
    const fs::path name = project.scratch.Path() / "TOLVE Report Site 4.txt";
    // A large read-only old report: the first generation must still replace it, and none of its
    // 'x' bytes may survive.
    WriteBytes(name, std::string(200000, 'x'));
    fs::permissions(name, fs::perms::owner_read, fs::perm_options::replace);
    TextReport first;
    ASSERT_TRUE(project.Generate(first, true));
    const std::string firstText = ReadBytes(name);
    EXPECT_EQ(firstText.find("xxx"), std::string::npos);

    // The loaded data is changed between runs, and the second report must show the new speed
    // environment of 70 km/h.
    project.roundabout.RoundaboutData().SetSpeedEnviro(1, 70);
    TextReport second;
    ASSERT_TRUE(project.Generate(second, true));
    const std::string secondText = ReadBytes(name);
    EXPECT_NE(secondText, firstText);
    EXPECT_NE(secondText.find("    Speed Environment : 70 km/h"), std::string::npos);
    // Only the project and the report remain, so no temporary file is left behind after either
    // run.
    EXPECT_EQ(project.Files(), (std::vector<fs::path>{"Site 4.rnd", "TOLVE Report Site 4.txt"}));

    // The report regenerated paths and rates on its own copy only.
    EXPECT_EQ(project.roundabout.RoundaboutAcc().NoOfSVehAcc(), 0);
    EXPECT_EQ(project.roundabout.RoundaboutVPath().NoOfCALVPaths(), 0);
    // The report's own copy holds computed single-vehicle accidents, while the caller's roundabout
    // still has none.
    EXPECT_GT(second.Data().RoundaboutCopy.RoundaboutAcc().NoOfSVehAcc(), 0);
}

TEST(TextReportGenerate, OpensTheReportUnlessSilent)
{
    Project project;
    TextReport silent;
    ASSERT_TRUE(project.Generate(silent, true));
    // A silent run never calls the opener.
    EXPECT_TRUE(project.opened.empty());

    TextReport shown;
    ASSERT_TRUE(project.Generate(shown, false));
    // A shown run calls the opener exactly once, with the report's path.
    EXPECT_EQ(project.opened, (std::vector<fs::path>{shown.TextReportFileName()}));
    EXPECT_TRUE(project.prompt.messages.empty());

    // A report that cannot be opened is still written.
    project.openFailure = "No Association for file extension";
    TextReport unopened;
    EXPECT_TRUE(project.Generate(unopened, false));
    // The opener's text follows the error heading and the path, each part separated by CR LF, in
    // one critical message; Generate still returns true.
    ASSERT_EQ(project.prompt.messages.size(), 1u);
    const RecordingPrompt::Message& m = project.prompt.messages[0];
    EXPECT_EQ(m.text, "Error launching Text report:\r\n" + unopened.TextReportFileName().string() +
                          "\r\nNo Association for file extension");
    EXPECT_EQ(m.title, "TOLVE - Report");
    EXPECT_EQ(m.kind, UserPrompt::Kind::Critical);
    EXPECT_TRUE(fs::exists(unopened.TextReportFileName()));

    // openFailure stays set here, yet a silent run shows no message and still succeeds.
    project.prompt.messages.clear();
    TextReport silentFailure;
    EXPECT_TRUE(project.Generate(silentFailure, true));
    EXPECT_TRUE(project.prompt.messages.empty());
}

// A failure while the report is written (a value that cannot be written)
// leaves no report and no temporary file, and releases the busy state; the
// old report is gone. Shown once unless silent.
TEST(TextReportGenerate, FailureWhileWritingLeavesNoFileAndReleasesTheBusyState)
{
    // Each pass builds a fresh Project and scratch folder; SCOPED_TRACE labels failures with the
    // mode.
    for (const bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "silent" : "shown");
        Project project;
        WriteBytes(project.scratch.Path() / "TOLVE Report Site 4.txt", "old report");
        // A NaN export centre X is the value that cannot be written; the old report must already
        // be gone when the write fails.
        project.roundabout.RoundaboutData().CentreArea().SetExportCentrePointX(std::nan(""));
        TextReport report;
        EXPECT_FALSE(project.Generate(report, silent));
        EXPECT_EQ(project.Files(), std::vector<fs::path>{"Site 4.rnd"});
        // The busy state is set and released once even though the write fails.
        EXPECT_EQ(project.prompt.busyCalls, (std::vector<bool>{true, false}));
        EXPECT_TRUE(project.opened.empty());
        if (silent) {
            EXPECT_TRUE(project.prompt.messages.empty());
        } else {
            ASSERT_EQ(project.prompt.messages.size(), 1u);
            EXPECT_EQ(project.prompt.messages[0].text, "Generate Text Report failed");
            EXPECT_EQ(project.prompt.messages[0].title, "TOLVE - Report");
            EXPECT_EQ(project.prompt.messages[0].kind, UserPrompt::Kind::Critical);
        }
    }
}

// A roundabout without legs still gets its report: the input sections, no
// accident section but other accidents and totals, both without leg rows.
TEST(TextReportGenerate, RoundaboutWithoutLegsIsWritten)
{
    Project project;
    // The loop ends only when NoOfLegs reaches zero; each pass passes the current count to
    // DeleteLeg.
    while (project.roundabout.RoundaboutData().NoOfLegs() > 0) {
        project.roundabout.RoundaboutData().DeleteLeg(project.roundabout.RoundaboutData().NoOfLegs());
    }
    TextReport report;
    ASSERT_TRUE(project.Generate(report, true));
    const std::string text = ReadBytes(report.TextReportFileName());
    EXPECT_NE(text.find("\r\n    Other Accidents\r\n"), std::string::npos);
    // With no legs both totals lines show zero rates and costs.
    EXPECT_NE(text.find("\r\n       Total:          0.00000                   0\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n   Total:         0.00000        0.00000"), std::string::npos);
    EXPECT_EQ(text.find("Leg # "), std::string::npos);
    EXPECT_EQ(text.find("Single Vehicle"), std::string::npos);
}

// An old report that cannot be deleted (here a folder of that name) ends the
// run before anything is written.
TEST(TextReportGenerate, OldReportThatCannotBeDeletedFails)
{
    Project project;
    const fs::path blocker = project.scratch.Path() / "TOLVE Report Site 4.txt";
    // A non-empty folder stands in the report's place, so it cannot be removed as a file and its
    // content stays intact.
    fs::create_directory(blocker);
    WriteBytes(blocker / "inside", "x");
    TextReport report;
    EXPECT_FALSE(project.Generate(report, false));
    ASSERT_EQ(project.prompt.messages.size(), 1u);
    EXPECT_EQ(project.prompt.messages[0].text, "Generate Text Report failed");
    // No busy call is made, because the run ends before the busy state is set, yet the failure is
    // still shown since the run is not silent.
    EXPECT_TRUE(project.prompt.busyCalls.empty());
    EXPECT_EQ(ReadBytes(blocker / "inside"), "x");
}

} // namespace
} // namespace tolve
