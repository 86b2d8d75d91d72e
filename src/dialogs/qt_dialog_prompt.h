#pragma once

#include "dialogs/dialog_prompt.h"

class QWidget;

namespace tolve {

// The dialogs' prompt of an interactive run: Qt message boxes and the Qt
// folder browser, owned by the window set as parent.
class QtDialogPrompt : public DialogPrompt {
public:
    explicit QtDialogPrompt(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParentWindow(QWidget* parent) { parent_ = parent; }

    void Message(const std::string& text, const std::string& title, Icon icon) override;
    bool AskYesNo(const std::string& text, const std::string& title) override;
    std::optional<std::filesystem::path> BrowseForFolder(const std::string& title,
                                                         const std::filesystem::path& current) override;
    void Beep() override;

private:
    QWidget* parent_ = nullptr;
};

} // namespace tolve
