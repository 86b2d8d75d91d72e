// The View, Options and File > Export commands of the main window: zoom,
// the displayed vehicle paths, the preferences, the safety report and the
// export with its export-centre dialog, run from the menus with a scripted
// prompt.

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QtTest>

#include <cmath>
#include <fstream>

#include "app/export_centre_form.h"
#include "app/path_display_form.h"
#include "app/roundabout_main_form.h"
#include "app/view_commands.h"
#include "app/view_preferences_form.h"
#include "app_test_support.h"
#include "geometry/constants.h"
#include "model/process_globals.h"
#include "roundabout/roundabout.h"
#include "view_test_support.h"

using namespace tolve;
using tolve::test::Ids;
using tolve::test::PathId;
using tolve::test::RunShown;
using tolve::test::ScriptedPrompt;
using Icon = AppPrompt::Icon;
namespace fs = std::filesystem;

// Stands for the program that opens HTML pages.
class PageOpener : public QObject {
    Q_OBJECT
public slots:
    // initTestCase registers this slot as the handler for file URLs, so pages the program opens
    // are recorded as local paths in `opened` instead of being launched.
    void Open(const QUrl& url) { opened.push_back(url.toLocalFile().toStdString()); }

public:
    // Paths in the order they were opened; init clears the list before each case.
    std::vector<std::string> opened;
};

// Each case works on a fresh copy of sample.rnd named "Site A.rnd". Every written file is then
// named after the stem "Site A" and lands in that case's own temporary folder.
class ViewCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        data_ = std::make_unique<tolve::test::IsolatedDataFolder>();
        // The slot is named by the string "Open", which must match the slot declared in
        // PageOpener.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener_, "Open");
    }
    // The handler is removed before opener_, a member, is destroyed with the test object.
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    void init()
    {
        // Replacing the pointer deletes the previous case's folder and the files its commands
        // wrote.
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        project_ = fs::path(dir_->path().toStdString()) / "Site A.rnd";
        fs::copy_file(tolve::test::SourceData("sample.rnd"), project_);
        opener_.opened.clear();
    }

    void zoom()
    {
        // ZoomedIn scales by three quarters: 1000 gives 750, and 750 gives 562.5. ZoomedOut gives
        // 1000 from 800 and stops at the 100000 ceiling from 90000.
        QCOMPARE(ViewCommands::ZoomedIn(1000), 750.0);
        QCOMPARE(ViewCommands::ZoomedIn(750), 562.5);
        QCOMPARE(ViewCommands::ZoomedOut(90000), 100000.0);
        QCOMPARE(ViewCommands::ZoomedOut(800), 1000.0);

        ScriptedPrompt prompt;
        RoundaboutMainForm form(prompt);
        form.Load({});
        ViewSettingsClass& view = *form.OpSettings().ViewSettings();
        QCOMPARE(view.ScaleFactor(), 1000.0);
        QVERIFY(form.mnuView(2)->isEnabled() && form.mnuView(3)->isEnabled());
        // mnuView(2) zooms in and mnuView(3) zooms out. Either marks the project as changed.
        form.mnuView(2)->trigger();
        QCOMPARE(view.ScaleFactor(), 750.0);
        QVERIFY(form.ProjectChanged());
        // 1.2 × 0.75 = 0.9 falls below the floor, so the scale becomes 1.0 and a single
        // "scaleFactor < 1" message appears under the application title.
        view.SetScaleFactor(1.2);
        form.mnuView(2)->trigger();
        QCOMPARE(view.ScaleFactor(), 1.0);
        QCOMPARE(prompt.messages.size(), std::size_t{1});
        QCOMPARE(prompt.messages[0].text, std::string("scaleFactor < 1"));
        QCOMPARE(prompt.messages[0].title, ApplicationTitle());
        QCOMPARE(prompt.messages[0].icon, Icon::None);
        view.SetScaleFactor(90000);
        // The first step from 90000 hits 100000, and the second step leaves it there.
        form.mnuView(3)->trigger();
        form.mnuView(3)->trigger();
        QCOMPARE(view.ScaleFactor(), 100000.0);
    }

    void vehiclePathsChosenAndDrawn()
    {
        ScriptedPrompt prompt;
        RoundaboutMainForm form(prompt);
        form.Load({project_.string()});
        QCOMPARE(form.VPathIDSelList().NoOfVPaths(), int16_t{0});
        // Each dialog the command runs goes through onDialog, and the prompt records the dialog's
        // name in `dialogs`. The reference cast throws std::bad_cast if a different dialog
        // arrives.
        prompt.onDialog = [](QDialog& dialog) {
            auto& paths = dynamic_cast<SelectVehiclePathsForm&>(dialog);
            return RunShown(paths, [&] {
                paths.optData(6)->click();
                // Option 6 with the second entry of list 2 is expected to give at least two paths,
                // the first from leg 2.
                paths.cboData(2)->setCurrentIndex(1);
                tolve::test::Click(paths.cmdButton(SelectVehiclePathsForm::OKButton));
            });
        };
        form.mnuView(6)->trigger();
        QCOMPARE(prompt.dialogs.back(), std::string("SelectVehiclePathsForm"));
        const auto chosen = Ids(form.VPathIDSelList());
        QVERIFY(chosen.size() >= 2);
        QCOMPARE(std::get<0>(chosen[0]), 2);
        const RoundaboutVPathClass& drawn = form.Roundabout()->RoundaboutVPath();
        // The drawn SIIL list holds one path for each chosen identifier.
        QCOMPARE(int(drawn.SIILVPathList().NoOfVPaths()), int(chosen.size()));
        // Every busy state the command began was ended again.
        QCOMPARE(prompt.busyDepth, 0);

        // Cancel keeps the choice and the paths.
        prompt.onDialog = [](QDialog& dialog) {
            auto& paths = dynamic_cast<SelectVehiclePathsForm&>(dialog);
            return RunShown(paths, [&] {
                // The dialog reopens with option 6 still selected, even though this run then
                // cancels.
                QCOMPARE(paths.PathSelectionOption(), int16_t{6});
                paths.optData(0)->click();
                tolve::test::Click(paths.cmdButton(SelectVehiclePathsForm::CancelButton));
            });
        };
        form.mnuView(6)->trigger();
        // The selection is unchanged after Cancel, and the regenerated store has the same path
        // count.
        QCOMPARE(Ids(form.VPathIDSelList()), chosen);
        // The paths were generated again (a new store).
        QCOMPARE(int(form.Roundabout()->RoundaboutVPath().SIILVPathList().NoOfVPaths()), int(chosen.size()));
        QVERIFY(prompt.messages.empty());
    }

    void preferences()
    {
        ScriptedPrompt prompt;
        RoundaboutMainForm form(prompt);
        form.Load({project_.string()});
        QVERIFY(!form.ProjectChanged());
        ViewSettingsClass& view = *form.OpSettings().ViewSettings();
        const double scale = view.ScaleFactor();
        prompt.onDialog = [](QDialog& dialog) {
            auto& preferences = dynamic_cast<ViewPreferencesForm&>(dialog);
            return RunShown(preferences, [&] {
                preferences.txtData(1)->setText("30");
                // Button 1 discards the edit: the scale stays put and the project is not marked
                // changed.
                tolve::test::Click(preferences.cmdButton(1));
            });
        };
        form.mnuView(8)->trigger();
        QCOMPARE(view.ScaleFactor(), scale);
        QVERIFY(!form.ProjectChanged());

        prompt.onDialog = [](QDialog& dialog) {
            auto& preferences = dynamic_cast<ViewPreferencesForm&>(dialog);
            return RunShown(preferences, [&] {
                preferences.txtData(0)->setText("2500");
                // A direction of −90° is stored as −90 + 360 = 270°, which is 3π/2 radians.
                preferences.txtData(1)->setText("-90");
                tolve::test::Click(preferences.cmdButton(0));
            });
        };
        form.mnuView(8)->trigger();
        QCOMPARE(view.ScaleFactor(), 2500.0);
        QVERIFY(std::fabs(view.Direction() - 3 * Pi / 2) < 1e-12);
        QVERIFY(form.ProjectChanged());
        // After OK the preferences form no longer reports unsaved edits, even though the project
        // now does.
        QVERIFY(!form.Commands().PreferencesForm().IsDirty());

        // Saved and read back: the direction survives (a negative one would
        // have been read as 0).
        prompt.files.push_back(project_);
        form.mnuFile(3)->trigger();
        RoundaboutMainForm again(prompt);
        again.Load({project_.string()});
        QVERIFY(std::fabs(again.OpSettings().ViewSettings()->Direction() - 3 * Pi / 2) < 1e-9);
        QCOMPARE(again.OpSettings().ViewSettings()->ScaleFactor(), 2500.0);
    }

    void generateReport()
    {
        ScriptedPrompt prompt;
        RoundaboutMainForm form(prompt);
        form.Load({});
        // mnuMain_Click(4) updates the Options menu. With no project loaded the report item is
        // disabled.
        form.mnuMain_Click(4);
        QVERIFY(!form.mnuOptions(1)->isEnabled());
        form.Load({project_.string()});
        form.mnuMain_Click(4);
        QVERIFY(form.mnuOptions(1)->isEnabled());
        // The report is written as both HTML and XML beside the project, and only the HTML page is
        // opened, once.
        form.mnuOptions(1)->trigger();
        const fs::path page = project_.parent_path() / "TOLVE Report Site A.html";
        QVERIFY(fs::exists(page));
        QVERIFY(fs::exists(project_.parent_path() / "TOLVE Report Site A.xml"));
        QCOMPARE(opener_.opened.size(), std::size_t{1});
        QCOMPARE(fs::path(opener_.opened[0]), page);
        QVERIFY(prompt.messages.empty());
        QVERIFY(!form.ProjectChanged());
    }

    void generateReportWithoutAFileDoesNothing()
    {
        ScriptedPrompt prompt;
        RoundaboutMainForm form(prompt);
        form.Load({});
        // A new project that has never been saved, given one leg: the item is enabled, yet
        // triggering it writes nothing, shows nothing and opens nothing.
        form.Roundabout()->RoundaboutData().AddLeg();
        form.mnuMain_Click(4);
        QVERIFY(form.mnuOptions(1)->isEnabled());
        form.mnuOptions(1)->trigger();
        QVERIFY(prompt.messages.empty());
        QVERIFY(opener_.opened.empty());
    }

    void exportWithTheCentreDialog()
    {
        ScriptedPrompt prompt;
        RoundaboutMainForm form(prompt);
        form.Load({project_.string()});
        form.mnuMain_Click(1);
        QVERIFY(form.mnuFile(5)->isEnabled());
        QVERIFY(!form.ProjectChanged());
        prompt.onDialog = [](QDialog& dialog) {
            auto& centre = dynamic_cast<ExportCentreCoords&>(dialog);
            return RunShown(centre, [&] {
                // The X field starts at zero shown with eight decimals.
                QCOMPARE(centre.Text1()->text(), QStringLiteral("0.00000000"));
                centre.Text1()->setText("315000.5");
                centre.Text2()->setText("6250000");
                centre.cmdOK()->click();
            });
        };
        form.mnuFile(5)->trigger();
        const fs::path exported = project_.parent_path() / "TOLVE Geometry Site A.12da";
        QVERIFY(fs::exists(exported));
        QCOMPARE(prompt.messages.size(), std::size_t{1});
        // Exactly one Information message, with the path after a newline. The X typed in is stored
        // in the project, which marks it as changed.
        QCOMPARE(prompt.messages[0].text, "12da Export succeeded:\n" + exported.string());
        QCOMPARE(prompt.messages[0].title, std::string("TOLVE - Export"));
        QCOMPARE(prompt.messages[0].icon, Icon::Information);
        QCOMPARE(form.Roundabout()->RoundaboutData().CentreArea().ExportCentrePointX(), 315000.5);
        QVERIFY(form.ProjectChanged());
        // The report is written silently beside the project, not opened.
        QVERIFY(fs::exists(project_.parent_path() / "TOLVE Report Site A.html"));
        QVERIFY(opener_.opened.empty());
        // The exported coordinates are moved by the centre.
        std::ifstream in(exported, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        QVERIFY(text.find("6250") != std::string::npos);
        QVERIFY(text.find("3150") != std::string::npos);
    }

    void exportCancelledByTheCloseBox()
    {
        ScriptedPrompt prompt;
        RoundaboutMainForm form(prompt);
        form.Load({project_.string()});
        prompt.onDialog = [](QDialog& dialog) {
            auto& centre = dynamic_cast<ExportCentreCoords&>(dialog);
            return RunShown(centre, [&] {
                // A non-number X, then OK, then the close box: nothing is exported, no message
                // appears, and Y stays 0 even though 99 was typed.
                centre.Text1()->setText("oops");
                centre.Text2()->setText("99");
                centre.cmdOK()->click();
                QVERIFY(centre.close());
            });
        };
        form.mnuMain_Click(1);
        form.mnuFile(5)->trigger();
        QVERIFY(!fs::exists(project_.parent_path() / "TOLVE Geometry Site A.12da"));
        QVERIFY(prompt.messages.empty());
        QCOMPARE(form.Roundabout()->RoundaboutData().CentreArea().ExportCentrePointY(), 0.0);
    }

    void exportOnlyRunSkipsTheCentreDialog()
    {
        ScriptedPrompt prompt;
        RoundaboutMainForm form(prompt);
        form.Load({project_.string(), "-E"});
        QVERIFY(form.ExportOnly());
        const fs::path exported = project_.parent_path() / "TOLVE Geometry Site A.12da";
        // Loading with "-E" may already have written the file and prompted. Removing the file and
        // clearing both lists makes the checks below see only what the menu command does.
        fs::remove(exported);
        prompt.messages.clear();
        prompt.dialogs.clear();
        form.mnuMain_Click(1);
        form.mnuFile(5)->trigger();
        QVERIFY(prompt.dialogs.empty());
        QVERIFY(fs::exists(exported));
        QCOMPARE(prompt.messages.size(), std::size_t{1});
        QCOMPARE(prompt.messages[0].icon, Icon::Information);
        // An export-only run neither shows the centre dialog nor marks the project as changed.
        QVERIFY(!form.ProjectChanged());
    }

    void exportOfAProjectWhoseFileIsGone()
    {
        ScriptedPrompt prompt;
        RoundaboutMainForm form(prompt);
        form.Load({project_.string()});
        // The file is deleted after loading, so the export fails with one Critical "Export failed"
        // message, yet the project is still marked changed.
        fs::remove(project_);
        prompt.onDialog = [](QDialog& dialog) {
            auto& centre = dynamic_cast<ExportCentreCoords&>(dialog);
            return RunShown(centre, [&] { centre.cmdOK()->click(); });
        };
        form.mnuMain_Click(1);
        form.mnuFile(5)->trigger();
        QCOMPARE(prompt.messages.size(), std::size_t{1});
        QCOMPARE(prompt.messages[0].text, std::string("Export failed"));
        QCOMPARE(prompt.messages[0].icon, Icon::Critical);
        QVERIFY(form.ProjectChanged());
    }

    void settingsSubmenu()
    {
        ScriptedPrompt prompt;
        RoundaboutMainForm form(prompt);
        form.Load({project_.string()});
        QVERIFY(form.mnuDefault(1)->isEnabled() && form.mnuDefault(2)->isEnabled());
        form.mnuDefault(1)->trigger();
        form.mnuDefault(2)->trigger();
        // The two items open GeneralUserSetupForm and then AccUserSetupForm, and neither marks the
        // project as changed.
        QCOMPARE(prompt.dialogs, (std::vector<std::string>{"GeneralUserSetupForm", "AccUserSetupForm"}));
        QVERIFY(prompt.messages.empty());
        QVERIFY(!form.ProjectChanged());
    }

private:
    // Created in initTestCase and kept for the whole class, like the handler registration.
    std::unique_ptr<tolve::test::IsolatedDataFolder> data_;
    std::unique_ptr<QTemporaryDir> dir_;
    // Set by init to the copied "Site A.rnd" inside dir_.
    fs::path project_;
    // Must outlive the URL handler registration, which cleanupTestCase removes.
    PageOpener opener_;
};

QTEST_MAIN(ViewCommandsTest)
#include "view_commands_test.moc"
