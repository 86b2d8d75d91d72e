#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace tolve {

// The texts of a 12d Model ASCII file (.12da): its number fields, quoted
// texts, the clean base name of a project, and the 8-bit line encoding.
//
// Every number text is locale-free (a full stop as decimal sign, never any
// grouping) and raises RunTimeError(ErrOverflow) for a value that is not
// finite, so that no NaN or infinity reaches the file.
namespace ExportText {

// v rounded to 8 decimals, halves away from zero ("0.00000000"), with a
// minus sign only when the rounded value is not zero.
std::string Fixed8(double v);

// Fixed8(v) right-aligned by blanks in a field of 17 characters; a longer
// text is written whole (12.5 -> six blanks and "12.50000000").
std::string F17(double v);

// Fixed8(v) right-aligned in 13 characters (17 -> "  17.00000000").
std::string R13(double v);

// A whole number in decimal digits with a leading "-" when negative.
std::string I(long long n);

// v rounded to 15 significant digits in its shortest plain decimal form:
// no trailing zeros, no decimal point for a whole value (50, 12.5,
// 0.333333333333333). Magnitudes beyond 1E+20 or below 1E-20 keep an
// exponent ("1E+25").
std::string T(double v);

// k with at least two digits (1 -> "01", 10 -> "10").
std::string NN(long long k);

// x between two double-quote characters. A double quote inside x becomes a
// single quote and a backslash is written as the escape "\\", so that the
// quoted text always ends where it should and reads back as x; a CR, LF or
// other control character becomes a blank (as in every line).
std::string Quoted(std::string_view x);

// The base name of the project file (its name without folder and last
// extension) with "_", "-", "(" and ")" each replaced by blanks in turn and
// the blanks at both ends trimmed after each replacement; inner blanks are
// kept ("Main_St (rev B)-final" -> "Main St  rev B  final").
std::string CleanBaseName(const std::filesystem::path& dataFilename);

// One line as written to the file: the text (UTF-8) in the 8-bit Windows
// code page 1252, followed by CR LF.
//  - Control characters (U+0000-U+001F, U+007F-U+009F: CR, LF, TAB ...)
//    become a blank, so that no name can break a line.
//  - Every character that code page 1252 holds is written as its byte.
//  - Every other character, and every byte that is not part of a valid
//    UTF-8 sequence, is written as "?".
// Plain ASCII text is written unchanged.
std::string EncodeLine(std::string_view text);

} // namespace ExportText

// The text of one .12da file, built line by line in memory, so that the file
// on disk is written only once it is complete.
class ExportTextFile {
public:
    // Appends the line encoded by ExportText::EncodeLine (8-bit, CR LF).
    void WriteTextLine(std::string_view text) { contents_ += ExportText::EncodeLine(text); }
    // The bytes of the file so far.
    const std::string& Contents() const { return contents_; }

private:
    std::string contents_;
};

} // namespace tolve
