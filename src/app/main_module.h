#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/process_globals.h"

class QLockFile;
class QWidget;

namespace tolve {

class AppPrompt;

namespace MainModule {

// The program: single-instance test, version text, error reporter, splash
// and its wait, data folder, main window and its load step, and for a
// silent run ("-S") the closing of every window. A QApplication must exist.
// Answers the exit status: 0, or 1 when another instance runs, when start-up
// failed, or when a silent run showed a critical message (a failed export,
// a project file that is missing or cannot be read, an unexpected error).
// Without a prompt, a silent run writes its messages to standard error and
// an interactive run shows message boxes.
int Main(const std::vector<std::string>& arguments, AppPrompt* prompt = nullptr);

// Closes every window of the program.
void UnloadAllForms();
// Closes the subsidiary dialog of that name; "AllForms" closes the six path
// and leg dialogs in their order. Names are compared exactly; an unknown
// name does nothing.
void UnloadFormByName(const std::string& name);
// Makes a dialog known to UnloadFormByName under its name (nullptr forgets it).
void RegisterForm(const std::string& name, QWidget* form);

// The lock that keeps a second instance from starting: held in the per-user
// data folder. Answers nullptr when another instance holds it.
std::unique_ptr<QLockFile> LockSingleInstance(const std::filesystem::path& folder);
// The folder of that lock: the per-user data folder (created when missing).
std::filesystem::path SingleInstanceFolder();

// The splash wait in seconds: 3. The environment setting
// TOLVE_SPLASH_SECONDS (for tests) may shorten it, never lengthen it.
int SplashWaitSeconds();
// Blocks for that many whole seconds, handling no window messages.
void SplashWait(int seconds);

// The program's version numbers, as built.
ProgramVersionNumbers BuiltVersion();

} // namespace MainModule
} // namespace tolve
