/*
 * Tests command-line handling: GetCommandLineArgs in both its vector and argc/argv forms,
 * SplitCommandLine on one joined string, CountOccurrences, InterpretCommandLine turning arguments
 * into a CommandLineRequest, and the word helpers CountWords and GetWord. Each table-driven test
 * runs every case through the function under test and compares the result exactly. For the
 * argument functions, empty input yields a list holding one empty string rather than an empty
 * list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/run_time_error.h"
#include "model/command_line.h"
#include "model/word_utils.h"

namespace tolve {
namespace {

using namespace modVbCmdLine;
using Args = std::vector<std::string>;

TEST(GetCommandLineArgs, TakesArgvAsGiven)
{
    // Each case lists only the arguments after the program name. The loop builds the argc/argv
    // form by putting "tolve" in front, so both overloads are checked against the same
    // expectation.
    struct Case {
        Args argv;  // without the program name
        Args expected;
    };
    // An empty argument list gives one empty string. Empty or all-blank arguments are dropped,
    // while blanks inside or around a non-blank argument are kept. Quotes that enclose a whole
    // argument are removed, but a quote inside one stays.
    const Case cases[] = {
        {{}, {""}},
        {{"C:\\p\\a.rnd", "-E"}, {"C:\\p\\a.rnd", "-E"}},
        {{"/home/me/My Files/a.rnd", "-S"}, {"/home/me/My Files/a.rnd", "-S"}},  // blanks stay inside
        {{"", "   ", "a.rnd", ""}, {"a.rnd"}},                                   // no empty arguments
        {{"\"quoted name.rnd\"", "a\"b"}, {"quoted name.rnd", "a\"b"}},
        {{" lead and trail "}, {" lead and trail "}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetCommandLineArgs(c.argv), c.expected);
        // argv holds pointers into the strings of c.argv, which stay alive for the whole
        // iteration.
        std::vector<const char*> argv{"tolve"};
        for (const std::string& a : c.argv) {
            argv.push_back(a.c_str());
        }
        EXPECT_EQ(GetCommandLineArgs(static_cast<int>(argv.size()), argv.data()), c.expected);
    }
    // A zero count with a null argv is handled like an empty argument list.
    EXPECT_EQ(GetCommandLineArgs(0, nullptr), Args{""});
}

TEST(SplitCommandLine, JoinedText)
{
    struct Case {
        const char* line;
        Args expected;
    };
    // A quoted run may contain blanks. An odd number of double quotes, as in the fourth case,
    // yields only one empty string. Runs of blanks separate words without producing empty entries.
    const Case cases[] = {
        {"", {""}},
        {"C:\\p\\a.rnd -E", {"C:\\p\\a.rnd", "-E"}},
        {"\"C:\\My Files\\a.rnd\" -S", {"C:\\My Files\\a.rnd", "-S"}},
        {"\"a\" b\"", {""}},  // three double quotes
        {"a    b", {"a", "b"}},
        {"\"a b\"c d", {"a b", "d"}},  // c right after the closing quote is passed over
        {"  -E  ", {"-E"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitCommandLine(c.line), c.expected) << c.line;
    }
}

TEST(CountOccurrences, ResumesAfterEachOccurrence)
{
    // Counting resumes after the end of each match, so "aaaa" holds two non-overlapping "aa".
    // Matching is case-sensitive, so "Aa" holds one "a".
    EXPECT_EQ(CountOccurrences("\"a\" b\"", "\""), 3);
    EXPECT_EQ(CountOccurrences("aaaa", "aa"), 2);
    EXPECT_EQ(CountOccurrences("Aa", "a"), 1);
    EXPECT_EQ(CountOccurrences("", "\""), 0);
}

TEST(InterpretCommandLine, ProjectFileAndSwitches)
{
    struct Case {
        Args args;
        std::string file;
        bool exportOnly;
        bool silent;
    };
    // The switches must match "-E" and "-S" exactly and may appear in any position. A file name
    // needs more than five characters. When several names qualify, the later one wins.
    const Case cases[] = {
        {{""}, "", false, false},
        {{"C:\\p\\a.rnd", "-E"}, "C:\\p\\a.rnd", true, false},
        {{"-S", "-E", "/data/My Files/b.rnd"}, "/data/My Files/b.rnd", true, true},
        {{"-e", "-s", "-ES"}, "", false, false},           // exact comparison only
        {{"a.rnd"}, "", false, false},                    // five characters: not a file name
        {{"ab.rnd"}, "ab.rnd", false, false},
        {{"\xC3\xA4.rnd"}, "", false, false},             // five characters in six bytes
        {{"first.rnd", "second.rnd"}, "second.rnd", false, false},
    };
    for (const Case& c : cases) {
        const CommandLineRequest r = InterpretCommandLine(c.args);
        EXPECT_EQ(r.ProjectFile, c.file);
        EXPECT_EQ(r.ExportOnly, c.exportOnly) << c.file;
        EXPECT_EQ(r.Silent, c.silent) << c.file;
    }
}

TEST(Words, CountAndPick)
{
    struct Case {
        const char* text;
        int16_t count;
        std::vector<std::string> words;
    };
    // Words are separated by blanks only, so a tab stays inside a word. Leading, trailing and
    // repeated blanks produce no empty words.
    const Case cases[] = {
        {"", 0, {}},
        {"    ", 0, {}},
        {"one", 1, {"one"}},
        {"  one   two three ", 3, {"one", "two", "three"}},
        {"tab\tstays one", 2, {"tab\tstays", "one"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utility::CountWords(c.text), c.count) << c.text;
        // GetWord counts from 1. Index 0, negative indexes and indexes past the count all give an
        // empty string.
        for (std::size_t i = 0; i < c.words.size(); ++i) {
            EXPECT_EQ(utility::GetWord(c.text, static_cast<int16_t>(i + 1)), c.words[i]);
        }
        EXPECT_EQ(utility::GetWord(c.text, 0), "");
        EXPECT_EQ(utility::GetWord(c.text, static_cast<int16_t>(c.count + 1)), "");
        EXPECT_EQ(utility::GetWord(c.text, -1), "");
    }
    // 32768 words exceed what an int16_t count can hold, so CountWords is expected to throw
    // RunTimeError.
    std::string many;
    for (int i = 0; i < 32768; ++i) {
        many += "w ";
    }
    EXPECT_THROW(utility::CountWords(many), RunTimeError);
}

} // namespace
} // namespace tolve
