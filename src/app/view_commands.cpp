/*
 * Runs the main window's View, Options, settings, Export and Print menu commands. The constructor
 * connects each menu item to a Click handler with the item's index. Each handler runs its command
 * through Handle, which turns any exception into an error report, so no exception leaves a menu
 * slot. The path, preferences and printer dialogs are made once in the constructor; the file
 * locations dialog is made on first use. The zoom commands change the view settings' scale factor,
 * and mnuView_Click redraws the window after each View command it recognises.
 */
#include "app/view_commands.h"

#include <QAction>
#include <QApplication>

#include "app/app_dialog_prompt.h"
#include "app/app_prompt.h"
#include "app/export_centre_form.h"
#include "app/path_display_form.h"
#include "app/printing.h"
#include "app/roundabout_main_form.h"
#include "app/view_preferences_form.h"
#include "dialogs/general_user_setup_form.h"
#include "export/exporter.h"
#include "model/error_reporter.h"
#include "model/process_globals.h"
#include "model/roundabout_data.h"
#include "model/settings.h"
#include "roundabout/roundabout.h"

namespace tolve {

// Catches every exception. restoreOverrideCursor pops one cursor per call, so the loop removes all
// stacked cursors before the error box appears. The menu handlers ignore the result.
template <typename F>
bool ViewCommands::Handle(const char* source, F&& command)
{
    try {
        command();
        return true;
    } catch (...) {
        while (QApplication::overrideCursor() != nullptr) {
            QApplication::restoreOverrideCursor();
        }
        ErrorReporter().ErrorReport(source, "");
        return false;
    }
}

ViewCommands::ViewCommands(RoundaboutMainForm& form) : form_(form)
{
    pathsForm_ = std::make_unique<SelectVehiclePathsForm>(form_.Prompt(), &form_);
    preferencesForm_ = std::make_unique<ViewPreferencesForm>(form_.Prompt(), &form_);
    qtChooser_ = std::make_unique<QtPrinterChooser>(form_.Prompt(), &form_);

    // The slot captures the member pointer and the index by value, so each item calls its own
    // handler with its own index. With this as the context object, the connections end when
    // ViewCommands is destroyed.
    auto hook = [this](QAction* item, auto handler, int index) {
        connect(item, &QAction::triggered, this, [this, handler, index] { (this->*handler)(index); });
    };
    // Only these four View items are hooked; mnuView_Click ignores any other index.
    for (int index : {2, 3, 6, 8}) {
        hook(form_.mnuView(index), &ViewCommands::mnuView_Click, index);
    }
    hook(form_.mnuOptions(1), &ViewCommands::mnuOptions_Click, 1);
    hook(form_.mnuDefault(1), &ViewCommands::mnuDefault_Click, 1);
    hook(form_.mnuDefault(2), &ViewCommands::mnuDefault_Click, 2);
    // The window's own File handler passes over these two items.
    hook(form_.mnuFile(5), &ViewCommands::mnuFile_Click, 5);
    hook(form_.mnuFile(6), &ViewCommands::mnuFile_Click, 6);
}

ViewCommands::~ViewCommands() = default;

// -------------------------------------------------------------------- View

void ViewCommands::mnuView_Click(int index)
{
    Handle("RoundaboutMainForm:mnuView_Click", [&] {
        switch (index) {
        case 2:
            ZoomIn();
            break;
        case 3:
            ZoomOut();
            break;
        case 6:
            SelectVehiclePaths();
            break;
        case 8:
            ShowPreferences();
            break;
        default:
            // This return leaves the lambda, so an unrecognised index does not redraw.
            return;
        }
        form_.Redraw();
    });
}

// A worked example: 100 gives 125, and 90000 gives 112500, which is capped to 100000.
double ViewCommands::ZoomedOut(double n)
{
    const double zoomed = n + n / 4;
    return zoomed > MaxScaleFactor ? MaxScaleFactor : zoomed;
}

void ViewCommands::ZoomIn()
{
    ViewSettingsClass& view = *form_.OpSettings().ViewSettings();
    // ZoomedIn has no floor of its own: 100 gives 75, but 1.2 gives 0.9, which is shown in a
    // message and raised to 1.
    double n = ZoomedIn(view.ScaleFactor());
    if (n < 1) {
        form_.Prompt().Message("scaleFactor < 1", ApplicationTitle(), AppPrompt::Icon::None);
        n = 1;
    }
    view.SetScaleFactor(n);
}

void ViewCommands::ZoomOut()
{
    ViewSettingsClass& view = *form_.OpSettings().ViewSettings();
    view.SetScaleFactor(ZoomedOut(view.ScaleFactor()));
}

void ViewCommands::SelectVehiclePaths()
{
    RoundaboutClass* roundabout = form_.Roundabout();
    // With no roundabout loaded nothing happens, though mnuView_Click still redraws.
    if (roundabout == nullptr) {
        return;
    }
    SelectVehiclePathsForm& dialog = *pathsForm_;
    dialog.SetRoundaboutData(&roundabout->RoundaboutData());
    dialog.SetVPathIDSelList(&form_.VPathIDSelList());
    dialog.SetDataFilename(form_.DataFilename());
    dialog.Init_WkData();
    form_.Prompt().Exec(dialog);
    // The paths are generated again after the dialog closes, whatever button closed it. The
    // BusyPointer lives to the end of the method, so it covers the generation.
    BusyPointer busy(form_.Prompt());
    roundabout->GenerateSelectedVehiclePaths(form_.VPathIDSelList());
}

void ViewCommands::ShowPreferences()
{
    ViewSettingsClass& view = *form_.OpSettings().ViewSettings();
    ViewPreferencesForm& dialog = *preferencesForm_;
    dialog.SetScaleFactor(view.ScaleFactor());
    dialog.SetDirNorth(view.Direction());
    form_.Prompt().Exec(dialog);
    // Values are taken back only after OK. DirNorth gives radians, so an entered -90 degrees
    // arrives as 3 pi/2. Clean makes the next showing start not dirty.
    if (dialog.IsDirty()) {
        view.SetScaleFactor(dialog.ScaleFactor());
        view.SetDirection(dialog.DirNorth());
        dialog.Clean();
    }
}

// ----------------------------------------------------------------- Options

void ViewCommands::mnuOptions_Click(int index)
{
    Handle("RoundaboutMainForm:mnuOptions_Click", [&] {
        if (index == 1) {
            // Passes false, where Export passes true.
            form_.GenerateXMLReport(false);
        }
    });
}

void ViewCommands::mnuDefault_Click(int index)
{
    Handle("RoundaboutMainForm:mnuDefault_Click", [&] {
        if (index == 1) {
            ShowFileLocations();
        } else if (index == 2) {
            form_.ShowAccidentSetup(0);
        }
    });
}

void ViewCommands::ShowFileLocations()
{
    // The prompt is made before the form because the form is built on it. fileLocationsForm_ is
    // declared after dialogPrompt_, so the form is destroyed first.
    if (!fileLocationsForm_) {
        dialogPrompt_ = std::make_unique<AppDialogPrompt>(form_.Prompt());
        fileLocationsForm_ = std::make_unique<GeneralUserSetupForm>(*dialogPrompt_, &form_);
        fileLocationsForm_->setObjectName(QStringLiteral("GeneralUserSetupForm"));
    }
    GeneralUserSetupForm& dialog = *fileLocationsForm_;
    dialog.SetSettings(&form_.OpSettings());
    dialog.SetDefaults(&form_.DefSettings());
    form_.Prompt().Exec(dialog);
    // Any exception thrown here is caught by Handle in mnuDefault_Click and reported there.
    dialog.RethrowPendingError();
}

// ------------------------------------------------------- Export and Print

void ViewCommands::mnuFile_Click(int index)
{
    Handle("RoundaboutMainForm:mnuFile_Click", [&] {
        if (index == 5) {
            Export();
        } else if (index == 6) {
            FilePrint();
            // Only Print redraws; Export does not.
            form_.Redraw();
        }
    });
}

std::filesystem::path ViewCommands::ExportFileName(const std::filesystem::path& dataFilename)
{
    // Only the last extension is dropped: "/jobs/site.dat" gives "/jobs/TOLVE Geometry site.dat"
    // with ".12da" in place of ".dat", that is "/jobs/TOLVE Geometry site.12da".
    return dataFilename.parent_path() / ("TOLVE Geometry " + dataFilename.stem().string() + ".12da");
}

void ViewCommands::Export()
{
    RoundaboutClass* roundabout = form_.Roundabout();
    if (roundabout == nullptr) {
        return;
    }
    // An export-only run skips the dialog. The data is marked changed before the dialog runs, so a
    // cancelled dialog still leaves it marked.
    if (!form_.ExportOnly()) {
        ExportCentreCoords dialog(&form_);
        dialog.SetRndaboutData(&roundabout->RoundaboutData());
        roundabout->RoundaboutData().SetDataChanged(true);
        form_.Prompt().Exec(dialog);
        if (dialog.Cancelled()) {
            return;
        }
    }
    // The export's result is not checked, so the report is written even after a failed export.
    Export12da();
    form_.GenerateXMLReport(true);
}

bool ViewCommands::Export12da()
{
    Exporter exporter;
    // form_.Roundabout() is dereferenced without a null check; Export checks it before calling
    // this.
    if (exporter.Export(*form_.Roundabout(), form_.OpSettings(), form_.DataFilename())) {
        form_.Prompt().Message("12da Export succeeded:\n" + ExportFileName(form_.DataFilename()).string(),
                               "TOLVE - Export", AppPrompt::Icon::Information);
        return true;
    }
    form_.Prompt().Message("Export failed", "TOLVE - Export", AppPrompt::Icon::Critical);
    return false;
}

void ViewCommands::FilePrint()
{
    // A chooser set by SetPrinterChooser takes the place of the Qt chooser for as long as it is
    // set.
    Printing::FilePrint(form_, chooser_ != nullptr ? *chooser_ : *qtChooser_, form_.Prompt());
}

} // namespace tolve
