// A new user's walk through the program on a real X server (Xvfb; the
// program re-runs itself under xvfb-run): a project from a template, a leg
// edited, the paths to show chosen, the report, the export, a print to PDF,
// the view preferences, save and reopen. Every dialog is shown for real and
// worked with the mouse and the keyboard; a picture of each step is kept in
// the build folder under walk/.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QUrl>
#include <QtTest>

#include <cmath>
#include <cstdlib>
#include <deque>
#include <functional>
#include <vector>

#include "app/export_centre_form.h"
#include "app/path_detail_forms.h"
#include "app/path_display_form.h"
#include "app/printing.h"
#include "app/roundabout_main_form.h"
#include "app/view_commands.h"
#include "app/view_preferences_form.h"
#include "app_test_support.h"
#include "dialogs/field_dialog.h"
#include "dialogs/leg_form.h"
#include "dialogs/new_project_form.h"
#include "roundabout/roundabout.h"

using namespace tolve;
namespace fs = std::filesystem;

namespace {

// Builds the walk folder under the build directory and creates it with any missing parents on
// every call, so each caller can write into it without setting it up first.
fs::path WalkFolder()
{
    const fs::path folder = fs::path(TOLVE_BINARY_DIR) / "walk";
    fs::create_directories(folder);
    return folder;
}

// Shared by every Shot call in the process, so the pictures carry their order in the walk and the
// folder sorts as the walk ran.
int shotNumber = 0;

// Waits 150 ms so pending paints land, then grabs the widget and saves it with a two-digit prefix;
// the third shot named leg-edited becomes 03-leg-edited.png. A failed QVERIFY here records the
// failure and returns only from this helper.
void Shot(QWidget& widget, const std::string& name)
{
    QTest::qWait(150);
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%02d-", ++shotNumber);
    const fs::path file = WalkFolder() / (prefix + name + ".png");
    QVERIFY(widget.grab().save(QString::fromStdString(file.string())));
}

// A click on a disabled widget would be dropped by Qt without notice, so this fails first and
// names the widget; the click lands at the widget's centre.
void ClickOn(QWidget* widget)
{
    QVERIFY(widget != nullptr);
    QVERIFY2(widget->isEnabled(), qPrintable(widget->objectName() + " is disabled"));
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// The double-click gives the field focus and selectAll marks the old text, so the typed text
// replaces it instead of being inserted at the cursor.
void TypeInto(QLineEdit* field, const QString& text)
{
    QVERIFY(field != nullptr);
    QTest::mouseDClick(field, Qt::LeftButton);
    field->selectAll();
    QTest::keyClicks(field, text);
}

// The prompt of the walk: every dialog is shown for real, pictured, and
// worked by the next step of the script.
class WalkPrompt : public tolve::test::ScriptedPrompt {
public:
    // Stands in for a modal exec: records the dialog's object name, takes the next step in queue
    // order, shows the dialog for real, waits up to 30 s for it to be exposed, pictures it before
    // the step acts, and returns whatever result the step left. A dialog with no step queued fails
    // the test and returns Rejected.
    int Exec(QDialog& dialog) override
    {
        dialogs.push_back(dialog.objectName().toStdString());
        if (steps.empty()) {
            QTest::qFail("a dialog without a step", __FILE__, __LINE__);
            return QDialog::Rejected;
        }
        // The step is taken off the queue before it runs, so a step that opens a nested dialog can
        // push_front that dialog's step and have it used next.
        auto step = steps.front();
        steps.pop_front();
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog, 30000)) {
            QTest::qFail("dialog not shown", __FILE__, __LINE__);
        }
        Shot(dialog, dialog.objectName().toStdString());
        step(dialog);
        // Gives the dialog a moment to finish closing before its visibility is checked; a dialog
        // the step left open is hidden so it does not stay on screen.
        QTest::qWait(50);
        if (dialog.isVisible()) {
            dialog.hide();
        }
        return dialog.result();
    }
    // Consumed front to back, one step per dialog passed to Exec.
    std::deque<std::function<void(QDialog&)>> steps;
};

// Answers the print choice with no dialog: PDF output to the given file on A4, and always reports
// that a printer was chosen.
class PdfChooser : public PrinterChooser {
public:
    bool ChoosePrinter(QPrinter& printer) override
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(file.string()));
        printer.setPageSize(QPageSize(QPageSize::A4));
        return true;
    }
    fs::path file;
};

} // namespace

// Registered as the handler for file URLs, it records the local path of each page the program asks
// to open instead of launching a viewer; the slot name must match the string given to
// setUrlHandler.
class PageOpener : public QObject {
    Q_OBJECT
public slots:
    void Open(const QUrl& url) { opened.push_back(url.toLocalFile().toStdString()); }

public:
    std::vector<std::string> opened;
};

class PrintExportWalkTest : public QObject {
    Q_OBJECT
private slots:
    void walk()
    {
        // The walk must run on the X server started under Xvfb, not on an offscreen platform.
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        tolve::test::IsolatedDataFolder data;
        PageOpener opener;
        // Registered before any menu is used, so the report opened in step 4 reaches the opener.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "Open");
        QTemporaryDir dir;
        const fs::path project = fs::path(dir.path().toStdString()) / "Main Street.rnd";

        WalkPrompt prompt;
        RoundaboutMainForm form(prompt);
        // No file arguments, so the form starts without a project.
        form.Load({});
        form.resize(1000, 760);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form, 30000));
        // Opens a top menu by its index, checks that the item is enabled, naming it on failure,
        // and triggers it; any dialog the item opens goes through prompt.Exec during the trigger,
        // so its step must be queued beforehand.
        auto menu = [&](int top, QAction* item) {
            form.mnuMain_Click(top);
            QVERIFY2(item->isEnabled(), qPrintable(item->text()));
            item->trigger();
            QTest::qWait(100);
        };

        // 1. A project from the "Urban 2" template.
        prompt.steps.push_back([](QDialog& dialog) {
            auto& newForm = dynamic_cast<NewForm&>(dialog);
            const auto items = newForm.lstviewNew()->findItems(QStringLiteral("Urban 2.rnd"), Qt::MatchExactly);
            QVERIFY(!items.isEmpty());
            const QRect at = newForm.lstviewNew()->visualItemRect(items.first());
            // Item views take mouse input on their viewport, so the click goes there at the centre
            // of the item's rectangle.
            QTest::mouseClick(newForm.lstviewNew()->viewport(), Qt::LeftButton, {}, at.center());
            ClickOn(newForm.cmdButton(NewForm::LoadSelection));
        });
        menu(1, form.mnuFile(1));
        QCOMPARE(form.Roundabout()->RoundaboutData().NoOfLegs(), int16_t{6});
        Shot(form, "template-opened");

        // 2. Leg 1 turned from bearing 180 to 185 in the leg editor.
        prompt.steps.push_back([](QDialog& dialog) {
            auto& legs = dynamic_cast<LegForm&>(dialog);
            DialogField* bearing = legs.Text(LegForm::Field::LegBearing);
            QCOMPARE(bearing->text(), QStringLiteral("180"));
            TypeInto(bearing, "185");
            QTest::keyClick(bearing, Qt::Key_Return);
            Shot(legs, "leg-edited");
            ClickOn(legs.cmdOK());
        });
        menu(2, form.mnuEdit(2));
        QCOMPARE(form.Roundabout()->RoundaboutData().Leg(1)->LegBearing(), 185.0);
        QVERIFY(form.ProjectChanged());

        // 3. Every CAL and SIIL path to be shown.
        prompt.steps.push_back([&prompt](QDialog& dialog) {
            auto& paths = dynamic_cast<SelectVehiclePathsForm&>(dialog);
            ClickOn(paths.optData(1));
            // With option 1 chosen, OK stays disabled until the details have been given.
            QVERIFY(!paths.cmdButton(SelectVehiclePathsForm::OKButton)->isEnabled());
            // push_front, so the details dialog gets this step ahead of anything queued later.
            prompt.steps.push_front([](QDialog& detail) {
                auto& types = dynamic_cast<SelectAllVPathsDetailsForm&>(detail);
                ClickOn(types.chkData(0));
                ClickOn(types.chkData(1));
                ClickOn(types.cmdButton(0));
            });
            ClickOn(paths.cmdButton(SelectVehiclePathsForm::EditDetailsButton));
            Shot(paths, "paths-chosen");
            ClickOn(paths.cmdButton(SelectVehiclePathsForm::OKButton));
        });
        menu(3, form.mnuView(6));
        const RoundaboutVPathClass& store = form.Roundabout()->RoundaboutVPath();
        QVERIFY(store.CALVPathList().NoOfVPaths() >= 8);
        QVERIFY(store.SIILVPathList().NoOfVPaths() >= 8);
        QCOMPARE(store.SIOLVPathList().NoOfVPaths(), int16_t{0});
        Shot(form, "paths-drawn");

        // 4. Saved under a name; the report opens beside it.
        prompt.files.push_back(project);
        menu(1, form.mnuFile(4));
        QVERIFY(fs::exists(project));
        QVERIFY(!form.ProjectChanged());
        menu(4, form.mnuOptions(1));
        // The report name is derived from the project name: Main Street.rnd gives TOLVE Report
        // Main Street.html in the same folder.
        const fs::path page = project.parent_path() / "TOLVE Report Main Street.html";
        QVERIFY(fs::exists(page));
        // Exactly one page is opened, and it is the report.
        QCOMPARE(opener.opened, std::vector<std::string>{page.string()});

        // 5. Exported to 12d Model with the site's coordinates.
        prompt.steps.push_back([](QDialog& dialog) {
            auto& centre = dynamic_cast<ExportCentreCoords&>(dialog);
            TypeInto(centre.Text1(), "2750100.25");
            TypeInto(centre.Text2(), "6020450.5");
            Shot(centre, "export-centre-typed");
            ClickOn(centre.cmdOK());
        });
        menu(1, form.mnuFile(5));
        const fs::path exported = project.parent_path() / "TOLVE Geometry Main Street.12da";
        QVERIFY(fs::exists(exported));
        QVERIFY(!prompt.messages.empty());
        QCOMPARE(prompt.messages.back().text, "12da Export succeeded:\n" + exported.string());
        QCOMPARE(form.Roundabout()->RoundaboutData().CentreArea().ExportCentrePointX(), 2750100.25);

        // 6. Printed to a PDF file, kept with a picture of its page.
        PdfChooser chooser;
        chooser.file = WalkFolder() / "printed.pdf";
        fs::remove(chooser.file);
        // From here on this chooser replaces the printer dialog.
        form.Commands().SetPrinterChooser(&chooser);
        const std::size_t messagesBefore = prompt.messages.size();
        menu(1, form.mnuFile(6));
        // A successful print adds no message.
        QCOMPARE(prompt.messages.size(), messagesBefore);
        QVERIFY(fs::exists(chooser.file));
        // pdftoppm must be on the PATH; with -singlefile the picture is written as printed.png,
        // with no page number added.
        QProcess pdftoppm;
        pdftoppm.start(QStringLiteral("pdftoppm"),
                       {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-singlefile"),
                        QString::fromStdString(chooser.file.string()),
                        QString::fromStdString((WalkFolder() / "printed").string())});
        QVERIFY(pdftoppm.waitForFinished(60000));
        QCOMPARE(pdftoppm.exitCode(), 0);
        QVERIFY(fs::exists(WalkFolder() / "printed.png"));

        // 7. Closer in and turned: scale 1:750, north 20 degrees.
        prompt.steps.push_back([](QDialog& dialog) {
            auto& preferences = dynamic_cast<ViewPreferencesForm&>(dialog);
            TypeInto(preferences.txtData(0), "750");
            // Tab moves the focus off each field before the next one is typed into, as a user
            // would.
            QTest::keyClick(preferences.txtData(0), Qt::Key_Tab);
            TypeInto(preferences.txtData(1), "20");
            QTest::keyClick(preferences.txtData(1), Qt::Key_Tab);
            Shot(preferences, "preferences-typed");
            ClickOn(preferences.cmdButton(0));
        });
        menu(3, form.mnuView(8));
        QCOMPARE(form.OpSettings().ViewSettings()->ScaleFactor(), 750.0);
        // The direction is held in radians: 20 degrees is about 0.349066, checked to within 1e-12.
        QVERIFY(std::fabs(form.OpSettings().ViewSettings()->Direction() - 20 * 3.14159265358979 / 180) < 1e-12);
        Shot(form, "turned-and-zoomed");

        // 8. Saved and opened again: the edits and the view come back, the
        // path choice starts empty.
        menu(1, form.mnuFile(3));
        QVERIFY(!form.ProjectChanged());
        // Open takes its file from prompt.files.
        prompt.files.push_back(project);
        menu(1, form.mnuFile(2));
        QCOMPARE(form.DataFilename(), project);
        QCOMPARE(form.Roundabout()->RoundaboutData().Leg(1)->LegBearing(), 185.0);
        QCOMPARE(form.Roundabout()->RoundaboutData().CentreArea().ExportCentrePointY(), 6020450.5);
        QCOMPARE(form.OpSettings().ViewSettings()->ScaleFactor(), 750.0);
        // The path choice is not restored by Open; the list starts empty.
        QCOMPARE(form.VPathIDSelList().NoOfVPaths(), int16_t{0});
        // The paths form has either never been loaded or been reset.
        QVERIFY(!form.Commands().PathsForm().IsLoaded() || form.Commands().PathsForm().IsFresh());
        Shot(form, "reopened");

        // The path dialog starts afresh after Open.
        prompt.steps.push_back([](QDialog& dialog) {
            auto& paths = dynamic_cast<SelectVehiclePathsForm&>(dialog);
            QVERIFY(paths.optData(0)->isChecked());
            ClickOn(paths.optData(6));
            Shot(paths, "paths-after-reopen");
            ClickOn(paths.cmdButton(SelectVehiclePathsForm::OKButton));
        });
        menu(3, form.mnuView(6));
        QVERIFY(form.VPathIDSelList().NoOfVPaths() >= 2);
        Shot(form, "entering-circulating-paths");

        // Every queued step was used, so every dialog the script expected did appear.
        QVERIFY(prompt.steps.empty());
        // No message during the walk may have carried the Critical icon.
        for (const auto& m : prompt.messages) {
            QVERIFY2(m.icon != AppPrompt::Icon::Critical, m.text.c_str());
        }
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        // Marks the settings and the data unchanged before the form goes out of scope at the end
        // of the walk.
        form.OpSettings().Clean();
        form.Roundabout()->RoundaboutData().SetDataChanged(false);
    }
};

int main(int argc, char* argv[])
{
    // Must come before QApplication is built, since the application opens its display when it is
    // constructed.
    tolve::test::RestartUnderXvfb(argc, argv);
    QApplication app(argc, argv);
    PrintExportWalkTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "print_export_walk_test.moc"
