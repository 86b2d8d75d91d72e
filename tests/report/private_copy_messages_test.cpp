// The report, the text report and the export each generate every vehicle
// path afresh on their private copy of the roundabout. A path that cannot be
// fitted has already been shown to the user by the window's own paths: the
// copies send nothing to the prompt, and each failure becomes an error.log
// record naming the message, the from-leg, the to-leg and the path type.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "export/exporter.h"
#include "model/process_globals.h"
#include "paths/circulating_segments.h"
#include "report/text_report.h"
#include "report/xml_report.h"
#include "report_fixtures.h"

namespace tolve {
namespace {

using namespace report_test;

// Two legs; the CAL path from leg 2 to leg 1 finds no circulating arc.
const fs::path FailedFitProject = SourceDir / "tests" / "data" / "failed_path_fit.rnd";

std::size_t CountOf(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

TEST(PrivateCopyMessages, ReportsAndExportLogFailedFitsWithoutShowingThem)
{
    ASSERT_FALSE(SilentMode());
    ScratchFolder scratch("tolve_private_messages_");
    const fs::path savedUser = UserDataFolder();
    SetUserDataFolder(scratch.Path());
    const fs::path project = scratch.Path() / "fit.rnd";
    fs::copy_file(FailedFitProject, project);
    fs::copy_file(StyleSheet, scratch.Path() / "TOLVE_report.xsl");

    SettingsClass settings;
    RoundaboutClass roundabout;
    RecordingPrompt prompt;
    roundabout.SetPrompt(&prompt);
    LoadProject(project, roundabout, settings);
    // The window's own paths show the failure.
    roundabout.GenerateAllVehiclePaths();
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text, CirSegmentFailureText(1, 2, 1));
    EXPECT_EQ(prompt.messages[0].title, CirSegmentFailureTitle);
    prompt.messages.clear();

    auto noOpener = [](const fs::path&) { return std::string(); };
    const struct {
        const char* name;
        std::function<bool()> run;
    } stages[] = {
        {"report",
         [&] {
             XMLReport report;
             report.SetDocumentOpener(noOpener);
             return report.Generate(roundabout, settings, project, false);
         }},
        {"text report",
         [&] {
             TextReport report;
             report.SetDocumentOpener(noOpener);
             return report.Generate(roundabout, settings, project, false);
         }},
        {"export", [&] { return Exporter().Export(roundabout, settings, project); }},
    };
    const fs::path log = scratch.Path() / "error.log";
    for (const auto& stage : stages) {
        SCOPED_TRACE(stage.name);
        fs::remove(log);
        EXPECT_TRUE(stage.run());
        for (const RecordingPrompt::Message& m : prompt.messages) {
            ADD_FAILURE() << m.title << ": " << m.text;
        }
        prompt.messages.clear();
        const std::string text = ReadBytes(log);
        EXPECT_EQ(CountOf(text, "ERROR LOG RECORD"), 1u) << text;
        EXPECT_NE(text.find("Source:      RoundaboutVPathClass.GenerateCirSegments\r\n"
                            "Number:      unknown\r\n"
                            "Description: Cannot generate CAL path from leg 2  to  1 - Feature not yet implemented\r\n"),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("\r\nFromLeg=2  ToLeg=1  PathType=1 (CAL)\r\n"), std::string::npos) << text;
        EXPECT_EQ(CountOf(text, "\r"), CountOf(text, "\r\n")) << "a bare CR in the log";
    }
    SetUserDataFolder(savedUser);
}

} // namespace
} // namespace tolve
