#pragma once

#include <QObject>

#include <filesystem>
#include <memory>

namespace tolve {

class AppDialogPrompt;
class GeneralUserSetupForm;
class PrinterChooser;
class RoundaboutMainForm;
class SelectVehiclePathsForm;
class ViewPreferencesForm;

// The main window's View and Options commands, File > Export and
// File > Print: zoom, the displayed vehicle paths, the view preferences, the
// safety report, the settings submenu, the 12d Model export with its
// export-centre dialog, and printing. It owns the path display and preferences dialogs (one each for
// the whole run) and hooks itself to the window's menu items.
class ViewCommands : public QObject {
    Q_OBJECT
public:
    static constexpr double MaxScaleFactor = 100000;

    explicit ViewCommands(RoundaboutMainForm& form);
    ~ViewCommands() override;

    // ---- the Click handlers (index as in the menu tables)
    void mnuView_Click(int index);
    void mnuOptions_Click(int index);
    // File items 5 (Export) and 6 (Print).
    void mnuFile_Click(int index);
    // The "TOLVE Settings..." submenu: 1 File Locations, 2 Default Accident Cost.
    void mnuDefault_Click(int index);

    // ---- the commands
    void ZoomIn();
    void ZoomOut();
    void SelectVehiclePaths();
    void ShowPreferences();
    // Export: the export-centre dialog unless the run is export-only, the
    // export and its message, then the report written silently.
    void Export();
    // The export and its message; true when the file was written.
    bool Export12da();
    void FilePrint();
    // The file locations dialog on the project settings and the defaults.
    void ShowFileLocations();

    // The path of the export file of a project file.
    static std::filesystem::path ExportFileName(const std::filesystem::path& dataFilename);
    // Zoom arithmetic: N - N/4 and N + N/4, the latter capped at 100000.
    static double ZoomedIn(double n) { return n - n / 4; }
    static double ZoomedOut(double n);

    SelectVehiclePathsForm& PathsForm() { return *pathsForm_; }
    ViewPreferencesForm& PreferencesForm() { return *preferencesForm_; }
    // Where File > Print asks for the printer; tests put their own here
    // (nullptr restores the printer dialog).
    void SetPrinterChooser(PrinterChooser* chooser) { chooser_ = chooser; }

private:
    template <typename F>
    bool Handle(const char* source, F&& command);

    RoundaboutMainForm& form_;
    std::unique_ptr<SelectVehiclePathsForm> pathsForm_;
    std::unique_ptr<ViewPreferencesForm> preferencesForm_;
    std::unique_ptr<PrinterChooser> qtChooser_;
    std::unique_ptr<AppDialogPrompt> dialogPrompt_;
    std::unique_ptr<GeneralUserSetupForm> fileLocationsForm_;
    PrinterChooser* chooser_ = nullptr;
};

} // namespace tolve
