#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/roundabout_data.h"

namespace tolve {

// The speed environment and traffic flow dialog without its widgets: the
// working copy, the entry legs and the leg shown, the speed chosen, the two
// columns of the flow grid and the in-place cell editor with its states
// (not editing / editing). The widget shows what it holds and hands it the
// user's clicks and keys.
class FlowGridEditor {
public:
    // The plain-text clipboard.
    class Clipboard {
    public:
        virtual ~Clipboard() = default;
        virtual std::string Text() const = 0;
        virtual void SetText(const std::string& text) = 0;
    };

    static constexpr std::array<int, 10> SpeedValues = {40, 50, 60, 70, 80, 90, 100, 110, 120, 130};

    FlowGridEditor(Clipboard& clipboard) : clipboard_(clipboard) {}

    // Opening. False, with nothing set up, when there is no description or
    // it lacks an entry leg or an exit leg: the dialog closes at once.
    // Every opening starts on the first entry leg, and like a change of leg
    // makes the flow cell of the first row current.
    bool Load(const RoundaboutDataClass* caller);
    RoundaboutDataClass& Working() { return working_; }
    // OK: a pending edit that cannot be committed is cancelled, the speed
    // stored, the working copy written over the caller's description.
    void OK(RoundaboutDataClass& caller);

    const std::vector<int16_t>& EntryLegs() const { return entryLegs_; }
    std::vector<int16_t> ExitLegs() const;
    int16_t CurrentLeg() const { return currentLeg_; }
    std::string LegLabel() const { return "Leg " + std::to_string(currentLeg_); }
    bool PreviousEnabled() const;
    bool NextEnabled() const;
    void NextLeg();
    void PreviousLeg();

    // The speed list: index 0..9 of SpeedValues, -1 when nothing is selected.
    int SpeedIndex() const { return speedIndex_; }
    void SelectSpeedIndex(int index) { speedIndex_ = index >= 0 && index < 10 ? index : -1; }

    // ---- the grid
    int RowCount() const { return static_cast<int>(cells_.size()); }
    const std::string& CellText(int row, int col) const;
    int CurrentRow() const { return row_; }
    int CurrentCol() const { return col_; }
    void SetCurrentCell(int row, int col);

    // ---- the editor
    bool Editing() const { return editing_; }
    bool EditorVisible() const { return editorVisible_; }
    const std::string& EditorText() const { return editorText_; }
    // Caret position in the editor's text, and the selection (whole text).
    int EditorCaret() const { return caret_; }
    bool EditorAllSelected() const { return allSelected_; }
    int EditedRow() const { return editRow_; }

    // ---- actions on the grid
    void GridClick(int row, int col);
    enum class GridKey { F2, CtrlV, CtrlC, CtrlX, Delete, Other };
    void GridKeyDown(GridKey key);
    // A character typed on the grid (Enter is 13).
    void GridKeyPress(char c);
    void GridScroll();

    // ---- actions in the editor
    // True when the character may enter the text (digits, Backspace and
    // character 12); any other is discarded (the widget beeps).
    static bool EditorCharPasses(char c);
    void SetEditorText(const std::string& text);
    void EditorEscape();
    void EditorEnter();
    void EditorUp();
    void EditorDown();
    void EditorLostFocus();

    // Returns true when the edit is finished.
    bool CommitCellEdit();

private:
    void InitEntryLegs();
    void ShowCurrentLeg();
    void FillFlowGrid();
    void FirstFlowCell();
    void StoreSpeedEnviro();
    void StartCellEdit(const std::string& text, bool caretAtEnd);
    void StoreFlow(double value, int row);
    void HideEditor();
    void CancelPendingEdit();

    Clipboard& clipboard_;
    RoundaboutDataClass working_;
    std::vector<int16_t> entryLegs_;
    int16_t currentLeg_ = 0;
    int speedIndex_ = -1;
    std::vector<std::array<std::string, 2>> cells_;
    int row_ = 0;
    int col_ = 0;
    bool editing_ = false;
    bool editorVisible_ = false;
    std::string editorText_;
    int caret_ = 0;
    bool allSelected_ = false;
    int editRow_ = 0;
    int editCol_ = 0;
    std::string previousText_;
};

} // namespace tolve
