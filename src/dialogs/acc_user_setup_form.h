#pragma once

#include <array>
#include <optional>
#include <string>

#include "dialogs/field_dialog.h"
#include "model/settings.h"

class QGroupBox;
class QPushButton;

namespace tolve {

class DialogPrompt;

// The accident costs dialog: the cost of one accident of each of seven
// kinds, either the defaults of default.ini (SetupType 0) or those of the
// current project (SetupType 1), edited on a working copy written back on
// OK. Enter commits the field; Escape does nothing; the close box cancels.
class AccUserSetupForm : public FieldDialog {
    Q_OBJECT
public:
    enum SetupTypes { DefaultsSetup = 0, ProjectSetup = 1 };

    explicit AccUserSetupForm(DialogPrompt& prompt, QWidget* parent = nullptr);

    void SetSetupType(int v) { setupType_ = v; }
    int SetupType() const { return setupType_; }
    void SetDefSettings(SettingsClass* v) { defSettings_ = v; }
    void SetOpSettings(SettingsClass* v) { opSettings_ = v; }
    // The settings edited: set by the dialog when it loads.
    SettingsClass* Settings() const { return settings_; }
    SettingsClass& Working() { return working_; }

    // A cost text as the fields accept it (a number, not negative).
    static std::optional<double> ParseCost(const std::string& text);
    // A cost as the fields show it: a whole number.
    static std::string CostText(double value);

    DialogField* txtData(int i) const { return fields_.at(static_cast<std::size_t>(i)); }
    QPushButton* cmdButton(int i) const { return buttons_.at(static_cast<std::size_t>(i)); }

protected:
    void showEvent(QShowEvent* event) override;
    bool CommitField(int index) override;
    void FieldFocused(int index) override;
    void FieldEnter(int index) override;
    void CancelRequested() override;

private:
    void Load();
    void FillFields();
    void OKClicked();
    void LeftButtonClicked();
    double Cost(int index) const;
    void SetCost(int index, double value);

    DialogPrompt& prompt_;
    int setupType_ = DefaultsSetup;
    SettingsClass* defSettings_ = nullptr;
    SettingsClass* opSettings_ = nullptr;
    SettingsClass* settings_ = nullptr;
    SettingsClass ownSettings_;
    SettingsClass working_;
    std::string previousText_;
    std::array<DialogField*, 7> fields_{};
    std::array<QPushButton*, 3> buttons_{};
};

} // namespace tolve
