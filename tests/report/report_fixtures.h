/*
 * Loading fills a RoundaboutClass from a project file and generates its layout. FixtureReport
 * keeps one ReportDataClass whose roundabout copy, settings copy and costs come from the sample
 * project; the tests append accident records to it, and Build turns it into saved text that is
 * parsed again, so the tests inspect what a reader of the file would see. The reading helpers walk
 * that parsed tree by element name and attribute, answering a null node or an empty list where
 * nothing matches. ScratchFolder gives each test its own temporary folder, and RunProgram runs a
 * separate program under a time limit.
 */
#pragma once

// Shared pieces of the report tests: loading shipped projects, a small
// roundabout with hand-made accident records, and reading back the report
// document.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "accidents/roundabout_acc.h"
#include "model/file_object.h"
#include "model/leg.h"
#include "model/roundabout_data.h"
#include "model/settings.h"
#include "model/user_prompt.h"
#include "report/report_data.h"
#include "report/report_document.h"
#include "report/xml_wrapper.h"
#include "roundabout/roundabout.h"

// Declared here because the POSIX headers need not declare it; posix_spawnp below passes it so the
// child inherits the test's environment.
extern char** environ;

namespace tolve::report_test {

namespace fs = std::filesystem;

// TOLVE_SOURCE_DIR and TOLVE_BINARY_DIR must be defined when this header is compiled.
inline const fs::path SourceDir = TOLVE_SOURCE_DIR;
inline const fs::path BinaryDir = TOLVE_BINARY_DIR;
inline const fs::path StyleSheet = SourceDir / "data" / "TOLVE_report.xsl";

inline std::string ReadBytes(const fs::path& path)
{
    // Binary mode keeps CR LF pairs intact, which the error log checks count; a file that cannot
    // be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const fs::path& path, const std::string& bytes)
{
    // Truncation replaces any earlier contents; binary mode writes the bytes unchanged.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A fresh folder for one test, removed with the object.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix)
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The name joins the prefix, the process id and the running test's name, so separate
        // processes and separate tests get separate folders; outside a test "x" stands in for the
        // name.
        path_ = fs::temp_directory_path() /
                (prefix + std::to_string(::getpid()) + "_" + (info != nullptr ? info->name() : "x"));
        // Leftovers from an earlier run with the same name are removed before the folder is made
        // again.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~ScratchFolder()
    {
        std::error_code ec;
        // Owner permissions are added back on the folder itself first, so a test that took them
        // away does not block removal; the error_code overloads keep the destructor from throwing.
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    // No copies, so only one object ever removes the folder.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// Loads a project file and generates its layout, as opening it does.
inline void LoadProject(const fs::path& file, RoundaboutClass& roundabout, SettingsClass& settings)
{
    roundabout.SetSettings(&settings);
    FileObject in;
    in.SetFileName(file);
    roundabout.LoadDataFromFile(in);
    // The leg intersection points are computed before the geometry is generated, the same order
    // the path tests use when they regenerate a layout.
    roundabout.CalcLegIntersectPoints();
    roundabout.GenerateRoundaboutGeometry();
}

// The sample project (four legs, two circulating lanes) with its layout, and
// accident records made by hand; the costs are the built-in ones.
struct FixtureReport {
    FixtureReport()
    {
        LoadProject(SourceDir / "data" / "sample.rnd", data.RoundaboutCopy, settings);
        // The settings copy and the costs are taken after loading, so they hold whatever loading
        // put into the settings.
        data.SettingsCopy = settings;
        data.Costs = ReportAverageCosts::FromSettings(settings);
        ResetTotals();
    }
    // The totals are sized by the current number of legs; call this again after legs are added or
    // removed.
    void ResetTotals() { data.LegAccTotals = LegAccTotalsClass(Data().NoOfLegs()); }

    RoundaboutDataClass& Data() { return data.RoundaboutCopy.RoundaboutData(); }
    RoundaboutAccClass& Acc() { return data.RoundaboutCopy.RoundaboutAcc(); }

    RearEndAccClass& AddRearEnd(int16_t leg, double qa, double sa, double rate)
    {
        // The new record is found as the last one by count; Qc, NA and Ra are fixed, and only the
        // leg, Qa, Sa and the rate vary.
        Acc().AddRearEndAcc();
        RearEndAccClass& r = *Acc().RearEndAcc(Acc().NoOfRearEndAcc());
        r.SetFromLeg(leg);
        r.SetQa(qa);
        r.SetQc(400);
        r.SetNA(2);
        r.SetRa(45.5);
        r.SetSa(sa);
        r.SetAccRate(rate);
        return r;
    }

    // A single-vehicle or sideswipe record with the given numbers of
    // arrival, circulating and departure elements, all with flow q.
    template <typename Record>
    static void FillMovement(Record& r, int16_t from, int16_t to, int arrivals, int cirs, int departs, double qa,
                             double q)
    {
        r.SetFromLeg(from);
        r.SetToLeg(to);
        for (int k = 0; k < arrivals; ++k) {
            r.AddArrivalAcc();
            auto* e = r.ArrivalAcc(r.NoOfArrivalAcc());
            e->SetQ(qa);
            // The arrival rates rise with position: three arrivals get 0.01, 0.02 and 0.03, while
            // circulating and departure elements take fixed rates.
            e->SetAccRate(0.01 * (k + 1));
        }
        for (int k = 0; k < cirs; ++k) {
            r.AddCirAcc();
            auto* e = r.CirAcc(r.NoOfCirAcc());
            e->SetQ(q);
            e->SetAccRate(0.001);
        }
        for (int k = 0; k < departs; ++k) {
            r.AddDepartAcc();
            auto* e = r.DepartAcc(r.NoOfDepartAcc());
            e->SetQ(q);
            e->SetAccRate(0.002);
        }
    }

    SVehAccClass& AddSVeh(int16_t from, int16_t to, int arrivals, double qa, double q)
    {
        Acc().AddSVehAcc();
        SVehAccClass& r = *Acc().SVehAcc(Acc().NoOfSVehAcc());
        // Always one circulating and one departure element; only the number of arrival elements
        // varies.
        FillMovement(r, from, to, arrivals, 1, 1, qa, q);
        return r;
    }

    SideSwipeAccClass& AddSideSwipe(int16_t from, int16_t to, int arrivals, double qa, double q)
    {
        Acc().AddSideSwipeAcc();
        SideSwipeAccClass& r = *Acc().SideSwipeAcc(Acc().NoOfSideSwipeAcc());
        FillMovement(r, from, to, arrivals, 1, 1, qa, q);
        return r;
    }

    // Builds the document and reads its saved text back.
    XmlDocument Build(bool withStyleSheet = true)
    {
        // The fixed project path and creation date make the saved text the same on every run, so
        // tests can compare it exactly.
        XMLReportDocument builder(data, "/projects/Site 4.rnd", withStyleSheet);
        builder.SetDateCreated("2026-01-02 03:04:05");
        XmlDocument built = builder.BuildReportDocument();
        // The text is kept in saved, so tests can check the raw bytes as well as the parsed tree.
        saved = XMLReportDocument::SavedText(built);
        return XmlDocument::Parse(saved);
    }

    SettingsClass settings;
    ReportDataClass data;
    std::string saved;
};

// ---------------------------------------------------------------------------
// Reading the document
// ---------------------------------------------------------------------------

inline std::vector<XmlNode> Children(XmlNode parent, const std::string& name = "")
{
    std::vector<XmlNode> out;
    for (XmlNode c = parent.FirstChild(); !c.IsNull(); c = c.NextSibling()) {
        // Only element nodes are kept, so text between elements is skipped; an empty name matches
        // every element.
        if (c.IsElement() && (name.empty() || c.Name() == name)) {
            out.push_back(c);
        }
    }
    return out;
}

inline XmlNode Child(XmlNode parent, const std::string& name)
{
    std::vector<XmlNode> found = Children(parent, name);
    // When several children share the name the first wins; none gives a null node.
    return found.empty() ? XmlNode() : found.front();
}

// Follows element names from the root: Path(doc, {"Output", "Report"}).
inline XmlNode Path(const XmlDocument& doc, const std::vector<std::string>& names)
{
    XmlNode node = doc.Root();
    for (const std::string& name : names) {
        node = Child(node, name);
        // Stops at the first missing name and answers that null node.
        if (node.IsNull()) {
            break;
        }
    }
    return node;
}

inline std::vector<XmlNode> Groups(const XmlDocument& doc)
{
    return Children(Path(doc, {"Output", "Report", "Tables"}), "TableGroup");
}

inline XmlNode Group(const XmlDocument& doc, const std::string& name)
{
    for (XmlNode g : Groups(doc)) {
        // The first group whose Name attribute matches; a default node when none does.
        if (g.Attribute("Name") == name) {
            return g;
        }
    }
    return {};
}

inline std::vector<std::string> Texts(XmlNode row)
{
    std::vector<std::string> out;
    // Cells come in document order, so Texts and Names of one row pair up by index.
    for (XmlNode c : Children(row, "Column")) {
        out.push_back(c.Content());
    }
    return out;
}

inline std::vector<std::string> Names(XmlNode row)
{
    std::vector<std::string> out;
    for (XmlNode c : Children(row, "Column")) {
        out.push_back(c.Attribute("Name"));
    }
    return out;
}

inline std::vector<XmlNode> RowsOfType(XmlNode rows, const std::string& type)
{
    std::vector<XmlNode> out;
    for (XmlNode r : Children(rows, "Row")) {
        if (r.Attribute("Type") == type) {
            out.push_back(r);
        }
    }
    return out;
}

inline std::vector<std::string> NoteTexts(XmlNode holder)
{
    std::vector<std::string> out;
    for (XmlNode n : Children(holder, "Note")) {
        out.push_back(n.Content());
    }
    return out;
}

// ---------------------------------------------------------------------------
// Running programs (tests only; the arguments go to the program directly)
// ---------------------------------------------------------------------------

// Runs the program with its arguments, standard output to outFile (or
// discarded), standard error discarded; kills it after timeout. Answers its
// exit status, or -1 when it could not be started or was killed.
inline int RunProgram(const std::vector<std::string>& args, const fs::path& outFile = {},
                      std::chrono::seconds timeout = std::chrono::seconds(120))
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string out = outFile.empty() ? std::string("/dev/null") : outFile.string();
    // Descriptor 1 is opened with create and truncate on the output file or /dev/null; descriptor
    // 2 always goes to /dev/null.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& a : args) {
        // The pointers point into args, which outlives the spawn call.
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    // The p variant searches PATH for argv[0]; it answers an error number, so any nonzero result
    // means the program never started.
    const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) {
        return -1;
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    // The child is polled without blocking every 20 ms until it exits or the deadline passes.
    while (true) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            // A child ended by a signal also gives -1, so callers cannot tell it from a timeout.
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            // The blocking wait after SIGKILL reaps the child, so no zombie stays behind.
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

} // namespace tolve::report_test
