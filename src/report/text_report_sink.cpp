/*
 * Collects report lines in memory: WriteTextLine passes each through Clean and appends it with CR
 * LF, and Clean turns each control byte, or two-byte C1 sequence, into one blank.
 */
#include "report/text_report_sink.h"

namespace tolve {

std::string TextBufferSink::Clean(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            out += ' ';
        } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            // A C1 control character in UTF-8 (two bytes): one blank.
            out += ' ';
            // Skips the second byte, e.g. C2 85 gives one blank.
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

void TextBufferSink::WriteTextLine(const std::string& text)
{
    contents_ += Clean(text);
    contents_ += "\r\n";
}

} // namespace tolve
