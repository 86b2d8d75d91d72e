#pragma once

#include <set>
#include <string>

#include "model/user_prompt.h"

namespace tolve {

// Passes each distinct message text on to the wrapped prompt the first time
// it comes and drops its repeats, so that one run of a generator shows a
// message at most once however many elements fail the same way. Busy
// calls pass straight through. A null prompt stays silent.
class OnceOnlyPrompt : public UserPrompt {
public:
    explicit OnceOnlyPrompt(UserPrompt* prompt) : prompt_(prompt) {}

    void ShowMessage(const std::string& text, const std::string& title, Kind kind) override
    {
        if (prompt_ != nullptr && shown_.insert(text).second)
            prompt_->ShowMessage(text, title, kind);
    }
    void SetBusy(bool busy) override
    {
        if (prompt_ != nullptr)
            prompt_->SetBusy(busy);
    }

private:
    UserPrompt* prompt_;
    std::set<std::string> shown_;
};

} // namespace tolve
