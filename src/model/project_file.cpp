#include "model/project_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "geometry/run_time_error.h"
#include "model/file_object.h"
#include "model/ini_file.h"
#include "model/number_format.h"
#include "model/process_globals.h"
#include "model/roundabout_data.h"
#include "model/settings.h"
#include "model/user_prompt.h"

namespace tolve::ProjectFile {

namespace {

const std::string CentreAreaSection = "CentreArea";
const std::string ExportSection = "Export";
const std::string LegDetailsSection = "LegDetails";
const std::string TrafficFlowSection = "TrafficFlow";

std::string LegSection(int i) { return "Leg" + std::to_string(i); }

std::string CurveSection(int i, int k)
{
    return "Leg" + std::to_string(i) + "_ReverseCurve" + std::to_string(k);
}

std::string FlowKey(int from, int to)
{
    return "Leg" + std::to_string(from) + "_to_Leg" + std::to_string(to);
}

std::string Quoted(const std::filesystem::path& path)
{
    std::string text = "\"";
    text += path.string();
    text += '"';
    return text;
}

// A value as it may appear in a message: short, and without control bytes.
std::string Shown(std::string_view value)
{
    constexpr std::size_t MaxShown = 40;
    std::string out;
    for (std::size_t i = 0; i < value.size() && i < MaxShown; ++i) {
        const auto c = static_cast<unsigned char>(value[i]);
        out += (c < 0x20 || c == 0x7F) ? '?' : static_cast<char>(c);
    }
    if (value.size() > MaxShown)
        out += "...";
    return out;
}

[[noreturn]] void ThrowBadValue(const FileObject& file, const std::string& section, const std::string& key,
                                const std::string& value, const RunTimeError& cause)
{
    std::string what = cause.Number() == ErrOverflow ? "is outside the range -32768 to 32767"
                                                     : "is not a number";
    throw RunTimeError(cause.Number(), "Project file " + Quoted(file.FileName()) + ", section [" + section +
                                           "], key " + key + ": the value \"" + Shown(value) + "\" " + what +
                                           ".");
}

// Reads the keys of one section; a missing key reads as its default text.
class SectionReader {
public:
    SectionReader(FileObject& file, std::string section) : file_(file), section_(std::move(section)) {}

    double Real(const std::string& key, const std::string& defaultText)
    {
        const std::string text = file_.KeyValueString(section_, key, defaultText);
        try {
            return TextToReal(text);
        } catch (const RunTimeError& e) {
            ThrowBadValue(file_, section_, key, text, e);
        }
    }

    int16_t Integer(const std::string& key, const std::string& defaultText)
    {
        const std::string text = file_.KeyValueString(section_, key, defaultText);
        try {
            return TextToInteger(text);
        } catch (const RunTimeError& e) {
            ThrowBadValue(file_, section_, key, text, e);
        }
    }

    // False only for the text "0"; a missing key reads as "0".
    bool Flag(const std::string& key) { return file_.KeyValueString(section_, key, "0") != "0"; }

private:
    FileObject& file_;
    std::string section_;
};

void ReadLeg(FileObject& file, int i, LegClass& leg)
{
    SectionReader in(file, LegSection(i));
    // Only the two carriageway bits mean anything; other bits of a
    // hand-edited value would confuse the tests of the leg type.
    leg.SetLegType(static_cast<int16_t>(in.Integer("LegType", "0") & 3));
    leg.SetLegBearing(in.Real("LegBearing", "0"));
    leg.SetLegOffset(in.Real("LegOffset", "0"));
    leg.SetEntNoOfLanes(in.Integer("EntNoOfLanes", "1"));
    leg.SetEntRoadWidth(in.Real("EntRoadWidth", "5"));
    leg.SetEntOffset(in.Real("EntOffset", "0"));
    leg.SetEntRightRadius(in.Real("EntRightRadius", "50"));
    leg.SetEntLeftRadius(in.Real("EntLeftRadius", "50"));
    leg.SetEntRightEdgeType(in.Integer("EntRightEdgeType", "1"));
    leg.SetEntLeftEdgeType(in.Integer("EntLeftEdgeType", "1"));
    leg.SetExitNoOfLanes(in.Integer("ExitNoOfLanes", "1"));
    leg.SetExitRoadWidth(in.Real("ExitRoadWidth", "5"));
    leg.SetExitOffset(in.Real("ExitOffset", "0"));
    leg.SetExitRightRadius(in.Real("ExitRightRadius", "75"));
    leg.SetExitLeftRadius(in.Real("ExitLeftRadius", "75"));
    leg.SetExitRightEdgeType(in.Integer("ExitRightEdgeType", "1"));
    leg.SetExitLeftEdgeType(in.Integer("ExitLeftEdgeType", "1"));

    const int16_t curves = in.Integer("EntNoOfReverseCurves", "0");
    if (curves > ReverseCurveListClass::MaxNoOfReverseCurves)
        throw RunTimeError(ErrOverflow, "Project file " + Quoted(file.FileName()) + ", section [" + LegSection(i) +
                                            "], key EntNoOfReverseCurves: " + std::to_string(curves) +
                                            " approach curves. " + ReverseCurveListClass::TooManyCurvesText());
    for (int k = 1; k <= curves; ++k) {
        leg.AddEntReverseCurve();
        ReverseCurveDetailsClass& curve = *leg.EntReverseCurve(static_cast<int16_t>(k));
        SectionReader c(file, CurveSection(i, k));
        curve.SetDefinedBy(c.Integer("DefinedBy", "1"));
        curve.SetRightRadius(c.Real("RightRadius", "100"));
        curve.SetRightLength(c.Real("RightLength", "100"));
        curve.SetRightEdgeType(c.Integer("RightEdgeType", "1"));
        curve.SetIsRightCurveCompound(c.Flag("RightCompoundCurve"));
        curve.SetLeftRadius(c.Real("LeftRadius", "100"));
        curve.SetLeftLength(c.Real("LeftLength", "100"));
        curve.SetLeftEdgeType(c.Integer("LeftEdgeType", "1"));
        curve.SetIsLeftCurveCompound(c.Flag("LeftCompoundCurve"));
    }
}

// Hands each key of one section to `put` as (section, key, text), where
// text() makes the value's text as the file stores it.
template <typename Put>
class SectionKeys {
public:
    SectionKeys(Put& put, std::string section) : put_(put), section_(std::move(section)) {}

    void Real(const std::string& key, double value) { put_(section_, key, [value] { return FormatReal(value); }); }
    void Integer(const std::string& key, int16_t value)
    {
        put_(section_, key, [value] { return FormatInteger(value); });
    }
    void Flag(const std::string& key, bool value) { put_(section_, key, [value] { return FormatFlag(value); }); }

private:
    Put& put_;
    std::string section_;
};

// Every key the project writer stores for the description, in the order it
// writes them: CentreArea, Export, LegDetails, then for each leg its section
// and its curve sections, then each leg's speed environment with its row of
// the flow matrix (n x n keys, 0 for a pair that cannot carry traffic). The
// writer stores what this walk gives, and the check of a read file looks
// for the same keys, so the two cannot drift apart.
template <typename Put>
void WalkDescriptionKeys(const RoundaboutDataClass& data, Put&& put)
{
    const CentreAreaClass& centre = data.CentreArea();
    SectionKeys ca(put, CentreAreaSection);
    ca.Real("CentreIslandRadius", centre.CentreIslandRadius());
    ca.Real("CirculatingRoadWidth", centre.CirculatingRoadWidth());
    ca.Integer("NoOfCirculatingLanes", centre.NoOfCirculatingLanes());
    ca.Integer("CentreIslandEdgeType", centre.CentreIslandEdgeType());
    SectionKeys ex(put, ExportSection);
    ex.Real("CentreX", centre.ExportCentrePointX());
    ex.Real("CentreY", centre.ExportCentrePointY());

    const int16_t n = data.NoOfLegs();
    SectionKeys(put, LegDetailsSection).Integer("NoOfLegs", n);

    for (int16_t i = 1; i <= n; ++i) {
        const LegClass& leg = *data.Leg(i);
        SectionKeys out(put, LegSection(i));
        out.Integer("LegType", leg.legType());
        out.Real("LegBearing", leg.LegBearing());
        out.Real("LegOffset", leg.LegOffset());
        out.Integer("EntNoOfLanes", leg.EntNoOfLanes());
        out.Real("EntRoadWidth", leg.EntRoadWidth());
        out.Real("EntOffset", leg.EntOffset());
        out.Real("EntRightRadius", leg.EntRightRadius());
        out.Real("EntLeftRadius", leg.EntLeftRadius());
        out.Integer("EntRightEdgeType", leg.EntRightEdgeType());
        out.Integer("EntLeftEdgeType", leg.EntLeftEdgeType());
        out.Integer("ExitNoOfLanes", leg.ExitNoOfLanes());
        out.Real("ExitRoadWidth", leg.ExitRoadWidth());
        out.Real("ExitOffset", leg.ExitOffset());
        out.Real("ExitRightRadius", leg.ExitRightRadius());
        out.Real("ExitLeftRadius", leg.ExitLeftRadius());
        out.Integer("ExitRightEdgeType", leg.ExitRightEdgeType());
        out.Integer("ExitLeftEdgeType", leg.ExitLeftEdgeType());
        out.Integer("EntNoOfReverseCurves", leg.NoOfEntReverseCurves());

        // An int counter: a 16-bit one would wrap after a full list.
        for (int k = 1; k <= leg.NoOfEntReverseCurves(); ++k) {
            const ReverseCurveDetailsClass& curve = *leg.EntReverseCurve(static_cast<int16_t>(k));
            SectionKeys c(put, CurveSection(i, k));
            c.Integer("DefinedBy", curve.DefinedBy());
            c.Real("RightRadius", curve.RightRadius());
            c.Real("RightLength", curve.RightLength());
            c.Integer("RightEdgeType", curve.RightEdgeType());
            c.Flag("RightCompoundCurve", curve.IsRightCurveCompound());
            c.Real("LeftRadius", curve.LeftRadius());
            c.Real("LeftLength", curve.LeftLength());
            c.Integer("LeftEdgeType", curve.LeftEdgeType());
            c.Flag("LeftCompoundCurve", curve.IsLeftCurveCompound());
        }
    }

    for (int16_t i = 1; i <= n; ++i) {
        SectionKeys(put, LegSection(i)).Real("SpeedEnvironment", data.SpeedEnviro(i));
        SectionKeys flows(put, TrafficFlowSection);
        for (int16_t j = 1; j <= n; ++j)
            flows.Real(FlowKey(i, j), data.TrafficFlow(i, j));
    }
}

// The keys of the description that a read file lacks although the writer
// stores them for what the file describes; the first in writer order.
struct MissingKeys {
    int count = 0;
    std::string section;
    std::string key;
};

MissingKeys FindMissingKeys(FileObject& file, const RoundaboutDataClass& data)
{
    MissingKeys missing;
    WalkDescriptionKeys(data, [&](const std::string& section, const std::string& key, auto) {
        if (!file.HasKey(section, key) && missing.count++ == 0) {
            missing.section = section;
            missing.key = key;
        }
    });
    return missing;
}

std::string MissingKeysMessage(const std::filesystem::path& path, const MissingKeys& missing)
{
    const bool one = missing.count == 1;
    return "Project file " + Quoted(path) + ": " + std::to_string(missing.count) + (one ? " value is" : " values are") +
           " missing, " + (one ? "in" : "the first in") + " section [" + missing.section + "], key " + missing.key +
           ".\r\n" + (one ? "It was read as a default value" : "They were read as default values") +
           "; the file may be incomplete.";
}

// ---- Sections of an old file that the project does not own ----

// Names compare without regard to ASCII case, as the INI layer compares them.
char FoldedChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// True when `text` starts with `lower` (lower case) in any case; the match
// is then removed from `text`.
bool TakePrefix(std::string_view& text, std::string_view lower)
{
    if (text.size() < lower.size())
        return false;
    for (std::size_t i = 0; i < lower.size(); ++i)
        if (FoldedChar(text[i]) != lower[i])
            return false;
    text.remove_prefix(lower.size());
    return true;
}

// Takes a run of one or more digits from the front of `text`.
bool TakeDigits(std::string_view& text)
{
    std::size_t n = 0;
    while (n < text.size() && text[n] >= '0' && text[n] <= '9')
        ++n;
    text.remove_prefix(n);
    return n > 0;
}

// True when `name` is one of `names` (lower case) in any case.
bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> names)
{
    for (std::string_view own : names) {
        std::string_view rest = name;
        if (TakePrefix(rest, own) && rest.empty())
            return true;
    }
    return false;
}

// The sections of the description. Legs and curves count whatever their
// number.
bool IsDescriptionSection(std::string_view name)
{
    if (IsOneOf(name, {"centrearea", "export", "legdetails", "trafficflow"}))
        return true;
    std::string_view rest = name;
    if (!TakePrefix(rest, "leg") || !TakeDigits(rest))
        return false;
    return rest.empty() || (TakePrefix(rest, "_reversecurve") && TakeDigits(rest) && rest.empty());
}

// The sections the project writer owns: the description's and the two
// settings parts', so that the sections of removed legs and curves do not
// outlive them.
bool IsProjectSection(std::string_view name)
{
    return IsDescriptionSection(name) || IsOneOf(name, {"def_accidentcost", "def_view"});
}

// What is at `path`, links followed: nothing, a regular file, or something
// else (a folder, FIFO, device or socket), which is never opened. A path
// that cannot be looked at counts as a file, whose read then fails (and
// reading never opens a file that is not regular).
enum class PathKind { Missing, Regular, Other };

PathKind KindOf(const std::filesystem::path& path)
{
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found)
        return PathKind::Missing;
    return ec || std::filesystem::is_regular_file(status) ? PathKind::Regular : PathKind::Other;
}

// The old file as an INI document; an empty one when there is no old file.
IniDocument OldFile(const std::filesystem::path& path)
{
    if (KindOf(path) == PathKind::Other)
        throw RunTimeError(ErrPathFileAccess,
                           "Project file " + Quoted(path) + " is not a regular file, so it is not replaced.");
    IniDocument::LoadState state = IniDocument::LoadState::Missing;
    IniDocument old = IniDocument::Load(path, &state);
    if (state == IniDocument::LoadState::Unreadable)
        throw RunTimeError(ErrPathFileAccess,
                           "Project file " + Quoted(path) + " cannot be read, so it is not replaced.");
    return old;
}

// Writes the keys of every section of `old` that the project does not own,
// as readers see them, in file order. A name or value holding a bare CR
// could not be written back, and one holding a NUL byte would make the file
// unreadable as a project: both are left out.
void WriteForeignSections(const IniDocument& old, FileObject& file)
{
    for (const std::string& section : old.SectionNames()) {
        if (IsProjectSection(section))
            continue;
        for (const auto& [key, value] : old.Keys(section))
            if ((section + key + value).find_first_of(std::string_view("\r\0", 2)) == std::string::npos)
                file.KeyValueWrite(section, key, value);
    }
}

// A project is read only from a regular file that can be opened for
// reading; the check never waits (a FIFO is never opened).
void CheckReadable(const std::filesystem::path& path)
{
    switch (KindOf(path)) {
    case PathKind::Missing:
        throw RunTimeError(ErrFileNotFound, "Project file " + Quoted(path) + " not found.");
    case PathKind::Other:
        throw RunTimeError(ErrPathFileAccess,
                           "Project file " + Quoted(path) + " is not a regular file, so it cannot be read.");
    case PathKind::Regular:
        break;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        throw RunTimeError(ErrPathFileAccess, "Project file " + Quoted(path) + " cannot be read.");
    ::close(fd);
}

// A NUL byte is never part of a text project: the file is damaged (a failed
// copy) or foreign, and a key holding one would silently read as missing.
void CheckNoNulByte(FileObject& file)
{
    if (const std::optional<std::size_t> line = file.FirstLineHolding('\0'))
        throw RunTimeError(ErrInvalidFileFormat, "Project file " + Quoted(file.FileName()) +
                                                     " is not a roundabout project: its line " +
                                                     std::to_string(*line) +
                                                     " holds a NUL byte, which a project file never holds "
                                                     "(the file may be damaged).");
}

// A file without a single section of a roundabout's description (random
// bytes, a program, a text in UTF-16, a settings file) is not read as the
// default roundabout.
void CheckHoldsAProject(FileObject& file)
{
    for (const std::string& section : file.SectionNames())
        if (IsDescriptionSection(section))
            return;
    throw RunTimeError(ErrInvalidFileFormat,
                       "Project file " + Quoted(file.FileName()) +
                           " is not a roundabout project: it holds none of the sections of a project "
                           "([CentreArea], [LegDetails], [Leg1], ...).");
}

// Every leg NoOfLegs announces must have its section: a file cut short
// would otherwise give legs made of creation values. Missing keys within a
// section still read as a new object's values.
void CheckLegSections(FileObject& file, int16_t n)
{
    for (int16_t i = 1; i <= n; ++i)
        if (!file.HasSection(LegSection(i)))
            throw RunTimeError(ErrInvalidFileFormat,
                               "Project file " + Quoted(file.FileName()) + ", section [" + LegDetailsSection +
                                   "], key NoOfLegs: " + std::to_string(n) + " legs, but the section [" +
                                   LegSection(i) + "] is missing; the file is incomplete.");
}

} // namespace

void LoadDataFromFile(FileObject& file, RoundaboutDataClass& data)
{
    CheckNoNulByte(file);
    CheckHoldsAProject(file);
    {
        SectionReader in(file, CentreAreaSection);
        CentreAreaClass& centre = data.CentreArea();
        centre.SetCentreIslandRadius(in.Real("CentreIslandRadius", "10"));
        centre.SetCirculatingRoadWidth(in.Real("CirculatingRoadWidth", "7"));
        centre.SetNoOfCirculatingLanes(in.Integer("NoOfCirculatingLanes", "1"));
        centre.SetCentreIslandEdgeType(in.Integer("CentreIslandEdgeType", "1"));
        SectionReader ex(file, ExportSection);
        centre.SetExportCentrePointX(ex.Real("CentreX", "0"));
        centre.SetExportCentrePointY(ex.Real("CentreY", "0"));
    }

    const int16_t n = SectionReader(file, LegDetailsSection).Integer("NoOfLegs", "0");
    constexpr int16_t maxLegs = RoundaboutDataClass::MaxNoOfLegs;
    if (n < 0 || n > maxLegs)
        throw RunTimeError(ErrInvalidCall, "Project file " + Quoted(file.FileName()) + ", section [" +
                                               LegDetailsSection + "], key NoOfLegs: " + std::to_string(n) +
                                               " legs; a project has 0 to " + std::to_string(maxLegs) + " legs.");
    CheckLegSections(file, n);

    for (int16_t i = 1; i <= n; ++i) {
        data.AddLeg();
        ReadLeg(file, i, *data.Leg(i));
    }

    for (int16_t i = 1; i <= n; ++i) {
        data.SetSpeedEnviro(i, SectionReader(file, LegSection(i)).Real("SpeedEnvironment", "0"));
        SectionReader flows(file, TrafficFlowSection);
        for (int16_t j = 1; j <= n; ++j)
            data.SetTrafficFlow(i, j, flows.Real(FlowKey(i, j), "0"));
    }
}

void SaveDataToFile(FileObject& file, const RoundaboutDataClass& data)
{
    // A file the reader would refuse is not written.
    for (int16_t i = 1; i <= data.NoOfLegs(); ++i) {
        const int16_t curves = data.Leg(i)->NoOfEntReverseCurves();
        if (curves > ReverseCurveListClass::MaxNoOfReverseCurves)
            throw RunTimeError(ErrOverflow, "Project file " + Quoted(file.FileName()) + ", section [" +
                                                LegSection(i) + "]: " + std::to_string(curves) +
                                                " approach curves. " + ReverseCurveListClass::TooManyCurvesText());
    }
    // A value that cannot be written (not finite, or holding a line break)
    // is reported with its section and key.
    WalkDescriptionKeys(data, [&file](const std::string& section, const std::string& key, auto text) {
        try {
            file.KeyValueWrite(section, key, text());
        } catch (const RunTimeError& e) {
            throw RunTimeError(e.Number(), "Project file " + Quoted(file.FileName()) + ", section [" + section +
                                               "], key " + key + ": the value cannot be written (" +
                                               e.Description() + ").");
        }
    });
}

void Load(const std::filesystem::path& path, RoundaboutDataClass& data, SettingsClass& settings, UserPrompt* prompt)
{
    CheckReadable(path);

    // Read into scratch objects; the costs and the view start from the
    // current ones, since keys missing from the file keep their values.
    RoundaboutDataClass fresh;
    auto costs = std::make_shared<AccidentSettingsClass>(*settings.AccidentSettings());
    auto view = std::make_shared<ViewSettingsClass>(*settings.ViewSettings());

    FileObject file;
    file.SetFileName(path);
    LoadDataFromFile(file, fresh);
    const MissingKeys missing = FindMissingKeys(file, fresh);
    costs->LoadDataFromFile(file);
    view->LoadDataFromFile(file);

    data = std::move(fresh);
    settings.SetAccidentSettings(std::move(costs));
    settings.SetViewSettings(std::move(view));
    data.SetDataChanged(false);
    settings.Clean();

    if (missing.count > 0 && prompt != nullptr)
        prompt->ShowMessage(MissingKeysMessage(path, missing), ApplicationTitle(), UserPrompt::Kind::Exclamation);
}

void Save(const std::filesystem::path& path, RoundaboutDataClass& data, SettingsClass& settings)
{
    const IniDocument old = OldFile(path);

    FileObject file;
    file.SetFileName(path);
    file.StartEmptyIni();
    SaveDataToFile(file, data);
    settings.AccidentSettings()->SaveDataToFile(file);
    settings.ViewSettings()->SaveDataToFile(file);
    WriteForeignSections(old, file);
    file.Flush();

    data.SetDataChanged(false);
    settings.Clean();
}

void ReadFromBytes(std::string_view bytes, RoundaboutDataClass& data, SettingsClass& settings)
{
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
    if (ec)
        dir = "/tmp";
    std::string name = (dir / "tolve-project-XXXXXX.rnd").string();
    const int fd = mkstemps(name.data(), 4);
    if (fd < 0)
        throw RunTimeError(ErrPathFileAccess, "Cannot create a temporary project file in " + Quoted(dir) + ".");

    struct Remove {
        std::string name;
        ~Remove() { ::unlink(name.c_str()); }
    } remove{name};

    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put <= 0)
            break;
        done += static_cast<std::size_t>(put);
    }
    ::close(fd);
    if (done != bytes.size())
        throw RunTimeError(ErrPathFileAccess, "Cannot write the temporary project file " + Quoted(name) + ".");

    Load(name, data, settings);
}

} // namespace tolve::ProjectFile
