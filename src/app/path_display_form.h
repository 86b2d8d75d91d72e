#pragma once

#include <QDialog>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "geometry/vehicle_path.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tolve {

class RoundaboutAccClass;
class RoundaboutDataClass;
class SelectAllVPathsDetailsForm;
class SelectAllVPathsFromLegDetailsForm;
class SelectVPathsDetailsForm;
class UserPrompt;
class AppPrompt;

// "Select Vehicle Paths to be Displayed": chooses which vehicle paths the
// main window draws, as a list of path identities, in one of nine ways
// (PathSelectionOption): none; all paths of chosen types, all paths from
// one leg or single paths, each chosen in a detail dialog; or the paths
// behind one kind of predicted accident at a chosen leg, which are found on
// a temporary copy of the roundabout with every path and accident rate
// generated.
//
// OK and Cancel only hide the dialog: the chosen option, the leg entries and
// the working list survive between showings. Cancel, Esc and the title-bar
// button all cancel. Closing the hidden dialog (after New and Open) unloads
// it; the next use loads it again, fresh.
class SelectVehiclePathsForm : public QDialog {
    Q_OBJECT
public:
    enum Option : int16_t {
        NoPaths = 0,
        AllOfType = 1,
        AllFromLeg = 2,
        Selected = 3,
        SingleVehicle = 4,
        RearEnd = 5,
        EnteringCirculating = 6,
        ExitingCirculating = 7,
        Sideswipe = 8,
    };
    enum ButtonIndex { OKButton = 0, CancelButton = 1, EditDetailsButton = 2 };

    // Messages of the path generation for the accident options go to the
    // prompt, and the detail dialogs are shown through it.
    explicit SelectVehiclePathsForm(AppPrompt& prompt, QWidget* parent = nullptr);
    ~SelectVehiclePathsForm() override;

    // ---- the main window's protocol
    // The description (the main window's own, only read); setting it also
    // decides whether options 7 and 8 are available.
    void SetRoundaboutData(const RoundaboutDataClass* data);
    // The main window's list, refilled on OK.
    void SetVPathIDSelList(VPathIDListClass* list) { selList_ = list; }
    void SetDataFilename(const std::filesystem::path& name) { dataFilename_ = name; }
    // Prepares the controls before a showing; resets the dialog when it is
    // fresh or the numbers of legs or circulating lanes have changed.
    void Init_WkData();
    // The next Init_WkData resets the dialog.
    void Make_Fresh();

    int16_t PathSelectionOption() const;
    const VPathIDListClass& WorkList() const { return workList_; }
    bool IsFresh() const { return rememberedLanes_ == -1 || rememberedLegs_ == -1; }
    bool IsLoaded() const { return loaded_; }
    // Unloads the hidden dialog and its three detail dialogs (a visible
    // one is cancelled); the next use loads it again.
    void Unload();

    QLabel* Label1() const { return label1_; }
    QRadioButton* optData(int index) const { return optData_.at(static_cast<std::size_t>(index)); }
    QWidget* fraData(int index) const { return fraData_.at(static_cast<std::size_t>(index)); }
    QLabel* labData(int index) const { return labData_.at(static_cast<std::size_t>(index)); }
    QComboBox* cboData(int index) const { return cboData_.at(static_cast<std::size_t>(index)); }
    QPushButton* cmdButton(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }

    SelectAllVPathsDetailsForm& AllDetailsForm() { return *allDetails_; }
    SelectAllVPathsFromLegDetailsForm& FromLegDetailsForm() { return *fromLegDetails_; }
    SelectVPathsDetailsForm& PathsDetailsForm() { return *pathsDetails_; }

    // ---- the accident builders, on the results of a roundabout whose
    // every path and accident rate has been generated. pathType is the type
    // of the entering-side models: 1 (CAL) with one circulating lane, 2
    // (SIIL) with more. A leg of 0 gives an empty list.
    static VPathIDListClass BuildSVehSelection(const RoundaboutAccClass& acc, int16_t leg, int16_t pathType);
    static VPathIDListClass BuildRearEndSelection(const RoundaboutAccClass& acc, int16_t leg, int16_t pathType);
    static VPathIDListClass BuildEntCirSelection(const RoundaboutAccClass& acc, int16_t leg, int16_t pathType);
    static VPathIDListClass BuildExitCirSelection(const RoundaboutAccClass& acc, int16_t exitLeg);
    static VPathIDListClass BuildSideSwipeSelection(const RoundaboutAccClass& acc, int16_t fromLeg, int16_t toLeg);
    // The selection of an accident option (4 to 8) for the description:
    // a temporary roundabout with the layout, every vehicle path and every
    // accident rate generated, then the option's builder. Messages of the
    // generation go to prompt (may be nullptr). Errors reach the caller.
    static VPathIDListClass BuildAccidentSelection(const RoundaboutDataClass& data, int16_t option, int16_t leg,
                                                   int16_t toLeg, UserPrompt* prompt);

    // Cancel, also for Esc.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Load();
    void UpdateControls(int16_t option);
    void EnableOptions();
    void FillLegLists();
    void BuildSelection();
    void ButtonClicked(int index);
    void EditDetails();
    int16_t LegOfList(int index) const;
    int16_t CirculatingLanes() const;

    AppPrompt& prompt_;
    const RoundaboutDataClass* data_ = nullptr;
    VPathIDListClass* selList_ = nullptr;
    VPathIDListClass workList_;
    std::filesystem::path dataFilename_;
    bool exitCirAvailable_ = false;
    bool sideSwipeAvailable_ = false;
    int16_t rememberedLanes_ = -1;
    int16_t rememberedLegs_ = -1;
    bool loaded_ = false;

    QLabel* label1_ = nullptr;
    std::array<QRadioButton*, 9> optData_{};
    std::array<QWidget*, 5> fraData_{};
    std::array<QLabel*, 6> labData_{};
    std::array<QComboBox*, 6> cboData_{};
    std::array<QPushButton*, 3> buttons_{};

    std::unique_ptr<SelectAllVPathsDetailsForm> allDetails_;
    std::unique_ptr<SelectAllVPathsFromLegDetailsForm> fromLegDetails_;
    std::unique_ptr<SelectVPathsDetailsForm> pathsDetails_;
};

} // namespace tolve
