// The attribute block of the export's model: the central area, every leg
// with its approach and departure and approach curves, the speed
// environments and the traffic flow matrix, as nested groups.

#include <string>

#include "export/export_text.h"
#include "export/exporter.h"
#include "model/roundabout_data.h"

namespace tolve {

namespace {

using ExportText::F17;
using ExportText::I;
using ExportText::NN;
using ExportText::Quoted;
using ExportText::T;

bool HasApproach(int16_t legType) { return legType == 1 || legType == 3; }
bool HasDeparture(int16_t legType) { return legType == 2 || legType == 3; }

const char* EdgeTypeWord(int16_t edgeType)
{
    switch (edgeType) {
    case 1:
        return "Kerb";
    case 2:
        return "Edge Line";
    default:
        return "None";
    }
}

const char* LegTypeWord(int16_t legType)
{
    switch (legType) {
    case 1:
        return "Entrance";
    case 3:
        return "Entrance and Exit";
    case 2:
        return "Exit";
    default:
        return "None";
    }
}

// Writes the lines of the block at the current indent, which the group
// openers raise and the closers lower.
class AttributeWriter {
public:
    AttributeWriter(ExportTextFile& file, int16_t& level) : file_(file), level_(level) {}

    void Line(const std::string& text) { file_.WriteTextLine(std::string(static_cast<std::size_t>(level_), ' ') + text); }

    // "group {", its name and "attributes {", two blanks deeper each.
    void OpenGroup(const std::string& name)
    {
        Line("group {");
        Deeper();
        Line("name " + Quoted(name));
        Line("attributes {");
        Deeper();
    }
    // Closes the attributes and the group OpenGroup opened.
    void CloseGroup()
    {
        Close();
        Close();
    }
    // "}" one step out. The indent never falls below 0.
    void Close()
    {
        Shallower();
        Line("}");
    }
    void Deeper() { level_ = static_cast<int16_t>(level_ + 2); }
    void Shallower()
    {
        if (level_ >= 2) {
            level_ = static_cast<int16_t>(level_ - 2);
        }
    }

    void Real(const std::string& key, const std::string& value) { Line("real    " + Quoted(key) + "   " + value); }
    void Integer(const std::string& key, long long value) { Line("integer    " + Quoted(key) + "   " + I(value)); }
    void Text(const std::string& key, const std::string& value)
    {
        Line("text    " + Quoted(key) + "   " + Quoted(value));
    }

private:
    ExportTextFile& file_;
    int16_t& level_;
};

} // namespace

void Exporter::WriteModelAttributes(ExportTextFile& file, const RoundaboutDataClass& data)
{
    int16_t level = 2;
    AttributeWriter w(file, level);
    w.Line("attributes {");
    w.Deeper();
    w.OpenGroup("TOLVE");
    WriteGeometryAttributes(file, data, level);
    WriteSpeedFlowAttributes(file, data, level);
    // The attributes and group of "Traffic Volumes", the attributes and group
    // of "TOLVE", the attributes of the model and the model itself, from the
    // indent the speed and flow writer left.
    for (int k = 0; k < 6; ++k) {
        w.Line("}");
        w.Shallower();
    }
}

void Exporter::WriteGeometryAttributes(ExportTextFile& file, const RoundaboutDataClass& data, int16_t& level)
{
    AttributeWriter w(file, level);
    w.OpenGroup("Geometry");

    const CentreAreaClass& centre = data.CentreArea();
    w.OpenGroup("Centre");
    w.Real("Radius", T(centre.CentreIslandRadius()));
    w.Real("Road width", T(centre.CirculatingRoadWidth()));
    w.Integer("Number of lanes", centre.NoOfCirculatingLanes());
    w.Text("Centre Island Edge Type", EdgeTypeWord(centre.CentreIslandEdgeType()));
    w.Real("Export Centre x", F17(exportCentre_.X()));
    w.Real("Export Centre y", F17(exportCentre_.Y()));
    w.CloseGroup();

    for (int16_t i = 1; i <= data.NoOfLegs(); ++i) {
        const LegClass& leg = *data.Leg(i);
        const int16_t type = leg.legType();
        w.OpenGroup("Leg " + NN(i));
        w.Real("Bearing of leg (degrees)", T(leg.LegBearing()));
        w.Real("Offset from Centre", T(leg.LegOffset()));
        w.Text("Leg Type", LegTypeWord(type));
        if (HasApproach(type)) {
            w.Real("Width of Approach Road", T(leg.EntRoadWidth()));
            w.Integer("Number of Approach Lanes", leg.EntNoOfLanes());
            w.Real("Offset of Approach Road from median axis", T(leg.EntOffset()));
            w.Real("Approach Right Radius", T(leg.EntRightRadius()));
            w.Real("Approach Left Radius", T(leg.EntLeftRadius()));
            w.Integer("Number of Preceeding Approach Curves", leg.NoOfEntReverseCurves());
        }
        if (HasDeparture(type)) {
            w.Real("Width of Exit Road", T(leg.ExitRoadWidth()));
            w.Integer("Number of Exit Lanes", leg.ExitNoOfLanes());
            w.Real("Offset of Exit Road from median axis", T(leg.ExitOffset()));
            w.Real("Exit Right Radius", T(leg.ExitRightRadius()));
            w.Real("Exit Left Radius", T(leg.ExitLeftRadius()));
        }
        if (HasApproach(type)) {
            for (int j = 1; j <= leg.NoOfEntReverseCurves(); ++j) {
                const ReverseCurveDetailsClass& curve = *leg.EntReverseCurve(j);
                w.OpenGroup("Preceeding Curve " + NN(j));
                w.Real("Right Edge Radius", T(curve.RightRadius()));
                w.Real("Right Edge Length", T(curve.RightLength()));
                w.Real("Left Edge Radius", T(curve.LeftRadius()));
                w.Real("Left Edge Length", T(curve.LeftLength()));
                w.CloseGroup();
            }
        }
        w.CloseGroup();
    }
    w.CloseGroup();
}

void Exporter::WriteSpeedFlowAttributes(ExportTextFile& file, const RoundaboutDataClass& data, int16_t& level)
{
    AttributeWriter w(file, level);
    const int16_t n = data.NoOfLegs();

    w.OpenGroup("Speed Environment");
    w.Text("Note 00", "Leg Number - Speed Environment (km/h)");
    for (int16_t i = 1; i <= n; ++i) {
        w.Text("Leg " + NN(i), data.Leg(i)->legType() == 2 ? std::string("-") : T(data.SpeedEnviro(i)));
    }
    w.CloseGroup();

    w.OpenGroup("Traffic Volumes");
    w.Text("Title", "Annual Average Daily Traffic Flow (veh/d)");
    w.OpenGroup("Row Header");
    w.Text("Col 01", "To Leg Number");
    for (int16_t j = 1; j <= n; ++j) {
        w.Text("Col " + NN(j + 1), I(j));
    }
    w.CloseGroup();
    for (int16_t i = 1; i <= n; ++i) {
        w.OpenGroup("Row " + NN(i));
        w.Text("Col 01", "From Leg # " + I(i) + " ->");
        const bool from = HasApproach(data.Leg(i)->legType());
        for (int16_t j = 1; j <= n; ++j) {
            const bool valid = from && HasDeparture(data.Leg(j)->legType());
            w.Text("Col " + NN(j + 1), valid ? T(data.TrafficFlow(i, j)) : std::string("-"));
        }
        w.CloseGroup();
    }
    // "Traffic Volumes" and its attributes stay open for the caller, whose
    // first closer goes at the indent of that attributes line.
    w.Shallower();
}

} // namespace tolve
