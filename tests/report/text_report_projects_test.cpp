// The text report of whole projects: a golden report of a small fixture
// roundabout, every shipped project written without error, and its numbers
// against those of the XML report of the same project.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <regex>
#include <set>
#include <utility>
#include <sstream>

#include "model/process_globals.h"
#include "model/utility_file_ops.h"
#include "report/text_report.h"
#include "report/xml_report.h"
#include "report_fixtures.h"

namespace tolve {
namespace {

using namespace report_test;

// Checks whole text reports in three ways: byte for byte against a golden file, over every shipped
// project, and on a ten-leg project. LoadedProject copies a project into a scratch folder and
// loads it; WriteTextReport runs a silent generation and swaps the scratch folder path for
// "/projects" so the text does not depend on where the folder was made. Lines splits the report on
// CR LF and Words splits a line on whitespace; ReadTotalsTable finds a totals table by its heading
// and returns the words of each leg row and of the total row. The XML report is generated from the
// same loaded project, and its cells are compared as strings with the text report's words or
// summed as numbers.
const fs::path TestData = SourceDir / "tests" / "data";

// Splits on CR LF only: "a\r\nb" gives {"a", "b"}, a trailing CR LF adds no empty last line, and
// empty text gives no lines.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            // A last piece without CR LF is still kept as a line.
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        // Skips both bytes of the CR LF.
        start = end + 2;
    }
    return lines;
}

// A copy of a project in a scratch folder, loaded with its layout.
struct LoadedProject {
    LoadedProject(const fs::path& source, const std::string& prefix) : scratch(prefix)
    {
        // The source's file name is kept, since the report's name is built from it.
        file = scratch.Path() / source.filename();
        fs::copy_file(source, file);
        roundabout.SetPrompt(&prompt);
        LoadProject(file, roundabout, settings);
    }
    ScratchFolder scratch;
    fs::path file;
    SettingsClass settings;
    RoundaboutClass roundabout;
    RecordingPrompt prompt;
};

// The report text with the scratch folder replaced by a fixed name.
std::string WriteTextReport(LoadedProject& project, TextReport& report)
{
    // The run is silent, so the opener is not expected to be called; it only keeps the report from
    // opening a real document.
    report.SetDocumentOpener([](const fs::path&) { return std::string(); });
    EXPECT_TRUE(report.Generate(project.roundabout, project.settings, project.file, true));
    std::string text = ReadBytes(report.TextReportFileName());
    const std::string folder = project.scratch.Path().string();
    // Every occurrence of the scratch path is replaced, so the data-file and report-file lines
    // read the same on every run.
    for (std::size_t at = text.find(folder); at != std::string::npos; at = text.find(folder, at)) {
        text.replace(at, folder.size(), "/projects");
    }
    return text;
}

// The small fixture roundabout (three legs, two circulating lanes, an
// export centre away from the origin) gives the report checked in beside
// it, byte for byte.
TEST(TextReportGolden, SmallRoundaboutMatchesTheCheckedInReport)
{
    LoadedProject project(TestData / "text_report_small.rnd", "tolve_text_golden_");
    TextReport report;
    const std::string text = WriteTextReport(project, report);
    EXPECT_TRUE(project.prompt.messages.empty());
    const fs::path golden = TestData / "text_report_small.txt";
    // Setting TOLVE_UPDATE_GOLDEN rewrites the golden file from this run before the comparison,
    // which then always passes.
    if (std::getenv("TOLVE_UPDATE_GOLDEN") != nullptr) {
        WriteBytes(golden, text);
    }
    const std::string expected = ReadBytes(golden);
    // An empty golden file fails here instead of being compared against.
    ASSERT_FALSE(expected.empty());
    const std::vector<std::string> got = Lines(text);
    const std::vector<std::string> want = Lines(expected);
    // Line-by-line comparison first, so a failure names the first differing line (1-based).
    for (std::size_t i = 0; i < std::min(got.size(), want.size()); ++i) {
        ASSERT_EQ(got[i], want[i]) << "line " << i + 1;
    }
    EXPECT_EQ(got.size(), want.size());
    // The count and whole-text checks catch what Lines hides, such as a missing final CR LF.
    EXPECT_EQ(text, expected);
}

std::vector<fs::path> ShippedProjects()
{
    // The sample project and the ten-leg stress project, followed by every template project.
    std::vector<fs::path> files = {SourceDir / "data" / "sample.rnd", TestData / "stress_10_legs.rnd"};
    for (const char* name : UtilityFileOps::TemplateProjectNames) {
        files.push_back(SourceDir / "data" / "templates" / name);
    }
    return files;
}

std::string ParamName(const ::testing::TestParamInfo<fs::path>& info)
{
    // gtest parameter names allow only letters, digits and underscores, so every other character
    // becomes '_': "Site 4" gives "Site_4".
    std::string name = info.param.stem().string();
    for (char& c : name) {
        // The cast to unsigned char keeps std::isalnum defined for bytes above 0x7F.
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return name;
}

// The numbers of one totals table of the text report: per leg the six type
// values and the row total, then the total line.
struct TextTotals {
    // Each leg row has eight words: the leg number, six type values and the row total.
    std::vector<std::vector<std::string>> rows; // leg rows, then the total row
};

std::vector<std::string> Words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    // Stream extraction splits on any run of whitespace, so column widths do not matter.
    for (std::string w; in >> w;) {
        words.push_back(w);
    }
    return words;
}

// Reads the table that follows the heading line `title` in the totals section.
TextTotals ReadTotalsTable(const std::vector<std::string>& lines, const std::string& title, int legs)
{
    TextTotals table;
    auto at = std::find(lines.begin(), lines.end(), title);
    EXPECT_NE(at, lines.end()) << title;
    // A missing heading is already recorded as a failure; the empty table then fails the caller's
    // size check.
    if (at == lines.end()) {
        return table;
    }
    // at - lines.begin() is the heading's index, and the first leg row lies five lines below it.
    const std::size_t first = static_cast<std::size_t>(at - lines.begin()) + 5; // blank, two headings, rule
    for (int leg = 0; leg < legs; ++leg) {
        table.rows.push_back(Words(lines[first + static_cast<std::size_t>(leg)]));
    }
    // One line between the last leg row and the total row is skipped, so the total row lies two
    // lines below the last leg row.
    std::vector<std::string> total = Words(lines[first + static_cast<std::size_t>(legs) + 1]);
    if (!total.empty()) {
        // The label word is set to "Total:" so callers can compare it uniformly; the numbers are
        // untouched.
        total.front() = "Total:";
    }
    table.rows.push_back(total);
    return table;
}

class ShippedProjectTextReport : public ::testing::TestWithParam<fs::path> {};

// Every shipped project gets a text report without a message, with finite
// numbers, its sections in order, and rates, costs and totals per leg that
// agree with the XML report of the same project.
TEST_P(ShippedProjectTextReport, IsWrittenAndAgreesWithTheXmlReport)
{
    // The user data folder is pointed into the scratch folder at a path that is never created, and
    // the style sheet is copied beside the project for the XML report.
    const std::string saveUser = UserDataFolder().string();
    LoadedProject project(GetParam(), "tolve_text_projects_");
    SetUserDataFolder(project.scratch.Path() / "no user folder");
    fs::copy_file(StyleSheet, project.scratch.Path() / "TOLVE_report.xsl");

    TextReport text;
    const std::string report = WriteTextReport(project, text);
    XMLReport xml;
    xml.SetDocumentOpener([](const fs::path&) { return std::string(); });
    const bool xmlWritten = xml.Generate(project.roundabout, project.settings, project.file, true);
    // Restored before the first ASSERT below, which could otherwise return and leave the changed
    // folder in place.
    SetUserDataFolder(saveUser);
    // Any message from either report becomes a failure showing its title and text.
    for (const RecordingPrompt::Message& m : project.prompt.messages) {
        ADD_FAILURE() << m.title << ": " << m.text;
    }
    ASSERT_TRUE(xmlWritten);

    const std::vector<std::string> lines = Lines(report);
    ASSERT_GT(lines.size(), 50u);
    // Case-insensitive whole words catch nan, inf and infinity, however they are spelled out in
    // the text.
    static const std::regex notFinite(R"(\b(nan|inf|infinity)\b)", std::regex::icase);
    EXPECT_FALSE(std::regex_search(report, notFinite));
    const RoundaboutDataClass& data = project.roundabout.RoundaboutData();
    const int legs = data.NoOfLegs();
    // More than one circulating lane decides whether the exiting/circulating and sideswipe
    // sections are expected.
    const bool severalLanes = data.CentreArea().NoOfCirculatingLanes() > 1;

    // Sections in their order, sideswipe with several lanes only.
    std::vector<std::string> order = {"    Geometry of Roundabout",
                                      "    Speed Environment and Traffic Flow Parameters for the Roundabout",
                                      "    Single Vehicle Accidents ", "    Approaching Rear-End Vehicle Accidents ",
                                      "        Entering / Circulating Vehicle Accidents"};
    if (severalLanes) {
        order.push_back("    Exiting / Circulating Vehicle Accidents");
        order.push_back("    SideSwipe Vehicle Accidents ");
    }
    order.push_back("    Other Accidents");
    order.push_back("    Accident Totals");
    // Each title is searched from just after the previous match, so the titles must appear in this
    // order; the trailing spaces must match exactly.
    auto from = lines.begin();
    for (const std::string& title : order) {
        auto at = std::find(from, lines.end(), title);
        ASSERT_NE(at, lines.end()) << title;
        from = at + 1;
    }
    if (!severalLanes) {
        // With one lane, the sideswipe title must be absent from the whole report.
        EXPECT_EQ(std::find(lines.begin(), lines.end(), "    SideSwipe Vehicle Accidents "), lines.end());
    }

    // Every table row has its width: the labelled rows of the single-vehicle
    // (120) and sideswipe (145) tables one more with a two-digit leg, the
    // entering/circulating (139) and exiting/circulating (93) rows one more
    // with a two-digit from-leg and four more with a flag after the last
    // column.
    static const std::regex svehRow(R"(^    (Approach  |Preceeding Curve (\d+)|Circulating to Leg (\d+)|Departing to Leg   (\d+)) )");
    static const std::regex sideRow(R"(^  (Approach  |Preceeding Curve (\d+)|Circulating to Leg (\d+)|Departing to Leg   (\d+)) )");
    static const std::regex crossingRow(R"(^       +(\d+) +(\d+) )");
    // Group 1 is the whole label, so groups 2 onward hold the leg number: "Circulating to Leg 10"
    // adds 1, "Preceeding Curve 7" adds 0, and "Approach" matches no number group and adds 0.
    auto extra = [](const std::smatch& m) {
        for (std::size_t g = 2; g < m.size(); ++g) {
            if (m[g].matched) {
                return m[g].length() - 1;
            }
        }
        return std::ptrdiff_t{0};
    };
    // table holds the latest section title seen, and each line is tested only against that
    // section's row pattern.
    std::string table;
    int rows = 0;
    for (const std::string& line : lines) {
        if (line == "    Single Vehicle Accidents " || line == "    SideSwipe Vehicle Accidents " ||
            line == "        Entering / Circulating Vehicle Accidents" || line == "    Exiting / Circulating Vehicle Accidents" ||
            line == "    Approaching Rear-End Vehicle Accidents " || line == "    Other Accidents") {
            table = line;
        }
        std::smatch m;
        std::size_t width = 0;
        if (table == "    Single Vehicle Accidents " && std::regex_search(line, m, svehRow)) {
            width = 120 + static_cast<std::size_t>(extra(m));
        } else if (table == "    SideSwipe Vehicle Accidents " && std::regex_search(line, m, sideRow)) {
            width = 145 + static_cast<std::size_t>(extra(m));
        } else if (table == "        Entering / Circulating Vehicle Accidents" && std::regex_search(line, m, crossingRow)) {
            // Group 1 is the from-leg: from-leg 12 with a trailing "*** " flag gives 139 + 1 + 4 =
            // 144.
            width = 139 + static_cast<std::size_t>(m[1].length() - 1) + (line.ends_with("*** ") ? 4 : 0);
        } else if (table == "    Exiting / Circulating Vehicle Accidents" && std::regex_search(line, m, crossingRow)) {
            width = 93 + static_cast<std::size_t>(m[1].length() - 1) + (line.ends_with("*** ") ? 4 : 0);
        } else if (table == "    Approaching Rear-End Vehicle Accidents " && std::regex_search(line, m, std::regex(R"(^ +\d+ +\d)")) &&
                   line.find("Total") == std::string::npos) {
            width = 131;
        } else {
            continue;
        }
        ++rows;
        EXPECT_EQ(line.size(), width) << line;
    }
    // Guards against the patterns silently matching nothing.
    EXPECT_GT(rows, 10);

    // The totals tables against the XML report's, cell by cell.
    XmlDocument doc = XmlDocument::Parse(ReadBytes(xml.XMLReportFileName()));
    XmlNode totals = Group(doc, "Accident Totals");
    ASSERT_FALSE(totals.IsNull());
    // XML column names in the text report's order of accident types 1..6.
    const std::vector<std::string> typeColumns = {"SV", "ARE", "EnC", "ExC", "SSw", "Other"};
    const char* titles[] = {"    Accident rates per year", "    Accident costs per year ($/yr)"};
    const std::vector<XmlNode> tables = Children(totals, "Table");
    ASSERT_EQ(tables.size(), 2u);
    for (int t = 0; t < 2; ++t) {
        SCOPED_TRACE(titles[t]);
        const TextTotals textTable = ReadTotalsTable(lines, titles[t], legs);
        std::vector<XmlNode> rows = RowsOfType(Child(tables[static_cast<std::size_t>(t)], "Rows"), "Body");
        const std::vector<XmlNode> footer = RowsOfType(Child(tables[static_cast<std::size_t>(t)], "Rows"), "Footer");
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(legs));
        ASSERT_EQ(footer.size(), 1u);
        // The footer is appended after the leg rows, so row r lines up with the text table's row
        // r, the total last.
        rows.push_back(footer.front());
        ASSERT_EQ(textTable.rows.size(), rows.size());
        for (std::size_t r = 0; r < rows.size(); ++r) {
            std::map<std::string, std::string> cells;
            for (XmlNode c : Children(rows[r], "Column")) {
                cells[c.Attribute("Name")] = c.Content();
            }
            const std::vector<std::string>& words = textTable.rows[r];
            ASSERT_EQ(words.size(), 8u) << "row " << r + 1;
            EXPECT_EQ(words[0], r < static_cast<std::size_t>(legs) ? std::to_string(r + 1) : "Total:");
            for (std::size_t c = 0; c < typeColumns.size(); ++c) {
                // Compared as strings, so both reports must round every value to the same digits.
                EXPECT_EQ(words[c + 1], cells[typeColumns[c]]) << "row " << r + 1 << " " << typeColumns[c];
            }
            EXPECT_EQ(words[7], cells["Tot"]) << "row " << r + 1;
        }
    }

    // The totals of every accident section against the XML report's.
    auto xmlColumn = [&](const std::string& group, const std::string& name) {
        std::vector<XmlNode> stack = {Group(doc, group)};
        while (!stack.empty()) {
            XmlNode node = stack.back();
            stack.pop_back();
            if (node.IsNull()) {
                continue;
            }
            if (node.IsElement() && node.Name() == "Column" && node.Attribute("Name") == name) {
                return node.Content();
            }
            for (XmlNode c = node.FirstChild(); !c.IsNull(); c = c.NextSibling()) {
                stack.push_back(c);
            }
        }
        return std::string("(none)");
    };
    auto xmlNoteNumber = [&](const std::string& group, const std::string& prefix) {
        for (const std::string& note : NoteTexts(Child(Group(doc, group), "TableGroupFooter"))) {
            // rfind with position 0 tests only whether the note starts with prefix; the number is
            // the first word after it.
            if (note.rfind(prefix, 0) == 0) {
                return Words(note.substr(prefix.size())).front();
            }
        }
        return std::string("(none)");
    };
    // The words of the first line of the section titled `title` that holds `marker`.
    auto textLine = [&](const std::string& title, const std::string& marker) {
        // The scan runs from the title line to the end of the report, and an empty result makes
        // the caller's size check fail.
        auto at = std::find(lines.begin(), lines.end(), title);
        for (; at != lines.end(); ++at) {
            if (at->find(marker) != std::string::npos) {
                return Words(*at);
            }
        }
        return std::vector<std::string>();
    };
    struct SectionTotal {
        const char* textTitle;
        const char* textMarker;
        const char* xmlGroup;
        const char* xmlRate;
        const char* xmlCost;
    };
    const SectionTotal sections[] = {
        {"    Single Vehicle Accidents ", "Grand Total: ", "Single Vehicle Accidents", "ArGT", "AcGT"},
        {"    Approaching Rear-End Vehicle Accidents ", "Total: ", "Approaching Rear-End Vehicle Accidents", "ArT",
         "AcT"},
        {"    SideSwipe Vehicle Accidents ", "Grand Total: ", "SideSwipe Vehicle Accidents", "ArGT", "AcGT"},
        {"    Other Accidents", "Total: ", "Other Accidents", "ArT", "AcT"},
    };
    // Groups absent from the XML report, such as sideswipe with a single lane, are skipped.
    for (const SectionTotal& section : sections) {
        if (Group(doc, section.xmlGroup).IsNull()) {
            continue;
        }
        SCOPED_TRACE(section.xmlGroup);
        const std::vector<std::string> words = textLine(section.textTitle, section.textMarker);
        ASSERT_GE(words.size(), 2u);
        // In the text line the rate is the second-to-last word and the cost the last.
        EXPECT_EQ(words[words.size() - 2], xmlColumn(section.xmlGroup, section.xmlRate));
        EXPECT_EQ(words[words.size() - 1], xmlColumn(section.xmlGroup, section.xmlCost));
    }
    struct NoteTotal {
        const char* textTitle;
        const char* textPrefix;
        const char* xmlGroup;
        const char* xmlPrefix;
    };
    // The text and XML reports word the entering/circulating totals differently, so each side
    // carries its own prefix.
    const NoteTotal notes[] = {
        {"        Entering / Circulating Vehicle Accidents", "  Total Roundabout Entering/Circulating Vehicle Accident Rate : ",
         "Entering / Circulating Vehicle Accidents", "Total Entering/Circulating Vehicle Accident Rate for roundabout : "},
        {"        Entering / Circulating Vehicle Accidents", "  Total Roundabout Entering/Circulating Vehicle Accident Cost : ",
         "Entering / Circulating Vehicle Accidents", "Total Entering/Circulating Vehicle Accident Cost for roundabout : "},
        {"    Exiting / Circulating Vehicle Accidents", "  Total Roundabout Exiting/ Circulating Vehicle Accident Rate : ",
         "Exiting / Circulating Vehicle Accidents", "Total Roundabout Exiting/ Circulating Vehicle Accident Rate : "},
        {"    Exiting / Circulating Vehicle Accidents", "  Total Roundabout Exiting/ Circulating Vehicle Accident Cost : ",
         "Exiting / Circulating Vehicle Accidents", "Total Roundabout Exiting/ Circulating Vehicle Accident Cost : "},
    };
    for (const NoteTotal& note : notes) {
        if (Group(doc, note.xmlGroup).IsNull()) {
            continue;
        }
        SCOPED_TRACE(note.textPrefix);
        const std::vector<std::string> words = textLine(note.textTitle, note.textPrefix);
        ASSERT_GE(words.size(), 2u);
        // The number is the second-to-last word of the text line, and the first word after the
        // prefix in the XML note.
        EXPECT_EQ(words[words.size() - 2], xmlNoteNumber(note.xmlGroup, note.xmlPrefix));
    }
}

// Runs the test once per shipped project, named by ParamName.
INSTANTIATE_TEST_SUITE_P(AllShipped, ShippedProjectTextReport, ::testing::ValuesIn(ShippedProjects()), ParamName);

// std::stod throws on text without a leading number.
double Number(const std::string& text) { return std::stod(text); }

// The number that follows prefix in a line, or NaN when the line lacks it.
double NumberAfter(const std::string& line, const std::string& prefix)
{
    const std::size_t at = line.find(prefix);
    // The first word after prefix is parsed, so a unit following the number does not matter.
    return at == std::string::npos ? std::nan("") : Number(Words(line.substr(at + prefix.size())).front());
}

// Some outer-lane paths of the ten-leg project are missing, so an exit's
// circulating path can end legs past it: the exit of each exiting/
// circulating table is the one its exiting paths leave by. Both reports name
// the same exits, each once, with the same rates; the exiting/circulating
// column of the totals holds each exit's rate and sums to the group's total;
// and every totals column sums to its footer.
TEST(TenLegReport, ExitTablesAgreeAndTotalsColumnsSumToTheirFooters)
{
    const std::string saveUser = UserDataFolder().string();
    LoadedProject project(TestData / "full_10_leg.rnd", "tolve_text_ten_leg_");
    SetUserDataFolder(project.scratch.Path() / "no user folder");
    fs::copy_file(StyleSheet, project.scratch.Path() / "TOLVE_report.xsl");
    TextReport text;
    const std::vector<std::string> lines = Lines(WriteTextReport(project, text));
    XMLReport xml;
    xml.SetDocumentOpener([](const fs::path&) { return std::string(); });
    const bool xmlWritten = xml.Generate(project.roundabout, project.settings, project.file, true);
    SetUserDataFolder(saveUser);
    ASSERT_TRUE(xmlWritten);
    XmlDocument doc = XmlDocument::Parse(ReadBytes(xml.XMLReportFileName()));
    const int legs = project.roundabout.RoundaboutData().NoOfLegs();

    // Exit leg and rate text of every table, and the To legs of its rows.
    using Exit = std::pair<int, std::string>;
    std::vector<Exit> xmlExits;
    const XmlNode group = Group(doc, "Exiting / Circulating Vehicle Accidents");
    static const std::regex tableName(R"(^Departure Leg Number : (\d+) - Exiting / Circulating Vehicle Accidents$)");
    for (XmlNode table : Children(group, "Table")) {
        std::smatch m;
        const std::string name = table.Attribute("Name");
        ASSERT_TRUE(std::regex_match(name, m, tableName)) << name;
        // The leg is read from the table name, and each body row's second text, its To leg, must
        // equal it.
        const int leg = std::stoi(m[1]);
        for (XmlNode row : RowsOfType(Child(table, "Rows"), "Body")) {
            EXPECT_EQ(Texts(row)[1], std::to_string(leg)) << name;
        }
        const std::string rate = NoteTexts(Child(table, "FooterNotes"))[1];
        // The rate is taken from the second footer note, as the first word after " : ".
        xmlExits.emplace_back(leg, Words(rate.substr(rate.find(" : ") + 3)).front());
    }
    std::vector<Exit> textExits;
    const auto section = std::find(lines.begin(), lines.end(), "    Exiting / Circulating Vehicle Accidents");
    ASSERT_NE(section, lines.end());
    static const std::regex crossingRow(R"(^       +(\d+) +(\d+) )");
    double textGroupTotal = std::nan("");
    // The scan stops after the line holding the group total, because textGroupTotal stays NaN
    // until that line is reached.
    for (auto line = section; line != lines.end() && std::isnan(textGroupTotal); ++line) {
        std::smatch m;
        if (line->starts_with("  Departure Leg Number : ")) {
            textExits.emplace_back(static_cast<int>(NumberAfter(*line, " : ")), "");
        } else if (std::regex_search(*line, m, crossingRow)) {
            ASSERT_FALSE(textExits.empty());
            // Each row's second number, its To leg, must match the exit named by the latest
            // Departure Leg line.
            EXPECT_EQ(std::stoi(m[2]), textExits.back().first) << *line;
        } else if (line->starts_with("  Accident Rate for leg : ")) {
            ASSERT_FALSE(textExits.empty());
            // 26 is the length of the "  Accident Rate for leg : " prefix.
            textExits.back().second = Words(line->substr(26)).front();
        }
        textGroupTotal = NumberAfter(*line, "  Total Roundabout Exiting/ Circulating Vehicle Accident Rate : ");
    }
    // Same exits in the same order with identical rate text.
    EXPECT_EQ(textExits, xmlExits);
    ASSERT_FALSE(xmlExits.empty());
    std::set<int> exitLegs;
    for (const Exit& e : xmlExits) {
        // insert returns false for a leg already in the set, which flags an exit named twice.
        EXPECT_TRUE(exitLegs.insert(e.first).second) << "leg " << e.first << " named twice";
    }

    // XML totals: each column of body cells against its footer; the
    // exiting/circulating column also against the exits' rates and the
    // group's own total.
    double xmlGroupTotal = std::nan("");
    for (const std::string& note : NoteTexts(Child(group, "TableGroupFooter"))) {
        if (note.find("Accident Rate") != std::string::npos) {
            xmlGroupTotal = NumberAfter(note, " : ");
        }
    }
    // Both totals are parsed from printed text, so they must agree almost exactly.
    EXPECT_NEAR(xmlGroupTotal, textGroupTotal, 1e-12);
    const std::vector<XmlNode> totals = Children(Group(doc, "Accident Totals"), "Table");
    ASSERT_EQ(totals.size(), 2u);
    for (std::size_t t = 0; t < 2; ++t) {
        const bool rates = t == 0;
        // unit is the printed resolution, five decimals for rates and whole units for costs; each
        // of the legs + 1 rounded numbers may be off by half a unit, so ten legs allow 11 ×
        // 0.000005 for rates.
        const double unit = rates ? 0.00001 : 1;
        const std::vector<XmlNode> body = RowsOfType(Child(totals[t], "Rows"), "Body");
        const std::vector<XmlNode> footer = RowsOfType(Child(totals[t], "Rows"), "Footer");
        ASSERT_EQ(body.size(), static_cast<std::size_t>(legs));
        ASSERT_EQ(footer.size(), 1u);
        std::map<std::string, double> sums;
        for (std::size_t leg = 0; leg < body.size(); ++leg) {
            for (XmlNode c : Children(body[leg], "Column")) {
                // LegNo is a label, so it is left out of the sums.
                if (c.Attribute("Name") != "LegNo") {
                    sums[c.Attribute("Name")] += Number(c.Content());
                }
                if (rates && c.Attribute("Name") == "ExC") {
                    const int legNo = static_cast<int>(leg) + 1;
                    auto exit = std::find_if(xmlExits.begin(), xmlExits.end(),
                                             [legNo](const Exit& e) { return e.first == legNo; });
                    // A leg named by no exit table must show a zero exiting/circulating rate.
                    EXPECT_EQ(c.Content(), exit != xmlExits.end() ? exit->second : "0.00000") << "leg " << legNo;
                }
            }
        }
        for (XmlNode c : Children(footer.front(), "Column")) {
            if (c.Attribute("Name") != "Label") {
                EXPECT_NEAR(sums[c.Attribute("Name")], Number(c.Content()), (legs + 1) * unit / 2)
                    << (rates ? "rates " : "costs ") << c.Attribute("Name");
            }
            if (rates && c.Attribute("Name") == "ExC") {
                // The footer's exiting/circulating rate must equal the group total to within half
                // a unit.
                EXPECT_NEAR(Number(c.Content()), xmlGroupTotal, unit / 2);
            }
        }
    }

    // Text totals: the same sums, column by column.
    for (const char* title : {"    Accident rates per year", "    Accident costs per year ($/yr)"}) {
        SCOPED_TRACE(title);
        // A title containing "costs" gives whole units; any other gives the rate resolution.
        const double unit = std::string(title).find("costs") == std::string::npos ? 0.00001 : 1;
        const TextTotals table = ReadTotalsTable(lines, title, legs);
        ASSERT_EQ(table.rows.size(), static_cast<std::size_t>(legs) + 1);
        // Columns 1 to 7 are the six types and the row total; column 0 is the label.
        for (std::size_t c = 1; c < 8; ++c) {
            double sum = 0;
            for (int leg = 0; leg < legs; ++leg) {
                sum += Number(table.rows[static_cast<std::size_t>(leg)].at(c));
            }
            EXPECT_NEAR(sum, Number(table.rows.back().at(c)), (legs + 1) * unit / 2) << "column " << c;
        }
        if (unit < 1) {
            // Column 4 is the fourth type, exiting/circulating, following the label in column 0.
            EXPECT_NEAR(Number(table.rows.back().at(4)), textGroupTotal, unit / 2); // exiting/circulating
        }
    }
}

} // namespace
} // namespace tolve
