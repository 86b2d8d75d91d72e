/*
 * Wraps libxml2 and libxslt so the report code can build, parse, serialise and transform XML
 * through owning classes that raise RunTimeError when a library call fails. InitLibraries runs
 * once before any document or stylesheet is made. It also installs SafeLoader, so every document
 * the XSLT processor reads goes through the same option filtering as a direct parse. Each parse,
 * serialisation and transform holds an ErrorCapture while it runs, so library messages end up in
 * the exception text instead of on standard error. XmlNode is a non-owning handle into an
 * XmlDocument's tree, and most appended content is passed through SanitizeXmlText before it
 * reaches the tree.
 */
#include "report/xml_wrapper.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/uri.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlsave.h>
#include <libxslt/documents.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "geometry/run_time_error.h"

namespace tolve {

namespace {

// Options of every parse: no network, no entity substitution, no external
// DTD, no DTD defaults; the default limits against oversized input stay on.
constexpr int SafeParseOptions = XML_PARSE_NONET | XML_PARSE_NOCDATA;
// Options of Parse and ParseFile: only network access is turned off, so CDATA sections stay CDATA
// nodes, unlike the stylesheet parse, where XML_PARSE_NOCDATA merges them into text.
constexpr int ReportParseOptions = XML_PARSE_NONET;
// Options removed from whatever the XSLT processor asks for, both in SafeLoader and in the
// transform context. A stylesheet therefore cannot turn on entity substitution, DTD loading, DTD
// defaults or validation, or lift the size limits.
constexpr int UnsafeParseOptions =
    XML_PARSE_NOENT | XML_PARSE_DTDLOAD | XML_PARSE_DTDATTR | XML_PARSE_DTDVALID | XML_PARSE_HUGE;

// The pointer lives only as long as text, so callers keep the string in a named local for the
// whole library call.
const xmlChar* X(const std::string& text) { return reinterpret_cast<const xmlChar*>(text.c_str()); }

// Null, as an absent attribute or content gives, becomes an empty string.
std::string FromXml(const xmlChar* text)
{
    return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text));
}

// Every failure in this file leaves through here as RunTimeError with ErrInvalidCall, so callers
// tell failures apart by the message.
[[noreturn]] void Fail(const std::string& what)
{
    throw RunTimeError(ErrInvalidCall, what);
}

// A null result from a library constructor becomes a RunTimeError reading "XML document error:
// <what> failed"; a non-null result is passed through unchanged.
template <typename T>
T* Check(T* result, const char* what)
{
    if (result == nullptr) {
        Fail(std::string("XML document error: ") + what + " failed");
    }
    return result;
}

// Collects the libraries' error messages while it lives, instead of letting
// them reach standard error, and restores the previous handlers afterwards.
class ErrorCapture {
public:
    // The previous handler and context are saved before this one is installed, so when captures
    // nest, the inner one puts the outer one's handler back on destruction.
    ErrorCapture()
        : oldXml_(xmlGenericError), oldXmlContext_(xmlGenericErrorContext),
          oldXslt_(xsltGenericError), oldXsltContext_(xsltGenericErrorContext)
    {
        xmlSetGenericErrorFunc(this, &ErrorCapture::Collect);
        xsltSetGenericErrorFunc(this, &ErrorCapture::Collect);
    }
    ~ErrorCapture()
    {
        xmlSetGenericErrorFunc(oldXmlContext_, oldXml_);
        xsltSetGenericErrorFunc(oldXsltContext_, oldXslt_);
    }
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;

    // Serves as the generic error function of both libraries. vsnprintf cuts each message to 511
    // bytes, and once more than 400 characters are gathered, later messages are dropped, so the
    // text stays bounded. A call with a null context is ignored.
    static void Collect(void* context, const char* format, ...)
    {
        auto* self = static_cast<ErrorCapture*>(context);
        if (self == nullptr || self->text_.size() > 400) {
            return;
        }
        char buffer[512];
        va_list args;
        va_start(args, format);
        std::vsnprintf(buffer, sizeof buffer, format, args);
        va_end(args);
        self->text_ += buffer;
    }

    // The first line of the messages collected, or the fallback.
    std::string Message(const std::string& fallback) const
    {
        // Only the first line is kept, with trailing spaces and carriage returns trimmed; for
        // example "abc \r\ndef" yields "abc". Nothing collected, or only blanks, gives the
        // fallback.
        std::string first = text_.substr(0, text_.find('\n'));
        while (!first.empty() && (first.back() == ' ' || first.back() == '\r')) {
            first.pop_back();
        }
        return first.empty() ? fallback : first;
    }

private:
    xmlGenericErrorFunc oldXml_;
    void* oldXmlContext_;
    xmlGenericErrorFunc oldXslt_;
    void* oldXsltContext_;
    std::string text_;
};

// The processor's default loader, saved by InitLibraries before SafeLoader is installed, so
// SafeLoader has a loader to forward to.
xsltDocLoaderFunc LibraryLoader = nullptr;

// The loader of every document the XSLT processor reads (imports, includes,
// document()): only local files, parsed with the safe options.
xmlDocPtr SafeLoader(const xmlChar* uri, xmlDictPtr dict, int options, void* context, xsltLoadType type)
{
    if (uri == nullptr) {
        return nullptr;
    }
    // A URI with no scheme, or with the file scheme, counts as local: a relative file name loads,
    // while an http-scheme URI answers null. A string that does not parse as a URI is refused only
    // when it contains "://".
    xmlURIPtr parsed = xmlParseURI(reinterpret_cast<const char*>(uri));
    bool local = true;
    if (parsed != nullptr) {
        local = parsed->scheme == nullptr || std::strcmp(parsed->scheme, "file") == 0;
        xmlFreeURI(parsed);
    } else if (std::strstr(reinterpret_cast<const char*>(uri), "://") != nullptr) {
        local = false;
    }
    if (!local) {
        return nullptr;
    }
    // The caller's remaining options are kept, the unsafe ones are cleared and network access is
    // forced off before the default loader runs.
    options = (options & ~UnsafeParseOptions) | XML_PARSE_NONET;
    return LibraryLoader(uri, dict, options, context, type);
}

void InitLibraries()
{
    // call_once runs the setup once even when documents are made on several threads. LibraryLoader
    // is assigned before xsltSetLoaderFunc, so SafeLoader never runs with a null default loader.
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        xsltInit();
        LibraryLoader = xsltDocDefaultLoader;
        xsltSetLoaderFunc(&SafeLoader);
    });
}

// Owns a parser context.
struct ParserContext {
    // A failed allocation throws from the constructor, so the destructor only frees a context that
    // exists.
    ParserContext() : ctxt(Check(xmlNewParserCtxt(), "creating a parser")) {}
    ~ParserContext() { xmlFreeParserCtxt(ctxt); }
    ParserContext(const ParserContext&) = delete;
    ParserContext& operator=(const ParserContext&) = delete;
    std::string LastError(const std::string& fallback) const
    {
        const xmlError* error = xmlCtxtGetLastError(ctxt);
        if (error == nullptr || error->message == nullptr) {
            return fallback;
        }
        std::string text = error->message;
        while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
            text.pop_back();
        }
        if (error->line > 0) {
            text += " (line " + std::to_string(error->line) + ")";
        }
        return text;
    }
    xmlParserCtxtPtr ctxt;
};

// Encodes one code point as one to four UTF-8 bytes. For example, U+00E9 takes the two-byte
// branch: 0xC0|(0xE9>>6) = 0xC3 and 0x80|(0xE9&0x3F) = 0xA9. Callers pass only code points up to
// 0x10FFFF.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Surrogates, U+FFFE, U+FFFF and controls below 0x20 other than tab, line feed and carriage return
// answer false.
bool IsXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

std::string SanitizedOwned(std::string_view text) { return SanitizeXmlText(text); }

} // namespace

// Decodes the input one sequence at a time and re-encodes each accepted code point, so the output
// is valid UTF-8 holding only characters IsXmlChar accepts. The output can be longer than the
// input, since each bad byte becomes the three bytes of U+FFFD.
std::string SanitizeXmlText(std::string_view text)
{
    constexpr char32_t Replacement = 0xFFFD;
    std::string out;
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char b = bytes[i];
        char32_t c = 0;
        std::size_t length = 0;
        char32_t minimum = 0;
        // The lead byte fixes the sequence length and the smallest code point that length may
        // encode. Bytes 0xC0 and 0xC1, 0xF5 and above, and lone continuation bytes 0x80 to 0xBF
        // all fall into the else branch and become one replacement each.
        if (b < 0x80) {
            c = b;
            length = 1;
        } else if (b >= 0xC2 && b <= 0xDF) {
            c = b & 0x1F;
            length = 2;
            minimum = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            c = b & 0x0F;
            length = 3;
            minimum = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            c = b & 0x07;
            length = 4;
            minimum = 0x10000;
        } else {
            AppendUtf8(out, Replacement);
            ++i;
            continue;
        }
        // A sequence is invalid when the input ends before it does, or when a following byte is
        // not of the form 10xxxxxx.
        bool valid = i + length <= n;
        for (std::size_t k = 1; valid && k < length; ++k) {
            const unsigned char next = bytes[i + k];
            if ((next & 0xC0) != 0x80) {
                valid = false;
            } else {
                c = (c << 6) | (next & 0x3F);
            }
        }
        // Overlong forms fail the minimum: 0xE0 0x80 0x80 decodes to 0, below 0x800. 0xF4 0x90
        // 0x80 0x80 decodes above 0x10FFFF, and 0xED 0xA0 0x80 is the surrogate 0xD800. Advancing
        // one byte means a truncated "0xE2 0x82" at the end yields two replacements.
        if (!valid || c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            AppendUtf8(out, Replacement);
            ++i; // resynchronise on the next byte
            continue;
        }
        // Well-formed UTF-8 for a character XML forbids, such as a NUL byte, also becomes U+FFFD.
        // The output therefore never contains a NUL, and its c_str() holds the whole text.
        AppendUtf8(out, IsXmlChar(c) ? c : Replacement);
        i += length;
    }
    return out;
}

// ---------------------------------------------------------------------------
// XmlNode
// ---------------------------------------------------------------------------

XmlNode XmlNode::AppendElement(std::string_view name) const
{
    const std::string n(name);
    xmlNodePtr element = Check(xmlNewDocNode(node_->doc, nullptr, X(n), nullptr), "creating an element");
    // If linking fails, nothing owns the new element, so it is freed here before the throw.
    if (xmlAddChild(node_, element) == nullptr) {
        xmlFreeNode(element);
        Fail("XML document error: appending element " + n + " failed");
    }
    return XmlNode(element);
}

XmlNode XmlNode::AppendText(std::string_view text) const
{
    // xmlNewDocTextLen takes the byte length, which matches c_str() because sanitised text has no
    // NUL.
    const std::string t = SanitizedOwned(text);
    xmlNodePtr node = Check(xmlNewDocTextLen(node_->doc, X(t), static_cast<int>(t.size())), "creating a text node");
    // xmlAddChild merges adjacent text nodes; that keeps the text the same.
    if (xmlAddChild(node_, node) == nullptr) {
        xmlFreeNode(node);
        Fail("XML document error: appending a text node failed");
    }
    return XmlNode(node);
}

XmlNode XmlNode::AppendCData(std::string_view text) const
{
    const std::string t = SanitizedOwned(text);
    xmlNodePtr node = Check(xmlNewCDataBlock(node_->doc, X(t), static_cast<int>(t.size())), "creating a CDATA section");
    // A node that could not be linked has no owner and is freed before the throw.
    if (xmlAddChild(node_, node) == nullptr) {
        xmlFreeNode(node);
        Fail("XML document error: appending a CDATA section failed");
    }
    return XmlNode(node);
}

XmlNode XmlNode::AppendComment(std::string_view text) const
{
    // The comment text is sanitised like other content.
    const std::string t = SanitizedOwned(text);
    xmlNodePtr node = Check(xmlNewDocComment(node_->doc, X(t)), "creating a comment");
    if (xmlAddChild(node_, node) == nullptr) {
        xmlFreeNode(node);
        Fail("XML document error: appending a comment failed");
    }
    return XmlNode(node);
}

void XmlNode::SetAttribute(std::string_view name, std::string_view value) const
{
    const std::string n(name);
    const std::string v = SanitizedOwned(value);
    // xmlSetProp takes the value as plain text (no entity references).
    Check(xmlSetProp(node_, X(n), X(v)), "setting an attribute");
}

void XmlNode::InsertTextBefore(std::string_view text) const
{
    const std::string t(text);
    xmlNodePtr node = Check(xmlNewDocText(node_->doc, X(t)), "creating a text node");
    // xmlAddPrevSibling would merge the new text into a text node before
    // this one; linking by hand keeps every inserted node separate.
    node->parent = node_->parent;
    // The new node takes node_'s place. It inherits node_'s parent and previous sibling, and
    // becomes the parent's first child when node_ was first. The parent's last pointer needs no
    // change, since node_ stays after it.
    node->prev = node_->prev;
    node->next = node_;
    if (node_->prev != nullptr) {
        node_->prev->next = node;
    } else if (node_->parent != nullptr) {
        node_->parent->children = node;
    }
    // This pointer is set last because the steps before it still read node_'s old previous
    // sibling.
    node_->prev = node;
}

void XmlNode::AppendSeparateText(std::string_view text) const
{
    const std::string t(text);
    xmlNodePtr node = Check(xmlNewDocText(node_->doc, X(t)), "creating a text node");
    // Linked by hand after node_'s last child, so the new node stays separate even when the last
    // child is text. In an element with no children it becomes both first and last child.
    node->parent = node_;
    node->prev = node_->last;
    node->next = nullptr;
    if (node_->last != nullptr) {
        node_->last->next = node;
    } else {
        node_->children = node;
    }
    node_->last = node;
}

std::string XmlNode::Name() const { return node_ == nullptr ? std::string() : FromXml(node_->name); }

bool XmlNode::IsElement() const { return node_ != nullptr && node_->type == XML_ELEMENT_NODE; }

// CDATA counts as text, so callers reading content treat both alike.
bool XmlNode::IsText() const
{
    return node_ != nullptr && (node_->type == XML_TEXT_NODE || node_->type == XML_CDATA_SECTION_NODE);
}

// A null handle answers null handles, so a chain of navigation calls ends at IsNull instead of
// dereferencing null.
XmlNode XmlNode::FirstChild() const { return XmlNode(node_ == nullptr ? nullptr : node_->children); }

XmlNode XmlNode::NextSibling() const { return XmlNode(node_ == nullptr ? nullptr : node_->next); }

XmlNode XmlNode::Parent() const { return XmlNode(node_ == nullptr ? nullptr : node_->parent); }

std::string XmlNode::Content() const
{
    if (node_ == nullptr) {
        return {};
    }
    // xmlNodeGetContent allocates a copy, which is freed once it has been turned into a
    // std::string.
    xmlChar* content = xmlNodeGetContent(node_);
    std::string text = FromXml(content);
    xmlFree(content);
    return text;
}

std::string XmlNode::Attribute(std::string_view name, bool* has) const
{
    const std::string n(name);
    // has comes from xmlHasProp and is false on a null handle. An attribute set to "" answers ""
    // with has true, so callers can tell it from an absent one.
    if (has != nullptr) {
        *has = node_ != nullptr && xmlHasProp(node_, X(n)) != nullptr;
    }
    if (node_ == nullptr) {
        return {};
    }
    xmlChar* value = xmlGetProp(node_, X(n));
    std::string text = FromXml(value);
    xmlFree(value);
    return text;
}

int XmlNode::AttributeCount() const
{
    int count = 0;
    // Only element nodes are counted through; any other node type answers 0.
    if (node_ != nullptr && node_->type == XML_ELEMENT_NODE) {
        for (xmlAttrPtr a = node_->properties; a != nullptr; a = a->next) {
            ++count;
        }
    }
    return count;
}

std::vector<std::string> XmlNode::AttributeNames() const
{
    std::vector<std::string> names;
    if (node_ != nullptr && node_->type == XML_ELEMENT_NODE) {
        for (xmlAttrPtr a = node_->properties; a != nullptr; a = a->next) {
            names.push_back(FromXml(a->name));
        }
    }
    return names;
}

// ---------------------------------------------------------------------------
// XmlDocument
// ---------------------------------------------------------------------------

XmlDocument::XmlDocument()
{
    // InitLibraries must run before the first library call, so each entry point that creates a
    // document or stylesheet calls it.
    InitLibraries();
    doc_ = Check(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0")), "creating a document");
}

XmlDocument::~XmlDocument()
{
    if (doc_ != nullptr) {
        xmlFreeDoc(doc_);
    }
}

// The moved-from document keeps a null pointer, so its destructor frees nothing and the tree has
// one owner.
XmlDocument::XmlDocument(XmlDocument&& other) noexcept : doc_(other.doc_) { other.doc_ = nullptr; }

XmlDocument& XmlDocument::operator=(XmlDocument&& other) noexcept
{
    // A self-move is skipped, since freeing first would leave doc_ dangling.
    if (this != &other) {
        if (doc_ != nullptr) {
            xmlFreeDoc(doc_);
        }
        doc_ = other.doc_;
        other.doc_ = nullptr;
    }
    return *this;
}

XmlDocument XmlDocument::Parse(std::string_view text)
{
    InitLibraries();
    ErrorCapture capture;
    ParserContext parser;
    // No base URL or encoding is given, so the parser works out the encoding from the text itself.
    xmlDocPtr doc = xmlCtxtReadMemory(parser.ctxt, text.data(), static_cast<int>(text.size()), nullptr, nullptr,
                                      ReportParseOptions);
    // A document returned with wellFormed cleared is freed and reported like a null result, so
    // callers never receive a partial tree.
    if (doc == nullptr || !parser.ctxt->wellFormed) {
        if (doc != nullptr) {
            xmlFreeDoc(doc);
        }
        Fail("XML document is not well-formed: " + parser.LastError("parse failed"));
    }
    return XmlDocument(doc);
}

XmlDocument XmlDocument::ParseFile(const std::filesystem::path& file)
{
    InitLibraries();
    ErrorCapture capture;
    ParserContext parser;
    xmlDocPtr doc = xmlCtxtReadFile(parser.ctxt, file.c_str(), nullptr, ReportParseOptions);
    if (doc == nullptr || !parser.ctxt->wellFormed) {
        if (doc != nullptr) {
            xmlFreeDoc(doc);
        }
        Fail("XML document " + file.string() + " could not be read: " + parser.LastError("parse failed"));
    }
    return XmlDocument(doc);
}

void XmlDocument::AppendProcessingInstruction(std::string_view target, std::string_view data)
{
    const std::string t(target);
    const std::string d = SanitizedOwned(data);
    xmlNodePtr pi = Check(xmlNewDocPI(doc_, X(t), X(d)), "creating a processing instruction");
    // The document node is the parent, so the instruction sits at document level, before the root
    // when called before SetRoot.
    if (xmlAddChild(reinterpret_cast<xmlNodePtr>(doc_), pi) == nullptr) {
        xmlFreeNode(pi);
        Fail("XML document error: appending a processing instruction failed");
    }
}

void XmlDocument::AppendComment(std::string_view text)
{
    const std::string t = SanitizedOwned(text);
    xmlNodePtr comment = Check(xmlNewDocComment(doc_, X(t)), "creating a comment");
    if (xmlAddChild(reinterpret_cast<xmlNodePtr>(doc_), comment) == nullptr) {
        xmlFreeNode(comment);
        Fail("XML document error: appending a comment failed");
    }
}

XmlNode XmlDocument::SetRoot(std::string_view name)
{
    const std::string n(name);
    xmlNodePtr root = Check(xmlNewDocNode(doc_, nullptr, X(n), nullptr), "creating the root element");
    xmlDocSetRootElement(doc_, root);
    // The root is read back to confirm that xmlDocSetRootElement linked it.
    if (xmlDocGetRootElement(doc_) != root) {
        Fail("XML document error: setting the root element failed");
    }
    return XmlNode(root);
}

XmlNode XmlDocument::Root() const { return XmlNode(xmlDocGetRootElement(doc_)); }

// The first document-level node, which may be a processing instruction or a comment placed before
// the root.
XmlNode XmlDocument::FirstChild() const { return XmlNode(doc_->children); }

std::string XmlDocument::Serialize() const
{
    ErrorCapture capture;
    xmlChar* memory = nullptr;
    int size = 0;
    // Format 0 adds no indentation, so text nodes keep their exact content, and the declaration
    // names UTF-8.
    xmlDocDumpFormatMemoryEnc(doc_, &memory, &size, "UTF-8", 0);
    // An empty dump counts as failure, and the captured library message, if any, becomes the
    // exception text.
    if (memory == nullptr || size <= 0) {
        if (memory != nullptr) {
            xmlFree(memory);
        }
        Fail("XML document error: " + capture.Message("saving the document failed"));
    }
    std::string text(reinterpret_cast<const char*>(memory), static_cast<std::size_t>(size));
    xmlFree(memory);
    return text;
}

// ---------------------------------------------------------------------------
// XsltStylesheet
// ---------------------------------------------------------------------------

XsltStylesheet XsltStylesheet::Load(const std::filesystem::path& file)
{
    InitLibraries();
    ErrorCapture capture;
    ParserContext parser;
    // The stylesheet is read with SafeParseOptions, which also merge CDATA into text.
    xmlDocPtr doc = xmlCtxtReadFile(parser.ctxt, file.c_str(), nullptr, SafeParseOptions);
    if (doc == nullptr || !parser.ctxt->wellFormed) {
        if (doc != nullptr) {
            xmlFreeDoc(doc);
        }
        Fail("report stylesheet " + file.string() + " could not be read: " + parser.LastError("parse failed"));
    }
    // On success the compiled stylesheet owns doc and frees it with itself; on failure doc is
    // still held here and must be freed.
    xsltStylesheetPtr style = xsltParseStylesheetDoc(doc);
    if (style == nullptr) {
        xmlFreeDoc(doc); // not taken over on failure
        Fail("report stylesheet " + file.string() + " is not usable: " + capture.Message("compilation failed"));
    }
    // Compilation can return a stylesheet while still counting errors. Such a stylesheet is freed
    // together with its document and refused.
    if (style->errors != 0) {
        xsltFreeStylesheet(style);
        Fail("report stylesheet " + file.string() + " is not usable: " + capture.Message("compilation failed"));
    }
    // The page is always written in UTF-8, whatever the stylesheet asks.
    xmlChar* utf8 = xmlStrdup(reinterpret_cast<const xmlChar*>("UTF-8"));
    if (utf8 == nullptr) {
        xsltFreeStylesheet(style);
        Fail("XML document error: out of memory");
    }
    // Replacing the encoding makes xsltSaveResultToString write UTF-8 even when xsl:output names
    // another encoding; the old string is freed first.
    if (style->encoding != nullptr) {
        xmlFree(style->encoding);
    }
    style->encoding = utf8;
    return XsltStylesheet(style);
}

XsltStylesheet::~XsltStylesheet()
{
    if (style_ != nullptr) {
        xsltFreeStylesheet(style_);
    }
}

XsltStylesheet::XsltStylesheet(XsltStylesheet&& other) noexcept : style_(other.style_) { other.style_ = nullptr; }

XsltStylesheet& XsltStylesheet::operator=(XsltStylesheet&& other) noexcept
{
    if (this != &other) {
        if (style_ != nullptr) {
            xsltFreeStylesheet(style_);
        }
        style_ = other.style_;
        other.style_ = nullptr;
    }
    return *this;
}

namespace {

struct SecurityPrefs {
    // A failed allocation throws from the constructor, so the destructor only frees settings that
    // exist.
    SecurityPrefs() : sec(Check(xsltNewSecurityPrefs(), "creating the transform's security settings")) {}
    ~SecurityPrefs() { xsltFreeSecurityPrefs(sec); }
    SecurityPrefs(const SecurityPrefs&) = delete;
    SecurityPrefs& operator=(const SecurityPrefs&) = delete;
    xsltSecurityPrefsPtr sec;
};

struct TransformContext {
    TransformContext(xsltStylesheetPtr style, xmlDocPtr doc)
        : ctxt(Check(xsltNewTransformContext(style, doc), "creating the transformation"))
    {
    }
    ~TransformContext() { xsltFreeTransformContext(ctxt); }
    TransformContext(const TransformContext&) = delete;
    TransformContext& operator=(const TransformContext&) = delete;
    xsltTransformContextPtr ctxt;
};

// Frees the result on every way out, including the Fail calls below that throw after a result
// exists.
struct ResultDocument {
    ~ResultDocument()
    {
        if (doc != nullptr) {
            xmlFreeDoc(doc);
        }
    }
    xmlDocPtr doc = nullptr;
};

} // namespace

std::string XsltStylesheet::Transform(const XmlDocument& document) const
{
    // capture is declared first, so it outlives the transform context that points to it and
    // restores the old handlers only after everything else is freed.
    ErrorCapture capture;
    SecurityPrefs prefs;
    // Reading local files stays allowed, so imports and document() on local files work. Writing
    // files, creating folders and both directions of network access are forbidden.
    for (xsltSecurityOption option : {XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY,
                                      XSLT_SECPREF_READ_NETWORK, XSLT_SECPREF_WRITE_NETWORK}) {
        if (xsltSetSecurityPrefs(prefs.sec, option, xsltSecurityForbid) != 0) {
            Fail("XML document error: setting the transform's security settings failed");
        }
    }
    TransformContext transform(style_, document.Raw());
    if (xsltSetCtxtSecurityPrefs(prefs.sec, transform.ctxt) != 0) {
        Fail("XML document error: setting the transform's security settings failed");
    }
    xsltSetTransformErrorFunc(transform.ctxt, &capture, &ErrorCapture::Collect);
    // The context's parser options govern documents loaded during the transform, so they get the
    // same filtering as in SafeLoader.
    transform.ctxt->parserOptions = (transform.ctxt->parserOptions & ~UnsafeParseOptions) | XML_PARSE_NONET;

    ResultDocument result;
    result.doc = xsltApplyStylesheetUser(style_, document.Raw(), nullptr, nullptr, nullptr, transform.ctxt);
    // A transform can return a document yet end in a state other than XSLT_STATE_OK, for instance
    // after an xsl:message with terminate="yes"; that case also counts as failure.
    if (result.doc == nullptr || transform.ctxt->state != XSLT_STATE_OK) {
        Fail("report transformation failed: " + capture.Message("the stylesheet gave no result"));
    }
    xmlChar* text = nullptr;
    int size = 0;
    // The result is serialised with style_'s output settings, whose encoding Load forced to UTF-8.
    if (xsltSaveResultToString(&text, &size, result.doc, style_) != 0) {
        if (text != nullptr) {
            xmlFree(text);
        }
        Fail("report transformation failed: " + capture.Message("the result could not be written"));
    }
    std::string page;
    // A successful save can give no text, which answers an empty page; a negative size is treated
    // as zero.
    if (text != nullptr) {
        page.assign(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size < 0 ? 0 : size));
        xmlFree(text);
    }
    return page;
}

} // namespace tolve
