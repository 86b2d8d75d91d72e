#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace tolve::TOLVE_Utility {

// Result code of ShellOpen on success (failures are 32 or less).
inline constexpr int32_t ShellOpenSucceeded = 33;

// Opens the file with the program associated with its type (xdg-open, started
// directly with the path as its one argument). Answers a code greater than 32
// on success, else one of the classic failure codes (2 file not found,
// 3 path not found, 5 access denied, 8 out of memory, 31 no association, ...).
int32_t ShellOpen(const std::filesystem::path& file);

// The message for a ShellOpen code: "" above 32, else the failure's text.
std::string ShellOpenMessage(int32_t code);

// ShellOpen followed by ShellOpenMessage: "" on success, else a message.
std::string OpenDocument(const std::filesystem::path& file);

// A new name in the temporary folder; no file is created.
std::filesystem::path GetTempFilePath();

// Deletes the file when it exists. A read-only file is not forced: that and
// any other failure raise a RunTimeError.
void DeleteFileIfExists(const std::filesystem::path& path);

} // namespace tolve::TOLVE_Utility
