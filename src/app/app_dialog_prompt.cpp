/*
 * Forwards the data-entry dialogs' prompt calls to the window's AppPrompt, translating the icon
 * enum on the way.
 */
#include "app/app_dialog_prompt.h"

#include <QApplication>

namespace tolve {

void AppDialogPrompt::Message(const std::string& text, const std::string& title, Icon icon)
{
    // Each icon maps to its namesake, and None stays None.
    AppPrompt::Icon shown = AppPrompt::Icon::None;
    switch (icon) {
    case Icon::Exclamation:
        shown = AppPrompt::Icon::Exclamation;
        break;
    case Icon::Information:
        shown = AppPrompt::Icon::Information;
        break;
    case Icon::Critical:
        shown = AppPrompt::Icon::Critical;
        break;
    case Icon::None:
        break;
    }
    prompt_.Message(text, title, shown);
}

bool AppDialogPrompt::AskYesNo(const std::string& text, const std::string& title)
{
    return prompt_.AskYesNo(text, title);
}

std::optional<std::filesystem::path> AppDialogPrompt::BrowseForFolder(const std::string& title,
                                                                      const std::filesystem::path& current)
{
    // The optional comes back as AppPrompt gives it, so a cancelled choice passes through as no
    // path.
    return prompt_.ChooseFolder(title, current);
}

void AppDialogPrompt::Beep()
{
    // Without a QApplication object the beep is silently skipped.
    if (QApplication::instance() != nullptr) {
        QApplication::beep();
    }
}

} // namespace tolve
