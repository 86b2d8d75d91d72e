#pragma once

// The body of the project-file fuzz harness, shared by the libFuzzer
// program and by the test that replays the corpus on every test run.
//
// An input is a project file, optionally followed by the line
// "=== old file ===" and the bytes of a file that the project is then saved
// over. A project that reads must save (over that old file, or into a new
// one), keep every section of the old file that the project does not own,
// read back, and save again to the same bytes. It then goes through the
// whole pipeline, silently: leg intersection points, layout, every vehicle
// path, the accident rates and the XML report document (built in memory,
// serialised and parsed back). A RunTimeError from the first read or from
// the pipeline is a fine answer to bad input; any other outcome is a fault,
// and so is a NaN or infinity in the report document or any report of the
// sanitizers.

#include <stdlib.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "geometry/run_time_error.h"
#include "model/ini_file.h"
#include "model/leg.h"
#include "model/project_file.h"
#include "model/roundabout_data.h"
#include "model/settings.h"
#include "report/report_data.h"
#include "report/report_document.h"
#include "report/xml_wrapper.h"
#include "roundabout/roundabout.h"

namespace tolve_fuzz {

namespace fs = std::filesystem;

inline constexpr std::string_view OldFileMarker = "\n=== old file ===\n";

// The most approach and departure curves, over all legs, with which a
// project goes through the pipeline. Each curve adds layout edges and path
// stages to every path through its leg; projects with more still take the
// file round trip, which costs little per curve.
inline constexpr int MaxPipelineCurves = 48;

// The folder of this process's files, made once and removed at exit.
struct WorkFolder {
    fs::path path;
    WorkFolder()
    {
        std::string name = (fs::temp_directory_path() / "tolve-fuzz-XXXXXX").string();
        if (mkdtemp(name.data()) == nullptr) {
            std::perror("mkdtemp");
            abort();
        }
        path = name;
    }
    ~WorkFolder()
    {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

inline const fs::path& ProjectPath()
{
    static const WorkFolder folder;
    static const fs::path file = folder.path / "p.rnd";
    return file;
}

inline std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

inline void WriteBytes(const fs::path& file, std::string_view bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", file.c_str());
        abort();
    }
}

inline std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The sections a project save owns, whatever an old file held in them (the
// rule of the project writer, restated so that the harness checks it).
inline bool IsProjectSection(std::string name)
{
    name = Lower(std::move(name));
    for (const char* own : {"centrearea", "export", "legdetails", "trafficflow", "def_accidentcost", "def_view"})
        if (name == own)
            return true;
    auto digits = [](std::string_view t) { return !t.empty() && t.find_first_not_of("0123456789") == t.npos; };
    std::string_view rest(name);
    if (rest.substr(0, 3) != "leg")
        return false;
    rest.remove_prefix(3);
    const std::size_t sep = rest.find("_reversecurve");
    if (sep == rest.npos)
        return digits(rest);
    return digits(rest.substr(0, sep)) && digits(rest.substr(sep + 13));
}

// Every key of the old file's foreign sections, as readers see it, is in
// the saved file with the same value (keys holding a bare CR cannot be
// written, and keys holding a NUL byte would make the saved project
// unreadable: both are left out). Answers the fault, or "".
inline std::string CheckForeignSectionsKept(std::string_view oldBytes, std::string_view savedBytes)
{
    const tolve::IniDocument old = tolve::IniDocument::Parse(oldBytes);
    std::optional<tolve::IniDocument> saved; // read only when there is something to look for
    for (const std::string& section : old.SectionNames()) {
        if (IsProjectSection(section))
            continue;
        for (const auto& [key, value] : old.Keys(section)) {
            if ((section + key + value).find_first_of(std::string_view("\r\0", 2)) != std::string::npos)
                continue;
            if (!saved)
                saved = tolve::IniDocument::Parse(savedBytes);
            if (saved->Get(section, key) != value)
                return "a section of the old file that the project does not own was not kept";
        }
    }
    return {};
}

inline int TotalCurves(const tolve::RoundaboutDataClass& data)
{
    int total = 0;
    for (int i = 1; i <= data.NoOfLegs(); ++i) {
        const tolve::LegClass* leg = data.Leg(static_cast<int16_t>(i));
        total += leg->NoOfEntReverseCurves() + leg->NoOfExitReverseCurves();
    }
    return total;
}

// Whether text holds a word that a number printer makes of NaN or infinity
// ("nan", "-nan", "inf", "infinity", any case). Words of the input itself
// (a project named "Inf Rd") are not the printer's and are let through.
inline bool HasNonFiniteWord(const std::string& text, const std::string& lowerInput)
{
    const std::string lower = Lower(text);
    std::size_t i = 0;
    while (i < lower.size()) {
        auto isWordChar = [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.'; };
        if (!isWordChar(lower[i])) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < lower.size() && isWordChar(lower[j]))
            ++j;
        const std::string word = lower.substr(i, j - i);
        if ((word == "nan" || word == "inf" || word == "infinity") && lowerInput.find(word) == std::string::npos)
            return true;
        i = j;
    }
    return false;
}

// Every text and attribute value under node is free of NaN and infinity.
inline bool DocumentIsFinite(tolve::XmlNode node, const std::string& lowerInput)
{
    for (tolve::XmlNode child = node.FirstChild(); !child.IsNull(); child = child.NextSibling()) {
        if (child.IsText() && HasNonFiniteWord(child.Content(), lowerInput))
            return false;
        if (child.IsElement()) {
            for (const std::string& name : child.AttributeNames())
                if (HasNonFiniteWord(child.Attribute(name), lowerInput))
                    return false;
            if (!DocumentIsFinite(child, lowerInput))
                return false;
        }
    }
    return true;
}

// Layout, paths, accident rates and the report document of a project that
// was read, with no prompt (nothing is shown, nothing waits). Answers the
// fault, or "". documentBuilt, when given, tells whether the document was
// built (false after a RunTimeError or for a project too big to run).
inline std::string RunPipeline(const tolve::RoundaboutDataClass& data, const tolve::SettingsClass& settings,
                               std::string_view input, bool* documentBuilt = nullptr)
{
    if (TotalCurves(data) > MaxPipelineCurves)
        return {};
    tolve::SettingsClass ownSettings;
    settings.CopyDataTo(ownSettings);
    tolve::RoundaboutClass roundabout;
    roundabout.SetSettings(&ownSettings);
    roundabout.SetPrompt(nullptr);
    data.CopyDataTo(roundabout.RoundaboutData());
    try {
        roundabout.CalcLegIntersectPoints();
        roundabout.GenerateRoundaboutGeometry();
        // The report's own preparation: every vehicle path and then every
        // accident rate, generated on its private copy.
        tolve::ReportDataClass report;
        report.CopyFrom(roundabout, ownSettings);
        report.PrepareReportData();
        tolve::XMLReportDocument builder(report, "p.rnd", false);
        builder.SetDateCreated("2026-01-01 00:00:00");
        const tolve::XmlDocument document = builder.BuildReportDocument();
        if (!DocumentIsFinite(document.Root(), Lower(std::string(input))))
            return "a number in the report document is not finite";
        const std::string saved = tolve::XMLReportDocument::SavedText(document);
        try {
            (void)tolve::XmlDocument::Parse(saved);
        } catch (const tolve::RunTimeError& e) {
            return std::string("the saved report document does not parse back: ") + e.what();
        }
        if (documentBuilt != nullptr)
            *documentBuilt = true;
    } catch (const tolve::RunTimeError&) {
        return {}; // the pipeline refused the project with a clear error
    }
    return {};
}

// Runs one input through the file round trip and the pipeline. Answers the
// fault found, or "" when the input was handled soundly; documentBuilt as
// for RunPipeline.
inline std::string RunProjectFileInput(std::string_view input, bool* documentBuilt = nullptr)
{
    if (documentBuilt != nullptr)
        *documentBuilt = false;
    const std::size_t marker = input.find(OldFileMarker);
    const std::string_view project = input.substr(0, marker);
    const bool hasOldFile = marker != std::string_view::npos;
    const std::string_view oldBytes = hasOldFile ? input.substr(marker + OldFileMarker.size()) : std::string_view();

    tolve::RoundaboutDataClass data;
    tolve::SettingsClass settings;
    try {
        tolve::ProjectFile::ReadFromBytes(project, data, settings);
    } catch (const tolve::RunTimeError&) {
        return {}; // a clear error is a fine answer to bad input
    }

    const fs::path& file = ProjectPath();
    std::error_code ec;
    if (hasOldFile)
        WriteBytes(file, oldBytes);
    else
        fs::remove(file, ec);

    try {
        tolve::ProjectFile::Save(file, data, settings);
        const std::string first = ReadBytes(file);
        if (hasOldFile) {
            std::string fault = CheckForeignSectionsKept(oldBytes, first);
            if (!fault.empty())
                return fault;
        }
        tolve::RoundaboutDataClass again;
        tolve::SettingsClass againSettings;
        tolve::ProjectFile::Load(file, again, againSettings);
        tolve::ProjectFile::Save(file, again, againSettings);
        if (ReadBytes(file) != first)
            return "a saved project does not save again to the same bytes";
    } catch (const tolve::RunTimeError& e) {
        return std::string("a project that was read could not be saved and read back: ") + e.what();
    }
    return RunPipeline(data, settings, project, documentBuilt);
}

} // namespace tolve_fuzz
