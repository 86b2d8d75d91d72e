#pragma once

#include <string>
#include <vector>

namespace tolve {

// The only way core code talks to the user. The application implements it
// with Qt; tests and the silent command-line mode use a recording prompt
// that never blocks.
class UserPrompt {
public:
    enum class Kind { Information, Exclamation, Critical };

    virtual ~UserPrompt() = default;
    virtual void ShowMessage(const std::string& text, const std::string& title, Kind kind) = 0;
    virtual void SetBusy(bool busy) = 0;
};

// Records every message and never blocks.
class RecordingPrompt : public UserPrompt {
public:
    struct Message {
        std::string text;
        std::string title;
        Kind kind;
    };

    void ShowMessage(const std::string& text, const std::string& title, Kind kind) override
    {
        messages.push_back({text, title, kind});
    }
    void SetBusy(bool busy) override { busyCalls.push_back(busy); }

    std::vector<Message> messages;
    std::vector<bool> busyCalls;
};

// Shows the busy state on the prompt (if any) while it lives and releases it
// on every way out.
class BusyState {
public:
    explicit BusyState(UserPrompt* prompt) : prompt_(prompt)
    {
        if (prompt_ != nullptr) {
            prompt_->SetBusy(true);
        }
    }
    ~BusyState()
    {
        if (prompt_ != nullptr) {
            try {
                prompt_->SetBusy(false);
            } catch (...) {
                // Nothing more can be done about the pointer here.
            }
        }
    }
    BusyState(const BusyState&) = delete;
    BusyState& operator=(const BusyState&) = delete;

private:
    UserPrompt* prompt_;
};

} // namespace tolve
