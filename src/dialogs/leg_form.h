#pragma once

#include <array>
#include <map>

#include "dialogs/field_dialog.h"
#include "dialogs/leg_editor_model.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTabWidget;

namespace tolve {

class DialogPrompt;
class ReverseCurvesForm;

// "Leg Details": creates, edits and removes the legs of its own description
// (up to ten), one leg at a time on three tabs. The caller copies the
// roundabout into RoundaboutData before ShowDialog and back after a result
// of 0 (OK). Escape and the close box mean Cancel; Enter in a field commits
// it and keeps the focus there. It opens with the focus on the first control
// of the page in front; every change of page (a click on a tab, Ctrl+Tab,
// Ctrl+Shift+Tab) and of leg puts it on the page's first enabled text field,
// wholly selected (on a page without one, on its first control).
class LegForm : public FieldDialog {
    Q_OBJECT
public:
    using Field = LegEditorModel::Field;

    explicit LegForm(DialogPrompt& prompt, QWidget* parent = nullptr);
    ~LegForm() override;

    RoundaboutDataClass* RoundaboutData() { return model_->RoundaboutData(); }
    void reInitialize();
    // Shows the dialog modally through exec (or the given runner) and
    // answers 0 for OK and 1 for Cancel.
    int16_t ShowDialog(const std::function<int(QDialog&)>& runner = {});
    LegEditorModel& Model() { return *model_; }
    ReverseCurvesForm& ApproachCurvesForm() { return *curvesForm_; }
    // Runs the approach curves dialog modally (tests replace it).
    void SetApproachCurvesRunner(std::function<int(QDialog&)> runner) { curvesRunner_ = std::move(runner); }
    // Drops the approach curves window and its state (after New and Open).
    void UnloadApproachCurves();

    DialogField* Text(Field f) const { return fields_.at(f); }
    QTabWidget* ssTabMain() const { return tabs_; }
    QCheckBox* chkApproach() const { return chkApproach_; }
    QCheckBox* chkDeparture() const { return chkDeparture_; }
    QPushButton* cmdPrevLeg() const { return prev_; }
    QPushButton* cmdNextLeg() const { return next_; }
    QPushButton* cmdRemoveLeg() const { return remove_; }
    QPushButton* cmdOK() const { return ok_; }
    QPushButton* cmdCancel() const { return cancel_; }
    QPushButton* cmdApproachCurves() const { return curvesButton_; }
    QLabel* lblCurrentLeg(int i) const { return legLabels_.at(static_cast<std::size_t>(i)); }
    // side: 0 entry right, 1 entry left, 2 exit right, 3 exit left; i: 1, 2.
    QRadioButton* EdgeTypeOption(int side, int i) const;
    // side as above; 0 X, 1 Y.
    QLabel* TangentLabel(int side, int coordinate) const;
    QGroupBox* fraLegBearing() const { return fraBearing_; }
    QGroupBox* fraLegOffset() const { return fraOffset_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool CommitField(int index) override;
    void FieldEnter(int index) override;
    void CancelRequested() override;

private:
    void ShowLeg();
    void UpdateControls();
    void AfterMove();
    // The first enabled control of the page in front that Tab reaches; with
    // textField the first such text field, or the first control when the
    // page has no enabled text field.
    QWidget* FirstControl(bool textField) const;
    // Gives that control the focus (a text field with its whole text
    // selected); nothing while the dialog is hidden.
    void FocusFirstControl(bool textField);
    void ApproachCurvesClicked();
    DialogField* AddLegField(Field f, QWidget* parent);

    std::unique_ptr<ReverseCurvesForm> curvesForm_;
    std::unique_ptr<LegEditorModel> model_;
    std::function<int(QDialog&)> curvesRunner_;
    std::map<Field, DialogField*> fields_;
    QTabWidget* tabs_ = nullptr;
    QStatusBar* status_ = nullptr;
    QCheckBox* chkApproach_ = nullptr;
    QCheckBox* chkDeparture_ = nullptr;
    QGroupBox* fraBearing_ = nullptr;
    QGroupBox* fraOffset_ = nullptr;
    QList<QWidget*> axisWidgets_;
    QPushButton* prev_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* curvesButton_ = nullptr;
    std::array<QLabel*, 3> legLabels_{};
    std::array<std::array<QRadioButton*, 3>, 4> edgeOptions_{};
    std::array<std::array<QLabel*, 2>, 4> tangentLabels_{};
    bool showing_ = false;
};

} // namespace tolve
