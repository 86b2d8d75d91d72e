#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "model/file_object.h"

namespace tolve {

// Section names of the settings in default.ini and in project files.
inline constexpr const char* GeneralSettingsSection = "DEF_General";
inline constexpr const char* AccidentCostSection = "DEF_AccidentCost";
inline constexpr const char* ViewSettingsSection = "DEF_VIEW";

// Folders, help file and editor. Kept in default.ini only.
class GeneralSettingsClass {
public:
    GeneralSettingsClass() = default;

    void Initialize();
    void CopyDataTo(GeneralSettingsClass& dest) const;
    // Reads section DEF_General. Defaults: the data folder's "data" and
    // "templates" subfolders (also used when the folder read does not
    // exist), "help\TolveHelp.chm" (or "help\readme.htm" when the program
    // folder lacks the help file), "notepad.exe". A stored help file name
    // with backslashes is held with "/".
    void LoadDataFromFile(FileObject& file);
    void SaveDataToFile(FileObject& file) const;

    const std::filesystem::path& DataDir() const { return dataDir_; }
    void SetDataDir(const std::filesystem::path& v) { dataDir_ = v; }
    const std::filesystem::path& TemplateDir() const { return templateDir_; }
    void SetTemplateDir(const std::filesystem::path& v) { templateDir_ = v; }
    const std::filesystem::path& HelpFilename() const { return helpFilename_; }
    void SetHelpFilename(const std::filesystem::path& v) { helpFilename_ = v; }
    const std::string& Editor() const { return editor_; }
    void SetEditor(const std::string& v) { editor_ = v; }

    bool IsDirty() const { return dirty_; }
    void SetIsDirty(bool v) { dirty_ = v; }
    void Clean() { dirty_ = false; }
    void MakeDirty() { dirty_ = true; }

private:
    std::filesystem::path dataDir_;
    std::filesystem::path templateDir_;
    std::filesystem::path helpFilename_;
    std::string editor_;
    bool dirty_ = false;
};

// The cost of one accident of each of seven kinds, in dollars.
class AccidentSettingsClass {
public:
    AccidentSettingsClass() = default;

    void Initialize();
    void CopyDataTo(AccidentSettingsClass& dest) const;
    // Reads section DEF_AccidentCost: a key that is missing, not a number or
    // negative leaves its cost as it is.
    void LoadDataFromFile(FileObject& file);
    // Writes each cost rounded to a whole number.
    void SaveDataToFile(FileObject& file) const;

    double SVeh_PriorToGivewayLineAccCost() const { return sVehPrior_; }
    void SetSVeh_PriorToGivewayLineAccCost(double v) { sVehPrior_ = v; }
    double SVeh_AfterTheGivewayLineAccCost() const { return sVehAfter_; }
    void SetSVeh_AfterTheGivewayLineAccCost(double v) { sVehAfter_ = v; }
    double RearEndAccCost() const { return rearEnd_; }
    void SetRearEndAccCost(double v) { rearEnd_ = v; }
    double EntCirAccCost() const { return entCir_; }
    void SetEntCirAccCost(double v) { entCir_ = v; }
    double SideSwipeAccCost() const { return sideSwipe_; }
    void SetSideSwipeAccCost(double v) { sideSwipe_ = v; }
    double ExitCirAccCost() const { return exitCir_; }
    void SetExitCirAccCost(double v) { exitCir_ = v; }
    double OtherAccCost() const { return other_; }
    void SetOtherAccCost(double v) { other_ = v; }

    // The built-in cost of each kind as text.
    static std::string CODED_ACCIDENT_COST_SVEH_PRIORTOGIVEWAYLINE() { return "285000"; }
    static std::string CODED_ACCIDENT_COST_SVEH_AFTERGIVEWAYLINE() { return "166600"; }
    static std::string CODED_ACCIDENT_COST_REAREND() { return "29600"; }
    static std::string CODED_ACCIDENT_COST_ENTCIR() { return "70100"; }
    static std::string CODED_ACCIDENT_COST_SIDESWIPE() { return "75600"; }
    static std::string CODED_ACCIDENT_COST_EXITCIR() { return "94900"; }
    static std::string CODED_ACCIDENT_COST_OTHER() { return "139500"; }

    bool IsDirty() const { return dirty_; }
    void SetIsDirty(bool v) { dirty_ = v; }
    void Clean() { dirty_ = false; }
    void MakeDirty() { dirty_ = true; }

private:
    double sVehPrior_ = 285000;
    double sVehAfter_ = 166600;
    double rearEnd_ = 29600;
    double entCir_ = 70100;
    double sideSwipe_ = 75600;
    double exitCir_ = 94900;
    double other_ = 139500;
    bool dirty_ = false;
};

// Drawing scale, north direction and the display switches. Its setters mark
// the part changed.
class ViewSettingsClass {
public:
    ViewSettingsClass() = default;

    void Initialize();
    // Copies the values and the change flag.
    void CopyDataTo(ViewSettingsClass& dest) const;
    // Reads section DEF_VIEW without touching the change flag. A Scale that
    // is not a number greater than 0 reads as 1000; Direction is folded into
    // [0, 2 pi); the switches are on when their value is greater than 0.
    void LoadDataFromFile(FileObject& file);
    // Scale as a whole number, Direction folded into [0, 2 pi) with ten
    // decimals, the switches as "1" / "0".
    void SaveDataToFile(FileObject& file) const;

    double ScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(double v) { scaleFactor_ = v; dirty_ = true; }
    double Direction() const { return direction_; }
    void SetDirection(double v) { direction_ = v; dirty_ = true; }
    bool ShowNorth() const { return showNorth_; }
    void SetShowNorth(bool v) { showNorth_ = v; dirty_ = true; }
    bool ShowLegNumbers() const { return showLegNumbers_; }
    void SetShowLegNumbers(bool v) { showLegNumbers_ = v; dirty_ = true; }

    bool IsDirty() const { return dirty_; }
    void SetIsDirty(bool v) { dirty_ = v; }
    void Clean() { dirty_ = false; }
    void MakeDirty() { dirty_ = true; }

private:
    double scaleFactor_ = 1000;
    double direction_ = 0;
    bool showNorth_ = true;
    bool showLegNumbers_ = true;
    bool dirty_ = false;
};

// The settings bound to one INI file. The three parts are shared objects:
// a part fetched from the settings stays valid after Initialize or
// LoadDataFromFile replaced it, but is then no longer the one in use. Copying
// a SettingsClass copies its parts (deep copy).
class SettingsClass {
public:
    SettingsClass();
    SettingsClass(const SettingsClass& other);
    SettingsClass& operator=(const SettingsClass& other);

    void Initialize();

    const std::filesystem::path& DefFilename() const { return defFilename_; }
    void SetDefFilename(const std::filesystem::path& v) { defFilename_ = v; }

    const std::shared_ptr<GeneralSettingsClass>& GeneralSettings() const { return general_; }
    void SetGeneralSettings(std::shared_ptr<GeneralSettingsClass> v);
    const std::shared_ptr<AccidentSettingsClass>& AccidentSettings() const { return accident_; }
    void SetAccidentSettings(std::shared_ptr<AccidentSettingsClass> v);
    const std::shared_ptr<ViewSettingsClass>& ViewSettings() const { return view_; }
    void SetViewSettings(std::shared_ptr<ViewSettingsClass> v);

    void CopyDataTo(SettingsClass& dest) const;
    // Reads DefFilename: a new general part, then the cost and view parts in
    // place. Raises nothing; touches no change flag.
    void LoadDataFromFile();
    // Writes the general, cost and view parts into DefFilename, keeping every
    // other section of the file. The file is replaced safely in one go; when
    // it cannot be written RunTimeError(ErrPathFileAccess) naming it is raised
    // and the old file stays as it was. Touches no change flag.
    void SaveDataToFile();

    const std::filesystem::path& DataDir() const { return general_->DataDir(); }
    void SetDataDir(const std::filesystem::path& v) { general_->SetDataDir(v); }
    const std::filesystem::path& TemplateDir() const { return general_->TemplateDir(); }
    void SetTemplateDir(const std::filesystem::path& v) { general_->SetTemplateDir(v); }
    const std::filesystem::path& HelpFilename() const { return general_->HelpFilename(); }
    void SetHelpFilename(const std::filesystem::path& v) { general_->SetHelpFilename(v); }
    const std::string& Editor() const { return general_->Editor(); }
    void SetEditor(const std::string& v) { general_->SetEditor(v); }

    double SVeh_PriorToGivewayLineAccCost() const { return accident_->SVeh_PriorToGivewayLineAccCost(); }
    void SetSVeh_PriorToGivewayLineAccCost(double v) { accident_->SetSVeh_PriorToGivewayLineAccCost(v); }
    double SVeh_AfterTheGivewayLineAccCost() const { return accident_->SVeh_AfterTheGivewayLineAccCost(); }
    void SetSVeh_AfterTheGivewayLineAccCost(double v) { accident_->SetSVeh_AfterTheGivewayLineAccCost(v); }
    double RearEndAccCost() const { return accident_->RearEndAccCost(); }
    void SetRearEndAccCost(double v) { accident_->SetRearEndAccCost(v); }
    double EntCirAccCost() const { return accident_->EntCirAccCost(); }
    void SetEntCirAccCost(double v) { accident_->SetEntCirAccCost(v); }
    double SideSwipeAccCost() const { return accident_->SideSwipeAccCost(); }
    void SetSideSwipeAccCost(double v) { accident_->SetSideSwipeAccCost(v); }
    double ExitCirAccCost() const { return accident_->ExitCirAccCost(); }
    void SetExitCirAccCost(double v) { accident_->SetExitCirAccCost(v); }
    double OtherAccCost() const { return accident_->OtherAccCost(); }
    void SetOtherAccCost(double v) { accident_->SetOtherAccCost(v); }

    bool IsDirty() const;
    void Clean();

private:
    std::filesystem::path defFilename_;
    std::shared_ptr<GeneralSettingsClass> general_;
    std::shared_ptr<AccidentSettingsClass> accident_;
    std::shared_ptr<ViewSettingsClass> view_;
};

} // namespace tolve
