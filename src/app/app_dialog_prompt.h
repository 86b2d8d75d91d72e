#pragma once

#include "app/app_prompt.h"
#include "dialogs/dialog_prompt.h"

namespace tolve {

// The data-entry dialogs' prompt in the application: their messages,
// questions and folder browser go through the window's AppPrompt, so that
// one prompt answers the whole program.
class AppDialogPrompt : public DialogPrompt {
public:
    explicit AppDialogPrompt(AppPrompt& prompt) : prompt_(prompt) {}

    void Message(const std::string& text, const std::string& title, Icon icon) override;
    bool AskYesNo(const std::string& text, const std::string& title) override;
    std::optional<std::filesystem::path> BrowseForFolder(const std::string& title,
                                                         const std::filesystem::path& current) override;
    void Beep() override;

private:
    AppPrompt& prompt_;
};

} // namespace tolve
