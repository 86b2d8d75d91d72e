#pragma once

#include <array>
#include <memory>

#include "dialogs/control_group.h"
#include "dialogs/field_dialog.h"
#include "dialogs/reverse_curves_model.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tolve {

class DialogPrompt;

// "Approach Curves": the chain of approach curves of one leg, edited on a
// working copy of the leg; OK writes the curve list into the caller's leg.
// OK and Cancel only hide the dialog, which keeps its state; the close box
// drops the window, and the next use builds it again from the caller's leg.
// No button answers Enter or Escape; Enter in a field commits it.
class ReverseCurvesForm : public FieldDialog {
    Q_OBJECT
public:
    explicit ReverseCurvesForm(DialogPrompt& prompt, QWidget* parent = nullptr);
    ~ReverseCurvesForm() override;

    ReverseCurvesModel& Model() { return model_; }
    // Shows the model's state in the controls.
    void Sync();

    DialogField* txtData(int i) const { return fields_.at(static_cast<std::size_t>(i)); }
    QRadioButton* optAutoCalc(int i) const { return autoCalc_.at(static_cast<std::size_t>(i)); }
    QRadioButton* optRightCurveType(int i) const { return rightCurveType_.at(static_cast<std::size_t>(i)); }
    QRadioButton* optRightEdgeType(int i) const { return rightEdgeType_.at(static_cast<std::size_t>(i)); }
    QRadioButton* optLeftCurveType(int i) const { return leftCurveType_.at(static_cast<std::size_t>(i)); }
    QRadioButton* optLeftEdgeType(int i) const { return leftEdgeType_.at(static_cast<std::size_t>(i)); }
    QPushButton* cmdButton(int i) const { return buttons_.at(static_cast<std::size_t>(i)); }
    QLabel* labData0() const { return title_; }
    QGroupBox* fraData(int i) const { return frames_.at(static_cast<std::size_t>(i)); }

protected:
    void showEvent(QShowEvent* event) override;
    bool CommitField(int index) override;
    void FieldFocused(int index) override;
    void FieldEnter(int index) override;
    void CancelRequested() override;

private:
    void BuildControlGroups();
    void Act(const std::function<void()>& action);

    ReverseCurvesModel model_;
    bool syncing_ = false;
    QLabel* title_ = nullptr;
    std::array<DialogField*, 9> fields_{};
    std::array<QLabel*, 9> labels_{};
    std::array<QGroupBox*, 13> frames_{};
    std::array<QRadioButton*, 3> autoCalc_{};
    std::array<QRadioButton*, 3> rightCurveType_{};
    std::array<QRadioButton*, 3> rightEdgeType_{};
    std::array<QRadioButton*, 3> leftCurveType_{};
    std::array<QRadioButton*, 3> leftEdgeType_{};
    QLabel* labRightRevr_ = nullptr;
    QLabel* labRightComp_ = nullptr;
    QLabel* labLeftRevr_ = nullptr;
    QLabel* labLeftComp_ = nullptr;
    std::array<QPushButton*, 7> buttons_{};
    std::array<std::unique_ptr<ControlGroupClass>, ReverseCurvesModel::GroupCount> groups_;
};

} // namespace tolve
