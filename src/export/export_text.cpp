/*
 * Formats numbers and text for the export's lines. Numbers come out as eight-decimal fixed texts
 * that round exact ties away from zero, as plain decimals of up to fifteen significant digits, or
 * as two-digit counters. Strings are quoted, and each finished line is encoded from UTF-8 to
 * single-byte code page 1252 with a CRLF ending. Every real-number formatter first rejects NaN and
 * infinity with an overflow RunTimeError. ToChars raises the same error when to_chars runs out of
 * room.
 */
#include "export/export_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "geometry/run_time_error.h"
#include "model/number_format.h"

namespace tolve::ExportText {

namespace {

// Runs before any rounding, so NaN or infinity stops the export instead of reaching to_chars.
void RequireFinite(double v)
{
    if (!std::isfinite(v)) {
        throw RunTimeError(ErrOverflow, "Overflow: a number that is not finite cannot be exported");
    }
}

std::string ToChars(double v, std::chars_format format, int precision)
{
    // Room for the longest fixed-notation double (309 digits) and decimals.
    char buffer[512];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v, format, precision);
    if (result.ec != std::errc()) {
        throw RunTimeError(ErrOverflow, "Overflow: number too long to be exported");
    }
    return std::string(buffer, result.ptr);
}

// Adds one unit of the last digit to the magnitude of a fixed-point text
// ("-0.00195312" -> "-0.00195313", "9.99" -> "10.00").
void IncrementLastDigit(std::string& text)
{
    // Walks from right to left: a 9 becomes 0 and carries, the point is skipped, and the first
    // other digit is raised. A carry that reaches the sign inserts a 1 after it ("-9.99" ->
    // "-10.00"); one that runs off the front prepends a 1.
    for (std::size_t i = text.size(); i-- > 0;) {
        char& c = text[i];
        if (c == '.') {
            continue;
        }
        if (c == '-') {
            text.insert(i + 1, 1, '1');
            return;
        }
        if (c != '9') {
            ++c;
            return;
        }
        c = '0';
    }
    text.insert(text.begin(), '1');
}

std::string RightAligned(std::string text, std::size_t width)
{
    if (text.size() < width) {
        text.insert(0, width - text.size(), ' ');
    }
    return text;
}

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// Code page 1252 bytes 0x80-0x9F and the characters they stand for; the
// five unused bytes are left out.
constexpr std::array<std::pair<char32_t, unsigned char>, 27> Cp1252High{{
    {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85}, {0x2020, 0x86},
    {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A}, {0x2039, 0x8B}, {0x0152, 0x8C},
    {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92}, {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95},
    {0x2013, 0x96}, {0x2014, 0x97}, {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B},
    {0x0153, 0x9C}, {0x017E, 0x9E}, {0x0178, 0x9F},
}};

char ToCp1252(char32_t cp)
{
    // Control code points become spaces. Code points below 0x7F and from 0xA0 to 0xFF keep their
    // value as the byte. The rest are looked up in Cp1252High, and any code point not found there
    // becomes '?'.
    if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) {
        return ' ';
    }
    if (cp < 0x7F || (cp >= 0xA0 && cp <= 0xFF)) {
        return static_cast<char>(cp);
    }
    for (const auto& [code, byte] : Cp1252High) {
        if (code == cp) {
            return static_cast<char>(byte);
        }
    }
    return '?';
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Decodes one UTF-8 character at text[i]; answers its length, or 0 when the
// bytes there are no valid UTF-8 sequence.
std::size_t DecodeUtf8(std::string_view text, std::size_t i, char32_t& cp)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned char b0 = byte(0);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    // low and high bound only the second byte, which rules out overlong forms, surrogates and code
    // points above U+10FFFF; later bytes need only be continuation bytes.
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        cp = b0 & 0x0F;
        if (b0 == 0xE0)
            low = 0xA0; // no overlong forms
        if (b0 == 0xED)
            high = 0x9F; // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        cp = b0 & 0x07;
        if (b0 == 0xF0)
            low = 0x90;
        if (b0 == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    // Checked before any continuation byte is read, so a sequence cut off at the end of the text
    // answers 0 instead of reading past it.
    if (i + length > text.size()) {
        return 0;
    }
    if (byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (!IsContinuation(byte(k))) {
            return 0;
        }
        // Each continuation byte adds six bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9, with length
        // 2.
        cp = (cp << 6) | (byte(k) & 0x3F);
    }
    return length;
}

std::string ReplaceAndTrim(std::string text, char what)
{
    for (char& c : text) {
        if (c == what) {
            c = ' ';
        }
    }
    // Only spaces are trimmed, and only at the ends; inner runs stay, and a text made only of
    // spaces becomes empty.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return std::string();
    }
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

} // namespace

std::string Fixed8(double v)
{
    RequireFinite(v);
    v += 0.0; // -0 -> 0
    std::string text;
    // A value that is a multiple of 1/512 has at most nine decimals, and
    // only such a value can lie exactly halfway between two 8-decimal
    // texts; to_chars would take that tie to the even digit.
    const double scaled = v * 512.0;
    if (std::isfinite(scaled) && scaled == std::trunc(scaled)) {
        std::string nine = ToChars(v, std::chars_format::fixed, 9);
        // With at most nine decimals the nine-decimal text is exact, so a final 5 marks an exact
        // tie. The 5 is dropped and the magnitude raised: 0.009765625 gives 0.00976563, where the
        // tie to the even digit would give 0.00976562.
        if (nine.back() == '5') {
            nine.pop_back();
            IncrementLastDigit(nine);
            text = std::move(nine);
        }
    }
    if (text.empty()) {
        // A value with no tie, or one too large to scale, takes to_chars's ordinary eight
        // decimals.
        text = ToChars(v, std::chars_format::fixed, 8);
    }
    // A text made only of sign, zeros and point, such as -0.00000000 from -0.000000001, loses its
    // sign.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) {
        text.erase(0, 1); // a negative value that rounds to zero
    }
    return text;
}

std::string F17(double v) { return RightAligned(Fixed8(v), 17); }

std::string R13(double v) { return RightAligned(Fixed8(v), 13); }

std::string I(long long n) { return FormatInteger(n); }

std::string T(double v)
{
    RequireFinite(v);
    if (v == 0) {
        return "0";
    }
    // d.dddddddddddddde[+-]xx: fifteen significant digits, correctly rounded.
    const std::string sci = ToChars(v, std::chars_format::scientific, 14);
    const std::size_t e = sci.find('e');
    const int exponent = std::atoi(sci.c_str() + e + 1);
    // Beyond twenty places either way, the text is left to FormatReal rather than written with
    // long runs of zeros.
    if (exponent > 20 || exponent < -20) {
        return FormatReal(v);
    }
    const bool negative = sci.front() == '-';
    std::string digits;
    for (std::size_t k = negative ? 1 : 0; k < e; ++k) {
        if (sci[k] != '.') {
            digits += sci[k];
        }
    }
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    // With 1234.5 the digits are 12345 and 4 stand before the point, giving 1234.5. With 0.05,
    // before is -1, giving 0.05. With 1e5 the single digit is padded to 100000.
    const int before = exponent + 1; // digits before the decimal point
    std::string text;
    if (before <= 0) {
        text = "0." + std::string(static_cast<std::size_t>(-before), '0') + digits;
    } else if (static_cast<std::size_t>(before) >= digits.size()) {
        text = digits + std::string(static_cast<std::size_t>(before) - digits.size(), '0');
    } else {
        text = digits.substr(0, static_cast<std::size_t>(before)) + "." +
               digits.substr(static_cast<std::size_t>(before));
    }
    return negative ? "-" + text : text;
}

std::string NN(long long k)
{
    // Pads the magnitude to two digits and puts the sign in front: 7 gives 07, -3 gives -03, and
    // 123 stays 123.
    std::string text = FormatInteger(k < 0 ? -k : k);
    if (text.size() < 2) {
        text.insert(0, 1, '0');
    }
    return k < 0 ? "-" + text : text;
}

std::string Quoted(std::string_view x)
{
    std::string text;
    text.reserve(x.size() + 2);
    text += '"';
    for (char c : x) {
        // Inside the quotes, a double quote becomes a single quote, a backslash is doubled and a
        // control byte becomes a space; all other bytes, UTF-8 included, pass unchanged.
        if (c == '"') {
            text += '\'';
        } else if (c == '\\') {
            text += "\\\\";
        } else if (IsControl(static_cast<unsigned char>(c))) {
            text += ' ';
        } else {
            text += c;
        }
    }
    text += '"';
    return text;
}

std::string CleanBaseName(const std::filesystem::path& dataFilename)
{
    std::string name = dataFilename.stem().string();
    // Each character in turn becomes a space and the ends are trimmed, so ring_road-(north)
    // becomes "ring road  north" with its inner double space kept.
    for (char c : {'_', '-', '(', ')'}) {
        name = ReplaceAndTrim(std::move(name), c);
    }
    return name;
}

std::string EncodeLine(std::string_view text)
{
    std::string line;
    line.reserve(text.size() + 2);
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            line += IsControl(b) ? ' ' : static_cast<char>(b);
            ++i;
            continue;
        }
        char32_t cp = 0;
        const std::size_t length = DecodeUtf8(text, i, cp);
        // An invalid byte gives one '?' and advances one byte, so each stray byte of a broken
        // sequence yields its own '?'.
        if (length == 0) {
            line += '?';
            ++i;
        } else {
            line += ToCp1252(cp);
            i += length;
        }
    }
    line += "\r\n";
    return line;
}

} // namespace tolve::ExportText
