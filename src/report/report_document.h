#pragma once

// The safety report as one XML document: the prolog that names the
// stylesheet, the header elements, the input section and the output section
// with its accident table groups, indented for reading.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "report/report_data.h"
#include "report/xml_wrapper.h"

namespace tolve {

class XMLReportDocument {
public:
    // data: the report's prepared copies; the accident groups write its
    // LegAccTotals. dataFilename: the project file name as given to the
    // report. withStyleSheet: whether the stylesheet instruction is written.
    XMLReportDocument(ReportDataClass& data, std::string dataFilename, bool withStyleSheet);

    // The text of Date_Created; by default the local date and time now, as
    // "YYYY-MM-DD hh:mm:ss".
    void SetDateCreated(std::string text) { dateCreated_ = std::move(text); }

    // Builds and indents the whole document.
    XmlDocument BuildReportDocument();

    // Appends element `name` to parent with text as its content (no text
    // node when text is empty) and, when attributeName is not empty, that
    // attribute with attributeValue (which may be empty).
    static XmlNode AddElement(XmlNode parent, std::string_view name, std::string_view text = {},
                              std::string_view attributeName = {}, std::string_view attributeValue = {});
    // Sets the attribute, replacing one of the same name.
    static void AddAttribute(XmlNode element, std::string_view name, std::string_view value);

    // Indents the element tree with CR LF and blanks: white-space text nodes
    // are inserted, nothing else is changed, moved or removed.
    static void IndentDocument(XmlDocument& document);
    static void IndentNode(XmlNode node, int level);

    // The saved form of a document built here: the serialiser's text with
    // the indentation's line ends as CR LF and nothing after the root's end
    // tag.
    static std::string SavedText(const XmlDocument& document);

private:
    struct HeaderColumn {
        std::string text;
        std::string name;
    };

    void AddInputSection(XmlNode input);
    void AddRearEndAccTableGroup(XmlNode tables);
    void AddEntCirAccTableGroup(XmlNode tables);
    void AddSVehAccTableGroup(XmlNode tables);
    void AddSideSwipeAccTableGroup(XmlNode tables);
    void AddExitCirAccTableGroup(XmlNode tables);
    void AddOtherAccTableGroup(XmlNode tables);
    void AddAccTotalsTableGroup(XmlNode tables);

    static XmlNode AddTableGroup(XmlNode tables, std::string_view name, const std::vector<std::string>& headerLines);
    static XmlNode AddRow(XmlNode parent, std::string_view type);
    static void AddColumn(XmlNode row, std::string_view name, std::string_view text);
    static void AddEmptyColumns(XmlNode row, int count);
    static void AddHeaderRow(XmlNode rows, const std::vector<HeaderColumn>& columns);
    static void AddNotes(XmlNode parent, std::string_view element, const std::vector<std::string>& notes);

    ReportDataClass& data_;
    std::string dataFilename_;
    bool withStyleSheet_;
    std::string dateCreated_;
};

} // namespace tolve
