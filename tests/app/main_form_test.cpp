// The main window off screen: its load step with the command line, menu
// enabling, the file commands and the closing prompt, answered through a
// scripted prompt.

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include <fstream>

#include "app/qpainter_surface.h"
#include "app/roundabout_main_form.h"
#include "app_test_support.h"
#include "dialogs/leg_form.h"
#include "dialogs/new_project_form.h"
#include "model/roundabout_data.h"
#include "roundabout/roundabout.h"

using namespace tolve;
using tolve::test::ScriptedPrompt;
using Answer = AppPrompt::Answer;
using Icon = AppPrompt::Icon;
namespace fs = std::filesystem;

namespace {

// Exercises RoundaboutMainForm without user input: each form gets a ScriptedPrompt that records
// the messages, questions, file dialogs and dialogs it shows, and plays back queued answers, file
// names and a dialog callback in order. initTestCase sets up one isolated user data folder for the
// whole run. init gives every test a fresh temporary folder and turns silent mode off, because
// silent mode is global and the export tests switch it on. Project files are copied into that
// folder before use, so saves and failed saves touch only copies. Most tests first call Load with
// command-line arguments, then drive menus, dialogs and closing through the form's own slots.
std::string Caption(const RoundaboutMainForm& form) { return form.windowTitle().toStdString(); }

// A dialog answer that picks a button of the New dialog, after selecting
// the named template when one is given.
std::function<int(QDialog&)> NewDialogChoice(NewForm::ButtonIndex button, const QString& name = {})
{
    // Any dialog other than the New dialog is rejected. A named template is selected only if the
    // list holds it; otherwise the current selection stays. The click sets the dialog result,
    // which is what gets returned.
    return [button, name](QDialog& dialog) {
        auto* form = qobject_cast<NewForm*>(&dialog);
        if (form == nullptr) {
            return int(QDialog::Rejected);
        }
        if (!name.isEmpty()) {
            const auto items = form->lstviewNew()->findItems(name, Qt::MatchExactly);
            if (!items.isEmpty()) {
                form->lstviewNew()->setCurrentItem(items.first());
            }
        }
        form->cmdButton(button)->click();
        return form->result();
    };
}

std::string ReadAll(const fs::path& file)
{
    // The file is read in binary so that before and after contents can be compared byte for byte.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

class MainFormTest : public QObject {
    Q_OBJECT

    std::unique_ptr<tolve::test::IsolatedDataFolder> data_;
    // Replaced in init. Destroying the previous QTemporaryDir removes that test's folder.
    std::unique_ptr<QTemporaryDir> dir_;

    fs::path Dir() const { return dir_->path().toStdString(); }
    fs::path CopyOf(const fs::path& source, const std::string& name)
    {
        // Overwriting lets the same name be copied again within one test, as repeated Sample()
        // calls do.
        const fs::path target = Dir() / name;
        fs::copy_file(source, target, fs::copy_options::overwrite_existing);
        return target;
    }
    fs::path Sample() { return CopyOf(tolve::test::SourceData("sample.rnd"), "sample.rnd"); }

private slots:
    // Created once, so every test shares one isolated user data folder.
    void initTestCase() { data_ = std::make_unique<tolve::test::IsolatedDataFolder>(); }
    void init()
    {
        // Reset because an earlier test may have left the global silent mode on.
        SetSilentMode(false);
        dir_ = std::make_unique<QTemporaryDir>();
    }

    void showsTitledWindow()
    {
        ScriptedPrompt prompt;
        tolve::RoundaboutMainForm form(prompt);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The caption is set by construction alone, before any Load.
        QCOMPARE(form.windowTitle(), QStringLiteral("TOLVE"));
    }

    void loadPreparesAnEmptyProject()
    {
        ScriptedPrompt prompt;
        RoundaboutMainForm form(prompt);
        form.Load({});
        QCOMPARE(Caption(form), std::string("TOLVE"));
        QVERIFY(form.DataFilename().empty());
        QVERIFY(form.Roundabout() != nullptr);
        QCOMPARE(form.Roundabout()->RoundaboutData().NoOfLegs(), int16_t(0));
        QVERIFY(!form.ProjectChanged());
        QCOMPARE(form.Roundabout()->Settings(), &form.OpSettings());
        QCOMPARE(form.OpSettings().ViewSettings()->ScaleFactor(), form.DefSettings().ViewSettings()->ScaleFactor());
        QCOMPARE(form.DefSettings().DefFilename(), UserDataFolder() / "default.ini");
        // The scroll bars start at 50, their centre, the same value that File Open restores.
        QCOMPARE(form.vertScroll()->value(), 50);
        QCOMPARE(form.horzScroll()->value(), 50);
        QCOMPARE(form.labSite()->text(), QStringLiteral("TOLVE"));
        QCOMPARE(form.StatusPanel(2)->text(), QStringLiteral("NORTH "));
        QCOMPARE(form.StatusPanel(3)->text(), QStringLiteral("LEG NUMBERS "));
        // The preview's pixel width times twips per pixel must give the 56700-twip canvas.
        QCOMPARE(qRound(form.picPreview()->width() * form.TwipsPerPixelX()), 56700);
        QVERIFY(prompt.messages.empty());
        QCOMPARE(prompt.busyDepth, 0);
        QVERIFY(!SilentMode());
    }

    void commandLineChoosesTheProjectAndModes()
    {
        const fs::path sample = Sample();
        const fs::path other = CopyOf(tolve::test::SourceData("templates/Rural 1.rnd"), "Rural 1.rnd");
        {
            // A five-character argument is no project, "-e" no export.
            ScriptedPrompt prompt;
            RoundaboutMainForm form(prompt);
            form.Load({"a.rnd", "-e", "-s"});
            QVERIFY(form.DataFilename().empty());
            QVERIFY(!form.ExportOnly());
            QVERIFY(!SilentMode());
            QVERIFY(prompt.messages.empty());
        }
        {
            // Of two project files the last is opened; no export without -E.
            ScriptedPrompt prompt;
            RoundaboutMainForm form(prompt);
            form.Load({sample.string(), other.string()});
            QCOMPARE(form.DataFilename(), other);
            QCOMPARE(Caption(form), "TOLVE - " + other.string());
            QVERIFY(form.Roundabout()->RoundaboutData().NoOfLegs() > 0);
            QVERIFY(!form.ProjectChanged());
            // The data folder follows the folder of the opened project.
            QCOMPARE(form.OpSettings().DataDir(), Dir());
            QVERIFY(prompt.messages.empty());
            // Without -E, opening a project writes no geometry file.
            QVERIFY(!fs::exists(Dir() / "TOLVE Geometry Rural 1.12da"));
        }
    }

    void exportFromTheCommandLine()
    {
        const fs::path sample = Sample();
        ScriptedPrompt prompt;
        RoundaboutMainForm form(prompt);
        form.Load({sample.string(), "-E"});
        QVERIFY(form.ExportOnly());
        // Each output is named from the prefix, the output type and the project's stem, e.g.
        // "TOLVE Geometry sample.12da".
        QVERIFY(fs::exists(Dir() / "TOLVE Geometry sample.12da"));
        QVERIFY(fs::exists(Dir() / "TOLVE Report sample.xml"));
        QVERIFY(fs::exists(Dir() / "TOLVE Report sample.html"));
        QCOMPARE(prompt.messages.size(), std::size_t(1));
        QCOMPARE(prompt.messages[0].text, "Export succeeded:\n" + sample.string());
        QCOMPARE(prompt.messages[0].title, std::string("TOLVE - Export"));
        QCOMPARE(prompt.messages[0].icon, Icon::Information);
        QVERIFY(!form.ProjectChanged());

        // Silent: nothing is shown on success.
        fs::remove(Dir() / "TOLVE Geometry sample.12da");
        ScriptedPrompt quiet;
        RoundaboutMainForm silent(quiet);
        silent.Load({sample.string(), "-E", "-S"});
        // -S turns the global silent mode on; init turns it off before the next test.
        QVERIFY(SilentMode());
        QVERIFY(fs::exists(Dir() / "TOLVE Geometry sample.12da"));
        QVERIFY(quiet.messages.empty());
    }

    void missingProjectOnTheCommandLine()
    {
        // Both passes, with and without -E -S, must give the same critical export message and
        // leave an empty project.
        for (const bool exportRun : {false, true}) {
            const std::string name = (Dir() / "no such project.rnd").string();
            ScriptedPrompt prompt;
            RoundaboutMainForm form(prompt);
            std::vector<std::string> args{name};
            if (exportRun) {
                args.insert(args.end(), {"-E", "-S"});
            }
            form.Load(args);
            QCOMPARE(prompt.messages.size(), std::size_t(1));
            QCOMPARE(prompt.messages[0].text, "Export requested but TOLVE data file not found:\n" + name);
            QCOMPARE(prompt.messages[0].title, std::string("TOLVE - Export"));
            QCOMPARE(prompt.messages[0].icon, Icon::Critical);
            QCOMPARE(form.Roundabout()->RoundaboutData().NoOfLegs(), int16_t(0));
            QCOMPARE(Caption(form), std::string("TOLVE"));
            // The -S pass left silent mode on, so it is reset before the next pass.
            SetSilentMode(false);
        }
    }

    void unreadableProjectIsNeitherExportedNorReported()
    {
        const fs::path bad = CopyOf(fs::path(TOLVE_TEST_DATA_DIR) / "malformed" / "non_numeric_real.rnd", "bad.rnd");
        ScriptedPrompt prompt;
        RoundaboutMainForm form(prompt);
        form.Load({bad.string(), "-E"});
        // Two messages arrive in order, the open failure and then the export failure, and no
        // partial output is written.
        QCOMPARE(prompt.messages.size(), std::size_t(2));
        QCOMPARE(prompt.messages[0].title, std::string("TOLVE - Open"));
        QCOMPARE(prompt.messages[0].icon, Icon::Critical);
        QCOMPARE(prompt.messages[1].text, std::string("Export failed"));
        QCOMPARE(prompt.messages[1].icon, Icon::Critical);
        QVERIFY(!fs::exists(Dir() / "TOLVE Geometry bad.12da"));
        QVERIFY(!fs::exists(Dir() / "TOLVE Report bad.xml"));
        QVERIFY(form.DataFilename().empty());
        QCOMPARE(Caption(form), std::string("TOLVE"));
    }

    void menuEnabling()
    {
        ScriptedPrompt prompt;
        RoundaboutMainForm form(prompt);
        form.Load({});
        // Export and Generate Report wait for their menus' rules.
        QVERIFY(!form.mnuFile(5)->isEnabled() && !form.mnuOptions(1)->isEnabled());
        for (int i = 1; i <= 5; ++i) {
            // mnuMain_Click(i) runs the enabling rule of top-level menu i, as opening it would,
            // and 1 to 5 covers every menu.
            form.mnuMain_Click(i);
        }
        QVERIFY(!form.mnuFile(5)->isEnabled());   // never saved
        QVERIFY(!form.mnuEdit(3)->isEnabled());   // no legs
        QVERIFY(!form.mnuEdit(4)->isEnabled());
        QVERIFY(!form.mnuOptions(1)->isEnabled());
        QVERIFY(form.mnuFile(1)->isEnabled() && form.mnuHelp(1)->isEnabled() && form.mnuHelp(3)->isEnabled());

        QVERIFY(form.FileOpen(Sample(), true));
        RoundaboutDataClass& data = form.Roundabout()->RoundaboutData();
        for (int i = 1; i <= 5; ++i) {
            form.mnuMain_Click(i);
        }
        QVERIFY(form.mnuFile(5)->isEnabled());
        QVERIFY(form.mnuEdit(3)->isEnabled() && form.mnuEdit(4)->isEnabled());
        QVERIFY(form.mnuOptions(1)->isEnabled());

        // Approach-only legs: no movement to set up; one departure-only leg
        // enables both items.
        for (int16_t i = 1; i <= data.NoOfLegs(); ++i) {
            // After the legs change, only menu 2 (Edit) has its rule run again.
            data.Leg(i)->SetLegType(1);
        }
        form.mnuMain_Click(2);
        QVERIFY(!form.mnuEdit(3)->isEnabled() && !form.mnuEdit(4)->isEnabled());
        data.Leg(data.NoOfLegs())->SetLegType(2);
        form.mnuMain_Click(2);
        QVERIFY(form.mnuEdit(3)->isEnabled() && form.mnuEdit(4)->isEnabled());
    }

    void closePrompt()
    {
        const fs::path sample = Sample();
        {
            // Unchanged: closes without a question.
            ScriptedPrompt prompt;
            RoundaboutMainForm form(prompt);
            form.Load({sample.string()});
            form.show();
            QVERIFY(form.close());
            QVERIFY(prompt.questions.empty());
        }
        {
            // Cancel keeps the window; No closes without saving.
            ScriptedPrompt prompt;
            // The answers are used in order: the first close gets Cancel and the second gets No.
            prompt.answers = {Answer::Cancel, Answer::No};
            RoundaboutMainForm form(prompt);
            form.Load({sample.string()});
            form.show();
            form.Roundabout()->RoundaboutData().SetDataChanged(true);
            QVERIFY(!form.close());
            QVERIFY(form.isVisible());
            // The question text, spaces included, must match exactly.
            QCOMPARE(prompt.questions[0].text,
                     std::string(" File has been changed. Do you want to save the changes? "));
            QCOMPARE(prompt.questions[0].title, std::string(" Warning "));
            const std::string before = ReadAll(sample);
            QVERIFY(form.close());
            // No closes the window and leaves the file byte for byte as it was.
            QCOMPARE(ReadAll(sample), before);
        }
        {
            // Yes on a never-saved project asks for a name; cancelling that
            // keeps the window open.
            ScriptedPrompt prompt;
            prompt.answers = {Answer::Yes};
            RoundaboutMainForm form(prompt);
            form.Load({});
            form.show();
            // A view switch alone counts as a change, so closing asks. Yes on an unnamed project
            // opens Save As, and with no file queued that dialog is cancelled.
            form.OpSettings().ViewSettings()->SetShowNorth(false);
            QVERIFY(!form.close());
            QCOMPARE(prompt.fileDialogs, std::vector<std::string>{"Save Roundabout Data File"});
            QVERIFY(form.ProjectChanged());
        }
        {
            // Yes saves and closes.
            ScriptedPrompt prompt;
            prompt.answers = {Answer::Yes};
            RoundaboutMainForm form(prompt);
            form.Load({sample.string()});
            form.show();
            // The radius is changed and flagged so the save is asked for, then looked for as
            // key=value text in the saved file.
            form.Roundabout()->RoundaboutData().CentreArea().SetCentreIslandRadius(23.5);
            form.Roundabout()->RoundaboutData().SetDataChanged(true);
            QVERIFY(form.close());
            QVERIFY(ReadAll(sample).find("CentreIslandRadius=23.5") != std::string::npos);
        }
    }

    void failedSaveKeepsTheChangesAndTheWindow()
    {
        ScriptedPrompt prompt;
        const fs::path nowhere = Dir() / "missing folder" / "x.rnd";
        prompt.answers = {Answer::Yes};
        // Both queued names point into a folder that does not exist, so any save through a file
        // dialog fails.
        prompt.files = {nowhere, nowhere};
        RoundaboutMainForm form(prompt);
        form.Load({Sample().string()});
        form.show();
        const fs::path before = form.DataFilename();
        form.Roundabout()->RoundaboutData().SetDataChanged(true);
        // The failed Save As shows one critical message and keeps the old name and the changed
        // flag.
        QVERIFY(!form.FileSaveAs());
        QCOMPARE(prompt.messages.size(), std::size_t(1));
        QCOMPARE(prompt.messages[0].title, std::string("TOLVE - Save"));
        QCOMPARE(prompt.messages[0].icon, Icon::Critical);
        QCOMPARE(form.DataFilename(), before);
        QVERIFY(form.ProjectChanged());
        QVERIFY(!fs::exists(nowhere));

        // The closing prompt's save fails the same way: the window stays.
        fs::remove(before);
        // A folder now sits at the project's own name, so the save that the queued Yes triggers
        // from the closing question fails too.
        fs::create_directory(before);  // a folder where the project file was
        QVERIFY(!form.close());
        QVERIFY(form.isVisible());
        QVERIFY(form.ProjectChanged());
        fs::remove(before);
    }

    void newProjectChoices()
    {
        ScriptedPrompt prompt;
        RoundaboutMainForm form(prompt);
        form.Load({Sample().string()});
        const int16_t legs = form.Roundabout()->RoundaboutData().NoOfLegs();

        // Cancel keeps the project.
        prompt.onDialog = NewDialogChoice(NewForm::Cancel);
        // The project is unchanged, so no save question comes first. Cancel returns false and
        // keeps the legs.
        QVERIFY(!form.FileNew());
        QCOMPARE(form.Roundabout()->RoundaboutData().NoOfLegs(), legs);
        QCOMPARE(prompt.dialogs, std::vector<std::string>{"NewForm"});

        // Open Existing, then Cancel in the Open dialog: the project is back.
        prompt.onDialog = NewDialogChoice(NewForm::OpenExisting);
        // No file is queued, so the Open dialog is cancelled and the current project stays.
        QVERIFY(!form.FileNew());
        QCOMPARE(form.Roundabout()->RoundaboutData().NoOfLegs(), legs);
        QCOMPARE(prompt.fileDialogs, std::vector<std::string>{"Open Roundabout Data File"});
        QVERIFY(!form.DataFilename().empty());

        // A template: its description, no file name, counts as changed.
        prompt.onDialog = NewDialogChoice(NewForm::LoadSelection, "Rural 1.rnd");
        // Loading a template leaves the project unnamed and counted as changed.
        QVERIFY(form.FileNew());
        QVERIFY(form.Roundabout()->RoundaboutData().NoOfLegs() > 0);
        QVERIFY(form.DataFilename().empty());
        QCOMPARE(Caption(form), std::string("TOLVE"));
        QVERIFY(form.ProjectChanged());
        QCOMPARE(form.Roundabout()->Settings(), &form.OpSettings());

        // Blank, after answering No to the save question.
        prompt.answers = {Answer::No};
        prompt.onDialog = NewDialogChoice(NewForm::StartWithBlank);
        QVERIFY(form.FileNew());
        QCOMPARE(form.Roundabout()->RoundaboutData().NoOfLegs(), int16_t(0));
        QVERIFY(!form.ProjectChanged());
        QVERIFY(prompt.messages.empty());
    }

    void newOnAChangedProjectWhoseSaveIsCancelled()
    {
        ScriptedPrompt prompt;
        RoundaboutMainForm form(prompt);
        form.Load({});
        // The template leaves the project changed, so the next FileNew asks about saving.
        prompt.onDialog = NewDialogChoice(NewForm::LoadSelection, "Urban 1.rnd");
        QVERIFY(form.FileNew());
        const int16_t legs = form.Roundabout()->RoundaboutData().NoOfLegs();
        // Yes leads to Save As, which has no file queued. The save is aborted with a warning,
        // FileNew returns false and the template's legs remain.
        prompt.answers = {Answer::Yes};
        prompt.onDialog = NewDialogChoice(NewForm::StartWithBlank);
        QVERIFY(!form.FileNew());
        QCOMPARE(prompt.messages.size(), std::size_t(1));
        QCOMPARE(prompt.messages[0].text, std::string("Attention! File Save Aborted."));
        QCOMPARE(prompt.messages[0].title, std::string(" Warning "));
        QCOMPARE(form.Roundabout()->RoundaboutData().NoOfLegs(), legs);
        QVERIFY(form.ProjectChanged());
    }

    void failedTemplateReadKeepsTheProject()
    {
        ScriptedPrompt prompt;
        RoundaboutMainForm form(prompt);
        const fs::path sample = Sample();
        form.Load({sample.string()});
        const int16_t legs = form.Roundabout()->RoundaboutData().NoOfLegs();
        const fs::path templates = Dir() / "templates";
        // The template folder is pointed at a temporary folder holding one unreadable file, so the
        // New dialog lists it.
        fs::create_directory(templates);
        fs::copy_file(fs::path(TOLVE_TEST_DATA_DIR) / "malformed" / "non_numeric_real.rnd", templates / "Bad.rnd");
        form.OpSettings().SetTemplateDir(templates);
        prompt.onDialog = NewDialogChoice(NewForm::LoadSelection, "Bad.rnd");
        QVERIFY(!form.FileNew());
        QCOMPARE(prompt.messages.size(), std::size_t(1));
        QCOMPARE(prompt.messages[0].icon, Icon::Critical);
        QCOMPARE(form.Roundabout()->RoundaboutData().NoOfLegs(), legs);
        QCOMPARE(form.DataFilename(), sample);
        QCOMPARE(Caption(form), "TOLVE - " + sample.string());
    }

    void openCommand()
    {
        ScriptedPrompt prompt;
        RoundaboutMainForm form(prompt);
        const fs::path sample = Sample();
        form.Load({sample.string()});
        const int16_t legs = form.Roundabout()->RoundaboutData().NoOfLegs();

        // Cancel in the Open dialog changes nothing.
        QVERIFY(!form.FileOpen({}, true));
        QCOMPARE(form.DataFilename(), sample);

        // A file that cannot be read: message; project, name and caption kept.
        const fs::path bad = CopyOf(fs::path(TOLVE_TEST_DATA_DIR) / "malformed" / "no_of_legs_11.rnd", "bad.rnd");
        prompt.files = {bad};
        QVERIFY(!form.FileOpen({}, true));
        QCOMPARE(prompt.messages.size(), std::size_t(1));
        QCOMPARE(prompt.messages[0].title, std::string("TOLVE - Open"));
        QCOMPARE(form.DataFilename(), sample);
        QCOMPARE(Caption(form), "TOLVE - " + sample.string());
        QCOMPARE(form.Roundabout()->RoundaboutData().NoOfLegs(), legs);

        // A good one, from the menu, replaces the project and centres the
        // canvas; no path is displayed.
        const fs::path other = CopyOf(tolve::test::SourceData("templates/Urban 2.rnd"), "Urban 2.rnd");
        // A selected vehicle path and off-centre scroll bars give the menu Open something visible
        // to reset.
        form.VPathIDSelList().AddVPathID();
        form.horzScroll()->setValue(0);
        form.vertScroll()->setValue(100);
        prompt.files = {other};
        // File menu item 2 is Open, which takes the queued file.
        form.mnuFile(2)->trigger();
        QCOMPARE(form.horzScroll()->value(), 50);
        QCOMPARE(form.vertScroll()->value(), 50);
        QCOMPARE(form.DataFilename(), other);
        QCOMPARE(form.VPathIDSelList().NoOfVPaths(), int16_t(0));
        QVERIFY(!form.ProjectChanged());
    }

    void saveAsWritesTheNameAsTypedAndTheFileLandsOnDisk()
    {
        ScriptedPrompt prompt;
        RoundaboutMainForm form(prompt);
        form.Load({});
        prompt.onDialog = NewDialogChoice(NewForm::LoadSelection, "Semi rural 1.rnd");
        QVERIFY(form.FileNew());
        const int16_t legs = form.Roundabout()->RoundaboutData().NoOfLegs();
        // The name is typed without an extension and must be used exactly as typed.
        const fs::path typed = Dir() / "my design";
        prompt.files = {typed};
        // With no file name yet, FileSave goes through Save As and takes the queued name.
        QVERIFY(form.FileSave());  // no name yet: Save As
        QVERIFY(fs::is_regular_file(typed));
        QCOMPARE(form.DataFilename(), typed);
        QCOMPARE(Caption(form), "TOLVE - " + typed.string());
        QVERIFY(!form.ProjectChanged());
        // The saved file must contain the [CentreArea] section.
        QVERIFY(ReadAll(typed).find("[CentreArea]") != std::string::npos);

        // Save again over it, and read it back in another window.
        form.Roundabout()->RoundaboutData().CentreArea().SetCentreIslandRadius(31.25);
        // No file is left queued, so this save can only succeed by writing to the stored name.
        QVERIFY(form.FileSave());
        ScriptedPrompt otherPrompt;
        RoundaboutMainForm other(otherPrompt);
        // A second window reading the file back must see the same leg count and the new radius.
        other.Load({typed.string()});
        QCOMPARE(other.Roundabout()->RoundaboutData().NoOfLegs(), legs);
        QCOMPARE(other.Roundabout()->RoundaboutData().CentreArea().CentreIslandRadius(), 31.25);
    }

    void editCommandsRegenerateAfterTheirDialogs()
    {
        ScriptedPrompt prompt;
        RoundaboutMainForm form(prompt);
        form.Load({Sample().string()});
        RoundaboutClass& r = *form.Roundabout();
        const int16_t legs = r.RoundaboutData().NoOfLegs();

        // Cancelled central area and leg dialogs still regenerate the layout.
        for (int item : {1, 2}) {
            // InitRoundaboutGeometry clears the generated layout (the Edit 3 check reads 0 legs),
            // so any regeneration shows in the leg count.
            r.InitRoundaboutGeometry();
            // The central area (1) and leg (2) dialogs are cancelled here, yet the layout is
            // rebuilt and the project stays unchanged.
            form.mnuEdit(item)->trigger();
            QCOMPARE(r.RoundaboutGeometry().NoOfLegs(), legs);
            QVERIFY(!form.ProjectChanged());
        }
        // Speed and flow: nothing regenerated.
        r.InitRoundaboutGeometry();
        // Speed and flow (3) and accident setup (4) leave the cleared layout as it is.
        form.mnuEdit(3)->trigger();
        QCOMPARE(r.RoundaboutGeometry().NoOfLegs(), int16_t(0));
        form.mnuEdit(4)->trigger();
        QCOMPARE(prompt.dialogs, (std::vector<std::string>{"CentreAreaForm", "LegForm", "SpeedEnviroTrafficFlowForm",
                                                            "AccUserSetupForm"}));
        QVERIFY(prompt.messages.empty());

        // OK in the leg editor copies its working data back.
        prompt.onDialog = [](QDialog& dialog) {
            auto* legForm = qobject_cast<LegForm*>(&dialog);
            if (legForm == nullptr) {
                return int(QDialog::Rejected);
            }
            legForm->RoundaboutData()->Leg(1)->SetLegType(1);
            legForm->Model().SetResult(0);
            return int(QDialog::Accepted);
        };
        form.mnuEdit(2)->trigger();
        // Accepting copies the working data back, marks the project changed and regenerates the
        // layout.
        QCOMPARE(r.RoundaboutData().Leg(1)->legType(), int16_t(1));
        QVERIFY(form.ProjectChanged());
        QCOMPARE(r.RoundaboutGeometry().NoOfLegs(), legs);
    }

    void statusPanelsToggleTheViewSwitches()
    {
        ScriptedPrompt prompt;
        RoundaboutMainForm form(prompt);
        form.Load({Sample().string()});
        // Double-clicking panel 1 neither disables it nor changes the project.
        form.sbrMain_PanelDblClick(1);
        QVERIFY(form.StatusPanel(1)->isEnabled());
        QVERIFY(!form.ProjectChanged());
        // Panel 2 toggles ShowNorth and greys out while it is off. Toggling it back still leaves
        // the project counted as changed.
        form.sbrMain_PanelDblClick(2);
        QVERIFY(!form.OpSettings().ViewSettings()->ShowNorth());
        QVERIFY(!form.StatusPanel(2)->isEnabled());
        form.sbrMain_PanelDblClick(2);
        QVERIFY(form.OpSettings().ViewSettings()->ShowNorth());
        QVERIFY(form.ProjectChanged());
        form.sbrMain_PanelDblClick(3);
        QVERIFY(!form.OpSettings().ViewSettings()->ShowLegNumbers());
    }

    void mousePositionAndScrolling()
    {
        ScriptedPrompt prompt;
        RoundaboutMainForm form(prompt);
        form.Load({});
        form.OpSettings().ViewSettings()->SetScaleFactor(1000);
        // Worked example at 1:1000: the surface point (28350 + 567, 28350 − 1134) maps to world
        // (10, 20), shown with six decimals.
        form.PicPreview_MouseMove(28350 + 567, 28350 - 1134);
        QCOMPARE(form.StatusPanel(1)->text(), QStringLiteral("    10.000000 , 20.000000    "));

        // The window is shown so that the viewport has a real size for the scroll checks.
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.horzScroll()->setValue(0);
        form.vertScroll()->setValue(0);
        QCOMPARE(form.picPreview()->pos(), QPoint(0, 0));
        form.horzScroll()->setValue(100);
        form.vertScroll()->setValue(100);
        const QSize viewport = form.picWindow()->size();
        // At 100 the preview's bottom-right pixel sits on the viewport's last pixel.
        QCOMPARE(form.picPreview()->geometry().bottomRight() + QPoint(1, 1),
                 QPoint(viewport.width(), viewport.height()));
        // Resizing is held to at least 5000 by 3000 twips.
        form.resize(10, 10);
        QVERIFY(form.width() >= qRound(5000 / form.TwipsPerPixelX()));
        QVERIFY(form.height() >= qRound(3000 / form.TwipsPerPixelY()));
    }

    void fullCircleOnThePainterSurface()
    {
        // The two ends of a full circle coincide only up to rounding.
        QImage image(200, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            // A 3000-twip surface on 200 pixels at 96 dpi gives 15 twips per pixel. The centre
            // 1500 lands at pixel 100 and the radius 1200 at 80 pixels, hence the sample points at
            // 20 and 180.
            QPainterSurface surface(painter, 3000, 3000, 96, 96);
            // The start and end angles differ by about 5e-15 rad, and the whole circle must still
            // be drawn, as all four extremes checked below show.
            surface.Circle(1500, 1500, 1200, 0, 1.57079632679489, 1.570796326794895);
        }
        // A 3 by 3 neighbourhood allows for antialiasing and pixel rounding.
        auto darkNear = [&image](int x, int y) {
            for (int dx = -1; dx <= 1; ++dx) {
                for (int dy = -1; dy <= 1; ++dy) {
                    if (qGray(image.pixel(x + dx, y + dy)) < 128) {
                        return true;
                    }
                }
            }
            return false;
        };
        QVERIFY(darkNear(180, 100) && darkNear(100, 180) && darkNear(20, 100) && darkNear(100, 20));
    }

    void helpPageStaysInTheProgramFolder()
    {
        ScriptedPrompt prompt;
        RoundaboutMainForm form(prompt);
        form.Load({});
        const fs::path page = form.HelpPagePath();
        QCOMPARE(page.filename(), fs::path("index.html"));
        QVERIFY(fs::is_regular_file(page));
        // A name that climbs out of the program folder to a file that exists,
        // however deep the program folder lies.
        const fs::path programFolder = page.parent_path().parent_path();
        // A relative path from the program folder to a system file begins with "..".
        const fs::path outside = fs::relative("/etc/passwd", programFolder);
        QVERIFY(outside.string().rfind("..", 0) == 0);
        QVERIFY(fs::is_regular_file(programFolder / outside));
        form.OpSettings().SetHelpFilename(outside.string());
        // A help name that leads out of the program folder gives an empty page path, and
        // ShowHelpContents then reports the file as not found.
        QVERIFY(form.HelpPagePath().empty());
        form.ShowHelpContents();
        QCOMPARE(prompt.messages.size(), std::size_t(1));
        QCOMPARE(prompt.messages[0].text,
                 std::string("An Error has occured trying to open the help file.\rError Description :  File not found"));
        QCOMPARE(prompt.messages[0].title, std::string("Error"));
    }
};

// QTEST_MAIN creates the application object that the widgets need.
QTEST_MAIN(MainFormTest)
#include "main_form_test.moc"
