// The report page in a real browser: the sample's report is rendered by
// headless Chromium, and the DOM it builds must hold every table group with
// its tables and every flagged value in a marked cell. The page and its
// screenshot are kept in the build folder (report_page/sample/).

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <sstream>

#include "model/process_globals.h"
#include "report/xml_report.h"
#include "report_fixtures.h"

namespace tolve {
namespace {

using namespace report_test;

bool IsFlagged(const std::string& text)
{
    return text.size() > 3 && (text.ends_with("***") || text.ends_with("###"));
}

std::size_t Count(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) {
        ++n;
    }
    return n;
}

// The install script installs Chromium and poppler-utils, so a tool that
// cannot run fails the test instead of hiding its check.
::testing::AssertionResult Runs(const std::vector<std::string>& versionCommand, const char* package)
{
    if (RunProgram(versionCommand, {}, std::chrono::seconds(60)) == 0) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << versionCommand.front() << " does not run (scripts/install-deps.sh installs "
                                         << package << ")";
}

// Runs headless Chromium on the page with a fresh profile; answers false
// when it could not run.
bool RunChromium(const fs::path& page, const std::vector<std::string>& extra, const fs::path& stdoutFile,
                 const fs::path& profile)
{
    std::vector<std::string> args = {"chromium",
                                     "--headless",
                                     "--no-sandbox",
                                     "--disable-gpu",
                                     "--no-first-run",
                                     "--disable-background-networking",
                                     "--disable-component-update",
                                     "--disable-sync",
                                     "--user-data-dir=" + profile.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    args.push_back("file://" + page.string());
    return RunProgram(args, stdoutFile, std::chrono::seconds(120)) == 0;
}

// Writes the sample project's report (document and page) into the folder,
// with the stylesheet beside it.
std::unique_ptr<XMLReport> SampleReport(const fs::path& folder)
{
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path project = folder / "sample.rnd";
    fs::copy_file(SourceDir / "data" / "sample.rnd", project);
    fs::copy_file(StyleSheet, folder / "TOLVE_report.xsl");

    const fs::path savedUser = UserDataFolder();
    SetUserDataFolder(folder / "no user folder");
    SettingsClass settings;
    RoundaboutClass roundabout;
    LoadProject(project, roundabout, settings);
    auto report = std::make_unique<XMLReport>();
    const bool written = report->Generate(roundabout, settings, project, true);
    SetUserDataFolder(savedUser);
    return written ? std::move(report) : nullptr;
}

// The pages of a PDF as text, laid out as printed.
std::vector<std::string> PdfPages(const fs::path& pdf)
{
    const fs::path text = fs::path(pdf).replace_extension(".txt");
    if (RunProgram({"pdftotext", "-layout", pdf.string(), text.string()}) != 0) {
        return {};
    }
    const std::string printed = ReadBytes(text);
    std::vector<std::string> pages;
    std::size_t from = 0;
    while (from < printed.size()) {
        std::size_t end = printed.find('\f', from);
        if (end == std::string::npos) {
            end = printed.size();
        }
        pages.push_back(printed.substr(from, end - from));
        from = end + 1;
    }
    return pages;
}

TEST(ReportPage, RendersEveryGroupAndMarksEveryFlaggedValueInChromium)
{
    ASSERT_TRUE(Runs({"chromium", "--version"}, "Chromium"));
    const fs::path folder = BinaryDir / "report_page" / "sample";
    const std::unique_ptr<XMLReport> written = SampleReport(folder);
    ASSERT_TRUE(written != nullptr);
    const XMLReport& report = *written;

    ScratchFolder profile("tolve_chromium_profile_");
    const fs::path dom = folder / "sample_dom.html";
    const fs::path screenshot = folder / "sample_report.png";
    ASSERT_TRUE(RunChromium(report.HTMLReportFileName(), {"--dump-dom"}, dom, profile.Path() / "dom"));
    ASSERT_TRUE(RunChromium(report.HTMLReportFileName(),
                            {"--screenshot=" + screenshot.string(), "--window-size=1280,2000",
                             "--hide-scrollbars"},
                            {}, profile.Path() / "shot"));
    EXPECT_GT(fs::file_size(screenshot), 10000u) << "the screenshot is kept at " << screenshot;

    const std::string page = ReadBytes(dom);
    XmlDocument doc = XmlDocument::ParseFile(report.XMLReportFileName());

    // Every group has its section and heading, and every table of the
    // document (each Rows element, and each grand-total row standing in a
    // group) is a table of the page.
    std::size_t tables = 0;
    std::size_t grandTables = 0;
    std::size_t flagged = 0;
    int index = 0;
    for (XmlNode group : Groups(doc)) {
        ++index;
        const std::string heading = "<section class=\"group\" id=\"group-" + std::to_string(index) + "\"><h3>" +
                                    group.Attribute("Name") + "</h3>";
        EXPECT_NE(page.find(heading), std::string::npos) << heading;
        if (!Children(group, "Row").empty() && Children(group, "Table").empty()) {
            ++grandTables;
        }
        for (XmlNode table : Children(group, "Table")) {
            ++tables;
            for (XmlNode row : Children(Child(table, "Rows"), "Row")) {
                for (const std::string& text : Texts(row)) {
                    if (IsFlagged(text)) {
                        ++flagged;
                        EXPECT_NE(page.find("\">" + text + "</td>"), std::string::npos) << text;
                    }
                }
            }
        }
    }
    EXPECT_GE(index, 6);
    EXPECT_EQ(Count(page, "<table class=\"data\">"), tables + 1) << "the traffic table is the one more";
    EXPECT_EQ(Count(page, "<table class=\"data grand\">"), grandTables);
    EXPECT_EQ(Count(page, "<td class=\"flag\""), flagged);
    std::cout << "[ report   ] " << index << " groups, " << tables << " tables, " << flagged
              << " flagged values; screenshot " << screenshot << "\n";

    // Self-contained: no script and nothing fetched from elsewhere.
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_FALSE(std::regex_search(page, std::regex(R"((src|href)\s*=\s*"(https?:|//|file:))")));
    EXPECT_EQ(ReadBytes(report.HTMLReportFileName()).find("@import"), std::string::npos);
}

// A grand-total row standing in its group closes the group's last table,
// under its rate and cost columns; with no table it gets its own captions.
// The units read as words.
TEST(ReportPage, GrandTotalInTheGroupJoinsTheLastTableAndUnitsReadAsWords)
{
    const XsltStylesheet style = XsltStylesheet::Load(StyleSheet);
    FixtureReport f;
    f.AddSVeh(1, 2, 3, 1200, 300);
    f.AddSVeh(2, 3, 1, 0, 300); // the last from-leg opens no table
    const std::string page = style.Transform(f.Build());
    EXPECT_NE(page.find("lengths in metres, volumes in cubic metres, directions in decimal degrees, speeds in km/h"),
              std::string::npos);
    const std::size_t grand = page.find(">Grand Total for Roundabout:<");
    ASSERT_NE(grand, std::string::npos);
    const std::size_t table = page.rfind("<table", grand);
    EXPECT_EQ(page.compare(table, 20, "<table class=\"data\">"), 0) << page.substr(table, 40);
    EXPECT_NE(page.rfind(">Total for Leg:<", grand), std::string::npos);
    EXPECT_GT(page.rfind(">Total for Leg:<", grand), table) << "in the same table as the leg total";
    EXPECT_EQ(page.find("data grand"), std::string::npos);

    FixtureReport none;
    none.AddSVeh(1, 2, 1, 0, 300);
    const std::string alone = style.Transform(none.Build());
    const std::size_t at = alone.find("<table class=\"data grand\">");
    ASSERT_NE(at, std::string::npos);
    const std::string strip = alone.substr(at, alone.find("</table>", at) - at);
    EXPECT_NE(strip.find("Accident Rate (acc/yr)"), std::string::npos);
    EXPECT_NE(strip.find("Accident Cost ($/yr)"), std::string::npos);
    EXPECT_NE(strip.find(">Grand Total for Roundabout:<"), std::string::npos);
    EXPECT_EQ(strip.find("class=\"empty\""), std::string::npos) << strip;
}

// On paper the page is A4 and a table that runs over several pages repeats
// its header row on each of them.
TEST(ReportPage, PrintsOnA4WithTheTableHeaderOnEveryPage)
{
    ASSERT_TRUE(Runs({"chromium", "--version"}, "Chromium"));
    ASSERT_TRUE(Runs({"pdftotext", "-v"}, "poppler-utils"));
    FixtureReport f;
    f.AddSVeh(1, 2, 150, 1200, 300); // one table of some 150 rows
    XMLReportDocument builder(f.data, "long table.rnd", true);
    XmlDocument document = builder.BuildReportDocument();
    const fs::path folder = BinaryDir / "report_page" / "print";
    fs::create_directories(folder);
    const fs::path page = folder / "long_table.html";
    WriteBytes(page, XsltStylesheet::Load(StyleSheet).Transform(document));

    ScratchFolder profile("tolve_chromium_print_");
    const fs::path pdf = folder / "long_table.pdf";
    ASSERT_TRUE(RunChromium(page, {"--no-pdf-header-footer", "--print-to-pdf=" + pdf.string()}, {}, profile.Path()));
    const fs::path info = folder / "long_table_info.txt";
    ASSERT_EQ(RunProgram({"pdfinfo", pdf.string()}, info), 0);
    EXPECT_NE(ReadBytes(info).find("(A4)"), std::string::npos) << ReadBytes(info);

    const fs::path text = folder / "long_table.txt";
    ASSERT_EQ(RunProgram({"pdftotext", "-layout", pdf.string(), text.string()}), 0);
    const std::string printed = ReadBytes(text);
    // Every page that holds rows of the long table holds its header too.
    std::size_t pagesWithRows = 0;
    std::size_t from = 0;
    while (from < printed.size()) {
        std::size_t end = printed.find('\f', from);
        if (end == std::string::npos) {
            end = printed.size();
        }
        const std::string onePage = printed.substr(from, end - from);
        if (onePage.find("Approach Curve") != std::string::npos) {
            ++pagesWithRows;
            EXPECT_NE(onePage.find("Decrease"), std::string::npos) << "page without the header row:\n" << onePage;
        }
        from = end + 1;
    }
    EXPECT_GE(pagesWithRows, 3u);
}

// On paper, the lines that close a leg's table (average speed, the leg's
// accident rate and cost) are printed on the page of the table's last rows,
// never alone at the top of the next page: in the sample's report, the
// closing lines of departure leg 3 fell there.
TEST(ReportPage, PrintsTheClosingLinesOfATableWithItsLastRows)
{
    ASSERT_TRUE(Runs({"chromium", "--version"}, "Chromium"));
    ASSERT_TRUE(Runs({"pdftotext", "-v"}, "poppler-utils"));
    const fs::path folder = BinaryDir / "report_page" / "closing_lines";
    const std::unique_ptr<XMLReport> report = SampleReport(folder);
    ASSERT_TRUE(report != nullptr);
    ScratchFolder profile("tolve_chromium_closing_");
    const fs::path pdf = folder / "sample_report.pdf";
    ASSERT_TRUE(RunChromium(report->HTMLReportFileName(), {"--no-pdf-header-footer", "--print-to-pdf=" + pdf.string()},
                            {}, profile.Path()));
    const std::vector<std::string> pages = PdfPages(pdf);
    ASSERT_GE(pages.size(), 3u);

    const std::regex closing(R"(^\s*(Average relative 85th percentile speed|Average travel time from giveway line|)"
                             R"(Accident Rate for [Ll]eg|Accident Cost for [Ll]eg) :)");
    const std::regex tableRow(R"(^\s*\d+\s+\d+\s+\d+\s)");
    std::size_t blocks = 0;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        std::istringstream lines(pages[p]);
        bool rowAbove = false;
        bool inBlock = false;
        for (std::string line; std::getline(lines, line);) {
            if (std::regex_search(line, closing)) {
                if (!inBlock) {
                    ++blocks;
                    EXPECT_TRUE(rowAbove) << "closing lines without a row of their table on page " << p + 1 << ":\n"
                                          << pages[p];
                }
                inBlock = true;
            } else if (line.find_first_not_of(' ') != std::string::npos) {
                inBlock = false;
                rowAbove = std::regex_search(line, tableRow);
            }
        }
    }
    EXPECT_EQ(blocks, 8u) << "four entering and four exiting legs; the PDF is kept at " << pdf;
}

} // namespace
} // namespace tolve
