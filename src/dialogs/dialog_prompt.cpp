/*
 * Maps the core's message kind to a dialog icon and shows the message through the DialogPrompt;
 * any other kind gets Information.
 */
#include "dialogs/dialog_prompt.h"

namespace tolve {

void DialogUserPrompt::ShowMessage(const std::string& text, const std::string& title, Kind kind)
{
    DialogPrompt::Icon icon = DialogPrompt::Icon::Information;
    if (kind == Kind::Exclamation) {
        icon = DialogPrompt::Icon::Exclamation;
    } else if (kind == Kind::Critical) {
        icon = DialogPrompt::Icon::Critical;
    }
    prompt_.Message(text, title, icon);
}

} // namespace tolve
