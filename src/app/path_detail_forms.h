#pragma once

#include <QDialog>
#include <QRect>

#include <array>
#include <cstdint>
#include <filesystem>

#include "geometry/vehicle_path.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace tolve {

class RoundaboutDataClass;

// Appends the identity {from, to, type} to the end of list.
void AppendVPathID(VPathIDListClass& list, int16_t from, int16_t to, int16_t type);

// What the path detail dialogs share: the description they read, the list
// that receives their result, the code of the button that closed them and
// the refresh request of the path selection dialog.
//
// The dialogs are only hidden by OK and Cancel, so their controls keep
// their state between showings, and the window its place (centred on the
// screen when loaded, and again when its size has changed). Closing a visible dialog with the title-bar
// button, or with Esc, counts as Cancel. Closing a hidden one (the main
// window does so after New and Open) unloads it: its controls return to
// their first state and the next showing loads it again.
class VPathDetailsDialog : public QDialog {
    Q_OBJECT
public:
    // CommandButtonCode: the index of the button pressed.
    static constexpr int16_t CommandOK = 0;
    static constexpr int16_t CommandCancel = 1;

    void SetRoundaboutData(const RoundaboutDataClass* data) { data_ = data; }
    const RoundaboutDataClass* RoundaboutData() const { return data_; }
    void SetVPathIDSelList(VPathIDListClass* list) { selList_ = list; }
    void SetDataFilename(const std::filesystem::path& name) { dataFilename_ = name; }
    const std::filesystem::path& DataFilename() const { return dataFilename_; }
    void SetToRefresh(bool refresh) { toRefresh_ = refresh; }
    bool ToRefresh() const { return toRefresh_; }
    int16_t CommandButton() const { return commandButton_; }
    int16_t OK() const { return CommandOK; }

    // The dialog's own list, rebuilt by OK.
    const VPathIDListClass& WorkList() const { return workList_; }
    bool IsLoaded() const { return loaded_; }
    // Unloads the hidden dialog (a visible one is cancelled): its controls
    // return to their first state and the next showing loads it again.
    void Unload();

    // Cancel, also for Esc.
    void reject() override;

protected:
    explicit VPathDetailsDialog(QWidget* parent);

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // Each showing: refresh the controls when asked to.
    virtual void Activate() = 0;
    // The controls as a newly loaded dialog shows them.
    virtual void ResetControls() = 0;
    // OK: build the result into the work list; the dialog then copies it
    // into the caller's list.
    virtual void BuildSelection() = 0;
    // After the result has been handed over on OK.
    virtual void AfterOK() {}
    // A button other than OK and Cancel.
    virtual void OtherButton(int16_t) {}

    // Sets CommandButton and, for OK and Cancel, ends the dialog.
    void ButtonClicked(int16_t index);
    void EnsureLoaded();
    // Number of circulating lanes of the description (0 without one).
    int16_t NoOfCirculatingLanes() const;
    int16_t NoOfLegs() const;
    int16_t LegTypeOf(int16_t leg) const;
    // Fixed dialog border, no minimise or maximise button.
    void MakeFixedDialog(const char* caption);
    QPushButton* MakeButton(const char* caption, int16_t index);

    VPathIDListClass workList_;

private:
    const RoundaboutDataClass* data_ = nullptr;
    VPathIDListClass* selList_ = nullptr;
    std::filesystem::path dataFilename_;
    bool toRefresh_ = false;
    bool loaded_ = false;
    // Where the window's client area stood when it was last hidden.
    QRect lastPlace_;
    int16_t commandButton_ = CommandOK;
};

// "Select Types of Vehicle Paths": every entry leg to every exit leg, for
// each path type checked.
class SelectAllVPathsDetailsForm : public VPathDetailsDialog {
    Q_OBJECT
public:
    explicit SelectAllVPathsDetailsForm(QWidget* parent = nullptr);

    QLabel* Label1() const { return label1_; }
    QCheckBox* chkData(int index) const { return chkData_.at(static_cast<std::size_t>(index)); }
    QPushButton* cmdButton(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }

protected:
    void Activate() override;
    void ResetControls() override;
    void BuildSelection() override;

private:
    void ApplyLaneRules();

    QLabel* label1_ = nullptr;
    std::array<QCheckBox*, 3> chkData_{};
    std::array<QPushButton*, 2> buttons_{};
};

// "Select All Vehicle Paths From Leg": one entry leg to every exit leg, for
// each path type checked. OK also writes the choice into the section
// DEF_SelectAllVPathsFromLegDetailsForm of the project file, or of
// default.ini in the user data folder while the project has no file.
class SelectAllVPathsFromLegDetailsForm : public VPathDetailsDialog {
    Q_OBJECT
public:
    static constexpr const char* SettingsSection = "DEF_SelectAllVPathsFromLegDetailsForm";

    explicit SelectAllVPathsFromLegDetailsForm(QWidget* parent = nullptr);

    QLabel* Label2() const { return label2_; }
    QLabel* labTextInclude() const { return labTextInclude_; }
    QComboBox* cboData(int index) const { return index == 0 ? cboData_ : nullptr; }
    QCheckBox* chkData(int index) const { return chkData_.at(static_cast<std::size_t>(index)); }
    QPushButton* cmdButton(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }

    // The file SaveSettings writes: the project file when it exists, else
    // default.ini in the user data folder.
    std::filesystem::path SettingsFile() const;

protected:
    void Activate() override;
    void ResetControls() override;
    void BuildSelection() override;
    void AfterOK() override;

private:
    void FillLegList();
    void ApplyLaneRules();
    void SaveSettings();
    int16_t SelectedFromLeg() const;

    QLabel* label2_ = nullptr;
    QComboBox* cboData_ = nullptr;
    QLabel* labTextInclude_ = nullptr;
    std::array<QCheckBox*, 3> chkData_{};
    std::array<QPushButton*, 2> buttons_{};
};

} // namespace tolve
