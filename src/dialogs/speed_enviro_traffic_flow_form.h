#pragma once

#include <array>

#include <QDialog>

#include "dialogs/flow_grid_editor.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tolve {

class DialogPrompt;

// "Speed Environment & Traffic Flow Parameters": the speed environment of
// each entry leg and the daily traffic from it to every exit leg, edited on
// a working copy written back on OK. The flow cells are edited through a
// text box laid over the cell. Escape outside the cell editor does nothing;
// the close box cancels. Tab and Shift+Tab (also with Ctrl) move between the
// controls, committing an open cell edit; the arrow keys move between cells;
// Enter on a button presses it. Every opening is centred on the screen and
// starts on the first entry leg. The opening and every change of leg (Next
// Leg, Previous Leg) leave the grid with the focus and the first row's flow
// cell current, so digits typed next go into that cell and Enter opens it,
// also when the button pressed has become disabled: Enter never reaches OK.
class SpeedEnviroTrafficFlowForm : public QDialog {
    Q_OBJECT
public:
    explicit SpeedEnviroTrafficFlowForm(DialogPrompt& prompt, QWidget* parent = nullptr);
    ~SpeedEnviroTrafficFlowForm() override;

    void SetRoundaboutData(RoundaboutDataClass* data) { data_ = data; }
    FlowGridEditor& Editor() { return editor_; }
    // False when the last showing closed at once (nothing to edit).
    bool Loaded() const { return loaded_; }
    void RethrowPendingError();

    QLabel* labLegNo() const { return labLegNo_; }
    QComboBox* cboSpeedEnviro() const { return speed_; }
    QTableWidget* MSFlexGrid1() const { return grid_; }
    QLineEdit* TxtDataEntry() const { return entry_; }
    QPushButton* cmdButton(int i) const { return buttons_.at(static_cast<std::size_t>(i)); }

    int exec() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Opening: false when there is nothing to edit.
    bool Open();
    void Sync();
    void Guard(const std::function<void()>& handler);
    bool GridKey(QKeyEvent* event);
    bool EditorKey(QKeyEvent* event);
    // Tab and Shift+Tab in the cell editor, Ctrl+Tab and Ctrl+Shift+Tab
    // anywhere: true when handled.
    bool TabKey(QObject* watched, QKeyEvent* event);

    class QtClipboard : public FlowGridEditor::Clipboard {
    public:
        std::string Text() const override;
        void SetText(const std::string& text) override;
    };

    DialogPrompt& prompt_;
    QtClipboard clipboard_;
    FlowGridEditor editor_;
    RoundaboutDataClass* data_ = nullptr;
    bool loaded_ = false;
    bool open_ = false;
    bool syncing_ = false;
    std::exception_ptr pending_;
    QLabel* labLegNo_ = nullptr;
    QComboBox* speed_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QLineEdit* entry_ = nullptr;
    std::array<QPushButton*, 5> buttons_{};
};

} // namespace tolve
