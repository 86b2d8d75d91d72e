#pragma once

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/layout_drawing.h"
#include "geometry/vehicle_path.h"
#include "model/settings.h"

class QAction;
class QLabel;
class QMenu;
class QScrollBar;

namespace tolve {

class AccUserSetupForm;
class AppDialogPrompt;
class AppPrompt;
class CentreAreaForm;
class DrawingSurface;
class LegForm;
class NewForm;
class SpeedEnviroTrafficFlowForm;
class RoundaboutClass;
class ViewCommands;

// The canvas on which the layout is drawn: a page of PageWidth by PageHeight
// metres at 56700 twips to the metre, moved inside its viewport by the
// scroll bars.
class CanvasWidget : public QWidget {
    Q_OBJECT
public:
    explicit CanvasWidget(class RoundaboutMainForm& form, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    RoundaboutMainForm& form_;
};

// The program's main window: it owns the current project, the user's
// defaults and the project settings, the list of displayed vehicle paths
// and the project file name, draws the layout on a scrollable canvas, and
// runs the file, edit and view commands from its menus.
class RoundaboutMainForm : public QMainWindow {
    Q_OBJECT
public:
    // Twips per page metre and the canvas page in metres.
    static constexpr double TwipsPerPageMetre = LayoutDrawing::TwipsPerPageMetre;
    // Smallest window in twips.
    static constexpr int MinimumWidthTwips = 5000;
    static constexpr int MinimumHeightTwips = 3000;

    // Every question and message goes through the prompt, which must live
    // as long as the window.
    explicit RoundaboutMainForm(AppPrompt& prompt, QWidget* parent = nullptr);
    ~RoundaboutMainForm() override;

    // The load step: defaults, project settings, an empty project, the view,
    // the command line (open, "-E" export and report, "-S"), the splash
    // closed, and the first drawing unless silent. Errors are reported.
    void Load(const std::vector<std::string>& arguments, QWidget* splash = nullptr);

    // ---- state shared by the commands and the drawing
    RoundaboutClass* Roundabout() const { return roundabout_.get(); }
    VPathIDListClass& VPathIDSelList() { return vPathIDSelList_; }
    const std::filesystem::path& DataFilename() const { return dataFilename_; }
    SettingsClass& DefSettings() { return defSettings_; }
    SettingsClass& OpSettings() { return opSettings_; }
    bool ExportOnly() const { return exportOnly_; }
    double PageWidth() const { return drawing_.PageWidth(); }
    void SetPageWidth(double v) { drawing_.SetPageWidth(v); }
    double PageHeight() const { return drawing_.PageHeight(); }
    void SetPageHeight(double v) { drawing_.SetPageHeight(v); }
    LayoutDrawing& Drawing() { return drawing_; }
    AppPrompt& Prompt() const { return prompt_; }
    // True when the project has unsaved changes.
    bool ProjectChanged() const;

    std::unique_ptr<RoundaboutClass> CreateRoundabout();
    void InitView();
    static std::string AppFullName();

    // ---- file commands
    bool FileNew();
    bool FileOpen(const std::filesystem::path& name, bool askToSave);
    bool FileSave();
    bool FileSaveAs();
    bool ReadDataFile(const std::filesystem::path& name);
    bool WriteDataFile(const std::filesystem::path& name);
    // What the window resets after New or Open replaced the project.
    void AfterProjectReplaced();

    // ---- command line, report and export
    // The safety report beside the project file; unless silent the page is
    // opened. False when the project has no file or the report failed; then
    // `failure`, when given, gets the reason of a failed report.
    bool GenerateXMLReport(bool silent, std::string* failure = nullptr);

    // ---- menus (index as in the menu tables; 0 unused)
    QMenu* mnuMain(int index) const { return mainMenus_.at(static_cast<std::size_t>(index)); }
    QAction* mnuFile(int index) const { return fileItems_.at(static_cast<std::size_t>(index)); }
    QAction* mnuEdit(int index) const { return editItems_.at(static_cast<std::size_t>(index)); }
    QAction* mnuView(int index) const { return viewItems_.at(static_cast<std::size_t>(index)); }
    QAction* mnuOptions(int index) const { return optionItems_.at(static_cast<std::size_t>(index)); }
    QAction* mnuDefault(int index) const { return defaultItems_.at(static_cast<std::size_t>(index)); }
    QAction* mnuHelp(int index) const { return helpItems_.at(static_cast<std::size_t>(index)); }
    // Enabling when a top menu opens (1 File, 2 Edit, 3 View, 4 Options, 5 Help).
    void mnuMain_Click(int index);
    void mnuFile_Click(int index);
    void mnuEdit_Click(int index);
    void mnuHelp_Click(int index);

    // ---- drawing and the status bar
    void Redraw();
    // The whole picture on a surface, with the busy pointer and the status
    // panels kept in step with the view settings. Errors reach the caller.
    void DrawRoundabout(DrawingSurface& surface);
    // The canvas's paint handler: draws and reports a failure.
    void PaintCanvas(DrawingSurface& surface);
    QLabel* StatusPanel(int index) const { return panels_.at(static_cast<std::size_t>(index)); }
    void sbrMain_PanelDblClick(int index);
    void PicPreview_MouseMove(double xTwips, double yTwips);
    CanvasWidget* picPreview() const { return picPreview_; }
    QWidget* picWindow() const { return picWindow_; }
    QScrollBar* vertScroll() const { return vertScroll_; }
    QScrollBar* horzScroll() const { return horzScroll_; }
    QLabel* labSite() const { return labSite_; }
    // Places the canvas in the viewport by the scroll values (0..100).
    void PlaceCanvas();
    // Twips per device pixel of the screen.
    double TwipsPerPixelX() const;
    double TwipsPerPixelY() const;

    // The help page of the program folder, or empty when the stored help
    // file name leaves the program's data folder.
    std::filesystem::path HelpPagePath() const;
    void ShowHelpContents();
    void ShowAbout();

    // The dialogs, each one object for the whole run, made at first use.
    NewForm& NewProjectForm();
    ViewCommands& Commands() { return *viewCommands_; }
    CentreAreaForm& CentreArea();
    LegForm& LegParameters();
    SpeedEnviroTrafficFlowForm& SpeedEnviroTrafficFlow();
    AccUserSetupForm& AccUserSetup();
    // The accident costs dialog on the defaults (0) or this project (1).
    void ShowAccidentSetup(int setupType);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void BuildWindow();
    bool SavePrompt();
    // Reads a project file into a new project and new settings parts; only
    // when it was read whole does it replace the current project.
    bool ReadProject(const std::filesystem::path& path, std::unique_ptr<RoundaboutClass>& project,
                     SettingsClass& settings);
    void TakeProject(std::unique_ptr<RoundaboutClass> project, const SettingsClass* read);
    void RegenerateAfterLoad();
    void SetCaption();
    void ReportError(const char* source);
    // Runs a command handler: errors go to the error reporter. False when
    // the handler ended in an error.
    template <typename F>
    bool Handle(const char* source, F&& command);

    AppPrompt& prompt_;
    std::unique_ptr<RoundaboutClass> roundabout_;
    VPathIDListClass vPathIDSelList_;
    std::filesystem::path dataFilename_;
    SettingsClass defSettings_;
    SettingsClass opSettings_;
    bool exportOnly_ = false;
    bool paintFailed_ = false;
    LayoutDrawing drawing_;
    std::unique_ptr<AppDialogPrompt> dialogPrompt_;
    std::unique_ptr<NewForm> newForm_;
    std::unique_ptr<CentreAreaForm> centreAreaForm_;
    std::unique_ptr<LegForm> legForm_;
    std::unique_ptr<SpeedEnviroTrafficFlowForm> speedForm_;
    std::unique_ptr<AccUserSetupForm> accForm_;

    QWidget* picWindow_ = nullptr;
    CanvasWidget* picPreview_ = nullptr;
    QScrollBar* vertScroll_ = nullptr;
    QScrollBar* horzScroll_ = nullptr;
    QLabel* labSite_ = nullptr;
    std::array<QLabel*, 4> panels_{};

    std::array<QMenu*, 6> mainMenus_{};
    std::array<QAction*, 9> fileItems_{};
    std::array<QAction*, 5> editItems_{};
    std::array<QAction*, 9> viewItems_{};
    std::array<QAction*, 6> optionItems_{};
    std::array<QAction*, 3> defaultItems_{};
    std::array<QAction*, 4> helpItems_{};
    // The View and Options commands, Export and Print (made last, gone first).
    std::unique_ptr<ViewCommands> viewCommands_;
};

} // namespace tolve
