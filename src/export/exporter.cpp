// The export driver and the contents of the .12da file.

#include "export/exporter.h"

#include <unistd.h>

#include <string>
#include <system_error>

#include "export/export_text.h"
#include "geometry/constants.h"
#include "geometry/edge_list.h"
#include "geometry/geometry_points.h"
#include "geometry/layout_containers.h"
#include "geometry/run_time_error.h"
#include "geometry/tolve_utility.h"
#include "geometry/vehicle_path.h"
#include "model/atomic_file.h"
#include "model/user_prompt.h"
#include "roundabout/roundabout.h"

namespace tolve {

namespace fs = std::filesystem;

namespace {

using ExportText::I;

// Puts the complete file text in place of the old export. An old export
// that is read-only is deleted first, as the export always replaces it; the
// new file then gets the permissions of a new file.
void ReplaceExportFile(const fs::path& path, const std::string& contents)
{
    std::error_code ec;
    const fs::file_status old = fs::status(path, ec);
    // Read-only here means the owner write bit is clear or access refuses writing to this process;
    // only a regular file qualifies.
    const bool readOnly = fs::is_regular_file(old) && ((old.permissions() & fs::perms::owner_write) == fs::perms::none ||
                                                       ::access(path.c_str(), W_OK) != 0);
    if (readOnly) {
        // remove answers false without an error when the file has already gone; only false with ec
        // set is a failure, raised with the system message.
        if (!fs::remove(path, ec) && ec) {
            throw RunTimeError(ErrPathFileAccess,
                               "Path/File access error: " + path.string() + " (" + ec.message() + ")");
        }
    }
    AtomicWriteFile(path, contents);
}

// The leg's axis: 100 m along the leg from abeam the roundabout centre,
// offset by LegOffset to the right of the approaching traffic; far end first.
void LegAxis(const LegClass& leg, PointRecord& far, PointRecord& near)
{
    // The leg bearing is in degrees; converted to radians and reversed by adding Pi, then brought
    // back into range by NormaliseAngle.
    double b = TOLVE_Utility::DegToRad(leg.LegBearing()) + Pi;
    Geometry::NormaliseAngle(b);
    const PointRecord origin{0, 0, 0};
    const PointRecord q = Geometry::GetPointAtBearing(origin, 100.0, b);
    // Shifting by the negated LegOffset moves the axis to the right of approaching traffic; the
    // ends come back far first, then near.
    Geometry::OffsetSegment(origin, q, -leg.LegOffset(), near, far);
}

// The label position 6 m from the end point of arc element 1 towards its
// centre.
PointRecord LabelPosition(const EdgeListClass& list)
{
    // ArcEdge returns nullptr outside 1..NoOfArcs and is dereferenced unchecked, so the list must
    // hold at least one arc, as both calls below ensure.
    const ArcEdgeClass& arc = *list.ArcEdge(1);
    const PointRecord p = ToPointRecord(arc.EndPoint());
    // Bearing from the arc's end point toward its centre; the label is set 6 m along it.
    const double t = Geometry::CalcBearing2D(p, ToPointRecord(arc.Centre()));
    return Geometry::GetPointAtBearing(p, 6.0, t);
}

// One kind of vehicle path: the member function returning its list, the prefix of its model name,
// the prefix of each string name and its colour.
struct PathType {
    const VehiclePathListClass& (RoundaboutVPathClass::*list)() const;
    const char* modelPrefix;
    const char* stringPrefix;
    const char* colour;
};

const PathType PathTypes[] = {
    {&RoundaboutVPathClass::CALVPathList, "TOLVE EXPORT CAL VPATH ", "CALVpath ", "blue"},
    {&RoundaboutVPathClass::SIILVPathList, "TOLVE EXPORT SIIL VPATH ", "SIILVpath ", "cyan"},
    {&RoundaboutVPathClass::SIOLVPathList, "TOLVE EXPORT SIOL VPATH ", "SIOLVpath ", "magenta"},
};

} // namespace

Exporter::Exporter() = default;
Exporter::~Exporter() = default;

bool Exporter::Export(const RoundaboutClass& roundabout, const SettingsClass& /*settings*/,
                      const fs::path& dataFilename)
{
    dataFilename_ = dataFilename;
    std::error_code ec;
    // With ec, a missing or unreadable path answers false instead of throwing; nothing has been
    // copied, written or deleted at that point.
    if (!fs::is_regular_file(dataFilename_, ec)) {
        return false;
    }
    // stem drops the folder and only the last extension: a project /p/Main.v2.rnd gives /p/TOLVE
    // Geometry Main.v2.12da.
    exportFilename_ = dataFilename_.parent_path() / ("TOLVE Geometry " + dataFilename_.stem().string() + ".12da");
    if (!roundaboutCopy_) {
        roundaboutCopy_ = std::make_unique<RoundaboutClass>();
    }
    roundabout.CopyDataTo(*roundaboutCopy_);
    // PrepareExportData must run before WriteExportFile: it generates the paths the file lists and
    // sets the export centre that every written coordinate is moved by.
    PrepareExportData();
    WriteExportFile();
    return true;
}

void Exporter::PrepareExportData()
{
    if (!roundaboutCopy_) {
        throw RunTimeError(ErrInvalidCall, "Invalid procedure call: there is no roundabout to export");
    }
    roundaboutCopy_->GenerateAllVehiclePathsSilently();
    const CentreAreaClass& centre = roundaboutCopy_->RoundaboutData().CentreArea();
    exportCentre_.SetX(centre.ExportCentrePointX());
    exportCentre_.SetY(centre.ExportCentrePointY());
}

void Exporter::WriteExportFile()
{
    if (!roundaboutCopy_) {
        throw RunTimeError(ErrInvalidCall, "Invalid procedure call: there is no roundabout to export");
    }
    // BusyState holds the prompt's busy state for this scope, so it is released when the scope
    // ends, including by a throw.
    BusyState busy(roundaboutCopy_->Prompt());
    ExportTextFile file;
    // The whole text is built before the disk is touched; a RunTimeError here, such as a
    // non-finite number, leaves any old export unchanged.
    WriteExportContents(file);
    ReplaceExportFile(exportFilename_, file.Contents());
}

void Exporter::WriteExportContents(ExportTextFile& file)
{
    if (!roundaboutCopy_) {
        throw RunTimeError(ErrInvalidCall, "Invalid procedure call: there is no roundabout to export");
    }
    const RoundaboutDataClass& data = roundaboutCopy_->RoundaboutData();
    const RoundaboutGeometryClass& layout = roundaboutCopy_->RoundaboutGeometry();
    const RoundaboutVPathClass& paths = roundaboutCopy_->RoundaboutVPath();
    const std::string cleanBase = ExportText::CleanBaseName(dataFilename_);
    const PointRecord origin{0, 0, 0};

    // The file header and model header come first; WriteModelAttributes then writes the parameters
    // and closes the model block the header opened.
    WriteFileHeader(file);
    WriteModelHeader(file, "TOLVE EXPORT GEOMETRY " + cleanBase);
    WriteModelAttributes(file, data);

    WriteCentrePoint(file, origin);
    const CentreAreaClass& centre = data.CentreArea();
    // The outer edge radius is the island radius plus the circulating width, e.g. 10 + 8 = 18 m.
    WriteCircleString(file, origin, centre.CentreIslandRadius() + centre.CirculatingRoadWidth(), "CENTRE Edge",
                      "grey 105", "1");

    // Leg count comes from the data here, while the edge loop below uses the layout's count.
    for (int16_t i = 1; i <= data.NoOfLegs(); ++i) {
        PointRecord far;
        PointRecord near;
        LegAxis(*data.Leg(i), far, near);
        WriteLineString(file, far, near, "Leg " + I(i), "grey 105", "1");
    }

    const CentreAreaEdgeListClass& area = layout.CentreAreaEdges();
    WriteEdgeList(file, area.BoundaryLineEdges(), "CENTRE BoundaryLineEdges", "red", "1");
    WriteEdgeList(file, area.CentreIsland(), "CENTRE CentreIsland", "red", "1");
    WriteEdgeList(file, area.KerbingEdges(), "CENTRE KerbingEdges", "red", "1");
    WriteEdgeList(file, area.LaneMarkings(), "CENTRE LaneMarkings", "yellow", "DASHED");
    WriteEdgeList(file, area.RoadMarkings(), "CENTRE RoadMarkings", "grey", "1");

    for (int16_t i = 1; i <= layout.NoOfLegs(); ++i) {
        const LegEdgeListClass& leg = *layout.LegEdges(i);
        const std::string prefix = "LEG " + I(i);
        WriteEdgeList(file, leg.BoundaryLineEdges(), prefix + " BoundaryLineEdges", "red", "1");
        WriteEdgeList(file, leg.EntLeftEdges(), prefix + " EntLeftEdges", "red", "1");
        // The label is written only when the list has an arc, since LabelPosition reads arc 1.
        if (leg.EntLeftEdges().NoOfArcs() > 0) {
            WriteTextString(file, "approach " + I(i), 1, LabelPosition(leg.EntLeftEdges()), "Leg text", "grey 105",
                            "1");
        }
        WriteEdgeList(file, leg.EntRightEdges(), prefix + " EntRightEdges", "red", "1");
        for (int c = 1; c <= leg.NoOfEntLaneMarkingCurves(); ++c) {
            WriteEdgeList(file, *leg.EntLaneMarkings(c), prefix + " EntLaneMarkings", "yellow", "DASHED");
        }
        WriteEdgeList(file, leg.ExitLeftEdges(), prefix + " ExitLeftEdges", "red", "1");
        if (leg.ExitLeftEdges().NoOfArcs() > 0) {
            WriteTextString(file, "depart " + I(i), 1, LabelPosition(leg.ExitLeftEdges()), "Leg text", "grey 105",
                            "1");
        }
        WriteEdgeList(file, leg.ExitRightEdges(), prefix + " ExitRightEdges", "red", "1");
        for (int c = 1; c <= leg.NoOfExitLaneMarkingCurves(); ++c) {
            WriteEdgeList(file, *leg.ExitLaneMarkings(c), prefix + " ExitLaneMarkings", "yellow", "DASHED");
        }
        WriteEdgeList(file, leg.KerbingEdges(), prefix + " KerbingEdges", "red", "1");
        WriteEdgeList(file, leg.RoadMarkings(), prefix + " RoadMarkings", "grey", "1");
    }

    for (const PathType& type : PathTypes) {
        const VehiclePathListClass& list = (paths.*type.list)();
        // A path type without paths writes no model line and no strings at all.
        if (list.NoOfVPaths() == 0) {
            continue;
        }
        // Each path type opens its own model, e.g. "TOLVE EXPORT CAL VPATH Main St".
        file.WriteTextLine("model " + ExportText::Quoted(type.modelPrefix + cleanBase));
        for (int16_t p = 1; p <= list.NoOfVPaths(); ++p) {
            const VehiclePathClass& path = *list.VPath(p);
            // E.g. path 2 from leg 1 to leg 3 of the CAL list is named "CALVpath 2 FROM 1 TO 3".
            const std::string name =
                type.stringPrefix + I(p) + " FROM " + I(path.FromLeg()) + " TO " + I(path.ToLeg());
            WriteEdgeList(file, path.ArrivalSegments(), name + " ArrivalSegments", type.colour, "1");
            WriteEdgeList(file, path.CirSegments(), name + " CirSegments", type.colour, "1");
            WriteEdgeList(file, path.DepartSegments(), name + " DepartSegments", type.colour, "1");
        }
    }
}

} // namespace tolve
