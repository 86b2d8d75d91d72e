#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "app/path_detail_forms.h"

class QButtonGroup;
class QGroupBox;
class QRadioButton;
class QTableWidget;

namespace tolve {

class AppPrompt;

// "Select Paths to be Displayed": single vehicle paths, each a row of a
// read-only grid (from leg, to leg, path type), added, changed and removed
// through the frame "Edit Path Detail". The last grid row is always the
// blank entry row; Update on it adds a path, Update on another row changes
// that row. OK turns the grid into path identities in the caller's list.
//
// Rows are counted as the grid shows them: row 0 is the header, rows 1 to
// Rows() - 2 hold paths and row Rows() - 1 is the blank entry row.
class SelectVPathsDetailsForm : public VPathDetailsDialog {
    Q_OBJECT
public:
    enum ButtonIndex { OKButton = 0, CancelButton = 1, UpdateButton = 2, DeleteButton = 3 };

    explicit SelectVPathsDetailsForm(AppPrompt& prompt, QWidget* parent = nullptr);

    // ---- the grid, as rows of the header-and-paths view
    int Rows() const;
    int CurrentRow() const;
    // Makes the row current (with columns 1 to 3 selected); row changes are
    // handled as when the user moves the current cell.
    void SetCurrentRow(int row);
    // Text of a cell; column 0 is the row number, 1 to 3 the path.
    std::string CellText(int row, int column) const;

    QTableWidget* grdPathList() const { return grid_; }
    QComboBox* cboData(int index) const { return cboData_.at(static_cast<std::size_t>(index)); }
    QRadioButton* optData(int index) const { return optData_.at(static_cast<std::size_t>(index)); }
    QPushButton* cmdButton(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }
    QGroupBox* Frame1() const { return frame1_; }

protected:
    void Activate() override;
    void ResetControls() override;
    void BuildSelection() override;
    void OtherButton(int16_t index) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillLegCombos();
    void SetPathTypeOptions();
    void InitPathGrid();
    void RowChange();
    void ShowRowDetails();
    void EnableUpdate();
    void UpdatePathRow();
    void DeletePathRow();
    int16_t SelectedFromLeg() const;
    int16_t SelectedToLeg() const;
    void SelectFromLeg(int16_t leg);
    void SelectToLeg(int16_t leg);
    void ClearOptions();
    int ChosenOption() const;
    void SetCellText(int row, int column, const QString& text);
    bool MultiLane() const { return NoOfCirculatingLanes() >= 2; }

    AppPrompt& prompt_;
    bool rowChangeOn_ = true;
    int lastRow_ = -1;

    QTableWidget* grid_ = nullptr;
    QGroupBox* frame1_ = nullptr;
    QButtonGroup* optionGroup_ = nullptr;
    std::array<QComboBox*, 2> cboData_{};
    std::array<QRadioButton*, 3> optData_{};
    std::array<QPushButton*, 4> buttons_{};
};

} // namespace tolve
