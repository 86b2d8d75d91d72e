#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "model/user_prompt.h"

namespace tolve::UtilityFileOps {

// Folder code of the user's local application data folder.
inline constexpr int32_t LocalAppDataFolderCode = 28;

// The template projects installed into the data folder, in installation order.
inline constexpr std::array<const char*, 11> TemplateProjectNames = {
    "Figure 6.2.rnd", "Figure 6.3.rnd", "Figure 6.4.rnd", "Figure 6.5.rnd",
    "Figure 6.7.rnd", "Figure 6.8.rnd", "Rural 1.rnd",    "Rural 2.rnd",
    "Semi rural 1.rnd", "Urban 1.rnd", "Urban 2.rnd"};

// Sets up the per-user data folder (creating it, its data and templates
// subfolders, default.ini and the program's files where missing) and answers
// it. Answers the program's data folder when the user has no local data
// folder, and an empty path when the set-up fails.
std::filesystem::path InitUserDataFolder();

// Writes folder/default.ini (a copy of the program's, else the first-run
// text) and puts the program's stylesheet and sample project beside it.
// Stops silently at the first failure; does nothing for an empty folder.
void CreateDefaultIniFile(const std::filesystem::path& folder);

// Copies each template project the folder lacks from the program's templates.
// Stops silently at the first failure; does nothing for an empty folder.
void InstallTemplateFiles(const std::filesystem::path& folder);

// The first-run text of default.ini for a data folder (lines ended by CR LF).
std::string FirstRunDefaultIniText(const std::filesystem::path& folder);

// Path of a special folder, created when missing; empty for an unknown code
// or on failure. Code 28 is $XDG_DATA_HOME, else $HOME/.local/share.
std::filesystem::path GetSpecialFolderPath(int32_t code);

// True when a file or folder of that name exists. Never fails.
bool FileExists(const std::filesystem::path& name);

// True when the path is a folder that can be entered. Never fails.
bool DirExists(const std::filesystem::path& path);

// Creates one folder whose parent exists. False on any failure, also when the
// folder exists already.
bool CreateFolder(const std::filesystem::path& path);

// Removes the given folder when it is empty; anything else (missing, a file,
// a folder with contents) is left alone and reported through the prompt.
void DeleteFolder(const std::filesystem::path& path, UserPrompt& prompt);

// True when the folder exists or could be created (a folder made for the
// test is removed again).
bool IsValidDirectoryName(const std::filesystem::path& path, UserPrompt& prompt);

// The text before the last occurrence of the separator (searched backwards
// in steps of its length); empty when there is none.
std::string GetDirectoryPart(const std::string& text, const std::string& separator);

} // namespace tolve::UtilityFileOps
