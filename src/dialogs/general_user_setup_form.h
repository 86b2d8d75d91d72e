#pragma once

#include <array>

#include "dialogs/field_dialog.h"
#include "model/settings.h"

class QPushButton;

namespace tolve {

class DialogPrompt;

// "TOLVE Default Setup - File Locations": the data and template folders of
// the general settings. OK checks both names, writes them into the project
// settings and the defaults, offers to create a missing folder and saves
// default.ini; Cancel and the close box write nothing.
class GeneralUserSetupForm : public FieldDialog {
    Q_OBJECT
public:
    explicit GeneralUserSetupForm(DialogPrompt& prompt, QWidget* parent = nullptr);

    void SetSettings(SettingsClass* v) { settings_ = v; }
    void SetDefaults(SettingsClass* v) { defaults_ = v; }

    DialogField* txtData(int i) const { return fields_.at(static_cast<std::size_t>(i)); }
    // 0 OK, 1 Cancel, 2 browse for the data folder, 4 for the template folder.
    QPushButton* cmdButton(int i) const { return buttons_.at(static_cast<std::size_t>(i)); }

protected:
    void showEvent(QShowEvent* event) override;
    bool CommitField(int) override { return true; }
    void FieldFocused(int index) override;
    void CancelRequested() override;

private:
    void Load();
    void Browse(int field);
    void OKClicked();
    bool NameIsValid(const std::string& name);
    void OfferToCreate(const std::string& name, const char* which);

    DialogPrompt& prompt_;
    SettingsClass* settings_ = nullptr;
    SettingsClass* defaults_ = nullptr;
    SettingsClass ownSettings_;
    SettingsClass working_;
    std::array<DialogField*, 2> fields_{};
    std::array<QPushButton*, 5> buttons_{};
};

} // namespace tolve
