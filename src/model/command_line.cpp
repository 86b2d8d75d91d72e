/*
 * Turns program arguments into a cleaned list and reads the project file and mode flags from it.
 * Both GetCommandLineArgs overloads and SplitCommandLine start from a list holding one empty text
 * and pass each piece to AddArg. AddArg drops blank pieces, fills that empty first slot before
 * appending, and strips one pair of enclosing quotes. InterpretCommandLine then scans the finished
 * list.
 */
#include "model/command_line.h"

namespace tolve::modVbCmdLine {
namespace {

bool IsBlankOnly(const std::string& text)
{
    // An empty text also counts as blank, so empty pieces, such as the one between two adjacent
    // blanks, are dropped.
    return text.find_first_not_of(' ') == std::string::npos;
}

// Length in characters of UTF-8 text (continuation bytes are not counted).
std::size_t CharacterCount(const std::string& text)
{
    std::size_t count = 0;
    for (const char c : text) {
        // Counts every byte not of the form 10xxxxxx: "é" takes two bytes and counts as one.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

} // namespace

void AddArg(std::vector<std::string>& list, const std::string& piece)
{
    if (IsBlankOnly(piece)) {
        return;
    }
    // While the first slot is still empty the piece overwrites it; a piece that strips to ""
    // leaves the slot empty for the next one.
    if (list.empty() || !list.front().empty()) {
        list.push_back(piece);
    } else {
        list.back() = piece;
    }
    std::string& stored = list.back();
    if (stored.size() >= 2 && stored.front() == '"' && stored.back() == '"') {
        stored = stored.substr(1, stored.size() - 2);
    }
}

int32_t CountOccurrences(const std::string& text, const std::string& part)
{
    if (part.empty()) {
        return 0;
    }
    int32_t count = 0;
    // Searching on from past the match keeps counts non-overlapping: "aaa" holds "aa" once.
    for (std::size_t pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos + part.size())) {
        ++count;
    }
    return count;
}

std::vector<std::string> GetCommandLineArgs(const std::vector<std::string>& arguments)
{
    std::vector<std::string> list{std::string()};
    for (const std::string& argument : arguments) {
        AddArg(list, argument);
    }
    return list;
}

std::vector<std::string> GetCommandLineArgs(int argc, const char* const argv[])
{
    std::vector<std::string> arguments;
    for (int i = 1; i < argc && argv != nullptr; ++i) {
        if (argv[i] != nullptr) {
            arguments.emplace_back(argv[i]);
        }
    }
    return GetCommandLineArgs(arguments);
}

std::vector<std::string> SplitCommandLine(const std::string& commandLine)
{
    std::vector<std::string> list{std::string()};
    if (CountOccurrences(commandLine, "\"") % 2 != 0) {
        return list;
    }
    // 0-based here: s is the start of the next piece.
    std::size_t s = 0;
    while (s < commandLine.size()) {
        std::size_t p = commandLine.find(' ', s);
        if (p == std::string::npos) {
            break;
        }
        // Example: in a "b c" d the piece starting at the quote is "b with one quote, so p moves
        // past the closing quote; "b c" is added and stripped to b c.
        if (CountOccurrences(commandLine.substr(s, p - s), "\"") % 2 != 0) {
            // The argument runs on to its closing quote; the character after
            // that quote is passed over as the separator.
            const std::size_t quote = commandLine.find('"', p);
            p = quote == std::string::npos ? commandLine.size() : quote + 1;
        }
        AddArg(list, commandLine.substr(s, p - s));
        s = p + 1;
    }
    if (s < commandLine.size()) {
        AddArg(list, commandLine.substr(s));
    }
    return list;
}

CommandLineRequest InterpretCommandLine(const std::vector<std::string>& arguments)
{
    CommandLineRequest request;
    for (const std::string& argument : arguments) {
        // A later long argument replaces an earlier one; a five-character name such as a.tol is
        // neither a project nor a flag and is ignored.
        if (CharacterCount(argument) > 5) {
            request.ProjectFile = argument;
        } else if (argument == "-E") {
            request.ExportOnly = true;
        } else if (argument == "-S") {
            request.Silent = true;
        }
    }
    return request;
}

} // namespace tolve::modVbCmdLine
