#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "model/user_prompt.h"

namespace tolve {

// What the data-entry and set-up dialogs ask of the user: message boxes,
// Yes/No questions, a beep and the folder browser. The dialogs and their
// rule classes talk to the user only through it, so that tests answer it.
class DialogPrompt {
public:
    enum class Icon { None, Exclamation, Information, Critical };

    virtual ~DialogPrompt() = default;
    // A message box with an OK button.
    virtual void Message(const std::string& text, const std::string& title, Icon icon) = 0;
    // A question with the buttons Yes and No and no icon; true for Yes.
    virtual bool AskYesNo(const std::string& text, const std::string& title) = 0;
    // The folder the user picks, or nothing when the browser is cancelled.
    virtual std::optional<std::filesystem::path> BrowseForFolder(const std::string& title,
                                                                 const std::filesystem::path& current) = 0;
    // The warning sound of a discarded key.
    virtual void Beep() {}
};

// A core UserPrompt that shows the core's messages through a DialogPrompt.
class DialogUserPrompt : public UserPrompt {
public:
    explicit DialogUserPrompt(DialogPrompt& prompt) : prompt_(prompt) {}
    void ShowMessage(const std::string& text, const std::string& title, Kind kind) override;
    void SetBusy(bool) override {}

private:
    DialogPrompt& prompt_;
};

} // namespace tolve
