/*
 * Tests InitUserDataFolder, which finds the user data folder from XDG_DATA_HOME or HOME, fills it
 * from the program folder on the first run, and on later runs only fills in what is missing until
 * default.ini is deleted. The fixture points both variables into a temporary root and the program
 * folder at a fake one holding a stylesheet, a sample and every template. SavedEnv members and the
 * saved program folder restore the process state afterwards. The rest checks the UtilityFileOps
 * folder helpers, GetDirectoryPart and the version text built from the process-wide version
 * numbers.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <string>

#include "model/process_globals.h"
#include "model/utility_file_ops.h"
#include "temp_folder.h"

namespace tolve {
namespace {

namespace fs = std::filesystem;
using namespace UtilityFileOps;

// Creates the parent folders first so tests can write nested paths in one call, and writes in
// binary so the bytes land exactly.
void WriteFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// One folder level, names only; a set makes the comparison independent of directory order.
std::set<std::string> Entries(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Keeps an environment variable and puts it back afterwards.
class SavedEnv {
public:
    explicit SavedEnv(const char* name) : name_(name)
    {
        if (const char* v = std::getenv(name)) {
            value_ = v;
        }
    }
    ~SavedEnv()
    {
        if (value_) {
            ::setenv(name_, value_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> value_;
};

// A temporary XDG_DATA_HOME (not yet created) and a fake program folder whose
// data folder holds the stylesheet, the sample and the eleven templates.
class UserDataFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp rewrites the XXXXXX in place, so it needs a writable array rather than a
        // literal.
        char pattern[] = "/tmp/tolve_udf_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root_ = pattern;
        xdg_ = root_ / "xdg";
        program_ = root_ / "program";
        ::setenv("XDG_DATA_HOME", xdg_.c_str(), 1);
        ::setenv("HOME", (root_ / "home").c_str(), 1);
        // Saved before SetProgramFolder, or TearDown would restore the fake program folder.
        savedProgram_ = ProgramFolder();
        SetProgramFolder(program_);
        WriteFile(program_ / "data" / "TOLVE_report.xsl", "program stylesheet");
        WriteFile(program_ / "data" / "sample.rnd", "program sample");
        // One file per template name, each with content that names it, so a test can tell which
        // copy landed where.
        for (const char* name : TemplateProjectNames) {
            WriteFile(program_ / "data" / "templates" / name, std::string("template ") + name);
        }
    }
    void TearDown() override
    {
        SetProgramFolder(savedProgram_);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // XDG_DATA_HOME is the root's xdg folder, which SetUp does not create, so the first run must
    // make it.
    fs::path DataFolder() const { return xdg_ / "TOLVE"; }

    // These are built with the fixture, before SetUp changes the variables, and destroyed after
    // TearDown, so they restore the values from before the test.
    SavedEnv savedXdg_{"XDG_DATA_HOME"};
    SavedEnv savedHome_{"HOME"};
    fs::path savedProgram_;
    fs::path root_, xdg_, program_;
};

TEST_F(UserDataFolderTest, FirstRunInstallsEverythingIntoAnEmptyDataFolder)
{
    const fs::path d = DataFolder();
    ASSERT_EQ(InitUserDataFolder(), d);

    // The expected first-run text: absolute DataDir and TemplateDir under the data folder, a
    // backslash in HelpFile, and spaces around "=" on most keys, all with CRLF endings.
    const std::string expectedIni =
        "[DEF_General]\r\n"
        "HelpFile = help\\TolveHelp.chm\r\n"
        "DataDir=" + (d / "data").string() + "\r\n"
        "TemplateDir=" + (d / "templates").string() + "\r\n"
        "DefaultEditor = notepad.exe\r\n"
        "[DEF_AccidentCost]\r\n"
        "SVeh_AccidentCost_PriorToGiveway = 285000\r\n"
        "SVeh_AccidentCost_AfterTheGiveway = 166600\r\n"
        "RearEnd_AccidentCost = 29600\r\n"
        "EntCir_AccidentCost = 70100\r\n"
        "SideSwipe_AccidentCost = 75600\r\n"
        "ExitCir_AccidentCost = 94900\r\n"
        "Other_AccidentCost = 139500\r\n"
        "[DEF_VIEW]\r\n"
        "Scale=1000\r\n"
        "Direction = 0.0\r\n"
        "ShowNorth = 1\r\n"
        "ShowLegNo = 1\r\n";
    EXPECT_EQ(ReadBytes(d / "default.ini"), expectedIni);

    // Nothing else (no temporary file) is left in the folders.
    EXPECT_EQ(Entries(d), (std::set<std::string>{"TOLVE_report.xsl", "data", "default.ini", "templates"}));
    EXPECT_EQ(Entries(d / "data"), (std::set<std::string>{"TOLVE_report.xsl", "sample.rnd"}));
    EXPECT_EQ(ReadBytes(d / "TOLVE_report.xsl"), "program stylesheet");
    EXPECT_EQ(ReadBytes(d / "data" / "TOLVE_report.xsl"), "program stylesheet");
    EXPECT_EQ(ReadBytes(d / "data" / "sample.rnd"), "program sample");
    EXPECT_EQ(Entries(d / "templates").size(), 11u);
    for (const char* name : TemplateProjectNames) {
        EXPECT_EQ(ReadBytes(d / "templates" / name), std::string("template ") + name) << name;
    }
}

TEST_F(UserDataFolderTest, ProgramDefaultIniIsCopiedUnchanged)
{
    // A default.ini in the program's data folder is copied byte for byte instead of the generated
    // text.
    WriteFile(program_ / "data" / "default.ini", "[DEF_VIEW]\r\nScale=500\r\n");
    ASSERT_EQ(InitUserDataFolder(), DataFolder());
    EXPECT_EQ(ReadBytes(DataFolder() / "default.ini"), "[DEF_VIEW]\r\nScale=500\r\n");
}

TEST_F(UserDataFolderTest, LaterStartsKeepUserFilesUntilDefaultIniIsDeleted)
{
    const fs::path d = DataFolder();
    ASSERT_EQ(InitUserDataFolder(), d);
    WriteFile(d / "default.ini", "user settings");
    WriteFile(d / "TOLVE_report.xsl", "user stylesheet");
    WriteFile(d / "data" / "sample.rnd", "user sample");
    WriteFile(d / "templates" / "Rural 1.rnd", "user changed template");
    fs::remove(d / "templates" / "Urban 2.rnd");
    fs::remove(d / "data" / "TOLVE_report.xsl");

    // With default.ini present, files the user changed are kept, while the deleted template and
    // the deleted data stylesheet are copied back.
    ASSERT_EQ(InitUserDataFolder(), d);
    EXPECT_EQ(ReadBytes(d / "default.ini"), "user settings");
    EXPECT_EQ(ReadBytes(d / "TOLVE_report.xsl"), "user stylesheet");
    EXPECT_EQ(ReadBytes(d / "data" / "sample.rnd"), "user sample");
    EXPECT_EQ(ReadBytes(d / "templates" / "Rural 1.rnd"), "user changed template");
    EXPECT_EQ(ReadBytes(d / "templates" / "Urban 2.rnd"), "template Urban 2.rnd");
    EXPECT_EQ(ReadBytes(d / "data" / "TOLVE_report.xsl"), "program stylesheet");

    // Without default.ini the next start writes it and replaces the program's copies.
    fs::remove(d / "default.ini");
    // Without default.ini the ini is rewritten and the stylesheet and sample are replaced, but the
    // changed template is still kept.
    ASSERT_EQ(InitUserDataFolder(), d);
    EXPECT_EQ(ReadBytes(d / "default.ini"), FirstRunDefaultIniText(d));
    EXPECT_EQ(ReadBytes(d / "TOLVE_report.xsl"), "program stylesheet");
    EXPECT_EQ(ReadBytes(d / "data" / "sample.rnd"), "program sample");
    EXPECT_EQ(ReadBytes(d / "templates" / "Rural 1.rnd"), "user changed template");
}

TEST_F(UserDataFolderTest, InstallsOnlyWhatTheProgramFolderSupplies)
{
    // With no program data folder there is nothing to copy, and only the two empty folders and the
    // ini are made.
    fs::remove_all(program_ / "data");
    ASSERT_EQ(InitUserDataFolder(), DataFolder());
    EXPECT_EQ(Entries(DataFolder()), (std::set<std::string>{"data", "default.ini", "templates"}));
    EXPECT_TRUE(fs::is_empty(DataFolder() / "data"));
    EXPECT_TRUE(fs::is_empty(DataFolder() / "templates"));
}

TEST_F(UserDataFolderTest, WithoutALocalDataFolderTheProgramDataFolderIsUsed)
{
    // An empty or relative XDG_DATA_HOME with HOME unset gives no usable local folder; the
    // program's data folder is answered and nothing is created under the root.
    for (const char* xdg : {"", "relative/xdg"}) {
        ::setenv("XDG_DATA_HOME", xdg, 1);
        ::unsetenv("HOME");
        EXPECT_EQ(InitUserDataFolder(), program_ / "data");
        EXPECT_EQ(Entries(root_), (std::set<std::string>{"program"}));
    }
    // Without XDG_DATA_HOME the folder lies under HOME.
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", (root_ / "home").c_str(), 1);
    EXPECT_EQ(InitUserDataFolder(), root_ / "home" / ".local" / "share" / "TOLVE");
}

TEST_F(UserDataFolderTest, FailedSetUpAnswersEmptyAndNoNameIsBuiltFromIt)
{
    // A file standing where the folder belongs makes the set-up fail, and the answer is an empty
    // path.
    WriteFile(xdg_ / "TOLVE", "a file where the folder belongs");
    EXPECT_EQ(InitUserDataFolder(), fs::path());

    const fs::path saved = UserDataFolder();
    // With an empty data folder UserDataFile answers an empty path rather than a bare file name
    // relative to the working folder.
    SetUserDataFolder(fs::path());
    EXPECT_EQ(UserDataFile("default.ini"), fs::path());
    EXPECT_EQ(UserDataFile("error.log"), fs::path());
    SetUserDataFolder(root_);
    EXPECT_EQ(UserDataFile("default.ini"), root_ / "default.ini");
    SetUserDataFolder(saved);
}

TEST_F(UserDataFolderTest, FailedDefaultIniWriteLeavesNoFile)
{
    // Root ignores the folder's write permission, so the failure this test needs could not happen.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not stop root";
    }
    const fs::path folder = root_ / "locked";
    fs::create_directories(folder / "data");
    ::chmod(folder.c_str(), 0555);
    CreateDefaultIniFile(folder);
    ::chmod(folder.c_str(), 0755);
    // The failed write leaves neither default.ini nor a temporary file, and nothing is added to
    // data.
    EXPECT_EQ(Entries(folder), (std::set<std::string>{"data"}));
}

TEST_F(UserDataFolderTest, DefaultIniReplacementNeverLeavesATemporaryFile)
{
    // A folder stands where default.ini belongs: it is not replaced, no
    // temporary file is left, and the later steps are skipped.
    const fs::path folder = root_ / "blocked";
    fs::create_directories(folder / "default.ini");
    fs::create_directories(folder / "data");
    CreateDefaultIniFile(folder);
    EXPECT_EQ(Entries(folder), (std::set<std::string>{"data", "default.ini"}));
    EXPECT_TRUE(fs::is_directory(folder / "default.ini"));
    EXPECT_TRUE(fs::is_empty(folder / "data"));

    // An empty folder name writes nothing anywhere.
    CreateDefaultIniFile(fs::path());
    InstallTemplateFiles(fs::path());
}

TEST_F(UserDataFolderTest, FolderTests)
{
    const fs::path dir = root_ / "dir";
    const fs::path file = root_ / "file.txt";
    fs::create_directories(dir);
    WriteFile(file, "x");

    EXPECT_FALSE(DirExists(""));
    // DirExists is false for a file, while FileExists below is true for a folder as well.
    EXPECT_FALSE(DirExists(file));
    EXPECT_FALSE(DirExists(root_ / "missing"));
    EXPECT_TRUE(DirExists(dir));

    EXPECT_FALSE(FileExists(""));
    EXPECT_TRUE(FileExists(file));
    EXPECT_TRUE(FileExists(dir));
    EXPECT_FALSE(FileExists(root_ / "missing"));

    EXPECT_TRUE(CreateFolder(root_ / "new"));
    // CreateFolder makes one level only: false when the folder exists, when its parent is missing,
    // or for an empty name.
    EXPECT_FALSE(CreateFolder(root_ / "new"));  // exists already
    EXPECT_FALSE(CreateFolder(root_ / "no" / "parent"));
    EXPECT_FALSE(CreateFolder(""));
}

TEST_F(UserDataFolderTest, IsValidDirectoryNameLeavesNoFolderBehind)
{
    RecordingPrompt prompt;
    // True for an existing folder and for one that could be created, without leaving that folder
    // behind; false when its parent is missing, and no message is shown in any case.
    EXPECT_TRUE(IsValidDirectoryName(root_, prompt));
    EXPECT_TRUE(IsValidDirectoryName(root_ / "candidate", prompt));
    EXPECT_FALSE(fs::exists(root_ / "candidate"));
    EXPECT_FALSE(IsValidDirectoryName(root_ / "missing" / "candidate", prompt));
    EXPECT_FALSE(fs::exists(root_ / "missing"));
    EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(UserDataFolderTest, DeleteFolderRemovesOnlyAnEmptyFolder)
{
    const fs::path full = root_ / "full";
    WriteFile(full / "keep" / "project.rnd", "keep me");
    WriteFile(root_ / "file.txt", "keep me too");
    fs::create_directories(root_ / "empty");

    RecordingPrompt prompt;
    // Only an empty folder is removed. A folder with contents, a file and a missing path are each
    // left as they are and reported through the prompt.
    DeleteFolder(root_ / "empty", prompt);
    EXPECT_FALSE(fs::exists(root_ / "empty"));
    EXPECT_TRUE(prompt.messages.empty());

    DeleteFolder(full, prompt);
    EXPECT_EQ(ReadBytes(full / "keep" / "project.rnd"), "keep me");
    DeleteFolder(root_ / "file.txt", prompt);
    EXPECT_EQ(ReadBytes(root_ / "file.txt"), "keep me too");
    DeleteFolder(root_ / "missing", prompt);

    // Three reports for the three refused calls: the error text ends with its number and the title
    // is "TOLVE".
    ASSERT_EQ(prompt.messages.size(), 3u);
    EXPECT_EQ(prompt.messages[0].text, "Path/File access error .... 75");
    EXPECT_EQ(prompt.messages[0].title, "TOLVE");
    EXPECT_EQ(prompt.messages[1].text, "Path/File access error .... 75");
    EXPECT_EQ(prompt.messages[2].text, "Path not found .... 76");
}

TEST(GetDirectoryPart, Cases)
{
    struct Case {
        const char* text;
        const char* separator;
        const char* expected;
    };
    const Case cases[] = {
        {"b.rnd", "\\", ""},
        {"C:\\a\\", "\\", "C:\\a"},
        {"C:\\a\\b.rnd", "\\", "C:\\a"},
        {"/home/user/p.rnd", "/", "/home/user"},
        {"/p.rnd", "/", ""},
        {"", "/", ""},
        {"a::b::c", "::", "a::b"},
        // Searched in steps of the separator's length from the last character.
        {"a::bc", "::", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetDirectoryPart(c.text, c.separator), c.expected) << c.text << " / " << c.separator;
    }
}

TEST(ProcessGlobals, VersionText)
{
    // The version is process-wide, so it is saved here and put back at the end.
    const ProgramVersionNumbers saved = ProgramVersion();
    SetProgramVersion({1, 3, 6});
    // Minor and patch are padded to at least two digits after " V"; a three-digit patch is written
    // whole.
    EXPECT_EQ(VersionText(), " V1.03.06");
    SetProgramVersion({12, 10, 123});
    EXPECT_EQ(VersionText(), " V12.10.123");
    SetProgramVersion(saved);
    // MakeVersionText takes its numbers directly, and a zero major is written as nothing before
    // the first dot.
    EXPECT_EQ(MakeVersionText({0, 0, 0}), " V.00.00");
}

} // namespace
} // namespace tolve
