// The 12d strings of the export: file and model header, centre point, line,
// circle and text strings, and whole edge lists.

#include <chrono>
#include <cmath>
#include <ctime>

#include "export/export_text.h"
#include "export/exporter.h"
#include "geometry/constants.h"
#include "geometry/edge_list.h"
#include "geometry/geometry_points.h"

namespace tolve {

namespace {

using ExportText::F17;
using ExportText::I;
using ExportText::Quoted;
using ExportText::R13;

// Tolerance of the full-circle test on |EndAngle - StartAngle|.
constexpr double FullCircleTolerance = 0.00001;

// The local date and time, "YYYY-MM-DD hh:mm:ss".
std::string DateTimeText()
{
    // Converts the wall clock to time_t so that localtime_r can split it into local fields;
    // localtime_r fills the caller's struct rather than a shared one.
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    // For four-digit years the format gives 19 characters, well inside the buffer. The string
    // takes the count strftime returns rather than relying on a terminator.
    const std::size_t n = std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
    return std::string(buffer, n);
}

// The name, chainage, breakline, colour and style lines that every string
// but the centre point and the text string begins with.
void WriteStringHead(ExportTextFile& file, const char* keyword, const std::string& name,
                     const std::string& colour, const std::string& style)
{
    // The keyword line carries its own opening brace, and the caller writes the body and the
    // closing brace. The colour is quoted here but the style is written bare, unlike in
    // WriteTextString.
    file.WriteTextLine(keyword);
    file.WriteTextLine("  name      " + Quoted(name));
    file.WriteTextLine("  chainage  0");
    file.WriteTextLine("  breakline line");
    file.WriteTextLine("  colour    " + Quoted(colour));
    file.WriteTextLine("  style     " + style);
}

} // namespace

// Points are held relative to the export centre, so adding exportCentre_ gives world coordinates,
// each right-aligned to 17 columns by F17. A point at (1.5, -2) about a centre at (1000, 2000)
// gives 1001.50000000 and 1998.00000000, each padded to 17.
std::string Exporter::CoordinatePair(const PointRecord& p) const
{
    return F17(exportCentre_.X() + p.X) + " " + F17(exportCentre_.Y() + p.Y);
}

void Exporter::WriteFileHeader(ExportTextFile& file)
{
    // The third line declares -999 as the null value, which every string below writes in place of
    // a height.
    file.WriteTextLine("//Export from TOLVE project:    " + dataFilename_.string());
    file.WriteTextLine("//" + DateTimeText());
    file.WriteTextLine("null -999");
}

void Exporter::WriteModelHeader(ExportTextFile& file, const std::string& modelName)
{
    // Leaves the model brace open; the closers at the end of WriteModelAttributes include the one
    // for the model.
    file.WriteTextLine("model  {");
    file.WriteTextLine("  name " + Quoted(modelName));
}

void Exporter::WriteCentrePoint(ExportTextFile& file, const PointRecord& p)
{
    // A one-vertex string whose breakline is point, so it marks the centre rather than drawing a
    // line. Its colour is written unquoted.
    file.WriteTextLine("string Super {");
    file.WriteTextLine("  name      " + Quoted("Centre Point"));
    file.WriteTextLine("  chainage  0");
    file.WriteTextLine("  breakline point");
    file.WriteTextLine("  colour    orange");
    file.WriteTextLine("  style     1");
    file.WriteTextLine("");
    file.WriteTextLine("  data_3d {");
    file.WriteTextLine("    " + CoordinatePair(p) + " -999");
    file.WriteTextLine("  }");
    file.WriteTextLine("}");
}

void Exporter::WriteLineString(ExportTextFile& file, const PointRecord& s, const PointRecord& e,
                               const std::string& name, const std::string& colour, const std::string& style)
{
    // Two vertices, start then end, with closed 0 so the string is not joined back to its start.
    WriteStringHead(file, "string super {", name, colour, style);
    file.WriteTextLine("");
    file.WriteTextLine("  closed 0");
    file.WriteTextLine("  data_3d {");
    file.WriteTextLine(CoordinatePair(s) + " -999");
    file.WriteTextLine(CoordinatePair(e) + " -999");
    file.WriteTextLine("  }");
    file.WriteTextLine("}");
}

void Exporter::WriteCircleString(ExportTextFile& file, const PointRecord& centre, double radius,
                                 const std::string& name, const std::string& colour, const std::string& style)
{
    // A circle is given by its centre and radius rather than by vertices; interval and chord_arc
    // are the same fixed values that WriteEdgeList uses.
    WriteStringHead(file, "string circle {", name, colour, style);
    file.WriteTextLine("");
    file.WriteTextLine("  interval 1");
    file.WriteTextLine("  chord_arc 0.1");
    file.WriteTextLine("  radius  " + R13(radius));
    file.WriteTextLine("  xcentre " + F17(exportCentre_.X() + centre.X) + " ycentre " +
                       F17(exportCentre_.Y() + centre.Y) + " zcentre -999");
    file.WriteTextLine("}");
}

void Exporter::WriteTextString(ExportTextFile& file, const std::string& text, int16_t worldsize,
                               const PointRecord& position, const std::string& name, const std::string& colour,
                               const std::string& style)
{
    // Writes its own head instead of using WriteStringHead: the breakline word is capitalised, and
    // the style is quoted and reused as the textstyle.
    file.WriteTextLine("string text {");
    file.WriteTextLine("  name      " + Quoted(name));
    file.WriteTextLine("  chainage  0");
    file.WriteTextLine("  breakline Line");
    file.WriteTextLine("  colour    " + Quoted(colour));
    file.WriteTextLine("  style     " + Quoted(style));
    file.WriteTextLine("");
    file.WriteTextLine("  worldsize " + I(worldsize));
    file.WriteTextLine("  textstyle " + Quoted(style));
    file.WriteTextLine("  angle 0");
    file.WriteTextLine("  x_factor 1");
    file.WriteTextLine("  slant 0");
    file.WriteTextLine("  Raise 0");
    file.WriteTextLine("  text_colour " + Quoted(colour));
    file.WriteTextLine("  justify " + Quoted("bottom-centre"));
    file.WriteTextLine("  ");
    // Per the justify line, this position is the text's bottom-centre; it is offset by the export
    // centre like every other coordinate.
    file.WriteTextLine("  X " + F17(exportCentre_.X() + position.X));
    file.WriteTextLine("  Y " + F17(exportCentre_.Y() + position.Y));
    file.WriteTextLine("  z -999");
    file.WriteTextLine("  text " + Quoted(text));
    file.WriteTextLine("}");
}

void Exporter::WriteEdgeList(ExportTextFile& file, const EdgeListClass& list, const std::string& name,
                             const std::string& colour, const std::string& style)
{
    for (int i = 1; i <= list.NoOfLines(); ++i) {
        const LineEdgeClass& line = *list.LineEdge(i);
        WriteLineString(file, ToPointRecord(line.StartPoint()), ToPointRecord(line.EndPoint()),
                        name + " Line " + I(i), colour, style);
    }
    for (int i = 1; i <= list.NoOfArcs(); ++i) {
        const ArcEdgeClass& arc = *list.ArcEdge(i);
        const PointRecord c = ToPointRecord(arc.Centre());
        const PointRecord s = ToPointRecord(arc.StartPoint());
        const PointRecord e = ToPointRecord(arc.EndPoint());
        // An arc whose angles differ by a full turn, either way round, within FullCircleTolerance
        // is written as a circle string.
        const bool fullCircle =
            std::fabs(std::fabs(arc.EndAngle() - arc.StartAngle()) - 6.28318530717958) < FullCircleTolerance;
        // A partial arc whose radius has a magnitude at or above StraightRadius, of either sign,
        // is written as a straight chord from its start point to its end point.
        if (!fullCircle && std::fabs(arc.Radius()) >= StraightRadius) {
            WriteLineString(file, s, e, name + " Arc " + I(i), colour, style);
            continue;
        }
        // -1: StartPoint to EndPoint runs anticlockwise.
        const int sign = arc.ArcDirection() == 2 ? -1 : 1;
        // Both kinds share the head. The four lines that follow are // comment lines inside the
        // string that record the direction, the angles and the centre.
        WriteStringHead(file, fullCircle ? "string circle {" : "string super {",
                        name + (fullCircle ? " Circle " : " Arc ") + I(i), colour, style);
        file.WriteTextLine("// Arc direction: " + I(sign));
        file.WriteTextLine("// Start angle  : " + F17(arc.StartAngle()));
        file.WriteTextLine("// End angle    : " + F17(arc.EndAngle()));
        file.WriteTextLine("// Centre  X Y  : " + CoordinatePair(c));
        if (fullCircle) {
            file.WriteTextLine("  interval 1");
            file.WriteTextLine("  chord_arc 0.1");
            file.WriteTextLine("  radius  " + R13(arc.Radius()));
            file.WriteTextLine("  xcentre " + F17(exportCentre_.X() + c.X) + " ycentre " +
                               F17(exportCentre_.Y() + c.Y) + " zcentre -999");
            file.WriteTextLine("}");
            continue;
        }
        // An arc covering more than half its circle has its centre on the
        // side of the chord away from its turn.
        const int orientation = Geometry::CalcOrientation(s, e, c);
        // With sign 1 and orientation -1 the arc is major and writes t t; with sign 1 and
        // orientation 1 it writes f f; an orientation of 0 writes f f.
        const bool major = (sign == 1 && orientation == -1) || (sign == -1 && orientation == 1);
        file.WriteTextLine("  closed 0");
        file.WriteTextLine("  data_3d {");
        file.WriteTextLine("  " + CoordinatePair(s) + " -999");
        file.WriteTextLine("  " + CoordinatePair(e) + " -999");
        file.WriteTextLine("  }");
        file.WriteTextLine("  radius_data {");
        // The radius carries the direction's sign, so an anticlockwise arc of radius 12 is written
        // as -12.00000000, right-aligned to 13.
        file.WriteTextLine("  " + R13(sign * arc.Radius()) + " 0");
        file.WriteTextLine("  }");
        file.WriteTextLine("  major_data {");
        file.WriteTextLine(major ? "    t t" : "    f f");
        file.WriteTextLine("  }");
        file.WriteTextLine("}");
    }
}

} // namespace tolve
