/*
 * Holds the state of the flow dialog and changes it as the user acts. Load copies the caller's
 * description into working_, lists the entry legs and starts on the first one. For the shown leg,
 * a speed index into SpeedValues is kept, and there is one grid row per exit leg, holding a label
 * and the flow as text. A cell edit starts in StartCellEdit. CommitCellEdit writes the value into
 * the cell and through StoreFlow into working_, matching the row to its exit leg by position. A
 * change of leg drops a pending edit and stores the speed first; OK copies working_ back to the
 * caller.
 */
#include "dialogs/flow_grid_editor.h"

#include <cmath>

#include "dialogs/dialog_numbers.h"
#include "model/number_format.h"

namespace tolve {

namespace {

// Leg type 3 counts both as an entry and as an exit.
bool IsEntry(const LegClass& leg) { return leg.legType() == 1 || leg.legType() == 3; }
bool IsExit(const LegClass& leg) { return leg.legType() == 2 || leg.legType() == 3; }

// CellText returns a reference, so an out-of-range cell needs an empty string that outlives the
// call.
const std::string Empty;

} // namespace

bool FlowGridEditor::Load(const RoundaboutDataClass* caller)
{
    if (!caller) {
        return false;
    }
    bool entry = false;
    bool exit = false;
    for (int16_t i = 1; i <= caller->NoOfLegs(); ++i) {
        entry = entry || IsEntry(*caller->Leg(i));
        exit = exit || IsExit(*caller->Leg(i));
    }
    if (!entry || !exit) {
        return false;
    }
    // All later changes go to working_; the caller's description stays as it was until OK.
    caller->CopyDataTo(working_);
    editing_ = false;
    editorVisible_ = false;
    // InitEntryLegs must come first, since ShowCurrentLeg and FillFlowGrid read currentLeg_.
    InitEntryLegs();
    ShowCurrentLeg();
    FillFlowGrid();
    FirstFlowCell();
    return true;
}

void FlowGridEditor::FirstFlowCell()
{
    row_ = 0;
    // Column 1 holds the flow; column 0 holds the label.
    col_ = 1;
}

void FlowGridEditor::InitEntryLegs()
{
    entryLegs_.clear();
    for (int16_t i = 1; i <= working_.NoOfLegs(); ++i) {
        if (IsEntry(*working_.Leg(i))) {
            entryLegs_.push_back(i);
        }
    }
    // 0 marks that there is no leg; ShowCurrentLeg and StoreSpeedEnviro then do nothing.
    currentLeg_ = entryLegs_.empty() ? 0 : entryLegs_.front();
}

std::vector<int16_t> FlowGridEditor::ExitLegs() const
{
    std::vector<int16_t> legs;
    for (int16_t i = 1; i <= working_.NoOfLegs(); ++i) {
        if (IsExit(*working_.Leg(i))) {
            legs.push_back(i);
        }
    }
    return legs;
}

// The entry legs were collected in ascending order, so the first and last entries bound the leg
// buttons.
bool FlowGridEditor::PreviousEnabled() const { return !entryLegs_.empty() && currentLeg_ > entryLegs_.front(); }

bool FlowGridEditor::NextEnabled() const { return !entryLegs_.empty() && currentLeg_ < entryLegs_.back(); }

void FlowGridEditor::ShowCurrentLeg()
{
    if (currentLeg_ < 1 || currentLeg_ > working_.NoOfLegs()) {
        return;
    }
    const double speed = working_.SpeedEnviro(currentLeg_);
    speedIndex_ = -1;
    // Exact comparison: a stored speed of 65 matches no entry and leaves the index at -1.
    for (int k = 0; k < 10; ++k) {
        if (SpeedValues[static_cast<std::size_t>(k)] == speed) {
            speedIndex_ = k;
            break;
        }
    }
}

void FlowGridEditor::StoreSpeedEnviro()
{
    if (currentLeg_ < 1 || currentLeg_ > working_.NoOfLegs()) {
        return;
    }
    // Example: index 3 stores 70; no selection stores 0.
    working_.SetSpeedEnviro(currentLeg_, speedIndex_ < 0 ? 0.0 : SpeedValues[static_cast<std::size_t>(speedIndex_)]);
}

void FlowGridEditor::FillFlowGrid()
{
    cells_.clear();
    for (int16_t to : ExitLegs()) {
        // Example: leg 2 to leg 4 with a flow of 120 gives "From Leg 2  To Leg 4" and "120".
        cells_.push_back({"From Leg " + std::to_string(currentLeg_) + "  To Leg " + std::to_string(to),
                          DialogNumbers::General(working_.TrafficFlow(currentLeg_, to))});
    }
    // Keeps the current row inside a shorter grid; an empty grid keeps row 0.
    if (row_ >= RowCount()) {
        row_ = RowCount() > 0 ? RowCount() - 1 : 0;
    }
}

const std::string& FlowGridEditor::CellText(int row, int col) const
{
    if (row < 0 || row >= RowCount() || col < 0 || col > 1) {
        return Empty;
    }
    return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

void FlowGridEditor::SetCurrentCell(int row, int col)
{
    // The row and the column are checked separately, so a valid column still applies with an
    // invalid row.
    if (row >= 0 && row < RowCount()) {
        row_ = row;
    }
    if (col == 0 || col == 1) {
        col_ = col;
    }
}

void FlowGridEditor::CancelPendingEdit()
{
    if (!editing_) {
        return;
    }
    // The typed text is dropped and the cell gets its old text back; the flow in working_ is not
    // touched.
    if (editRow_ >= 0 && editRow_ < RowCount()) {
        cells_[static_cast<std::size_t>(editRow_)][static_cast<std::size_t>(editCol_)] = previousText_;
    }
    HideEditor();
}

void FlowGridEditor::NextLeg()
{
    // A pending edit is discarded, not committed, and the speed is stored for the leg being left
    // before currentLeg_ changes.
    CancelPendingEdit();
    StoreSpeedEnviro();
    // Example: with entry legs {1,3,4}, leg 3 moves to 4 and leg 4 stays.
    for (std::size_t k = 0; k + 1 < entryLegs_.size(); ++k) {
        if (entryLegs_[k] == currentLeg_) {
            currentLeg_ = entryLegs_[k + 1];
            break;
        }
    }
    ShowCurrentLeg();
    FillFlowGrid();
    FirstFlowCell();
}

void FlowGridEditor::PreviousLeg()
{
    CancelPendingEdit();
    StoreSpeedEnviro();
    for (std::size_t k = 1; k < entryLegs_.size(); ++k) {
        if (entryLegs_[k] == currentLeg_) {
            currentLeg_ = entryLegs_[k - 1];
            break;
        }
    }
    ShowCurrentLeg();
    FillFlowGrid();
    FirstFlowCell();
}

void FlowGridEditor::OK(RoundaboutDataClass& caller)
{
    // A refused commit leaves editing_ set, so CancelPendingEdit restores the old cell text and
    // working_ keeps the old flow.
    CommitCellEdit();
    CancelPendingEdit();
    StoreSpeedEnviro();
    working_.CopyDataTo(caller);
}

// ---- the editor

void FlowGridEditor::StartCellEdit(const std::string& text, bool caretAtEnd)
{
    // No rows means there are no exit legs.
    if (RowCount() == 0) {
        return;
    }
    editing_ = true;
    editRow_ = row_;
    editCol_ = col_;
    previousText_ = CellText(row_, col_);
    editorVisible_ = true;
    allSelected_ = false;
    // An empty text (click, F2, Enter) edits the existing value with all of it selected. "DEL"
    // starts from "0". A typed digit puts the caret after it, and pasted text puts the caret at
    // the end.
    if (text.empty()) {
        editorText_ = previousText_;
        allSelected_ = true;
        caret_ = static_cast<int>(editorText_.size());
    } else if (text == "DEL") {
        editorText_.assign(1, '0');
        caret_ = 1;
    } else {
        editorText_ = text;
        caret_ = caretAtEnd ? static_cast<int>(text.size()) : 1;
    }
}

void FlowGridEditor::HideEditor()
{
    editorVisible_ = false;
    editing_ = false;
}

void FlowGridEditor::GridClick(int row, int col)
{
    SetCurrentCell(row, col);
    if (col_ == 1) {
        StartCellEdit("", false);
    } else if (editing_) {
        if (CommitCellEdit()) {
            HideEditor();
        }
    }
}

void FlowGridEditor::GridKeyDown(GridKey key)
{
    // Grid keys act only on the flow column of a grid that has rows.
    if (col_ != 1 || RowCount() == 0) {
        return;
    }
    switch (key) {
    case GridKey::F2:
        StartCellEdit("", false);
        break;
    case GridKey::CtrlV: {
        const std::string text = clipboard_.Text();
        StartCellEdit(text, true);
        break;
    }
    case GridKey::CtrlC:
        clipboard_.SetText(CellText(row_, 1));
        break;
    case GridKey::CtrlX:
        clipboard_.SetText(CellText(row_, 1));
        // Cut sets the cell and the flow to 0 at once, without opening the editor.
        cells_[static_cast<std::size_t>(row_)][1].assign(1, '0');
        StoreFlow(0, row_);
        break;
    case GridKey::Delete:
        StartCellEdit("DEL", false);
        break;
    case GridKey::Other:
        break;
    }
}

void FlowGridEditor::GridKeyPress(char c)
{
    if (col_ != 1 || RowCount() == 0) {
        return;
    }
    // Enter edits the current value; a digit starts a new text; any other character is ignored.
    if (c == 13) {
        StartCellEdit("", false);
    } else if (c >= '0' && c <= '9') {
        StartCellEdit(std::string(1, c), false);
    }
}

void FlowGridEditor::GridScroll()
{
    if (editing_) {
        CommitCellEdit();
    }
}

// 8 is Backspace.
bool FlowGridEditor::EditorCharPasses(char c) { return (c >= '0' && c <= '9') || c == 8 || c == 12; }

void FlowGridEditor::SetEditorText(const std::string& text)
{
    editorText_ = text;
    allSelected_ = false;
    caret_ = static_cast<int>(text.size());
}

void FlowGridEditor::EditorEscape()
{
    // Restores the cell without checking editing_, and closes the editor.
    if (editRow_ >= 0 && editRow_ < RowCount()) {
        cells_[static_cast<std::size_t>(editRow_)][static_cast<std::size_t>(editCol_)] = previousText_;
    }
    HideEditor();
}

void FlowGridEditor::EditorEnter()
{
    if (CommitCellEdit()) {
        HideEditor();
    }
}

void FlowGridEditor::EditorUp()
{
    // A refused commit leaves the editor open and the row unchanged.
    if (!CommitCellEdit()) {
        return;
    }
    HideEditor();
    if (row_ > 0) {
        --row_;
    }
}

void FlowGridEditor::EditorDown()
{
    if (!CommitCellEdit()) {
        return;
    }
    HideEditor();
    // On the last row the row stays.
    if (row_ < RowCount() - 1) {
        ++row_;
    }
}

void FlowGridEditor::EditorLostFocus()
{
    if (editing_) {
        CommitCellEdit();
    }
}

bool FlowGridEditor::CommitCellEdit()
{
    if (!editing_) {
        return true;
    }
    auto& cell = cells_.at(static_cast<std::size_t>(editRow_)).at(static_cast<std::size_t>(editCol_));
    // Empty or blank-only text counts as a flow of 0.
    const std::string text = TrimBlanks(editorText_);
    if (text.empty()) {
        cell.assign(1, '0');
        StoreFlow(0, editRow_);
        HideEditor();
        return true;
    }
    const std::optional<double> value = DialogNumbers::WholeNumber(text);
    // A negative flow is refused like a text that is not a number.
    if (!value || *value < 0) {
        editorText_ = previousText_;
        caret_ = static_cast<int>(editorText_.size());
        allSelected_ = false;
        return false;
    }
    // Pasted text can bring decimals; with the default rounding mode, 12.5 becomes 12 and 13.5
    // becomes 14.
    const double n = std::nearbyint(*value);
    // Example: 3000000000 restores the cell's old text, closes the editor and leaves the flow in
    // working_ unchanged.
    if (n < -2147483648.0 || n > 2147483647.0) {
        cell = previousText_;
        HideEditor();
        return false;
    }
    editing_ = false;
    cell = FormatInteger(static_cast<long long>(n));
    StoreFlow(n, editRow_);
    HideEditor();
    return true;
}

void FlowGridEditor::StoreFlow(double value, int row)
{
    // Row k belongs to the k-th exit leg, the same order FillFlowGrid used; with exits {2,4}, row
    // 1 is leg 4. Rows outside that range are ignored.
    const std::vector<int16_t> exits = ExitLegs();
    if (row + 1 >= 1 && row + 1 <= static_cast<int>(exits.size())) {
        working_.SetTrafficFlow(currentLeg_, exits[static_cast<std::size_t>(row)], value);
    }
}

} // namespace tolve
