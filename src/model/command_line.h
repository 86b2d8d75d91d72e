#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tolve::modVbCmdLine {

// The program's arguments, taken from argv as the system split them
// (argv[0], the program's name, is left out). Blank arguments are dropped and
// one pair of enclosing double quotes is removed. Never empty: with no
// arguments the list holds one empty text.
std::vector<std::string> GetCommandLineArgs(int argc, const char* const argv[]);
std::vector<std::string> GetCommandLineArgs(const std::vector<std::string>& arguments);

// Splits a command line received as one text: blanks separate arguments, a
// double-quoted argument may hold blanks. An odd number of double quotes
// gives a list of one empty text.
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

// Adds one piece to the list (see GetCommandLineArgs for the rules).
void AddArg(std::vector<std::string>& list, const std::string& piece);

// Occurrences of part in text, counted without overlap, case-sensitive.
int32_t CountOccurrences(const std::string& text, const std::string& part);

// What the command line asks for: a project file (the last argument longer
// than five characters), export-only mode ("-E") and a silent run ("-S").
struct CommandLineRequest {
    std::string ProjectFile;
    bool ExportOnly = false;
    bool Silent = false;
};
CommandLineRequest InterpretCommandLine(const std::vector<std::string>& arguments);

} // namespace tolve::modVbCmdLine
