/*
 * Reads, writes and copies the program settings kept in three INI sections: folders, help file and
 * editor; seven accident costs; and the drawing view. SettingsClass owns one shared instance of
 * each part. Its constructors and Initialize create them, and its setters replace them only with
 * non-null ones, so the parts are never null. Its LoadDataFromFile and SaveDataToFile open one
 * FileObject on DefFilename and pass it through the general, cost and view parts in that order.
 * Each part's CopyDataTo resets the destination to defaults before copying. Change flags belong to
 * the parts, and SettingsClass only combines or clears them.
 */
#include "model/settings.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "geometry/constants.h"
#include "model/number_format.h"
#include "model/process_globals.h"
#include "model/utility_file_ops.h"

namespace tolve {

namespace {

// Relative to the program's data folder, where LoadDataFromFile checks for it; when it is missing
// there, the fallback below is used instead.
constexpr const char* DefaultHelpFile = "help\\TolveHelp.chm";
constexpr const char* FallbackHelpFile = "help\\readme.htm";
constexpr const char* DefaultEditor = "notepad.exe";
constexpr double DefaultScaleFactor = 1000;

// A relative path stored with backslashes, read with "/".
std::filesystem::path StoredRelativePath(std::string text)
{
    // For example, "help\TolveHelp.chm" becomes "help/TolveHelp.chm", so the name can be joined to
    // a folder path on this platform.
    std::replace(text.begin(), text.end(), '\\', '/');
    return std::filesystem::path(text);
}

std::string ReadTrimmed(FileObject& file, const char* section, const char* key, const std::string& defaultText)
{
    return TrimBlanks(file.KeyValueString(section, key, defaultText));
}

// The number of the key, or the number of its default text when the value
// read is not a number.
double ReadNumberOrDefault(FileObject& file, const char* section, const char* key, const char* defaultText)
{
    // A value that is present but not a number, such as "abc", falls back to the default text
    // rather than to the current field value.
    std::optional<double> value = ParseDecimal(ReadTrimmed(file, section, key, defaultText));
    // The dereference relies on every caller passing default text that parses; all callers here
    // pass numeric literals.
    return value ? *value : *ParseDecimal(defaultText);
}

// The bearing folded into [0, 2 pi).
double FoldDirection(double direction)
{
    if (!std::isfinite(direction)) {
        return direction; // left for the number writer to refuse
    }
    // fmod keeps the sign of its first argument, so -1.0 gives -1.0 here and becomes 2 pi - 1
    // below.
    double folded = std::fmod(direction, TwoPi);
    if (folded < 0) {
        folded += TwoPi;
    }
    // A tiny negative remainder plus 2 pi can round up to exactly 2 pi, which this maps back to 0
    // so the half-open range holds.
    if (folded >= TwoPi) {
        folded = 0;
    }
    // Adding 0.0 turns a -0.0 (from fmod of -0.0) into +0.0, so the value is never written out as
    // a negative zero.
    return folded + 0.0;
}

struct CostKey {
    const char* key;
    double (AccidentSettingsClass::*get)() const;
    void (AccidentSettingsClass::*set)(double);
};

// One row per cost, pairing its INI key with the getter and setter. CopyDataTo, LoadDataFromFile
// and SaveDataToFile all walk these seven rows in the same order, so a new cost needs only a new
// row.
constexpr CostKey CostKeys[] = {
    {"SVeh_AccidentCost_PriorToGiveway", &AccidentSettingsClass::SVeh_PriorToGivewayLineAccCost,
     &AccidentSettingsClass::SetSVeh_PriorToGivewayLineAccCost},
    {"SVeh_AccidentCost_AfterTheGiveway", &AccidentSettingsClass::SVeh_AfterTheGivewayLineAccCost,
     &AccidentSettingsClass::SetSVeh_AfterTheGivewayLineAccCost},
    {"RearEnd_AccidentCost", &AccidentSettingsClass::RearEndAccCost, &AccidentSettingsClass::SetRearEndAccCost},
    {"EntCir_AccidentCost", &AccidentSettingsClass::EntCirAccCost, &AccidentSettingsClass::SetEntCirAccCost},
    {"SideSwipe_AccidentCost", &AccidentSettingsClass::SideSwipeAccCost,
     &AccidentSettingsClass::SetSideSwipeAccCost},
    {"ExitCir_AccidentCost", &AccidentSettingsClass::ExitCirAccCost, &AccidentSettingsClass::SetExitCirAccCost},
    {"Other_AccidentCost", &AccidentSettingsClass::OtherAccCost, &AccidentSettingsClass::SetOtherAccCost},
};

} // namespace

// ---------------------------------------------------------------- general

void GeneralSettingsClass::Initialize() { *this = GeneralSettingsClass(); }

void GeneralSettingsClass::CopyDataTo(GeneralSettingsClass& dest) const
{
    // Initialize resets the flag, and these setters do not set it, so the destination ends clean
    // whatever the source flag was.
    dest.Initialize();
    dest.SetDataDir(dataDir_);
    dest.SetTemplateDir(templateDir_);
    dest.SetHelpFilename(helpFilename_);
    dest.SetEditor(editor_);
}

void GeneralSettingsClass::LoadDataFromFile(FileObject& file)
{
    const std::filesystem::path dataFolder = UserDataFolder();
    const std::filesystem::path defaultDataDir = dataFolder / "data";
    const std::filesystem::path defaultTemplateDir = dataFolder / "templates";

    dataDir_ = ReadTrimmed(file, GeneralSettingsSection, "DataDir", defaultDataDir.string());
    // A folder that exists but cannot be entered counts as missing too, because DirExists also
    // asks for search permission.
    if (!UtilityFileOps::DirExists(dataDir_)) {
        dataDir_ = defaultDataDir;
    }
    templateDir_ = ReadTrimmed(file, GeneralSettingsSection, "TemplateDir", defaultTemplateDir.string());
    if (!UtilityFileOps::DirExists(templateDir_)) {
        templateDir_ = defaultTemplateDir;
    }
    helpFilename_ = StoredRelativePath(ReadTrimmed(file, GeneralSettingsSection, "HelpFile", DefaultHelpFile));
    // The program's read-only files (help included) lie in its data folder.
    const std::filesystem::path programFolder = ProgramDataFolder();
    // The fallback name itself is not checked for existence.
    if (programFolder.empty() || !UtilityFileOps::FileExists(programFolder / helpFilename_)) {
        helpFilename_ = StoredRelativePath(FallbackHelpFile);
    }
    editor_ = ReadTrimmed(file, GeneralSettingsSection, "DefaultEditor", DefaultEditor);
}

void GeneralSettingsClass::SaveDataToFile(FileObject& file) const
{
    file.KeyValueWrite(GeneralSettingsSection, "DataDir", dataDir_.string());
    file.KeyValueWrite(GeneralSettingsSection, "TemplateDir", templateDir_.string());
    file.KeyValueWrite(GeneralSettingsSection, "HelpFile", helpFilename_.string());
    file.KeyValueWrite(GeneralSettingsSection, "DefaultEditor", editor_);
}

// ---------------------------------------------------------------- costs

void AccidentSettingsClass::Initialize() { *this = AccidentSettingsClass(); }

void AccidentSettingsClass::CopyDataTo(AccidentSettingsClass& dest) const
{
    // The cost setters do not touch the change flag, so after this reset the destination is always
    // clean.
    dest.Initialize();
    for (const CostKey& cost : CostKeys) {
        (dest.*cost.set)((this->*cost.get)());
    }
}

void AccidentSettingsClass::LoadDataFromFile(FileObject& file)
{
    for (const CostKey& cost : CostKeys) {
        const double current = (this->*cost.get)();
        // With the current value as default text, a missing key parses back to the current cost. A
        // non-finite current value gets empty default text instead.
        std::optional<double> value = ParseDecimal(ReadTrimmed(file, AccidentCostSection, cost.key,
                                                               std::isfinite(current) ? FormatReal(current) : ""));
        // Zero is accepted; a negative cost such as "-5" or an unparsable value leaves the field
        // unchanged.
        if (value && *value >= 0) {
            (this->*cost.set)(*value);
        }
    }
}

void AccidentSettingsClass::SaveDataToFile(FileObject& file) const
{
    for (const CostKey& cost : CostKeys) {
        // Fractions are lost, so a cost of 29600.4 is written and read back as a whole number.
        file.KeyValueWrite(AccidentCostSection, cost.key, FormatWholeNumber((this->*cost.get)()));
    }
}

// ---------------------------------------------------------------- view

void ViewSettingsClass::Initialize() { *this = ViewSettingsClass(); }

void ViewSettingsClass::CopyDataTo(ViewSettingsClass& dest) const
{
    dest.Initialize();
    dest.SetScaleFactor(scaleFactor_);
    dest.SetDirection(direction_);
    dest.SetShowNorth(showNorth_);
    dest.SetShowLegNumbers(showLegNumbers_);
    // Must come last: each setter above sets the flag to true, and this restores the source's
    // flag.
    dest.SetIsDirty(dirty_);
}

void ViewSettingsClass::LoadDataFromFile(FileObject& file)
{
    // ParseDecimal only answers finite numbers.
    const double scale = ReadNumberOrDefault(file, ViewSettingsSection, "Scale", "1000");
    // Zero or a negative scale, such as "-2", becomes 1000.
    scaleFactor_ = scale > 0 ? scale : DefaultScaleFactor;
    direction_ = FoldDirection(ReadNumberOrDefault(file, ViewSettingsSection, "Direction", "0"));
    // Any positive number switches it on, so "0.5" reads as true and "0" or "-1" as false.
    showNorth_ = ReadNumberOrDefault(file, ViewSettingsSection, "ShowNorth", "1") > 0;
    showLegNumbers_ = ReadNumberOrDefault(file, ViewSettingsSection, "ShowLegNo", "1") > 0;
}

void ViewSettingsClass::SaveDataToFile(FileObject& file) const
{
    // The scale is written as a whole number; a positive scale below one
    // half would be written 0, which reads back as no scale at all (the
    // default), so it is written as the smallest whole scale, 1.
    const double scale = scaleFactor_ > 0 && scaleFactor_ < 1 ? 1.0 : scaleFactor_;
    file.KeyValueWrite(ViewSettingsSection, "Scale", FormatWholeNumber(scale));
    // Folded again because a setter may have stored any value, for example 7.0 is written as about
    // 0.7168.
    file.KeyValueWrite(ViewSettingsSection, "Direction", FormatFixed(FoldDirection(direction_), 10));
    file.KeyValueWrite(ViewSettingsSection, "ShowNorth", FormatFlag(showNorth_));
    file.KeyValueWrite(ViewSettingsSection, "ShowLegNo", FormatFlag(showLegNumbers_));
}

// ---------------------------------------------------------------- settings

SettingsClass::SettingsClass()
    : general_(std::make_shared<GeneralSettingsClass>()),
      accident_(std::make_shared<AccidentSettingsClass>()),
      view_(std::make_shared<ViewSettingsClass>())
{
}

// Each part is duplicated, so the copy and the original never share a part object.
SettingsClass::SettingsClass(const SettingsClass& other)
    : defFilename_(other.defFilename_),
      general_(std::make_shared<GeneralSettingsClass>(*other.general_)),
      accident_(std::make_shared<AccidentSettingsClass>(*other.accident_)),
      view_(std::make_shared<ViewSettingsClass>(*other.view_))
{
}

SettingsClass& SettingsClass::operator=(const SettingsClass& other)
{
    // Without this check, self-assignment would rebuild each part from itself, which is needless
    // work.
    if (this != &other) {
        defFilename_ = other.defFilename_;
        general_ = std::make_shared<GeneralSettingsClass>(*other.general_);
        accident_ = std::make_shared<AccidentSettingsClass>(*other.accident_);
        view_ = std::make_shared<ViewSettingsClass>(*other.view_);
    }
    return *this;
}

void SettingsClass::Initialize()
{
    defFilename_.clear();
    // Fresh objects rather than resetting in place, so parts handed out earlier keep their old
    // values.
    general_ = std::make_shared<GeneralSettingsClass>();
    accident_ = std::make_shared<AccidentSettingsClass>();
    view_ = std::make_shared<ViewSettingsClass>();
}

void SettingsClass::SetGeneralSettings(std::shared_ptr<GeneralSettingsClass> v)
{
    // A null pointer is ignored, which keeps the never-null rule the other members dereference on.
    if (v) {
        general_ = std::move(v);
    }
}

void SettingsClass::SetAccidentSettings(std::shared_ptr<AccidentSettingsClass> v)
{
    if (v) {
        accident_ = std::move(v);
    }
}

void SettingsClass::SetViewSettings(std::shared_ptr<ViewSettingsClass> v)
{
    if (v) {
        view_ = std::move(v);
    }
}

void SettingsClass::CopyDataTo(SettingsClass& dest) const
{
    // Hold the parts in case dest is this object.
    const std::shared_ptr<GeneralSettingsClass> general = general_;
    const std::shared_ptr<AccidentSettingsClass> accident = accident_;
    const std::shared_ptr<ViewSettingsClass> view = view_;
    const std::filesystem::path defFilename = defFilename_;
    // After this, dest's parts are fresh defaults; when dest is this object, the held pointers
    // above still hold the old values to copy from.
    dest.Initialize();
    dest.SetDefFilename(defFilename);
    general->CopyDataTo(*dest.general_);
    accident->CopyDataTo(*dest.accident_);
    view->CopyDataTo(*dest.view_);
}

void SettingsClass::LoadDataFromFile()
{
    FileObject file;
    file.SetFileName(defFilename_);
    // Only the general part starts from defaults; costs keep their current values for keys the
    // file lacks, and the view fields are all reassigned.
    general_ = std::make_shared<GeneralSettingsClass>();
    general_->LoadDataFromFile(file);
    accident_->LoadDataFromFile(file);
    view_->LoadDataFromFile(file);
}

void SettingsClass::SaveDataToFile()
{
    FileObject file;
    file.SetFileName(defFilename_);
    general_->SaveDataToFile(file);
    accident_->SaveDataToFile(file);
    view_->SaveDataToFile(file);
    // Each part only sets keys on the FileObject; nothing reaches the file until this call.
    file.Flush();
}

// True when any one of the three parts has its flag set.
bool SettingsClass::IsDirty() const { return accident_->IsDirty() || general_->IsDirty() || view_->IsDirty(); }

void SettingsClass::Clean()
{
    accident_->Clean();
    general_->Clean();
    view_->Clean();
}

} // namespace tolve
