/*
 * Runs the program's start-up and shutdown around the main window, and keeps a registry of named
 * dialogs so they can be closed by name. Main reads the command line first to choose a console or
 * message-box prompt. It then takes a lock file so that only one instance runs, installs an error
 * reporter that uses that prompt, shows the splash and waits, sets the user data folder, and loads
 * the main window. A silent run closes everything at once; otherwise the Qt event loop runs until
 * the main window ends it. The registry holds guarded pointers, so a dialog that has been
 * destroyed is skipped rather than closed.
 */
#include "app/main_module.h"

#include <QApplication>
#include <QLockFile>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <map>
#include <thread>

#include "app/app_prompt.h"
#include "app/roundabout_main_form.h"
#include "app/splash_form.h"
#include "model/command_line.h"
#include "model/error_reporter.h"
#include "model/utility_file_ops.h"

#ifndef TOLVE_VERSION_MAJOR
// Each version number is zero when the build does not define it.
#define TOLVE_VERSION_MAJOR 0
#endif
#ifndef TOLVE_VERSION_MINOR
#define TOLVE_VERSION_MINOR 0
#endif
#ifndef TOLVE_VERSION_PATCH
#define TOLVE_VERSION_PATCH 0
#endif

namespace tolve::MainModule {
namespace {

// Upper bound of the splash wait; the environment can only shorten it.
constexpr int SplashSeconds = 3;

// The subsidiary dialogs in the order "AllForms" closes them.
const char* const SubsidiaryForms[] = {
    "ReverseCurvesForm",       "SelectAllVPathsDetailsForm", "SelectAllVPathsFromLegDetailsForm",
    "SelectVPathsDetailsForm", "SelectVehiclePathsForm",     "LegForm",
};

// Function-local static, so the map is built on first use whatever the order of static
// initialisation across files.
std::map<std::string, QPointer<QWidget>>& Forms()
{
    static std::map<std::string, QPointer<QWidget>> forms;
    return forms;
}

void CloseForm(const std::string& name)
{
    const auto it = Forms().find(name);
    // The QPointer tests false once the dialog has been destroyed, so a stale entry is passed
    // over.
    if (it != Forms().end() && it->second) {
        it->second->close();
    }
}

} // namespace

void RegisterForm(const std::string& name, QWidget* form)
{
    if (form == nullptr) {
        Forms().erase(name);
    } else {
        // Registering again under the same name replaces the earlier dialog.
        Forms()[name] = form;
    }
}

void UnloadFormByName(const std::string& name)
{
    if (name == "AllForms") {
        for (const char* form : SubsidiaryForms) {
            CloseForm(form);
        }
        return;
    }
    // Only the six listed names are acted on, so a dialog registered under any other name is never
    // closed here.
    for (const char* form : SubsidiaryForms) {
        if (name == form) {
            CloseForm(name);
            return;
        }
    }
}

void UnloadAllForms()
{
    UnloadFormByName("AllForms");
    // Hidden windows and the main window are left as they are; the caller decides when the main
    // window closes.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && qobject_cast<RoundaboutMainForm*>(widget) == nullptr) {
            widget->close();
        }
    }
}

std::filesystem::path SingleInstanceFolder()
{
    const std::filesystem::path local = UtilityFileOps::GetSpecialFolderPath(UtilityFileOps::LocalAppDataFolderCode);
    if (local.empty()) {
        return std::filesystem::temp_directory_path();
    }
    std::error_code ec;
    // Errors from creating the folder are ignored; the path is answered either way.
    std::filesystem::create_directories(local / "TOLVE", ec);
    return local / "TOLVE";
}

std::unique_ptr<QLockFile> LockSingleInstance(const std::filesystem::path& folder)
{
    auto lock = std::make_unique<QLockFile>(QString::fromStdString((folder / "tolve.lock").string()));
    // A lock left by a program that has died is taken over.
    lock->setStaleLockTime(0);
    // A zero timeout tries once and does not wait.
    if (!lock->tryLock(0)) {
        return nullptr;
    }
    // The lock lasts as long as the returned object; Main holds it until it returns.
    return lock;
}

int SplashWaitSeconds()
{
    int seconds = SplashSeconds;
    if (const char* value = std::getenv("TOLVE_SPLASH_SECONDS")) {
        char* end = nullptr;
        const long shorter = std::strtol(value, &end, 10);
        // Accepted only when the whole text is a decimal number from 0 to one less than the
        // default: "1" gives 1, while "5", "-1" or "2x" keep 3.
        if (end != value && *end == '\0' && shorter >= 0 && shorter < seconds) {
            seconds = static_cast<int>(shorter);
        }
    }
    return seconds;
}

void SplashWait(int seconds)
{
    const std::time_t start = std::time(nullptr);
    // Whole-second clock: with seconds 3 and a start at 10.9 s, the loop ends when time() reaches
    // 13, after about 2.1 s.
    while (std::difftime(std::time(nullptr), start) < seconds) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

ProgramVersionNumbers BuiltVersion()
{
    return {TOLVE_VERSION_MAJOR, TOLVE_VERSION_MINOR, TOLVE_VERSION_PATCH};
}

int Main(const std::vector<std::string>& arguments, AppPrompt* prompt)
{
    SetSilentMode(false);
    // A silent run must never wait for a click, not even for the messages
    // shown before the main window reads the command line.
    const modVbCmdLine::CommandLineRequest request =
        modVbCmdLine::InterpretCommandLine(modVbCmdLine::GetCommandLineArgs(arguments));
    QtPrompt interactive;
    ConsolePrompt console;
    // A caller's prompt overrides both built-in ones; failed() only consults the console's record,
    // so messages shown through any other prompt never change the status.
    AppPrompt& user = prompt != nullptr ? *prompt : (request.Silent ? static_cast<AppPrompt&>(console)
                                                                    : static_cast<AppPrompt&>(interactive));
    auto failed = [&] { return &user == &console && console.Failed(); };

    const std::unique_ptr<QLockFile> lock = LockSingleInstance(SingleInstanceFolder());
    if (!lock) {
        user.Message("The TOLVE application is already running.", "TOLVE - Previous Instance",
                     AppPrompt::Icon::None);
        return 1;
    }

    SetProgramVersion(BuiltVersion());
    // The reporter gets the chosen prompt, so errors during loading reach the console or a message
    // box as the run requires.
    SetErrorReporter(std::make_unique<ErrorClass>(user));
    int status = 0;
    try {
        SplashForm splash;
        splash.ShowPainted();
        SplashWait(SplashWaitSeconds());

        SetUserDataFolder(UtilityFileOps::InitUserDataFolder());

        RoundaboutMainForm form(user);
        // Message boxes take the main window as parent while it exists, and are detached before it
        // is destroyed at the end of the block.
        interactive.SetParentWindow(&form);
        form.Load(arguments, &splash);
        splash.close();
        // Read after Load rather than taken from the request, so the outcome of loading decides
        // whether the event loop runs.
        if (SilentMode()) {
            form.hide();
            UnloadFormByName("AllForms");
            form.close();
        } else {
            form.show();
            status = QApplication::exec();
        }
        interactive.SetParentWindow(nullptr);
    } catch (...) {
        // By the time this handler runs, the splash and main window in the try block have already
        // been destroyed; the status becomes 1.
        ErrorReporter().ErrorReport("Main", "");
        UnloadFormByName("AllForms");
        status = 1;
    }
    // The prompts end with this function; the reporter must not outlive them.
    SetErrorReporter(std::make_unique<ErrorClass>());
    // Checked after the reporter has been replaced, so it counts every critical message shown
    // during the run.
    if (failed()) {
        status = 1;
    }
    return status;
}

} // namespace tolve::MainModule
