/*
 * Splits text into words on blanks alone, and answers both the word count and n-th word lookups
 * from a fresh split each call.
 */
#include "model/word_utils.h"

#include <limits>
#include <vector>

#include "geometry/run_time_error.h"

namespace tolve::utility {
namespace {

std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    // Runs of blanks yield no empty words, so "  a  b " gives "a", "b"; empty or all-blank text
    // gives none.
    std::size_t pos = text.find_first_not_of(' ');
    while (pos != std::string::npos) {
        const std::size_t end = text.find(' ', pos);
        words.push_back(text.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
        pos = end == std::string::npos ? end : text.find_first_not_of(' ', end);
    }
    return words;
}

} // namespace

int16_t CountWords(const std::string& text)
{
    const std::size_t count = Words(text).size();
    // A count above 32767 throws rather than wrapping negative.
    if (count > static_cast<std::size_t>(std::numeric_limits<int16_t>::max())) {
        throw RunTimeError(ErrOverflow, "Overflow");
    }
    return static_cast<int16_t>(count);
}

std::string GetWord(const std::string& text, int16_t n)
{
    const std::vector<std::string> words = Words(text);
    if (n < 1 || static_cast<std::size_t>(n) > words.size()) {
        return "";
    }
    // n counts from 1, so word n sits at index n - 1.
    return words[static_cast<std::size_t>(n) - 1];
}

} // namespace tolve::utility
