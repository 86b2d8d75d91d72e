#pragma once

// Where the lines of the text report go. The section writers write whole
// lines to a sink; the report collects them in memory and puts the file in
// place in one step, and the totals pass that only refills the per-leg
// totals writes into a sink that keeps nothing.

#include <string>
#include <string_view>

namespace tolve {

class TextLineSink {
public:
    virtual ~TextLineSink() = default;
    // One line of the report, without its line end.
    virtual void WriteTextLine(const std::string& text) = 0;
};

// Keeps every line, each followed by CR LF. Control characters (U+0000 to
// U+001F, U+007F and, in UTF-8, U+0080 to U+009F) become a blank, so that no
// name written into a line can break it or hide in it.
class TextBufferSink : public TextLineSink {
public:
    void WriteTextLine(const std::string& text) override;
    const std::string& Contents() const { return contents_; }

    // The text with every control character replaced by a blank.
    static std::string Clean(std::string_view text);

private:
    std::string contents_;
};

// Takes lines and keeps none of them.
class DiscardingTextSink : public TextLineSink {
public:
    void WriteTextLine(const std::string&) override {}
};

} // namespace tolve
