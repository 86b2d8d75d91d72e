#pragma once

#include <stdexcept>
#include <string>

namespace tolve {

// Classic run-time error numbers used by the command handlers and error.log.
enum RunTimeErrorNumber : int {
    ErrInvalidCall = 5,
    ErrOverflow = 6,
    ErrSubscriptOutOfRange = 9,
    ErrDivisionByZero = 11,
    ErrTypeMismatch = 13,
    ErrFileNotFound = 53,
    ErrPathFileAccess = 75,
    ErrInvalidFileFormat = 321,
};

// The one exception type of the core: a failure that travels up to the
// handler of the command that started the work.
class RunTimeError : public std::runtime_error {
public:
    RunTimeError(int number, const std::string& description)
        : std::runtime_error(description), number_(number) {}

    int Number() const { return number_; }
    std::string Description() const { return what(); }

private:
    int number_;
};

} // namespace tolve
