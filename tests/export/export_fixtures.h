#pragma once

// Helpers shared by the export tests: the lines of a written file and arc
// elements built from their centre, radius, end bearings and sense.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/edge_list.h"
#include "geometry/edges.h"
#include "geometry/point_class.h"

namespace tolve::ExportTest {

// The lines of a file text, each of which must end in CR LF; a lone CR or
// LF fails the test.
inline std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "the file does not end in CR LF";
            break;
        }
        std::string line = text.substr(start, end - start);
        if (line.find_first_of("\r\n") != std::string::npos) {
            ADD_FAILURE() << "a lone CR or LF in line " << lines.size() + 1;
        }
        lines.push_back(std::move(line));
        start = end + 2;
    }
    return lines;
}

// Appends an arc element: centre (cx, cy), radius r, start point at bearing
// bs and end point at bearing be from the centre. The angles are stored as
// the layout stores them: an arc covers the bearings swept clockwise from
// EndAngle to StartAngle, so a clockwise arc from start to end has
// StartAngle = be and EndAngle = bs.
inline ArcEdgeClass& AddArc(EdgeListClass& list, double cx, double cy, double r, double bs, double be, bool clockwise)
{
    list.AddArcEdge();
    ArcEdgeClass& arc = *list.ArcEdge(list.NoOfArcs());
    arc.Centre().SetX(cx);
    arc.Centre().SetY(cy);
    arc.SetRadius(r);
    arc.StartPoint().SetX(cx + r * std::sin(bs));
    arc.StartPoint().SetY(cy + r * std::cos(bs));
    arc.EndPoint().SetX(cx + r * std::sin(be));
    arc.EndPoint().SetY(cy + r * std::cos(be));
    arc.SetStartAngle(clockwise ? be : bs);
    arc.SetEndAngle(clockwise ? bs : be);
    return arc;
}

inline LineEdgeClass& AddLine(EdgeListClass& list, double x1, double y1, double x2, double y2)
{
    list.AddLineEdge();
    LineEdgeClass& line = *list.LineEdge(list.NoOfLines());
    line.StartPoint().SetX(x1);
    line.StartPoint().SetY(y1);
    line.EndPoint().SetX(x2);
    line.EndPoint().SetY(y2);
    return line;
}

} // namespace tolve::ExportTest
