// The report of every shipped project (the sample, the eleven templates and
// the ten-leg stress project), made with regenerated paths and accident
// rates: it parses back without error, has the structure the report format
// gives, and every number in it is finite.

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

#include "model/centre_area.h"
#include "model/number_format.h"
#include "model/process_globals.h"
#include "model/utility_file_ops.h"
#include "report/xml_report.h"
#include "report_fixtures.h"

namespace tolve {
namespace {

using namespace report_test;

// The order accident groups take in a report; CheckReport walks the report's group names forward
// through this list, so a group may be absent but never stand before one listed earlier.
const std::vector<std::string> GroupOrder = {
    "Approaching Rear-End Vehicle Accidents", "Entering / Circulating Vehicle Accidents",
    "Single Vehicle Accidents", "SideSwipe Vehicle Accidents", "Exiting / Circulating Vehicle Accidents",
    "Other Accidents", "Accident Totals"};

// The sample and the stress project come first, then each name of
// UtilityFileOps::TemplateProjectNames under data/templates; each path becomes one instance of the
// parameterised test.
std::vector<fs::path> ShippedProjects()
{
    std::vector<fs::path> files = {SourceDir / "data" / "sample.rnd", SourceDir / "tests" / "data" / "stress_10_legs.rnd"};
    for (const char* name : UtilityFileOps::TemplateProjectNames) {
        files.push_back(SourceDir / "data" / "templates" / name);
    }
    return files;
}

// Removes one trailing flag mark, "***" or "###", so a flagged value can parse as a number; a text
// of only three characters, such as "***" itself, stays unchanged.
std::string Stripped(std::string text)
{
    if (text.size() > 3 && (text.ends_with("***") || text.ends_with("###"))) {
        text.resize(text.size() - 3);
    }
    return text;
}

bool IsNumber(const std::string& text) { return ParseDecimal(Stripped(text)).has_value(); }

// Checks one table: notes around its rows, the header row first, then body
// rows, then footer rows, each as wide as the header row; answers the rows.
void CheckTable(XmlNode table, const std::string& where, bool firstColumnIsLabel)
{
    // Collects the names of the table's child elements in order, to compare them with the four
    // permitted sequences.
    std::vector<std::string> kinds;
    for (XmlNode c : Children(table)) {
        kinds.push_back(c.Name());
    }
    std::vector<std::string> allowed[] = {{"Rows"}, {"HeaderNotes", "Rows"}, {"Rows", "FooterNotes"},
                                          {"HeaderNotes", "Rows", "FooterNotes"}};
    EXPECT_TRUE(std::find(std::begin(allowed), std::end(allowed), kinds) != std::end(allowed)) << where;
    // rows[0] must be the header; its column count sets the width every later row must match.
    std::vector<XmlNode> rows = Children(Child(table, "Rows"));
    ASSERT_FALSE(rows.empty()) << where;
    EXPECT_EQ(rows[0].Attribute("Type"), "Header") << where;
    const std::size_t width = Children(rows[0], "Column").size();
    // stage moves from body (1) to footer (2); any other Type maps to 99, which fails the check
    // below, and a body row after a footer fails because its stage would drop.
    int stage = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].Name(), "Row") << where;
        const std::string type = rows[i].Attribute("Type");
        const int rowStage = type == "Body" ? 1 : type == "Footer" ? 2 : 99;
        EXPECT_GE(rowStage, stage) << where << ": row " << i << " " << type;
        EXPECT_LT(rowStage, 99) << where;
        stage = rowStage;
        EXPECT_EQ(Children(rows[i], "Column").size(), width) << where << ": row " << i;
        std::vector<std::string> texts = Texts(rows[i]);
        for (std::size_t c = 0; c < texts.size(); ++c) {
            const std::string& t = texts[c];
            // Empty cells and "-" stand for no value and skip the number check.
            if (t.empty() || t == "-") {
                continue;
            }
            // A cell is a label when it is the first body column of a table that puts text there,
            // or any footer cell holding "Total"; every other cell must parse as a number.
            const bool label = (type == "Body" && c == 0 && firstColumnIsLabel) ||
                               (type == "Footer" && (t.find("Total") != std::string::npos));
            if (!label) {
                EXPECT_TRUE(IsNumber(t)) << where << ": row " << i << " column " << c << " \"" << t << "\"";
            }
        }
    }
}

void CheckReport(const XmlDocument& doc, const std::string& saved, const RoundaboutDataClass& data,
                 const std::string& where)
{
    // The loaded model sets the expected counts: a four-leg project needs four Leg elements and
    // six rows in the input table (legs + 2).
    const int legs = data.NoOfLegs();
    const int lanes = data.CentreArea().NoOfCirculatingLanes();
    std::vector<std::string> rootNames;
    for (XmlNode c : Children(doc.Root())) {
        rootNames.push_back(c.Name());
    }
    EXPECT_EQ(rootNames, (std::vector<std::string>{"Date_Created", "Data_File", "Units", "Notes", "Input", "Output"}))
        << where;
    EXPECT_EQ(Children(Path(doc, {"Input", "Legs"}), "Leg").size(), static_cast<std::size_t>(legs)) << where;
    EXPECT_EQ(Children(Path(doc, {"Input", "Table", "Rows"}), "Row").size(), static_cast<std::size_t>(legs + 2))
        << where;

    // Groups in their order; sideswipe and exiting/circulating only with
    // several lanes; other accidents and totals always.
    std::vector<std::string> names;
    for (XmlNode g : Groups(doc)) {
        names.push_back(g.Attribute("Name"));
    }
    // next is the index just past the last matched group, so each search starts after it; a
    // repeated or earlier name is not found and fails the assertion.
    std::size_t next = 0;
    for (const std::string& name : names) {
        auto at = std::find(GroupOrder.begin() + static_cast<std::ptrdiff_t>(next), GroupOrder.end(), name);
        ASSERT_NE(at, GroupOrder.end()) << where << ": group " << name << " out of order";
        next = static_cast<std::size_t>(at - GroupOrder.begin()) + 1;
    }
    const std::set<std::string> present(names.begin(), names.end());
    EXPECT_TRUE(present.count("Other Accidents")) << where;
    EXPECT_TRUE(present.count("Accident Totals")) << where;
    // With one circulating lane or none, the sideswipe and exiting/circulating groups must be
    // absent; with more lanes the test does not require them.
    if (lanes <= 1) {
        EXPECT_FALSE(present.count("SideSwipe Vehicle Accidents")) << where;
        EXPECT_FALSE(present.count("Exiting / Circulating Vehicle Accidents")) << where;
    }
    EXPECT_TRUE(present.count("Single Vehicle Accidents")) << where;
    EXPECT_TRUE(present.count("Approaching Rear-End Vehicle Accidents")) << where;

    for (XmlNode group : Groups(doc)) {
        const std::string name = group.Attribute("Name");
        const std::string at = where + " / " + name;
        std::vector<XmlNode> children = Children(group);
        ASSERT_FALSE(children.empty()) << at;
        // Accident Totals has no group header; every other group starts with a TableGroupHeader
        // whose only child is a single text node.
        if (name == "Accident Totals") {
            EXPECT_TRUE(Child(group, "TableGroupHeader").IsNull()) << at;
        } else {
            EXPECT_EQ(children[0].Name(), "TableGroupHeader") << at;
            XmlNode cdata = children[0].FirstChild();
            EXPECT_TRUE(cdata.IsText() && cdata.NextSibling().IsNull()) << at;
        }
        std::set<std::string> tableNames;
        for (XmlNode table : Children(group, "Table")) {
            // Single-vehicle and sideswipe tables carry a text label in their first body column.
            const bool labels = name == "Single Vehicle Accidents" || name == "SideSwipe Vehicle Accidents";
            CheckTable(table, at + " / " + table.Attribute("Name"), labels);
            EXPECT_TRUE(tableNames.insert(table.Attribute("Name")).second)
                << at << ": two tables named " << table.Attribute("Name");
        }
        // Each table of these two groups holds one body row per leg.
        if (name == "Other Accidents" || name == "Accident Totals") {
            for (XmlNode table : Children(group, "Table")) {
                EXPECT_EQ(RowsOfType(Child(table, "Rows"), "Body").size(), static_cast<std::size_t>(legs)) << at;
            }
        }
        // A group holds at most one table per leg, and Accident Totals at most two.
        EXPECT_LE(tableNames.size(), static_cast<std::size_t>(name == "Accident Totals" ? 2 : legs)) << at;
    }

    // Every note with a number, and every attribute, holds finite numbers only.
    static const std::regex notFinite(R"(\b(nan|inf|infinity)\b)", std::regex::icase);
    // Searches the whole saved text, ignoring case, for nan, inf or infinity as whole words.
    EXPECT_FALSE(std::regex_search(saved, notFinite)) << where;
}

class ShippedProjectReport : public ::testing::TestWithParam<fs::path> {};

TEST_P(ShippedProjectReport, IsWellFormedWithTheReportStructureAndFiniteNumbers)
{
    // The user data and program folders are process-wide; they are saved here and restored right
    // after generation, before any ASSERT can end the test and leave them changed.
    const std::string saveUser = UserDataFolder().string();
    const fs::path saveProgram = ProgramFolder();
    ScratchFolder scratch("tolve_report_projects_");
    SetUserDataFolder(scratch.Path() / "no user folder");
    const fs::path project = scratch.Path() / GetParam().filename();
    // The report is made from a copy in the scratch folder, with the stylesheet beside it.
    fs::copy_file(GetParam(), project);
    fs::copy_file(StyleSheet, scratch.Path() / "TOLVE_report.xsl");

    SettingsClass settings;
    RoundaboutClass roundabout;
    // The recording prompt collects every message the model shows while loading and generating;
    // each one is turned into a failure below.
    RecordingPrompt prompt;
    roundabout.SetPrompt(&prompt);
    LoadProject(project, roundabout, settings);
    XMLReport report;
    // The document opener is replaced by one that only returns an empty string.
    report.SetDocumentOpener([](const fs::path&) { return std::string(); });
    const bool written = report.Generate(roundabout, settings, project, false);
    SetUserDataFolder(saveUser);
    SetProgramFolder(saveProgram);
    for (const RecordingPrompt::Message& m : prompt.messages) {
        ADD_FAILURE() << m.title << ": " << m.text;
    }
    ASSERT_TRUE(written);
    const std::string saved = ReadBytes(report.XMLReportFileName());
    XmlDocument doc = XmlDocument::Parse(saved);
    CheckReport(doc, saved, roundabout.RoundaboutData(), GetParam().filename().string());
    EXPECT_FALSE(ReadBytes(report.HTMLReportFileName()).empty());
}

INSTANTIATE_TEST_SUITE_P(AllShipped, ShippedProjectReport, ::testing::ValuesIn(ShippedProjects()),
                         [](const ::testing::TestParamInfo<fs::path>& info) {
                             // Instance names may hold only letters, digits and underscores, so
                             // each other character of the file stem becomes '_'.
                             std::string name = info.param.stem().string();
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) {
                                     c = '_';
                                 }
                             }
                             return name;
                         });

} // namespace
} // namespace tolve
