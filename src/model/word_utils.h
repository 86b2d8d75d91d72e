#pragma once

#include <cstdint>
#include <string>

namespace tolve::utility {

// Number of blank-separated words in the text (only the blank separates).
int16_t CountWords(const std::string& text);

// The n-th word (from 1) of the text; "" when n is outside 1 .. CountWords.
std::string GetWord(const std::string& text, int16_t n);

} // namespace tolve::utility
