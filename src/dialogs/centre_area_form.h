#pragma once

#include <array>

#include "dialogs/centre_area_editor.h"
#include "dialogs/field_dialog.h"

class QPushButton;
class QRadioButton;

namespace tolve {

class DialogPrompt;

// "Central Island / Circulating Carriageway Parameters": edits the central
// area of a description on a working copy of the whole description, which
// OK writes back; Cancel and the close box discard it. Enter and Escape do
// nothing.
class CentreAreaForm : public FieldDialog {
    Q_OBJECT
public:
    explicit CentreAreaForm(DialogPrompt& prompt, QWidget* parent = nullptr);

    // The caller's description, held until the dialog closes.
    void SetRoundaboutData(RoundaboutDataClass* data) { data_ = data; }

    DialogField* txtData(int i) const { return fields_.at(static_cast<std::size_t>(i)); }
    QRadioButton* optData(int i) const { return options_.at(static_cast<std::size_t>(i)); }
    QPushButton* cmdButton(int i) const { return buttons_.at(static_cast<std::size_t>(i)); }
    CentreAreaEditor& Editor() { return editor_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool CommitField(int index) override;
    void FieldFocused(int index) override;
    void CancelRequested() override;

private:
    void Load();
    void ShowTexts();
    void OKClicked();

    CentreAreaEditor editor_;
    RoundaboutDataClass* data_ = nullptr;
    std::array<DialogField*, 3> fields_{};
    std::array<QRadioButton*, 2> options_{};
    std::array<QPushButton*, 2> buttons_{};
};

} // namespace tolve
