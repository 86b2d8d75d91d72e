/*
 * Helpers for turning numbers into text and text into numbers in dialogs. The formatters write
 * non-finite values as zero. RoundHalfEven rounds to a number of decimals. LeadingNumber reads the
 * numeric prefix of a text and gives 0 when the text has no digits. WholeNumber needs the trimmed
 * text, without one leading '+', to be accepted by ParseDecimal as a whole.
 */
#include "dialogs/dialog_numbers.h"

#include <cctype>
#include <cmath>

#include "model/number_format.h"

namespace tolve::DialogNumbers {

std::string General(double value)
{
    if (!std::isfinite(value)) {
        return "0";
    }
    return FormatReal(value);
}

std::string Fixed(double value, int decimals)
{
    if (!std::isfinite(value)) {
        return FormatFixed(0, decimals);
    }
    return FormatFixed(value, decimals);
}

// std::nearbyint follows the current rounding mode, which is round-half-to-even by default. For
// example, 0.125 with 2 decimals gives 12.5, which rounds to 12, so the result is 0.12. If the
// scaling overflows, x is returned unchanged.
double RoundHalfEven(double x, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double r = std::nearbyint(x * scale) / scale;
    return std::isfinite(r) ? r : x;
}

// Skips spaces and tabs, then reads an optional sign, digits and an optional fraction. An exponent
// is kept only when it has digits, so in "1e" only "1" is read. Text with no digits gives 0.0 and
// not nullopt.
std::optional<double> LeadingNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    std::size_t digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0) {
        return 0.0;
    }
    std::size_t end = i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            ++j;
        }
        std::size_t expDigits = 0;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
            ++j;
            ++expDigits;
        }
        if (expDigits > 0) {
            end = j;
        }
    }
    // Before parsing, the text is tidied: a '+' and a trailing '.' are dropped, and a bare leading
    // '.' gets a zero. For example, " -.5kg" becomes "-0.5", and "12." becomes "12".
    std::string number(text.substr(start, end - start));
    if (!number.empty() && number.front() == '+') {
        number.erase(0, 1);
    }
    if (!number.empty() && number.back() == '.') {
        number.pop_back();
    }
    if (number.size() >= 2 && number[0] == '-' && number[1] == '.') {
        number = std::string("-0").append(number, 1, std::string::npos);
    } else if (!number.empty() && number[0] == '.') {
        number = std::string(1, '0').append(number);
    }
    return ParseDecimal(number);
}

std::optional<double> WholeNumber(std::string_view text)
{
    std::string t = TrimBlanks(text);
    if (!t.empty() && t.front() == '+') {
        t.erase(0, 1);
    }
    return ParseDecimal(t);
}

} // namespace tolve::DialogNumbers
