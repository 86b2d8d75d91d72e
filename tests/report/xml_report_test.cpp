// Report generation: file names, the old reports, the three places of the
// stylesheet, the messages and the silent form, failures that leave no
// half-written file, a hostile stylesheet, and the same page from xsltproc.

#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <set>

#include "model/process_globals.h"
#include "model/utility_file_ops.h"
#include "report/report_files.h"
#include "report/xml_report.h"
#include "report_fixtures.h"

namespace tolve {
namespace {

using namespace report_test;

// Sets the data and program folders for one test and restores them.
class FoldersGuard {
public:
    // Saves the current folders; the destructor puts them back even when the test fails.
    FoldersGuard() : user_(UserDataFolder()), program_(ProgramFolder()) {}
    ~FoldersGuard()
    {
        SetUserDataFolder(user_);
        SetProgramFolder(program_);
    }

private:
    fs::path user_;
    fs::path program_;
};

// Names of the folder's direct entries only, links included. A set, so comparisons ignore order.
std::set<std::string> Listing(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// A project folder holding a copy of the sample, with the program's
// stylesheet in the program folder and no per-user stylesheet.
class XmlReportTest : public ::testing::Test {
protected:
    // Builds the project and program folders in scratch space. The user folder points at a path
    // that does not exist, so no per-user stylesheet is found. The opener records each path and
    // returns openerAnswer_.
    XmlReportTest() : scratch_("tolve_xml_report_")
    {
        project_ = scratch_.Path() / "project";
        program_ = scratch_.Path() / "program";
        fs::create_directories(project_);
        fs::create_directories(program_ / "data");
        fs::copy_file(StyleSheet, program_ / "data" / "TOLVE_report.xsl");
        SetProgramFolder(program_);
        SetUserDataFolder(scratch_.Path() / "no user folder");
        projectFile_ = project_ / "Site 4.rnd";
        fs::copy_file(SourceDir / "data" / "sample.rnd", projectFile_);
        LoadProject(projectFile_, roundabout_, settings_);
        roundabout_.SetPrompt(&prompt_);
        report_.SetDocumentOpener([this](const fs::path& p) {
            opened_.push_back(p);
            return openerAnswer_;
        });
    }

    // Runs the report on the copied sample through its real project path.
    bool Generate(bool silent = false) { return report_.Generate(roundabout_, settings_, projectFile_, silent); }

    // Declared first, so it is built before the constructor changes the folders and destroyed
    // after every other member.
    FoldersGuard folders_;
    ScratchFolder scratch_;
    fs::path project_;
    fs::path program_;
    fs::path projectFile_;
    SettingsClass settings_;
    RoundaboutClass roundabout_;
    RecordingPrompt prompt_;
    XMLReport report_;
    std::vector<fs::path> opened_;
    // Empty by default. A test that sets it gets an error message that quotes this text.
    std::string openerAnswer_;
};

TEST(ReportFiles, ReportsAreNamedAfterTheProjectFileWithoutItsLastExtension)
{
    EXPECT_EQ(ReportFiles::ReportFileName("/p/Site 4.rnd", ".xml"), fs::path("/p/TOLVE Report Site 4.xml"));
    EXPECT_EQ(ReportFiles::ReportFileName("/p/Site 4.rnd", ".html"), fs::path("/p/TOLVE Report Site 4.html"));
    // Only the last extension is removed, so ".north" stays in the name.
    EXPECT_EQ(ReportFiles::ReportFileName("/p/Ring Rd.north.rnd", ".xml"),
              fs::path("/p/TOLVE Report Ring Rd.north.xml"));
}

TEST_F(XmlReportTest, WritesBothReportsBesideTheProjectAndOpensThePage)
{
    // Counts taken before the report, to check below that it leaves the caller's roundabout alone.
    const std::size_t pathsBefore = roundabout_.RoundaboutVPath().NoOfCALVPaths();
    const int16_t recordsBefore = roundabout_.RoundaboutAcc().NoOfOtherAcc();
    ASSERT_TRUE(Generate());
    EXPECT_TRUE(prompt_.messages.empty());
    EXPECT_EQ(report_.XMLReportFileName(), project_ / "TOLVE Report Site 4.xml");
    EXPECT_EQ(report_.HTMLReportFileName(), project_ / "TOLVE Report Site 4.html");
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0], report_.HTMLReportFileName());
    // The program's stylesheet is copied next to the project. Nothing else is left behind.
    EXPECT_EQ(Listing(project_), (std::set<std::string>{"Site 4.rnd", "TOLVE_report.xsl", "TOLVE Report Site 4.xml",
                                                        "TOLVE Report Site 4.html"}));
    // The caller's roundabout is not touched.
    EXPECT_EQ(roundabout_.RoundaboutVPath().NoOfCALVPaths(), pathsBefore);
    EXPECT_EQ(roundabout_.RoundaboutAcc().NoOfOtherAcc(), recordsBefore);

    XmlDocument doc = XmlDocument::ParseFile(report_.XMLReportFileName());
    EXPECT_EQ(Child(doc.Root(), "Data_File").Content(), projectFile_.string());
    // The saved file keeps its indentation throughout, whatever the
    // stylesheet does to the document it reads.
    const std::string saved = ReadBytes(report_.XMLReportFileName());
    // No "><" before a Row or Column, and CRLF around closing tags, show the saved file keeps one
    // element per line. It ends in "</TOLVE>" with no newline after it.
    EXPECT_EQ(saved.find("><Row"), std::string::npos);
    EXPECT_EQ(saved.find("><Column"), std::string::npos);
    EXPECT_NE(saved.find("\r\n              </Row>\r\n"), std::string::npos);
    EXPECT_EQ(saved.substr(saved.size() - 10), "\r\n</TOLVE>");
    EXPECT_FALSE(Groups(doc).empty());
    const std::string page = ReadBytes(report_.HTMLReportFileName());
    EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(page.find("charset=UTF-8"), std::string::npos);

    // A second report replaces the first: still exactly one of each.
    ASSERT_TRUE(Generate());
    // Still four files: the second report replaced the first pair.
    EXPECT_EQ(Listing(project_).size(), 4u);
}

TEST_F(XmlReportTest, MissingProjectFileDoesNothingAndShowsNothing)
{
    WriteBytes(project_ / "TOLVE Report Gone.xml", "old");
    // A project file that does not exist: false, no message, no opener call, and the old report of
    // that name untouched.
    EXPECT_FALSE(report_.Generate(roundabout_, settings_, project_ / "Gone.rnd", false));
    EXPECT_TRUE(prompt_.messages.empty());
    EXPECT_TRUE(opened_.empty());
    EXPECT_EQ(ReadBytes(project_ / "TOLVE Report Gone.xml"), "old");
}

TEST_F(XmlReportTest, PageThatCannotBeOpenedIsReportedAndStillSucceeds)
{
    // A non-empty answer from the opener becomes a Critical message with the page path and that
    // text, yet Generate still returns true.
    openerAnswer_ = "No Association for file extension";
    EXPECT_TRUE(Generate());
    ASSERT_EQ(prompt_.messages.size(), 1u);
    EXPECT_EQ(prompt_.messages[0].title, "TOLVE - Report");
    EXPECT_EQ(prompt_.messages[0].kind, UserPrompt::Kind::Critical);
    EXPECT_EQ(prompt_.messages[0].text, "Error launching TOLVE report:\r\n" + report_.HTMLReportFileName().string() +
                                            "\r\nNo Association for file extension");
}

TEST_F(XmlReportTest, SilentReportOpensNothingAndShowsNothingEvenOnFailure)
{
    EXPECT_TRUE(Generate(true));
    EXPECT_TRUE(opened_.empty());
    fs::remove(project_ / "TOLVE_report.xsl");
    fs::remove(program_ / "data" / "TOLVE_report.xsl");
    // With every stylesheet removed, the silent form returns false without any message.
    EXPECT_FALSE(Generate(true));
    EXPECT_TRUE(prompt_.messages.empty());
}

// The speed dialog stores 0 for a leg whose speed is never chosen: its
// paths' speeds and its single-vehicle, rear-end and sideswipe rates are 0.
// Legs 2 and 4 carry traffic without a speed; leg 3 has none but carries no
// traffic away. The report names legs 2 and 4, also when silent, and is
// written as usual.
TEST_F(XmlReportTest, LegsThatCarryTrafficWithoutASpeedEnvironmentAreNamed)
{
    RoundaboutDataClass& data = roundabout_.RoundaboutData();
    for (int16_t leg : {2, 3, 4}) {
        // A speed of 0 stands for a leg with no speed chosen. Leg 3 loses all its outgoing flows,
        // so it is not named.
        data.SetSpeedEnviro(leg, 0);
    }
    for (int16_t to = 1; to <= data.NoOfLegs(); ++to) {
        data.SetTrafficFlow(3, to, 0);
    }
    for (bool silent : {true, false}) {
        prompt_.messages.clear();
        EXPECT_TRUE(Generate(silent));
        // The Exclamation message appears in the silent form too, and the report is still written.
        ASSERT_EQ(prompt_.messages.size(), 1u);
        EXPECT_EQ(prompt_.messages[0].kind, UserPrompt::Kind::Exclamation);
        EXPECT_EQ(prompt_.messages[0].text.rfind("No speed environment is set for legs 2 and 4, which carry traffic.", 0),
                  0u)
            << prompt_.messages[0].text;
    }
}

TEST_F(XmlReportTest, StyleSheetIsTakenFromTheProjectThenTheUserThenTheProgramFolder)
{
    // The project's own stylesheet is used unchanged, whatever else exists.
    const std::string own = ReadBytes(StyleSheet);
    std::string marked = own;
    // The 30-character title is swapped for a marker of the same length.
    marked.replace(marked.find("TOLVE Roundabout Safety Report"), 30, "Project copy of the stylesheet");
    WriteBytes(project_ / "TOLVE_report.xsl", marked);
    const fs::path user = scratch_.Path() / "user";
    fs::create_directories(user / "data");
    WriteBytes(user / "data" / "TOLVE_report.xsl", own);
    SetUserDataFolder(user);
    ASSERT_TRUE(Generate());
    EXPECT_NE(ReadBytes(report_.HTMLReportFileName()).find("Project copy of the stylesheet"), std::string::npos);
    // The project's own copy is left byte for byte as it was.
    EXPECT_EQ(ReadBytes(project_ / "TOLVE_report.xsl"), marked);

    // Then the per-user copy, copied into the project folder and used again.
    fs::remove(project_ / "TOLVE_report.xsl");
    std::string userMarked = own;
    userMarked.replace(userMarked.find("TOLVE Roundabout Safety Report"), 30, "User copy of the stylesheet...");
    WriteBytes(user / "data" / "TOLVE_report.xsl", userMarked);
    ASSERT_TRUE(Generate());
    // After the project copy is removed, the user copy is copied into the project folder, and that
    // copy is the one used.
    EXPECT_EQ(ReadBytes(project_ / "TOLVE_report.xsl"), userMarked);
    EXPECT_EQ(report_.XSLFileName(), project_ / "TOLVE_report.xsl");
    fs::remove(user / "data" / "TOLVE_report.xsl");
    // With the user copy gone, the project copy made by the previous run is still found and used.
    ASSERT_TRUE(Generate());
    EXPECT_NE(ReadBytes(report_.HTMLReportFileName()).find("User copy of the stylesheet"), std::string::npos);

    // Then the program's.
    fs::remove(project_ / "TOLVE_report.xsl");
    ASSERT_TRUE(Generate());
    // Only the program folder's copy is left, and it is copied into the project.
    EXPECT_EQ(ReadBytes(project_ / "TOLVE_report.xsl"), own);
}

TEST_F(XmlReportTest, DanglingLinksInTheProjectFolderAreReplacedNotWrittenThrough)
{
    // Links named like the stylesheet and the reports, leading to files
    // that do not exist outside the project folder.
    const fs::path outside = scratch_.Path() / "outside";
    fs::create_directories(outside);
    for (const char* name : {"TOLVE_report.xsl", "TOLVE Report Site 4.xml", "TOLVE Report Site 4.html"}) {
        // Each link points at a missing file in the outside folder.
        fs::create_symlink(outside / name, project_ / name);
    }
    ASSERT_TRUE(Generate(true));
    // Nothing was written through the links; each was replaced by a regular file. The stylesheet
    // came from the program folder.
    EXPECT_TRUE(fs::is_empty(outside));
    for (const char* name : {"TOLVE_report.xsl", "TOLVE Report Site 4.xml", "TOLVE Report Site 4.html"}) {
        EXPECT_FALSE(fs::is_symlink(project_ / name)) << name;
        EXPECT_TRUE(fs::is_regular_file(project_ / name)) << name;
    }
    EXPECT_EQ(ReadBytes(project_ / "TOLVE_report.xsl"), ReadBytes(StyleSheet));
}

TEST_F(XmlReportTest, MissingStyleSheetFailsClearlyAndLeavesNoReport)
{
    ASSERT_TRUE(Generate());
    fs::remove(project_ / "TOLVE_report.xsl");
    fs::remove(program_ / "data" / "TOLVE_report.xsl");
    // With no stylesheet anywhere, the report fails with a Critical message.
    EXPECT_FALSE(Generate());
    ASSERT_EQ(prompt_.messages.size(), 1u);
    EXPECT_EQ(prompt_.messages[0].title, "TOLVE - Report");
    EXPECT_EQ(prompt_.messages[0].kind, UserPrompt::Kind::Critical);
    EXPECT_EQ(prompt_.messages[0].text,
              "Generate XML Report failed:\r\nreport stylesheet TOLVE_report.xsl not found");
    // Failure also removes the reports the first run wrote, leaving only the project file.
    EXPECT_EQ(Listing(project_), (std::set<std::string>{"Site 4.rnd"}));
}

TEST_F(XmlReportTest, UnusableStyleSheetTakesTheFailurePathWithoutPartialFiles)
{
    // The four texts are not XML, XML that is not a stylesheet, a stylesheet that ends itself with
    // a message, and one that calls an undefined function.
    for (const char* text :
         {"not xml at all", "<x/>",
          "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'><xsl:template match='/'>"
          "<xsl:message terminate='yes'>stop</xsl:message></xsl:template></xsl:stylesheet>",
          "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'><xsl:template match='/'>"
          "<xsl:value-of select='undefined-function()'/></xsl:template></xsl:stylesheet>"}) {
        WriteBytes(project_ / "TOLVE_report.xsl", text);
        prompt_.messages.clear();
        EXPECT_FALSE(Generate()) << text;
        ASSERT_EQ(prompt_.messages.size(), 1u) << text;
        EXPECT_EQ(prompt_.messages[0].text.rfind("Generate XML Report failed:\r\n", 0), 0u);
        // Each failure leaves only the project file and the stylesheet, with no report or
        // temporary file.
        EXPECT_EQ(Listing(project_), (std::set<std::string>{"Site 4.rnd", "TOLVE_report.xsl"})) << text;
    }
}

TEST_F(XmlReportTest, ReportThatCannotBeReplacedTakesTheFailurePath)
{
    // A folder where the XML report belongs cannot be deleted or replaced,
    // whoever runs the test.
    fs::create_directories(project_ / "TOLVE Report Site 4.xml" / "inside");
    EXPECT_FALSE(Generate());
    ASSERT_EQ(prompt_.messages.size(), 1u);
    EXPECT_EQ(prompt_.messages[0].text.rfind("Generate XML Report failed:\r\nPath/File access error: ", 0), 0u)
        << prompt_.messages[0].text;
    // The folder survives, and no temporary file is left beside it.
    EXPECT_TRUE(fs::is_directory(project_ / "TOLVE Report Site 4.xml" / "inside"));
    for (const std::string& name : Listing(project_)) {
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
    }
}

TEST_F(XmlReportTest, FileNameThatIsNotValidUtf8StillGivesAWellFormedReport)
{
    // A file name with bytes that are not valid UTF-8.
    const fs::path odd = project_ / "Site\xff\x01 5.rnd";
    fs::copy_file(projectFile_, odd);
    ASSERT_TRUE(report_.Generate(roundabout_, settings_, odd, true));
    XmlDocument doc = XmlDocument::ParseFile(report_.XMLReportFileName());
    // The report still parses, and each invalid byte appears replaced in Data_File.
    EXPECT_EQ(Child(doc.Root(), "Data_File").Content(), (project_ / "Site\xEF\xBF\xBD\xEF\xBF\xBD 5.rnd").string());
}

TEST_F(XmlReportTest, PageIsUtf8WhateverEncodingTheStyleSheetAsksFor)
{
    // A stylesheet that asks for ISO-8859-1 output.
    WriteBytes(project_ / "TOLVE_report.xsl",
               "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
               "<xsl:output method='html' encoding='ISO-8859-1'/>"
               "<xsl:template match='/'><html><body><p><xsl:value-of select='TOLVE/Data_File'/></p></body></html>"
               "</xsl:template></xsl:stylesheet>");
    const fs::path cafe = project_ / "Caf\xC3\xA9 \xE2\x82\xAC.rnd";
    fs::copy_file(projectFile_, cafe);
    ASSERT_TRUE(report_.Generate(roundabout_, settings_, cafe, true));
    const std::string page = ReadBytes(report_.HTMLReportFileName());
    EXPECT_EQ(page.find("&#8364;"), std::string::npos) << page;
    // The page holds the name's UTF-8 bytes as they are, with no character reference in their
    // place.
    EXPECT_NE(page.find("Caf\xC3\xA9 \xE2\x82\xAC.rnd</p>"), std::string::npos) << page;
}

TEST_F(XmlReportTest, RoundaboutWithoutLegsGetsAReportOfItsCentre)
{
    // A new roundabout with no legs, given only settings and a prompt.
    RoundaboutClass empty;
    empty.SetSettings(&settings_);
    empty.SetPrompt(&prompt_);
    ASSERT_TRUE(report_.Generate(empty, settings_, projectFile_, false));
    EXPECT_TRUE(prompt_.messages.empty());
    XmlDocument doc = XmlDocument::ParseFile(report_.XMLReportFileName());
    // The XML has a Centre element but no Legs or groups, and the page says "no legs".
    EXPECT_FALSE(Path(doc, {"Input", "Centre"}).IsNull());
    EXPECT_TRUE(Path(doc, {"Input", "Legs"}).IsNull());
    EXPECT_TRUE(Groups(doc).empty());
    EXPECT_NE(ReadBytes(report_.HTMLReportFileName()).find("no legs"), std::string::npos);
}

TEST_F(XmlReportTest, XsltprocMakesTheSamePageFromTheSavedReport)
{
    ASSERT_TRUE(Generate(true));
    const fs::path out = scratch_.Path() / "xsltproc.html";
    // xsltproc runs with network access, file writing and folder creation turned off. Its output
    // goes to out.
    const int status = RunProgram({"xsltproc", "--nonet", "--nowrite", "--nomkdir",
                                   (project_ / "TOLVE_report.xsl").string(), report_.XMLReportFileName().string()},
                                  out);
    ASSERT_NE(status, -1) << "xsltproc could not start or did not end (scripts/install-deps.sh installs it)";
    ASSERT_EQ(status, 0);
    // The page must match xsltproc's output byte for byte.
    EXPECT_EQ(ReadBytes(out), ReadBytes(report_.HTMLReportFileName()));
}

// A stylesheet beside the project that tries to write files and to reach
// the network: the report fails or succeeds, but nothing is written and no
// connection is made.
TEST_F(XmlReportTest, HostileStyleSheetCannotWriteFilesOrUseTheNetwork)
{
    // A non-blocking listener on the loopback address. Port 0 lets the system pick a port, which
    // getsockname then reads back.
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/evil.xml";
    const fs::path outside = scratch_.Path() / "outside" / "pwned.txt";

    // The four stylesheets try, in turn, to write files through xsl:document, to read the URL with
    // document(), to import it, and to load it as an external entity.
    const std::string writer =
        "<xsl:stylesheet version='1.1' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
        "<xsl:template match='/'><html><body>"
        "<xsl:document href='" + (project_ / "pwned.txt").string() + "' method='text'>owned</xsl:document>"
        "<xsl:document href='" + outside.string() + "' method='text'>owned</xsl:document>"
        "</body></html></xsl:template></xsl:stylesheet>";
    const std::string reader =
        "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
        "<xsl:template match='/'><html><body><xsl:copy-of select=\"document('" + url + "')\"/>"
        "</body></html></xsl:template></xsl:stylesheet>";
    const std::string importer =
        "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
        "<xsl:import href='" + url + "'/><xsl:template match='/'><html/></xsl:template></xsl:stylesheet>";
    const std::string entity =
        "<!DOCTYPE x [<!ENTITY remote SYSTEM '" + url + "'>]>"
        "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
        "<xsl:template match='/'><html>&remote;</html></xsl:template></xsl:stylesheet>";
    for (const std::string& sheet : {writer, reader, importer, entity}) {
        WriteBytes(project_ / "TOLVE_report.xsl", sheet);
        prompt_.messages.clear();
        const bool written = Generate();
        // A report counts as written exactly when it showed no message.
        EXPECT_EQ(written, prompt_.messages.empty()) << sheet;
        EXPECT_FALSE(fs::exists(project_ / "pwned.txt")) << sheet;
        // The outside folder is not even created.
        EXPECT_FALSE(fs::exists(outside.parent_path())) << sheet;
        // The listener does not block, so accept fails at once unless a connection is waiting.
        const int connection = ::accept(listener, nullptr, nullptr);
        EXPECT_LT(connection, 0) << "a connection was made by " << sheet;
        if (connection >= 0) {
            ::close(connection);
        }
        const std::set<std::string> files = Listing(project_);
        EXPECT_EQ(files.count("TOLVE Report Site 4.html"), written ? 1u : 0u) << sheet;
        // Success leaves four files (project, stylesheet, XML, page); failure leaves only the
        // project and stylesheet.
        EXPECT_EQ(files.size(), written ? 4u : 2u) << sheet;
    }
    ::close(listener);
}

// The first-run set-up installs the program's stylesheet in the per-user
// data folder, where the report finds it when the project has none.
TEST(ReportStyleSheetInstall, FirstRunSetUpPutsTheStyleSheetWhereTheReportLooks)
{
    FoldersGuard folders;
    ScratchFolder scratch("tolve_report_install_");
    const fs::path program = scratch.Path() / "program";
    fs::create_directories(program / "data");
    fs::copy_file(StyleSheet, program / "data" / "TOLVE_report.xsl");
    SetProgramFolder(program);
    // XDG_DATA_HOME is pointed at scratch space only for the set-up call, then restored or unset.
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const std::string savedXdg = oldXdg != nullptr ? oldXdg : "";
    ::setenv("XDG_DATA_HOME", (scratch.Path() / "xdg").c_str(), 1);
    const fs::path user = UtilityFileOps::InitUserDataFolder();
    if (oldXdg != nullptr) {
        ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
    ASSERT_EQ(user, scratch.Path() / "xdg" / "TOLVE");
    // The set-up copied the program's stylesheet into the per-user data folder under TOLVE.
    EXPECT_EQ(ReadBytes(user / "data" / "TOLVE_report.xsl"), ReadBytes(StyleSheet));

    // The program folder's copy goes away; the per-user one is still found.
    fs::remove(program / "data" / "TOLVE_report.xsl");
    SetUserDataFolder(user);
    const fs::path project = scratch.Path() / "project";
    fs::create_directories(project);
    // With the program folder's copy gone, the per-user copy is copied into the project, and its
    // path is returned.
    EXPECT_EQ(ReportFiles::SettleStyleSheet(project), project / "TOLVE_report.xsl");
    EXPECT_EQ(ReadBytes(project / "TOLVE_report.xsl"), ReadBytes(StyleSheet));
}

} // namespace
} // namespace tolve
