#pragma once

// A small owning wrapper around the XML document and XSLT processor that the
// safety report is built with. Only the report code includes this header; the
// library types appear here as opaque pointers only.
//
// Every call into the libraries is checked: a failure raises RunTimeError
// with a description of what failed.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct _xmlDoc;
struct _xmlNode;
struct _xsltStylesheet;

namespace tolve {

// The text with every byte sequence that is not valid UTF-8, and every
// character that XML 1.0 does not allow (controls other than tab, line feed
// and carriage return, U+FFFE, U+FFFF), replaced by U+FFFD.
std::string SanitizeXmlText(std::string_view text);

// A node of an XmlDocument. It does not own the node; it stays valid as long
// as the document it belongs to.
class XmlNode {
public:
    XmlNode() = default;
    explicit XmlNode(_xmlNode* node) : node_(node) {}

    bool IsNull() const { return node_ == nullptr; }
    _xmlNode* Raw() const { return node_; }

    // Appends a new element called name as the last child; no text node.
    XmlNode AppendElement(std::string_view name) const;
    // Appends a text node holding text (sanitised) as the last child.
    XmlNode AppendText(std::string_view text) const;
    // Appends a CDATA section holding text (sanitised) as the last child.
    XmlNode AppendCData(std::string_view text) const;
    // Appends a comment as the last child.
    XmlNode AppendComment(std::string_view text) const;
    // Sets the attribute, replacing one of the same name; the value may be empty.
    void SetAttribute(std::string_view name, std::string_view value) const;
    // Inserts a text node holding text right before this node, in its parent.
    void InsertTextBefore(std::string_view text) const;
    // Appends a text node holding text as the last child, kept separate from
    // a text node before it (no merging).
    void AppendSeparateText(std::string_view text) const;

    // Navigation.
    std::string Name() const;
    bool IsElement() const;
    // True for text nodes and CDATA sections.
    bool IsText() const;
    XmlNode FirstChild() const;
    XmlNode NextSibling() const;
    XmlNode Parent() const;
    // The text of a text node or CDATA section, or the concatenated text of
    // an element's descendants.
    std::string Content() const;
    // The attribute's value; empty (and has = false) when it is not set.
    std::string Attribute(std::string_view name, bool* has = nullptr) const;
    // Number of attributes on an element.
    int AttributeCount() const;
    // Attribute names in document order.
    std::vector<std::string> AttributeNames() const;

private:
    _xmlNode* node_ = nullptr;
};

// One XML document, owned.
class XmlDocument {
public:
    // A new empty document (version 1.0).
    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&& other) noexcept;
    XmlDocument& operator=(XmlDocument&& other) noexcept;
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Parses a document from text or a file, with no network access, no
    // entity substitution and no DTD loading. Raises RunTimeError with the
    // parser's message when the text is not well-formed.
    static XmlDocument Parse(std::string_view text);
    static XmlDocument ParseFile(const std::filesystem::path& file);

    // Appends a processing instruction or comment at document level (before
    // the root element when called before SetRoot).
    void AppendProcessingInstruction(std::string_view target, std::string_view data);
    void AppendComment(std::string_view text);
    // Creates the root element and appends it to the document.
    XmlNode SetRoot(std::string_view name);
    XmlNode Root() const;
    XmlNode FirstChild() const;

    // The document as UTF-8 text, with the XML declaration written by the
    // serialiser. No white space is added.
    std::string Serialize() const;

    _xmlDoc* Raw() const { return doc_; }

private:
    explicit XmlDocument(_xmlDoc* doc) : doc_(doc) {}
    _xmlDoc* doc_ = nullptr;
};

// A compiled XSLT stylesheet, owned.
class XsltStylesheet {
public:
    // Loads and compiles the stylesheet file. The file is parsed like any
    // other document (no network, no entities, no DTD). A missing or
    // unusable stylesheet raises RunTimeError.
    static XsltStylesheet Load(const std::filesystem::path& file);
    ~XsltStylesheet();
    XsltStylesheet(XsltStylesheet&& other) noexcept;
    XsltStylesheet& operator=(XsltStylesheet&& other) noexcept;
    XsltStylesheet(const XsltStylesheet&) = delete;
    XsltStylesheet& operator=(const XsltStylesheet&) = delete;

    // Transforms the document and answers the serialised result, always in
    // UTF-8. The transformation may not write files, create folders or use
    // the network; documents it reads are parsed as by XmlDocument::Parse.
    // A failed transformation raises RunTimeError.
    std::string Transform(const XmlDocument& document) const;

private:
    explicit XsltStylesheet(_xsltStylesheet* style) : style_(style) {}
    _xsltStylesheet* style_ = nullptr;
};

} // namespace tolve
