/*
 * Reports unexpected errors to the user and appends a fixed-layout record to error.log. Each
 * ErrorReport builds a HandledError, from the exception in flight or from its arguments. It passes
 * that to Report, which shows the message and then calls AppendRecord; LogMessage calls
 * AppendRecord alone. No path out of here raises.
 */
#include "model/error_reporter.h"

#include <ctime>
#include <exception>
#include <fstream>
#include <new>
#include <optional>

#include "geometry/run_time_error.h"
#include "model/process_globals.h"

namespace tolve {
namespace {

const char* const kMessageText =
    "An unexpected error has occured in this application.\n\n"
    "To assist in determining the cause of the error, details about the current status of the "
    "application have been written to file. "
    "Please contact the provider of this application regarding the problem and how this file can be "
    "retrieved and returned to the provider for analysis.\n\n"
    "Please exit the application now to avoid loss of data.";

// Number and description of the error being handled; no number when the
// exception carries none.
struct HandledError {
    std::optional<int> number;
    std::string description;
};

HandledError CurrentError()
{
    const std::exception_ptr current = std::current_exception();
    // Number 0 with no exception makes Report and AppendRecord treat both number and description
    // as unknown.
    if (!current) {
        return {0, ""};
    }
    try {
        // Rethrowing lets the catch clauses below sort the exception by type, tried in the order
        // written.
        std::rethrow_exception(current);
    } catch (const RunTimeError& e) {
        return {e.Number(), e.Description()};
    } catch (const std::bad_alloc&) {
        // Out of memory is given the classic number 7.
        return {7, "Out of memory"};
    } catch (const std::exception& e) {
        return {std::nullopt, e.what()};
    } catch (...) {
        return {std::nullopt, ""};
    }
}

std::string ClockText(const char* format)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        return {};
    }
    char buffer[128];
    // strftime answers 0 when the text does not fit the 128 bytes, so the result is then empty, as
    // it is when the local time cannot be had.
    const std::size_t n = std::strftime(buffer, sizeof buffer, format, &local);
    return std::string(buffer, n);
}

// Appends one record to error.log. Any failure is swallowed: the caller is
// already handling an error and must not get a second one from here.
void AppendRecord(const std::string& source, const std::string& data, const HandledError& error) noexcept
{
    try {
        const std::filesystem::path logFile = UserDataFile("error.log");
        if (logFile.empty()) {
            return;  // data folder unknown: nowhere sensible to write
        }
        // Binary mode keeps the CR LF written by line exactly as given; app puts each record after
        // the earlier ones.
        std::ofstream out(logFile, std::ios::out | std::ios::app | std::ios::binary);
        if (!out) {
            return;
        }
        auto line = [&out](const std::string& text) { out << text << "\r\n"; };
        const std::string equals112(112, '=');
        const std::string equals65(65, '=');
        const ProgramVersionNumbers& version = ProgramVersion();
        // Only an explicit number 0 counts as unknown. A record without a number, from LogMessage
        // or an exception that is no RunTimeError, still prints its description, with the number
        // shown as "unknown".
        const bool unknown = error.number.has_value() && *error.number == 0;

        line(equals112);
        line("ERROR LOG RECORD for " + ApplicationTitle() + ", version " + std::to_string(version.Major) +
             "." + std::to_string(version.Minor) + "." + std::to_string(version.Revision));
        line(equals112);
        line("Date: " + ClockText("%A, %d %B %Y"));
        line("Time: " + ClockText("%H:%M:%S"));
        line("");
        line("Debug Information:");
        line(std::string(18, '-'));
        line("");
        line("Source:      " + source);
        line("Number:      " + (unknown || !error.number ? std::string("unknown") : std::to_string(*error.number)));
        line("Description: " + (unknown ? std::string("unknown") : error.description));
        line("");
        line("Variable Dump:");
        line(std::string(14, '-'));
        line(data);
        line("");
        line(equals65);
        line("                End of Debug Information");
        line(equals65);
        line("");
        line("");
        line("");
    } catch (...) {
        // nothing more can be done from inside the error handler
    }
}

// Shows the message (the busy pointer on meanwhile), then writes the record.
// Nothing here raises: a failing prompt or log file is passed over.
void Report(UserPrompt* prompt, const std::string& source, const std::string& data,
            const HandledError& error) noexcept
{
    if (prompt != nullptr) {
        try {
            // Busy stays on through the message and the log write and is turned off only after
            // AppendRecord returns. If SetBusy or ShowMessage throws, the rest of this block is
            // skipped but the record is still written.
            prompt->SetBusy(true);
            std::string text = kMessageText;
            const bool unknown = error.number.has_value() && *error.number == 0;
            // The description is added only in a silent run and only when there is a real one to
            // add.
            if (SilentMode() && !unknown && !error.description.empty()) {
                text += "\n\n";
                text += error.description;
            }
            prompt->ShowMessage(text, "Application Error", UserPrompt::Kind::Critical);
        } catch (...) {
        }
    }
    AppendRecord(source, data, error);
    if (prompt != nullptr) {
        try {
            prompt->SetBusy(false);
        } catch (...) {
        }
    }
}

} // namespace

void ErrorClass::ErrorReport(const std::string& source, const std::string& data) const
{
    Report(prompt_, source, data, CurrentError());
}

void ErrorClass::ErrorReport(const std::string& source, const std::string& data, int number,
                             const std::string& description) const
{
    Report(prompt_, source, data, HandledError{number, description});
}

void ErrorClass::LogMessage(const std::string& source, const std::string& description,
                            const std::string& data) const
{
    AppendRecord(source, data, HandledError{std::nullopt, description});
}

} // namespace tolve
