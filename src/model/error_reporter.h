#pragma once

#include <string>

#include "model/user_prompt.h"

namespace tolve {

// Reporter of unexpected errors: tells the user and appends a record to
// error.log in the per-user data folder. In a silent run the message also
// gives the error's description, since no one reads error.log at once.
class ErrorClass {
public:
    ErrorClass() = default;  // no prompt: the report is only written to error.log
    explicit ErrorClass(UserPrompt& prompt) : prompt_(&prompt) {}

    // Call from inside a catch block: the exception being handled gives the
    // number and description. A RunTimeError brings both; another exception
    // its text with the number "unknown"; no exception at all logs both as
    // "unknown". A log file that cannot be written is passed over silently.
    void ErrorReport(const std::string& source, const std::string& data) const;

    // The same with the number and description given explicitly.
    void ErrorReport(const std::string& source, const std::string& data,
                     int number, const std::string& description) const;

    // Appends a record of something that is no run-time error (its number
    // "unknown") with the text as its description; shows nothing.
    void LogMessage(const std::string& source, const std::string& description, const std::string& data) const;

private:
    UserPrompt* prompt_ = nullptr;
};

} // namespace tolve
