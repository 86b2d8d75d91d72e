/*
 * Builds the main window and carries out the File, Edit and Help commands on the current
 * RoundaboutClass. The window holds a scrollable canvas inside a white frame, the site strip,
 * three status panels and the menus. roundabout_ and opSettings_ are shared by every command.
 * Loading reads into a fresh project and swaps it in only once the file has been read whole; the
 * geometry and vehicle paths are then regenerated. Commands call Redraw, which only schedules a
 * paint; CanvasWidget's paint event then draws through PaintCanvas. Event handlers run their work
 * through Handle, so that an exception is reported and never reaches Qt.
 */
#include "app/roundabout_main_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStatusBar>
#include <QUrl>

#include <algorithm>
#include <system_error>

#include "app/app_dialog_prompt.h"
#include "app/app_prompt.h"
#include "app/drawing_surface.h"
#include "app/main_module.h"
#include "app/qpainter_surface.h"
#include "app/splash_form.h"
#include "app/view_commands.h"
#include "dialogs/acc_user_setup_form.h"
#include "dialogs/centre_area_form.h"
#include "dialogs/leg_form.h"
#include "dialogs/new_project_form.h"
#include "dialogs/reverse_curves_form.h"
#include "dialogs/speed_enviro_traffic_flow_form.h"
#include "dialogs/window_placement.h"
#include "export/exporter.h"
#include "geometry/run_time_error.h"
#include "model/command_line.h"
#include "model/error_reporter.h"
#include "model/process_globals.h"
#include "model/project_file.h"
#include "model/utility_file_ops.h"
#include "report/xml_report.h"
#include "roundabout/roundabout.h"

namespace tolve {
namespace {

// Qt filter syntax: entries are separated by ";;", and the selected filter must equal one of them
// exactly for the dialog to start on .rnd files.
const char* const ProjectFilter = "All Files (*.*);;Roundabout Data Files(*.rnd)";
const char* const ProjectFilterSelected = "Roundabout Data Files(*.rnd)";
const char* const ChangedQuestion = " File has been changed. Do you want to save the changes? ";
const char* const ChangedTitle = " Warning ";
constexpr double TwipsPerInch = 1440.0;
// The strip under the canvas that shows the product's name.
constexpr double SiteStripTwips = 360.0;

// Only spaces are stripped, not tabs or newlines; an empty or all-space text gives an empty
// string. Example: "  a b " gives "a b".
std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// A RunTimeError gives its own description; any other standard exception gives what().
std::string ErrorText(const std::exception& e)
{
    if (const auto* rt = dynamic_cast<const RunTimeError*>(&e)) {
        return rt->Description();
    }
    return e.what();
}

} // namespace

// Runs command and catches every exception, including ones not derived from std::exception,
// reporting it under source. Returns true only when the command finished without throwing.
template <typename F>
bool RoundaboutMainForm::Handle(const char* source, F&& command)
{
    try {
        command();
        return true;
    } catch (...) {
        ReportError(source);
        return false;
    }
}

// ------------------------------------------------------------------ canvas

CanvasWidget::CanvasWidget(RoundaboutMainForm& form, QWidget* parent) : QWidget(parent), form_(form)
{
    setObjectName(QStringLiteral("picPreview"));
    // With mouse tracking on, moves reach mouseMoveEvent even with no button pressed, so the
    // coordinate panel follows the pointer.
    setMouseTracking(true);
    // The paint event fills the whole rectangle itself, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CanvasWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    // Page metres times TwipsPerPageMetre give the surface size in twips. 1440 divided by twips
    // per pixel gives pixels per inch; for example, at 96 dpi a pixel is 15 twips, and 1440/15 =
    // 96.
    QPainterSurface surface(painter, form_.PageWidth() * RoundaboutMainForm::TwipsPerPageMetre,
                            form_.PageHeight() * RoundaboutMainForm::TwipsPerPageMetre, TwipsPerInch / form_.TwipsPerPixelX(),
                            TwipsPerInch / form_.TwipsPerPixelY());
    form_.PaintCanvas(surface);
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    // The pixel position is turned into twips before the form maps it to world coordinates.
    form_.PicPreview_MouseMove(at.x() * form_.TwipsPerPixelX(), at.y() * form_.TwipsPerPixelY());
    QWidget::mouseMoveEvent(event);
}

// ------------------------------------------------------------------ window

RoundaboutMainForm::RoundaboutMainForm(AppPrompt& prompt, QWidget* parent)
    : QMainWindow(parent), prompt_(prompt), dialogPrompt_(std::make_unique<AppDialogPrompt>(prompt))
{
    setObjectName(QStringLiteral("RoundaboutMainForm"));
    setWindowTitle(QString::fromStdString(ApplicationTitle()));
    // drawing_ keeps a pointer to opSettings_. Load later assigns new values to that same object,
    // so the pointer stays valid.
    drawing_.SetSettings(&opSettings_);
    BuildWindow();
    BuildMenus();
    // Built after BuildMenus, because it hooks up the View and Options actions created there.
    viewCommands_ = std::make_unique<ViewCommands>(*this);
    resize(1024, 720);
}

RoundaboutMainForm::~RoundaboutMainForm()
{
    // Only a form that LegParameters created was registered, so only then are the two names
    // cleared.
    if (legForm_) {
        MainModule::RegisterForm("LegForm", nullptr);
        MainModule::RegisterForm("ReverseCurvesForm", nullptr);
    }
}

double RoundaboutMainForm::TwipsPerPixelX() const
{
    const int dpi = logicalDpiX();
    // A non-positive dpi falls back to 96, giving 15 twips per pixel.
    return TwipsPerInch / (dpi > 0 ? dpi : 96);
}

double RoundaboutMainForm::TwipsPerPixelY() const
{
    const int dpi = logicalDpiY();
    return TwipsPerInch / (dpi > 0 ? dpi : 96);
}

void RoundaboutMainForm::BuildWindow()
{
    auto* central = new QWidget(this);
    auto* grid = new QGridLayout(central);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);

    picWindow_ = new QWidget(central);
    picWindow_->setObjectName(QStringLiteral("picWindow"));
    picWindow_->setAutoFillBackground(true);
    QPalette windowPalette = picWindow_->palette();
    windowPalette.setColor(QPalette::Window, Qt::white);
    picWindow_->setPalette(windowPalette);
    // The event filter re-places the canvas whenever this frame is resized.
    picWindow_->installEventFilter(this);
    // The canvas is a child of the frame, so moving it inside the frame is what scrolls the view.
    picPreview_ = new CanvasWidget(*this, picWindow_);

    vertScroll_ = new QScrollBar(Qt::Vertical, central);
    vertScroll_->setObjectName(QStringLiteral("vertScroll"));
    horzScroll_ = new QScrollBar(Qt::Horizontal, central);
    horzScroll_->setObjectName(QStringLiteral("horzScroll"));
    for (QScrollBar* bar : {vertScroll_, horzScroll_}) {
        // The range 0..100 is read by PlaceCanvas as a percentage of the frame's spare room; 50
        // centres the canvas.
        bar->setRange(0, 100);
        bar->setSingleStep(1);
        bar->setPageStep(5);
        bar->setValue(50);
        // Dragging only moves the canvas; the end of a drag, a click or a
        // page step also redraws it.
        bar->setTracking(false);
        // sliderMoved fires only while dragging; it moves the canvas but does not redraw.
        connect(bar, &QScrollBar::sliderMoved, this, [this] { PlaceCanvas(); });
        connect(bar, &QScrollBar::valueChanged, this, [this, bar] {
            // With tracking off, valueChanged fires only when the value settles. An error is
            // reported under the name of the bar that moved.
            Handle(bar == vertScroll_ ? "RoundaboutMainForm:vertScroll_Change" : "RoundaboutMainForm:horzScroll_Change",
                   [this] {
                       PlaceCanvas();
                       Redraw();
                   });
        });
    }

    labSite_ = new QLabel(central);
    labSite_->setObjectName(QStringLiteral("labSite"));
    labSite_->setAlignment(Qt::AlignCenter);
    QFont siteFont = labSite_->font();
    siteFont.setPointSize(12);
    siteFont.setBold(true);
    siteFont.setItalic(true);
    labSite_->setFont(siteFont);
    labSite_->setStyleSheet(QStringLiteral("color: #000080;"));
    // The strip is 360 twips high; at 15 twips per pixel that is 24 pixels.
    labSite_->setFixedHeight(static_cast<int>(SiteStripTwips / TwipsPerPixelY()));

    grid->addWidget(picWindow_, 0, 0);
    grid->addWidget(vertScroll_, 0, 1);
    grid->addWidget(horzScroll_, 1, 0);
    grid->addWidget(labSite_, 2, 0, 1, 2);
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(0, 1);
    setCentralWidget(central);

    // Entry 0 is unused, so that panel numbers 1 to 3 match their indexes. Panel 1 later shows the
    // pointer's coordinates; double-clicking panel 2 or 3 toggles the north arrow or the leg
    // numbers.
    const char* texts[4] = {"", "", "NORTH ", "LEG NUMBERS "};
    for (int i = 1; i <= 3; ++i) {
        auto* panel = new QLabel(QString::fromUtf8(texts[i]), this);
        panel->setObjectName(QStringLiteral("sbrMainPanel%1").arg(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // A double-click on a panel reaches eventFilter through this filter.
        panel->installEventFilter(this);
        panels_[static_cast<std::size_t>(i)] = panel;
    }
    statusBar()->setObjectName(QStringLiteral("sbrMain"));
    // Panel 1 stretches across the bar; panels 2 and 3 stay at the right.
    statusBar()->addWidget(panels_[1], 1);
    statusBar()->addPermanentWidget(panels_[2]);
    statusBar()->addPermanentWidget(panels_[3]);

    // The minimum size is given in twips and turned into pixels at the window's current dpi.
    setMinimumSize(static_cast<int>(MinimumWidthTwips / TwipsPerPixelX()),
                   static_cast<int>(MinimumHeightTwips / TwipsPerPixelY()));
}

void RoundaboutMainForm::BuildMenus()
{
    QMenuBar* bar = menuBar();
    // Entry 0 is empty, so menus are numbered from 1 to 5, the numbers mnuMain_Click switches on.
    const char* tops[6] = {"", "&File", "&Edit", "&View", "&Options", "&Help"};
    for (int i = 1; i <= 5; ++i) {
        QMenu* menu = bar->addMenu(QString::fromUtf8(tops[i]));
        menu->setObjectName(QStringLiteral("mnuMain%1").arg(i));
        // aboutToShow lets mnuMain_Click set which items are enabled just before the menu opens.
        connect(menu, &QMenu::aboutToShow, this, [this, i] { mnuMain_Click(i); });
        mainMenus_[static_cast<std::size_t>(i)] = menu;
    }
    // Each action calls the given member with its fixed index, so one click method serves a whole
    // menu.
    auto add = [this](QMenu* menu, const char* caption, auto handler, int index) {
        QAction* action = menu->addAction(QString::fromUtf8(caption));
        connect(action, &QAction::triggered, this, [this, handler, index] { (this->*handler)(index); });
        return action;
    };

    QMenu* file = mainMenus_[1];
    fileItems_[1] = add(file, "&New...", &RoundaboutMainForm::mnuFile_Click, 1);
    fileItems_[2] = add(file, "&Open...", &RoundaboutMainForm::mnuFile_Click, 2);
    fileItems_[3] = add(file, "&Save", &RoundaboutMainForm::mnuFile_Click, 3);
    fileItems_[4] = add(file, "Save &As...", &RoundaboutMainForm::mnuFile_Click, 4);
    fileItems_[5] = add(file, "Ex&port", &RoundaboutMainForm::mnuFile_Click, 5);
    fileItems_[6] = add(file, "&Print...", &RoundaboutMainForm::mnuFile_Click, 6);
    // Separators take a slot of their own, so Exit keeps index 8, the index mnuFile_Click closes
    // the window on.
    fileItems_[7] = file->addSeparator();
    fileItems_[8] = add(file, "E&xit", &RoundaboutMainForm::mnuFile_Click, 8);

    QMenu* edit = mainMenus_[2];
    editItems_[1] = add(edit, "&Central Area Parameters...", &RoundaboutMainForm::mnuEdit_Click, 1);
    editItems_[2] = add(edit, "&Leg Parameters...", &RoundaboutMainForm::mnuEdit_Click, 2);
    editItems_[3] = add(edit, "&Speed Enviroment && Traffic Flow Parameters...", &RoundaboutMainForm::mnuEdit_Click, 3);
    editItems_[4] = add(edit, "&Accident Parameters...", &RoundaboutMainForm::mnuEdit_Click, 4);

    // ViewCommands hooks up the View and Options commands.
    QMenu* view = mainMenus_[3];
    viewItems_[2] = view->addAction(QStringLiteral("Zoom &In"));
    viewItems_[3] = view->addAction(QStringLiteral("Zoom &Out"));
    viewItems_[5] = view->addSeparator();
    viewItems_[6] = view->addAction(QStringLiteral("&Vehicle Paths..."));
    viewItems_[7] = view->addSeparator();
    viewItems_[8] = view->addAction(QStringLiteral("P&references..."));

    QMenu* options = mainMenus_[4];
    optionItems_[1] = options->addAction(QStringLiteral("Generate Report"));
    QMenu* settings = options->addMenu(QStringLiteral("TOLVE Settings..."));
    settings->setObjectName(QStringLiteral("mnuDefault"));
    // The submenu's own action is kept in slot 5 of the Options items.
    optionItems_[5] = settings->menuAction();
    defaultItems_[1] = settings->addAction(QStringLiteral("File Locations..."));
    defaultItems_[2] = settings->addAction(QStringLiteral("Default Accident Cost..."));

    QMenu* help = mainMenus_[5];
    helpItems_[1] = add(help, "&Contents", &RoundaboutMainForm::mnuHelp_Click, 1);
    helpItems_[1]->setShortcut(QKeySequence(Qt::Key_F1));
    helpItems_[2] = help->addSeparator();
    helpItems_[3] = add(help, "&About TOLVE...", &RoundaboutMainForm::mnuHelp_Click, 3);

    // Export and Generate Report wait for the rules of their menus
    // (mnuMain_Click) before they can be chosen.
    fileItems_[5]->setEnabled(false);
    optionItems_[1]->setEnabled(false);
}

// --------------------------------------------------------------- loading

std::string RoundaboutMainForm::AppFullName() { return ApplicationTitle(); }

std::unique_ptr<RoundaboutClass> RoundaboutMainForm::CreateRoundabout()
{
    // Each new project keeps pointers to the form's opSettings_ and prompt_, which therefore must
    // outlive it.
    auto roundabout = std::make_unique<RoundaboutClass>();
    roundabout->SetSettings(&opSettings_);
    roundabout->SetPrompt(&prompt_);
    return roundabout;
}

void RoundaboutMainForm::InitView()
{
    // Clears the file name, sets a 1 m by 1 m page, recentres both scroll bars, sizes the canvas
    // to the page and places it.
    dataFilename_.clear();
    drawing_.SetPageWidth(1.0);
    drawing_.SetPageHeight(1.0);
    for (QScrollBar* bar : {vertScroll_, horzScroll_}) {
        // The blocker keeps valueChanged from redrawing during the reset; it is lifted at the end
        // of each loop pass.
        const QSignalBlocker block(bar);
        bar->setRange(0, 100);
        bar->setSingleStep(1);
        bar->setPageStep(5);
        bar->setValue(50);
    }
    // Page metres times TwipsPerPageMetre give twips, and dividing by twips per pixel gives the
    // canvas size in pixels.
    picPreview_->resize(static_cast<int>(PageWidth() * TwipsPerPageMetre / TwipsPerPixelX()),
                        static_cast<int>(PageHeight() * TwipsPerPageMetre / TwipsPerPixelY()));
    PlaceCanvas();
    labSite_->setText(QString::fromStdString(AppFullName()));
}

void RoundaboutMainForm::Load(const std::vector<std::string>& arguments, QWidget* splash)
{
    // SetBusy(false) still runs after an error, because Handle catches every exception.
    prompt_.SetBusy(true);
    Handle("RoundaboutMainForm:Form_Load", [&] {
        if (splash != nullptr) {
            splash->repaint();
        }
        WindowPlacement::CentreOnScreen(*this);
        vPathIDSelList_.Initialize();

        // Defaults come from default.ini in the user data folder; the operative settings start as
        // a fresh copy of them.
        defSettings_ = SettingsClass();
        defSettings_.SetDefFilename(UserDataFile("default.ini"));
        defSettings_.LoadDataFromFile();
        exportOnly_ = false;
        opSettings_ = SettingsClass();
        defSettings_.CopyDataTo(opSettings_);
        roundabout_ = CreateRoundabout();
        setWindowTitle(QString::fromStdString(ApplicationTitle()));
        InitView();

        const modVbCmdLine::CommandLineRequest request =
            modVbCmdLine::InterpretCommandLine(modVbCmdLine::GetCommandLineArgs(arguments));
        exportOnly_ = request.ExportOnly;
        if (request.Silent) {
            SetSilentMode(true);
        }
        if (!request.ProjectFile.empty()) {
            const std::filesystem::path project(request.ProjectFile);
            if (UtilityFileOps::FileExists(project)) {
                // Passing true asks to save any changes first; an existing file is opened without
                // the file dialog.
                const bool opened = FileOpen(project, true);
                if (exportOnly_) {
                    // A project that could not be read is neither exported
                    // nor reported.
                    bool exported = false;
                    // Export runs only on a project that was read whole; the report is still tried
                    // after a failed export.
                    if (opened) {
                        Exporter exporter;
                        exported = exporter.Export(*roundabout_, opSettings_, project);
                    }
                    if (!exported) {
                        prompt_.Message("Export failed", "TOLVE - Export", AppPrompt::Icon::Critical);
                    } else if (!SilentMode()) {
                        prompt_.Message("Export succeeded:\n" + dataFilename_.string(), "TOLVE - Export",
                                        AppPrompt::Icon::Information);
                    }
                    // An unattended run must not end as a success without its
                    // report.
                    std::string failure;
                    // The report is always generated silently here. Its failure is shown only in
                    // silent mode, since the report itself talks to the user otherwise.
                    if (opened && !GenerateXMLReport(true, &failure) && SilentMode()) {
                        prompt_.Message("Generate XML Report failed:\n" + dataFilename_.string() +
                                            (failure.empty() ? "" : "\n" + failure),
                                        "TOLVE - Report", AppPrompt::Icon::Critical);
                    }
                }
            } else {
                // A named project file that does not exist is reported, whether or not export was
                // requested.
                prompt_.Message("Export requested but TOLVE data file not found:\n" + request.ProjectFile,
                                "TOLVE - Export", AppPrompt::Icon::Critical);
            }
        }
        if (splash != nullptr) {
            splash->close();
        }
        // A silent run skips the first drawing.
        if (SilentMode()) {
            return;
        }
        Redraw();
    });
    prompt_.SetBusy(false);
}

bool RoundaboutMainForm::GenerateXMLReport(bool silent, std::string* failure)
{
    XMLReport report;
    report.SetPrompt(&prompt_);
    // The opener hands the page to the desktop's default program; an empty text means it opened,
    // any other text is the failure.
    report.SetDocumentOpener([](const std::filesystem::path& page) -> std::string {
        if (QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(page.string())))) {
            return {};
        }
        return "No program is associated with this type of file.";
    });
    const bool written = report.Generate(*roundabout_, opSettings_, dataFilename_, silent);
    // failure is optional; a null pointer skips copying the text.
    if (failure != nullptr) {
        *failure = report.FailureText();
    }
    return written;
}

// ------------------------------------------------------------ file commands

bool RoundaboutMainForm::ProjectChanged() const
{
    // With no project there is nothing to save.
    if (!roundabout_) {
        return false;
    }
    // Either changed data or dirty settings count as a change.
    return roundabout_->RoundaboutData().DataChanged() || opSettings_.IsDirty();
}

void RoundaboutMainForm::SetCaption()
{
    if (dataFilename_.empty()) {
        setWindowTitle(QString::fromStdString(ApplicationTitle()));
    } else {
        setWindowTitle(QString::fromStdString(ApplicationTitle() + " - " + dataFilename_.string()));
    }
}

bool RoundaboutMainForm::SavePrompt()
{
    if (!roundabout_ || !ProjectChanged()) {
        return true;
    }
    // Yes saves and No discards; both let the calling command go on. Cancel stops it, and so does
    // a save that fails or is cancelled.
    switch (prompt_.AskYesNoCancel(ChangedQuestion, ChangedTitle)) {
    case AppPrompt::Answer::Yes:
        if (!FileSave()) {
            prompt_.Message("Attention! File Save Aborted.", ChangedTitle, AppPrompt::Icon::None);
            return false;
        }
        return true;
    case AppPrompt::Answer::No:
        return true;
    case AppPrompt::Answer::Cancel:
    default:
        return false;
    }
}

bool RoundaboutMainForm::ReadProject(const std::filesystem::path& path, std::unique_ptr<RoundaboutClass>& project,
                                     SettingsClass& settings)
{
    // Only spaces around the path are removed; that trimmed text is both checked and read.
    const std::string name = Trimmed(path.string());
    try {
        if (name.empty() || !UtilityFileOps::FileExists(name)) {
            // A missing file goes through the same catch as a read error, so both give the same
            // message.
            throw RunTimeError(ErrFileNotFound, "File not found: " + name);
        }
        // Reads into the project and settings passed in. The form's current project is not
        // touched, so a failed read leaves it as it was.
        ProjectFile::Load(name, project->RoundaboutData(), settings, &prompt_);
    } catch (const std::exception& e) {
        prompt_.Message("The project file could not be read:\n" + name + "\n" + ErrorText(e), "TOLVE - Open",
                        AppPrompt::Icon::Critical);
        return false;
    }
    // A project just read counts as unchanged.
    project->RoundaboutData().SetDataChanged(false);
    return true;
}

// Only the accident and view settings of read are copied into opSettings_; its other settings are
// not taken. The settings then count as clean, and the project is bound to opSettings_.
void RoundaboutMainForm::TakeProject(std::unique_ptr<RoundaboutClass> project, const SettingsClass* read)
{
    if (read != nullptr) {
        read->AccidentSettings()->CopyDataTo(*opSettings_.AccidentSettings());
        read->ViewSettings()->CopyDataTo(*opSettings_.ViewSettings());
    }
    opSettings_.Clean();
    roundabout_ = std::move(project);
    roundabout_->SetSettings(&opSettings_);
}

void RoundaboutMainForm::RegenerateAfterLoad()
{
    // The selection is reset, then intersect points, geometry and paths are regenerated, in the
    // same order the Leg command uses.
    vPathIDSelList_.Initialize();
    roundabout_->CalcLegIntersectPoints();
    roundabout_->GenerateRoundaboutGeometry();
    roundabout_->GenerateSelectedVehiclePaths(vPathIDSelList_);
}

bool RoundaboutMainForm::ReadDataFile(const std::filesystem::path& name)
{
    auto project = CreateRoundabout();
    // Unlike FileOpen, the settings read here start from the current operative settings rather
    // than the defaults.
    SettingsClass read(opSettings_);
    if (!ReadProject(name, project, read)) {
        return false;
    }
    TakeProject(std::move(project), &read);
    return true;
}

bool RoundaboutMainForm::WriteDataFile(const std::filesystem::path& name)
{
    // A blank name or a missing project writes nothing and shows no message.
    const std::string trimmed = Trimmed(name.string());
    if (trimmed.empty() || !roundabout_) {
        return false;
    }
    try {
        ProjectFile::Save(trimmed, roundabout_->RoundaboutData(), opSettings_);
    } catch (const std::exception& e) {
        prompt_.Message("The project file could not be saved:\n" + trimmed + "\n" + ErrorText(e), "TOLVE - Save",
                        AppPrompt::Icon::Critical);
        return false;
    }
    // After a successful write both the data and the settings count as saved, so ProjectChanged
    // turns false.
    roundabout_->RoundaboutData().SetDataChanged(false);
    opSettings_.Clean();
    return true;
}

bool RoundaboutMainForm::FileNew()
{
    if (!SavePrompt()) {
        return false;
    }
    // The dialog is created on first use and reused afterwards.
    NewForm& form = NewProjectForm();
    form.SetTemplatePath(opSettings_.TemplateDir());
    prompt_.Exec(form);
    if (form.CancelClicked()) {
        return false;
    }
    if (form.OpenExistingClicked()) {
        // The save question was already asked above, so FileOpen is told not to ask again.
        return FileOpen({}, false);
    }

    BusyPointer busy(prompt_);
    auto project = CreateRoundabout();
    SettingsClass read(opSettings_);
    // The new project's accident and view settings start from the defaults, not from the current
    // project.
    defSettings_.AccidentSettings()->CopyDataTo(*read.AccidentSettings());
    defSettings_.ViewSettings()->CopyDataTo(*read.ViewSettings());
    const std::filesystem::path chosen = form.TemplateSelected();
    // An empty template choice makes a blank project; a template that cannot be read leaves the
    // current project in place.
    if (!chosen.empty() && !ReadProject(chosen, project, read)) {
        return false;
    }
    TakeProject(std::move(project), &read);
    if (!chosen.empty()) {
        // A project made from a template has no file yet: it counts as changed.
        opSettings_.AccidentSettings()->MakeDirty();
    }
    // Even a project made from a template has no file name, so the first Save asks for one.
    dataFilename_.clear();
    SetCaption();
    RegenerateAfterLoad();
    return true;
}

bool RoundaboutMainForm::FileOpen(const std::filesystem::path& name, bool askToSave)
{
    BusyPointer busy(prompt_);
    if (askToSave && !SavePrompt()) {
        return false;
    }
    std::filesystem::path chosen;
    // A given name that does not exist falls back to the open dialog rather than failing.
    if (!name.empty() && UtilityFileOps::FileExists(name)) {
        chosen = name;
    } else {
        const auto picked =
            prompt_.ChooseOpenFile("Open Roundabout Data File", ProjectFilter, ProjectFilterSelected, opSettings_.DataDir());
        if (!picked) {
            return false;
        }
        chosen = *picked;
    }

    // Read into a new project; the current one stays until the file has
    // been read whole.
    auto project = CreateRoundabout();
    SettingsClass read(opSettings_);
    defSettings_.AccidentSettings()->CopyDataTo(*read.AccidentSettings());
    defSettings_.ViewSettings()->CopyDataTo(*read.ViewSettings());
    if (!ReadProject(chosen, project, read)) {
        return false;
    }
    // The name, caption and data folder change only after a successful read.
    dataFilename_ = chosen;
    SetCaption();
    opSettings_.SetDataDir(chosen.parent_path());
    TakeProject(std::move(project), &read);
    RegenerateAfterLoad();
    return true;
}

bool RoundaboutMainForm::FileSave()
{
    BusyPointer busy(prompt_);
    // A project without a file name goes through Save As, which asks for one.
    if (!dataFilename_.empty()) {
        return WriteDataFile(dataFilename_);
    }
    return FileSaveAs();
}

bool RoundaboutMainForm::FileSaveAs()
{
    const auto picked =
        prompt_.ChooseSaveFile("Save Roundabout Data File", ProjectFilter, ProjectFilterSelected, opSettings_.DataDir());
    if (!picked) {
        return false;
    }
    // The name is used as typed; it becomes the project's name only once the
    // file has been written.
    if (!WriteDataFile(*picked)) {
        return false;
    }
    dataFilename_ = *picked;
    opSettings_.SetDataDir(picked->parent_path());
    SetCaption();
    return true;
}

void RoundaboutMainForm::AfterProjectReplaced()
{
    // The leg form is reset before all forms are unloaded, and then drops its approach curves;
    // both happen only once it has been created.
    if (legForm_) {
        legForm_->reInitialize();
    }
    MainModule::UnloadFormByName("AllForms");
    if (legForm_) {
        legForm_->UnloadApproachCurves();
    }
    // Both bars recentre without firing valueChanged; the caller redraws afterwards.
    for (QScrollBar* bar : {vertScroll_, horzScroll_}) {
        const QSignalBlocker block(bar);
        bar->setValue(50);
    }
    PlaceCanvas();
}

NewForm& RoundaboutMainForm::NewProjectForm()
{
    if (!newForm_) {
        newForm_ = std::make_unique<NewForm>(this);
    }
    return *newForm_;
}

CentreAreaForm& RoundaboutMainForm::CentreArea()
{
    if (!centreAreaForm_) {
        centreAreaForm_ = std::make_unique<CentreAreaForm>(*dialogPrompt_, this);
        centreAreaForm_->setObjectName(QStringLiteral("CentreAreaForm"));
    }
    return *centreAreaForm_;
}

LegForm& RoundaboutMainForm::LegParameters()
{
    if (!legForm_) {
        legForm_ = std::make_unique<LegForm>(*dialogPrompt_, this);
        legForm_->setObjectName(QStringLiteral("LegForm"));
        legForm_->ApproachCurvesForm().setObjectName(QStringLiteral("ReverseCurvesForm"));
        // The approach curves dialog is run through prompt_.Exec, like the other dialogs.
        legForm_->SetApproachCurvesRunner([this](QDialog& dialog) { return prompt_.Exec(dialog); });
        // The forms are registered by name so that MainModule can unload them; the destructor
        // clears these names again.
        MainModule::RegisterForm("LegForm", legForm_.get());
        MainModule::RegisterForm("ReverseCurvesForm", &legForm_->ApproachCurvesForm());
    }
    return *legForm_;
}

SpeedEnviroTrafficFlowForm& RoundaboutMainForm::SpeedEnviroTrafficFlow()
{
    if (!speedForm_) {
        speedForm_ = std::make_unique<SpeedEnviroTrafficFlowForm>(*dialogPrompt_, this);
        speedForm_->setObjectName(QStringLiteral("SpeedEnviroTrafficFlowForm"));
    }
    return *speedForm_;
}

AccUserSetupForm& RoundaboutMainForm::AccUserSetup()
{
    if (!accForm_) {
        accForm_ = std::make_unique<AccUserSetupForm>(*dialogPrompt_, this);
        accForm_->setObjectName(QStringLiteral("AccUserSetupForm"));
    }
    return *accForm_;
}

void RoundaboutMainForm::ShowAccidentSetup(int setupType)
{
    AccUserSetupForm& form = AccUserSetup();
    form.SetSetupType(setupType);
    form.SetDefSettings(&defSettings_);
    form.SetOpSettings(&opSettings_);
    // Exec returns once the dialog closes; an error the dialog caught is rethrown afterwards so
    // that Handle reports it.
    prompt_.Exec(form);
    form.RethrowPendingError();
}

// ------------------------------------------------------------------ menus

void RoundaboutMainForm::ReportError(const char* source)
{
    // Override cursors stack, so all of them are popped to leave the normal pointer before the
    // error is shown.
    while (QApplication::overrideCursor() != nullptr) {
        QApplication::restoreOverrideCursor();
    }
    ErrorReporter().ErrorReport(source, "");
}

void RoundaboutMainForm::mnuMain_Click(int index)
{
    Handle("RoundaboutMainForm:mnuMain_Click", [&] {
        auto enable = [](QAction* item, bool rule) { item->setEnabled(rule); };
        switch (index) {
        case 1:
            // Export needs a project that has a file name.
            enable(fileItems_[5], !dataFilename_.empty());
            break;
        case 2: {
            bool approach = false;
            bool departure = false;
            if (roundabout_) {
                const RoundaboutDataClass& data = roundabout_->RoundaboutData();
                // Legs are numbered from 1 to NoOfLegs. Types 1 and 3 set the approach flag, and
                // types 2 and 3 set the departure flag.
                for (int16_t i = 1; i <= data.NoOfLegs(); ++i) {
                    const int16_t type = data.Leg(i)->legType();
                    approach = approach || type == 1 || type == 3;
                    departure = departure || type == 2 || type == 3;
                }
            }
            // Both items need at least one leg of each kind.
            enable(editItems_[3], approach && departure);
            enable(editItems_[4], approach && departure);
            break;
        }
        case 4:
            // Generate Report needs at least one leg.
            enable(optionItems_[1], roundabout_ && roundabout_->RoundaboutData().NoOfLegs() >= 1);
            break;
        default:
            break;
        }
    });
}

void RoundaboutMainForm::mnuFile_Click(int index)
{
    Handle("RoundaboutMainForm:mnuFile_Click", [&] {
        bool replaced = false;
        switch (index) {
        case 1:
            replaced = FileNew();
            break;
        case 2:
            replaced = FileOpen({}, true);
            break;
        case 3:
            FileSave();
            break;
        case 4:
            FileSaveAs();
            break;
        case 8:
            close();
            return;
        default:
            return;
        }
        // Only New and Open replace the project and need the views reset; every handled command
        // then redraws.
        if (replaced) {
            AfterProjectReplaced();
        }
        Redraw();
    });
}

void RoundaboutMainForm::mnuEdit_Click(int index)
{
    // Each command shows its dialog on the project, regenerates what the
    // dialog may have changed (after OK or Cancel alike) and redraws.
    Handle("RoundaboutMainForm:mnuEdit_Click", [&] {
        switch (index) {
        case 1: {
            CentreAreaForm& form = CentreArea();
            // This dialog and the speed dialog work on the project's data through a pointer; the
            // Leg dialog works on a copy.
            form.SetRoundaboutData(&roundabout_->RoundaboutData());
            prompt_.Exec(form);
            form.RethrowPendingError();
            BusyPointer busy(prompt_);
            roundabout_->GenerateRoundaboutGeometry();
            roundabout_->GenerateSelectedVehiclePaths(vPathIDSelList_);
            break;
        }
        case 2: {
            LegForm& form = LegParameters();
            // The form's own data object is first created by reInitialize.
            if (form.RoundaboutData() == nullptr) {
                form.reInitialize();
            }
            roundabout_->RoundaboutData().CopyDataTo(*form.RoundaboutData());
            const int16_t answer = form.ShowDialog([this](QDialog& dialog) { return prompt_.Exec(dialog); });
            form.RethrowPendingError();
            // Only answer 0 copies the edited data back; any other answer discards the copy.
            if (answer == 0) {
                form.RoundaboutData()->CopyDataTo(roundabout_->RoundaboutData());
            }
            BusyPointer busy(prompt_);
            roundabout_->CalcLegIntersectPoints();
            roundabout_->GenerateRoundaboutGeometry();
            roundabout_->GenerateSelectedVehiclePaths(vPathIDSelList_);
            break;
        }
        case 3: {
            SpeedEnviroTrafficFlowForm& form = SpeedEnviroTrafficFlow();
            form.SetRoundaboutData(&roundabout_->RoundaboutData());
            prompt_.Exec(form);
            form.RethrowPendingError();
            break;
        }
        case 4:
            ShowAccidentSetup(AccUserSetupForm::ProjectSetup);
            break;
        default:
            return;
        }
        Redraw();
    });
}

void RoundaboutMainForm::mnuHelp_Click(int index)
{
    Handle("RoundaboutMainForm:mnuHelp_Click", [&] {
        if (index == 1) {
            ShowHelpContents();
        } else if (index == 3) {
            ShowAbout();
        }
        Redraw();
    });
}

std::filesystem::path RoundaboutMainForm::HelpPagePath() const
{
    const std::filesystem::path folder = ProgramDataFolder();
    // Without a program folder there is no help page.
    if (folder.empty()) {
        return {};
    }
    std::filesystem::path page = folder / opSettings_.HelpFilename();
    // The help is the HTML guide of the program folder; the name of a help
    // format this program does not have leads there too.
    if (opSettings_.HelpFilename().empty() || !UtilityFileOps::FileExists(page) || page.extension() == ".chm") {
        page = folder / "help" / "index.html";
    }
    std::error_code ec;
    // weakly_canonical resolves ".." segments and links for the parts that exist, so that the
    // prefix check below compares real paths.
    const std::filesystem::path base = std::filesystem::weakly_canonical(folder, ec);
    const std::filesystem::path target = std::filesystem::weakly_canonical(page, ec);
    if (ec) {
        return {};
    }
    // Every component of base must match the start of target. Example: base /opt/app with target
    // /opt/app/help/index.html passes, while /opt/other fails.
    const auto mismatch = std::mismatch(base.begin(), base.end(), target.begin(), target.end());
    if (mismatch.first != base.end()) {
        return {};  // the stored name leads out of the program folder
    }
    return target;
}

void RoundaboutMainForm::ShowHelpContents()
{
    const std::string failure = "An Error has occured trying to open the help file.";
    const std::filesystem::path page = HelpPagePath();
    if (page.empty() || !UtilityFileOps::FileExists(page)) {
        // "\r" separates the two parts of the message.
        prompt_.Message(failure + "\rError Description :  File not found", "Error", AppPrompt::Icon::None);
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(page.string())))) {
        prompt_.Message(failure + "\rError Description : No program is associated with this type of file.", "Error",
                        AppPrompt::Icon::None);
    }
}

void RoundaboutMainForm::ShowAbout()
{
    AboutForm about(this);
    prompt_.Exec(about);
}

// --------------------------------------------------------------- drawing

void RoundaboutMainForm::Redraw()
{
    // Clearing the flag lets the next paint try again after an earlier failure.
    paintFailed_ = false;
    if (picPreview_ != nullptr) {
        picPreview_->update();
    }
}

void RoundaboutMainForm::DrawRoundabout(DrawingSurface& surface)
{
    if (!roundabout_) {
        return;
    }
    {
        // The busy pointer covers only the drawing and is released before the panels are updated.
        BusyPointer busy(prompt_);
        drawing_.DrawRoundabout(surface, *roundabout_);
    }
    // Panels 2 and 3 show as enabled while the drawing shows the north arrow and the leg numbers.
    panels_[2]->setEnabled(drawing_.ShowNorth());
    panels_[3]->setEnabled(drawing_.ShowLegNumbers());
}

void RoundaboutMainForm::PaintCanvas(DrawingSurface& surface)
{
    // After a failed drawing the canvas stays empty until the next command
    // redraws it, so that the error is reported once and not again at every
    // repaint (the message box itself makes the canvas repaint).
    if (paintFailed_) {
        return;
    }
    try {
        DrawRoundabout(surface);
    } catch (...) {
        paintFailed_ = true;
        ReportError("RoundaboutMainForm:PicPreview_Paint");
    }
}

void RoundaboutMainForm::PlaceCanvas()
{
    if (picWindow_ == nullptr || picPreview_ == nullptr) {
        return;
    }
    // While the slider is held, value has not changed yet because tracking is off, so the slider's
    // position is used instead.
    const int h = horzScroll_->isSliderDown() ? horzScroll_->sliderPosition() : horzScroll_->value();
    const int v = vertScroll_->isSliderDown() ? vertScroll_->sliderPosition() : vertScroll_->value();
    // The offset is a percentage of the spare room. Example: frame 800, canvas 1000 and h 50 give
    // (800 − 1000) × 50 / 100 = −100, so a canvas wider than its frame shifts left to show its
    // middle.
    const int left = (picWindow_->width() - picPreview_->width()) * h / 100;
    const int top = (picWindow_->height() - picPreview_->height()) * v / 100;
    picPreview_->move(left, top);
}

void RoundaboutMainForm::PicPreview_MouseMove(double xTwips, double yTwips)
{
    Handle("RoundaboutMainForm:PicPreview_MouseMove", [&] {
        // The extent gives the conversion only the page size in twips; the point's Z is 0.
        const ExtentSurface canvas(PageWidth() * TwipsPerPageMetre, PageHeight() * TwipsPerPageMetre);
        const PointRecord world = drawing_.DeviceToWorld({xTwips, yTwips, 0}, canvas);
        panels_[1]->setText(QStringLiteral("    ") + QString::number(world.X, 'f', 6) + QStringLiteral(" , ") +
                            QString::number(world.Y, 'f', 6) + QStringLiteral("    "));
    });
}

void RoundaboutMainForm::sbrMain_PanelDblClick(int index)
{
    Handle("RoundaboutMainForm:sbrMain_PanelDblClick", [&] {
        QLabel* panel = panels_.at(static_cast<std::size_t>(index));
        // The enabled state is the on/off mark of each panel; panel 1 is turned back on at once,
        // so it never goes off.
        panel->setEnabled(!panel->isEnabled());
        if (index == 1) {
            panel->setEnabled(true);
        } else if (index == 2) {
            opSettings_.ViewSettings()->SetShowNorth(panel->isEnabled());
        } else if (index == 3) {
            opSettings_.ViewSettings()->SetShowLegNumbers(panel->isEnabled());
        }
        Redraw();
    });
}

bool RoundaboutMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // A resize of the frame re-places the canvas; a double-click on a status panel is consumed
    // after it toggles.
    if (watched == picWindow_ && event->type() == QEvent::Resize) {
        Handle("RoundaboutMainForm:PicRef_Resize", [this] { PlaceCanvas(); });
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        for (int i = 1; i <= 3; ++i) {
            if (watched == panels_[static_cast<std::size_t>(i)]) {
                sbrMain_PanelDblClick(i);
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ----------------------------------------------------------------- closing

void RoundaboutMainForm::closeEvent(QCloseEvent* event)
{
    bool close = true;
    // Closing goes ahead unless the user cancels, the save fails, or a step throws.
    const bool handled = Handle("RoundaboutMainForm:FormUnload", [&] {
        if (!ProjectChanged()) {
            return;
        }
        switch (prompt_.AskYesNoCancel(ChangedQuestion, ChangedTitle)) {
        case AppPrompt::Answer::Cancel:
            close = false;
            return;
        case AppPrompt::Answer::Yes: {
            BusyPointer busy(prompt_);
            if (!FileSave()) {
                close = false;  // the project stays open with its changes
                return;
            }
            opSettings_.Clean();
            return;
        }
        case AppPrompt::Answer::No:
        default:
            return;
        }
    });
    if (!close || !handled) {
        // A failed closing step keeps the window, and the project, open.
        event->ignore();
        return;
    }
    // The other forms are unloaded only when the window really closes.
    MainModule::UnloadAllForms();
    event->accept();
}

} // namespace tolve
