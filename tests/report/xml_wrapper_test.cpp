// The XML wrapper: text is always valid XML 1.0 in UTF-8, documents are
// parsed without network, entity expansion or DTD loading, and failures of
// the libraries come back as errors.

#include <gtest/gtest.h>

#include "geometry/run_time_error.h"
#include "report_fixtures.h"

namespace tolve {
namespace {

using namespace report_test;

// Each input is fed to SanitizeXmlText and the result must match exactly. Tab, CR and LF are kept.
// Every other rejected code point or stray byte becomes one copy of fffd. An overlong pair gives
// two copies and a three-byte surrogate gives three, so replacement goes byte by byte. The NUL
// case builds its string with an explicit length of 3, because a plain literal would end at the
// NUL.
TEST(XmlWrapper, TextIsMadeValidUtf8WithoutCharactersXmlForbids)
{
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        std::string in;
        std::string out;
    };
    for (const Case& c : {Case{"Site 4", "Site 4"}, Case{"Caf\xC3\xA9 \xE2\x82\xAC", "Caf\xC3\xA9 \xE2\x82\xAC"},
                          Case{"a\tb\r\nc", "a\tb\r\nc"}, Case{std::string("a\0b", 3), "a" + fffd + "b"},
                          Case{"\x01\x1F", fffd + fffd}, Case{"\xFF", fffd}, Case{"\xC3", fffd},
                          Case{"\xC0\xAF", fffd + fffd},               // overlong
                          Case{"\xED\xA0\x80", fffd + fffd + fffd},   // surrogate
                          Case{"\xEF\xBF\xBE", fffd},                 // U+FFFE
                          Case{"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"}}) {
        EXPECT_EQ(SanitizeXmlText(c.in), c.out);
    }
    // Bad bytes are passed in through AppendText and SetAttribute rather than the sanitizer. A
    // clean reparse shows that the document cleans text and attribute values on the way in or on
    // serializing.
    XmlDocument doc;
    XmlNode root = doc.SetRoot("R");
    // The explicit length of 12 keeps the whole literal, including the control byte and the lone
    // high byte.
    root.AppendText(std::string("bad \x02 \xFF name", 12));
    root.SetAttribute("A", "\x03");
    EXPECT_NO_THROW(XmlDocument::Parse(doc.Serialize()));
}

TEST(XmlWrapper, ParsingNeitherExpandsEntitiesNorLoadsExternalFiles)
{
    ScratchFolder scratch("tolve_xml_wrapper_");
    WriteBytes(scratch.Path() / "secret.txt", "TOP SECRET");
    // An inline DTD declares an external entity that points at the scratch file. The root's text
    // is a reference to that entity.
    const std::string xxe = "<!DOCTYPE r [<!ENTITY x SYSTEM 'file://" + (scratch.Path() / "secret.txt").string() +
                            "'>]><r>&x;</r>";
    // Parse must not throw here. The only requirement is that the file's text never reaches the
    // document.
    XmlDocument doc = XmlDocument::Parse(xxe);
    EXPECT_EQ(doc.Serialize().find("TOP SECRET"), std::string::npos);

    // An external DTD subset that names the same file must still parse without error.
    const std::string dtd = "<!DOCTYPE r SYSTEM 'file://" + (scratch.Path() / "secret.txt").string() + "'><r/>";
    EXPECT_NO_THROW(XmlDocument::Parse(dtd));

    // Nested entities are not multiplied out (or the text is refused).
    const std::string laughs = "<!DOCTYPE r [<!ENTITY a 'aaaaaaaaaa'><!ENTITY b '&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;'>"
             "<!ENTITY c '&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;'><!ENTITY d '&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;'>]><r>&d;</r>";
    // Each entity level multiplies the one below by ten, so full expansion of d gives 10 × 10 × 10
    // × 10 = 10,000 characters. The 1000-byte bound catches that, and throwing RunTimeError is
    // also accepted.
    try {
        XmlDocument bomb = XmlDocument::Parse(laughs);
        EXPECT_LT(bomb.Serialize().size(), 1000u);
    } catch (const RunTimeError&) {
        // refused outright: just as good
    }
}

TEST(XmlWrapper, MalformedTextAndMissingFilesAreErrors)
{
    // Mismatched tags, empty input, a missing XML file and a missing stylesheet must all surface
    // as RunTimeError rather than a crash or a null result.
    EXPECT_THROW(XmlDocument::Parse("<a><b></a>"), RunTimeError);
    EXPECT_THROW(XmlDocument::Parse(""), RunTimeError);
    EXPECT_THROW(XmlDocument::ParseFile("/no/such/file.xml"), RunTimeError);
    EXPECT_THROW(XsltStylesheet::Load("/no/such/TOLVE_report.xsl"), RunTimeError);
    try {
        // FAIL() is reached only if an unclosed root parses. The message must also carry the
        // phrase checked below.
        XmlDocument::Parse("<a>");
        FAIL();
    } catch (const RunTimeError& e) {
        EXPECT_NE(std::string(e.what()).find("not well-formed"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace tolve
