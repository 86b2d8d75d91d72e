/*
 * Tests IniDocument, an in-memory INI text that is parsed, queried, edited and serialized again,
 * and AtomicWriteFile, which replaces a file's bytes. The document tests check several rules: Set
 * replaces a value in place or adds the key after the section's last key line; Serialize ends
 * every line with CRLF and keeps lines it did not change; lookups ignore case and blanks, and the
 * first matching section and key win; line breaks in any name or value are refused. The folder
 * tests use real files: Load tells a missing file from an unreadable one, and one Save after many
 * Sets matches a save after each Set. Atomic writes keep the file's permissions and follow links,
 * and when they fail they leave the old file and name the path.
 */
#include "model/ini_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>
#include <unistd.h>

#include "geometry/run_time_error.h"
#include "model/atomic_file.h"
#include "temp_folder.h"

namespace tolve {
namespace {

namespace fs = std::filesystem;

class IniFolderTest : public TempFolderTest {
protected:
    // Passes a name prefix to TempFolderTest; the tests below write into its dir_ folder.
    IniFolderTest() : TempFolderTest("tolve_ini_") {}

    // Files in the folder other than the ones named (leftover temporaries).
    int FileCount() const
    {
        // Counts every directory entry, directories included, so a leftover temporary raises the
        // total above the files the test made.
        int count = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_)) {
            ++count;
        }
        return count;
    }
};

TEST(IniDocumentTest, PlacementOfWrittenKeys)
{
    IniDocument doc;
    doc.Set("A", "k1", "1");
    doc.Set("B", "x", "2");
    doc.Set("A", "k2", "3");  // below k1, although B follows
    doc.Set("A", "k1", "10"); // replaced in place
    doc.Set("C", "y", "");
    // Sections come out in the order of their first Set, and an empty value is written as "y=".
    EXPECT_EQ(doc.Serialize(), "[A]\r\nk1=10\r\nk2=3\r\n[B]\r\nx=2\r\n[C]\r\ny=\r\n");
    // Get tells an empty value apart from an absent key or an absent section.
    EXPECT_EQ(doc.Get("C", "y"), "");
    EXPECT_EQ(doc.Get("C", "z"), std::nullopt);
    EXPECT_EQ(doc.Get("D", "y"), std::nullopt);
}

TEST(IniDocumentTest, ReadingIgnoresBlanksAcceptsLfAndIgnoresCase)
{
    // The input mixes LF and CRLF ends, has a comment line, blanks around the section name and
    // around keys and values, a tab after '=', and a last line with no line end.
    IniDocument doc = IniDocument::Parse("; note\n[DEF_General]\r\nHelpFile = help\\TolveHelp.chm \n"
                                         "  [ DEF_VIEW ]  \nShowNorth = 1\nDirection=\t0.0\nnoequals\nlast=x");
    EXPECT_EQ(doc.Get("DEF_General", "HelpFile"), "help\\TolveHelp.chm");
    EXPECT_EQ(doc.Get("def_view", "SHOWNORTH"), "1");
    EXPECT_EQ(doc.Get("DEF_VIEW", "Direction"), "0.0");
    EXPECT_EQ(doc.Get("DEF_VIEW", "last"), "x");
    // A line without '=' is not a key.
    EXPECT_EQ(doc.Get("DEF_VIEW", "noequals"), std::nullopt);

    // Replacing keeps the file's spelling of the key and every other line.
    doc.Set("def_view", "shownorth", "0");
    // Scale goes after "last=x", the section's last key line, so the "noequals" line stays above
    // it.
    doc.Set("DEF_VIEW", "Scale", "1000");
    // Only the replaced line is rebuilt as key=value without blanks, keeping "ShowNorth" as the
    // file spells it. Every line, the unterminated last one included, now ends in CRLF.
    EXPECT_EQ(doc.Serialize(), "; note\r\n[DEF_General]\r\nHelpFile = help\\TolveHelp.chm \r\n"
                               "  [ DEF_VIEW ]  \r\nShowNorth=0\r\nDirection=\t0.0\r\nnoequals\r\nlast=x\r\n"
                               "Scale=1000\r\n");
}

TEST(IniDocumentTest, FirstSectionAndFirstKeyOfANameWin)
{
    // "[s]" matches "S" when case is ignored, but it is a second section, and lookups use only the
    // first.
    IniDocument doc = IniDocument::Parse("[S]\r\nk=1\r\nk=2\r\n[s]\r\nk=3\r\nj=4\r\n");
    EXPECT_EQ(doc.Get("S", "k"), "1");
    EXPECT_EQ(doc.Get("S", "j"), std::nullopt);
    doc.Set("S", "k", "5");
    // Only the first "k" line changes; the duplicate and the whole second section are kept as they
    // were.
    EXPECT_EQ(doc.Serialize(), "[S]\r\nk=5\r\nk=2\r\n[s]\r\nk=3\r\nj=4\r\n");
}

TEST(IniDocumentTest, ListsSectionsAndKeysAsReadersSeeThem)
{
    IniDocument doc = IniDocument::Parse("; note\r\nk=0\r\n[ Beta ]\r\n Key = v 1 \r\nkey=2\r\nnoequals\r\n=x\r\n"
                                         "[alpha]\r\na=1\r\n[BETA]\r\nhidden=3\r\n");
    doc.Set("Gamma", "g", "4");
    doc.Set("beta", "New", "5");
    using Keys = std::vector<std::pair<std::string, std::string>>;
    // Each section is named once, trimmed and spelled as first seen. "k=0", which comes before any
    // section, belongs to none.
    EXPECT_EQ(doc.SectionNames(), (std::vector<std::string>{"Beta", "alpha", "Gamma"}));
    // The duplicate "key", the "noequals" line, the nameless "=x" and "hidden" from the later
    // [BETA] are not listed; the added key is.
    EXPECT_EQ(doc.Keys("BETA"), (Keys{{"Key", "v 1"}, {"New", "5"}}));
    EXPECT_EQ(doc.Keys("Gamma"), (Keys{{"g", "4"}}));
    EXPECT_TRUE(doc.Keys("Missing").empty());
}

TEST(IniDocumentTest, NewKeyGoesBeforeTheBlankLinesThatEndASection)
{
    IniDocument doc = IniDocument::Parse("[A]\r\na=1\r\n\r\n\r\n[B]\r\nb=2\r\n");
    doc.Set("A", "c", "3");
    doc.Set("A", "d", "4");
    doc.Set("Empty", "e", "5");
    // The added keys go after a=1 and before the two blank lines, and a new section goes at the
    // end.
    EXPECT_EQ(doc.Serialize(), "[A]\r\na=1\r\nc=3\r\nd=4\r\n\r\n\r\n[B]\r\nb=2\r\n[Empty]\r\ne=5\r\n");
    EXPECT_EQ(doc.Get("A", "d"), "4");
    EXPECT_EQ(doc.Get("B", "b"), "2");
}

TEST(IniDocumentTest, LineBreaksInNamesOrValuesAreRefused)
{
    IniDocument doc;
    doc.Set("S", "k", "old");
    // Each row holds a section, a key and a value, and in each row one field carries CR, LF or
    // both.
    const char* bad[][3] = {{"S", "k", "a\r\nInjected=1"}, {"S", "k", "a\nb"}, {"S", "k", "a\rb"},
                            {"S", "k\n", "v"},              {"S\r\n[X]", "k", "v"}};
    for (const auto& b : bad) {
        try {
            doc.Set(b[0], b[1], b[2]);
            ADD_FAILURE() << "accepted " << b[2];
        } catch (const RunTimeError& e) {
            // Every refusal raises ErrInvalidCall.
            EXPECT_EQ(e.Number(), ErrInvalidCall);
        }
    }
    // The refused Sets left the document unchanged.
    EXPECT_EQ(doc.Serialize(), "[S]\r\nk=old\r\n");
}

// Writing a sequence of keys into one document and saving once gives the
// same bytes as reading, changing and saving the file for every key.
TEST_F(IniFolderTest, OneSaveEqualsKeyByKeyWrites)
{
    // The starting text uses LF only and has a line before any section, so both paths must treat
    // its foreign lines alike.
    const std::string start = "junk before\n[Leg1]\nLegType = 3\n\n[TrafficFlow]\nLeg1_to_Leg1=0\n";
    const fs::path keyByKey = dir_ / "a.rnd";
    const fs::path once = dir_ / "b.rnd";
    WriteBytes(keyByKey, start);
    WriteBytes(once, start);

    IniDocument doc = IniDocument::Load(once);
    // Only Leg1 exists at the start, so Leg2 to Leg10 are added as the loop runs, each after the
    // previous one.
    for (int leg = 1; leg <= 10; ++leg) {
        const std::string section = "Leg" + std::to_string(leg);
        for (const char* key : {"LegType", "LegBearing", "EntRoadWidth"}) {
            const std::string value = std::to_string(leg * 7);
            IniDocument each = IniDocument::Load(keyByKey);
            each.Set(section, key, value);
            each.Save(keyByKey);
            doc.Set(section, key, value);
        }
        IniDocument each = IniDocument::Load(keyByKey);
        each.Set("TrafficFlow", "Leg1_to_Leg" + std::to_string(leg), "5");
        each.Save(keyByKey);
        doc.Set("TrafficFlow", "Leg1_to_Leg" + std::to_string(leg), "5");
    }
    doc.Save(once);
    EXPECT_EQ(ReadBytes(once), ReadBytes(keyByKey));
    // Loading the saved file and serializing it gives the same bytes again.
    EXPECT_EQ(IniDocument::Load(once).Serialize(), ReadBytes(once)); // stable
}

TEST_F(IniFolderTest, LoadTellsMissingFromUnreadable)
{
    // The state starts at Read so that the test can see Load overwrite it.
    IniDocument::LoadState state = IniDocument::LoadState::Read;
    EXPECT_TRUE(IniDocument::Load(dir_ / "none.ini", &state).Empty());
    EXPECT_EQ(state, IniDocument::LoadState::Missing);
    // A directory exists but cannot be read as a file, and Load returns an empty document here
    // too.
    EXPECT_TRUE(IniDocument::Load(dir_, &state).Empty());
    EXPECT_EQ(state, IniDocument::LoadState::Unreadable);
    WriteBytes(dir_ / "x.ini", "[S]\nk=v\n");
    EXPECT_EQ(IniDocument::Load(dir_ / "x.ini", &state).Get("S", "k"), "v");
    EXPECT_EQ(state, IniDocument::LoadState::Read);
}

TEST_F(IniFolderTest, AtomicWriteReplacesTheFileAndLeavesNoTemporary)
{
    const fs::path file = dir_ / "default.ini";
    WriteBytes(file, "old");
    // An unusual mode is set so that the check below shows the replacement kept it.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The explicit length of 10 keeps the embedded NUL and the byte after it, which a C string
    // would cut off.
    AtomicWriteFile(file, std::string("new\0bytes\xE9", 10));
    EXPECT_EQ(ReadBytes(file), std::string("new\0bytes\xE9", 10));
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(FileCount(), 1);
}

TEST_F(IniFolderTest, AtomicWriteFollowsASymbolicLink)
{
    const fs::path target = dir_ / "real.ini";
    const fs::path link = dir_ / "link.ini";
    WriteBytes(target, "old");
    fs::create_symlink(target, link);
    AtomicWriteFile(link, "new");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadBytes(target), "new");
}

TEST_F(IniFolderTest, FailedAtomicWriteLeavesTheOldFileAndNamesIt)
{
    struct Case {
        fs::path path;
        bool readOnlyFolder;
    };
    // Three failing targets follow: a path in a missing folder, a path that is a directory, and a
    // file in a folder that cannot be written.
    const fs::path inReadOnly = dir_ / "ro" / "default.ini";
    fs::create_directories(inReadOnly.parent_path());
    WriteBytes(inReadOnly, "old");
    fs::create_directories(dir_ / "adir");
    const Case cases[] = {{dir_ / "missing" / "default.ini", false},
                          {dir_ / "adir", false},
                          {inReadOnly, true}};
    for (const Case& c : cases) {
        if (c.readOnlyFolder) {
            if (::geteuid() == 0) {
                continue; // permissions do not bind the superuser
            }
            fs::permissions(c.path.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
        }
        try {
            AtomicWriteFile(c.path, "new");
            ADD_FAILURE() << "wrote " << c.path;
        } catch (const RunTimeError& e) {
            EXPECT_EQ(e.Number(), ErrPathFileAccess);
            EXPECT_NE(e.Description().find(c.path.string()), std::string::npos) << e.Description();
        }
        if (c.readOnlyFolder) {
            // Rights are restored after each attempt, whether or not it threw, because the catch
            // stays inside the loop.
            fs::permissions(c.path.parent_path(), fs::perms::owner_all);
        }
    }
    EXPECT_EQ(ReadBytes(inReadOnly), "old");
    // A failed write creates no missing folder and puts nothing into a directory it was pointed
    // at.
    EXPECT_FALSE(fs::exists(dir_ / "missing"));
    EXPECT_TRUE(fs::is_directory(dir_ / "adir"));
    EXPECT_TRUE(fs::is_empty(dir_ / "adir"));
}

} // namespace
} // namespace tolve
