#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "geometry/point_class.h"
#include "geometry/point_record.h"

namespace tolve {

class EdgeListClass;
class ExportTextFile;
class RoundaboutClass;
class RoundaboutDataClass;
class SettingsClass;

// Writes one roundabout project as a 12d Model ASCII file (.12da) beside the
// project file: a model block with the roundabout's parameters as
// attributes, the layout strings and every CAL, SIIL and SIOL vehicle path,
// all translated by the project's export centre.
//
// The caller's roundabout is never changed: the export works on a deep copy
// (RoundaboutCopy) on which every vehicle path is generated afresh (the path
// fitting's messages only go to error.log).
//
// The file is built in memory and then put in place through a temporary
// file in the same folder, so that a failure at any step leaves either the
// old export or no export, never a partly written one. Lines end in CR LF
// and are 8-bit text in code page 1252 (ExportText::EncodeLine).
class Exporter {
public:
    Exporter();
    ~Exporter();
    Exporter(const Exporter&) = delete;
    Exporter& operator=(const Exporter&) = delete;

    // Exports `roundabout`, stored in the project file `dataFilename`, to
    // "TOLVE Geometry <base name>.12da" in the project file's folder.
    // Answers false, having written and deleted nothing, when no project
    // file of that name exists; true once the export file is in place (an
    // old export of that name, read-only or not, is replaced). The settings
    // are not read. A failure (path generation, a number that is not
    // finite, the file cannot be written) raises RunTimeError and leaves the
    // old export file as it was. The busy state of the roundabout's prompt
    // is shown while the file is written and released on every path.
    bool Export(const RoundaboutClass& roundabout, const SettingsClass& settings,
                const std::filesystem::path& dataFilename);

    // The private copy the export writes from (nullptr before the first
    // export).
    RoundaboutClass* RoundaboutCopy() { return roundaboutCopy_.get(); }
    // The project file name exactly as given to Export.
    const std::filesystem::path& DataFilename() const { return dataFilename_; }
    void SetDataFilename(const std::filesystem::path& name) { dataFilename_ = name; }
    // The full name of the export file of the last Export.
    const std::filesystem::path& ExportFilename() const { return exportFilename_; }
    // The export centre (X0, Y0): added to every X and Y written.
    PointClass_2D& ExportCentre() { return exportCentre_; }

    // The steps of Export. PrepareExportData generates every vehicle path on
    // the copy and takes the export centre from the copy's data;
    // WriteExportFile builds the file text and puts it in place.
    void PrepareExportData();
    void WriteExportFile();
    // The whole file, from the header to the last path list, from
    // RoundaboutCopy and DataFilename.
    void WriteExportContents(ExportTextFile& file);

    // The 12d string writers. Points are in the layout frame; every X and Y
    // written is moved by the export centre, nothing else is. Names and
    // quoted texts are written through ExportText::Quoted.
    void WriteFileHeader(ExportTextFile& file);
    void WriteModelHeader(ExportTextFile& file, const std::string& modelName);
    void WriteCentrePoint(ExportTextFile& file, const PointRecord& p);
    void WriteLineString(ExportTextFile& file, const PointRecord& s, const PointRecord& e,
                         const std::string& name, const std::string& colour, const std::string& style);
    void WriteCircleString(ExportTextFile& file, const PointRecord& centre, double radius,
                           const std::string& name, const std::string& colour, const std::string& style);
    void WriteTextString(ExportTextFile& file, const std::string& text, int16_t worldsize,
                         const PointRecord& position, const std::string& name, const std::string& colour,
                         const std::string& style);
    // One string per element: the lines (" Line " i), then the arc elements
    // (" Circle " i, " Arc " i; straights as line strings named " Arc " i).
    void WriteEdgeList(ExportTextFile& file, const EdgeListClass& list, const std::string& name,
                       const std::string& colour, const std::string& style);

    // The attribute block of the model: the roundabout's parameters, speed
    // environments and traffic flows. It closes the model block that
    // WriteModelHeader opened. `level` is the indent of the lines.
    void WriteModelAttributes(ExportTextFile& file, const RoundaboutDataClass& data);
    void WriteGeometryAttributes(ExportTextFile& file, const RoundaboutDataClass& data, int16_t& level);
    void WriteSpeedFlowAttributes(ExportTextFile& file, const RoundaboutDataClass& data, int16_t& level);

private:
    std::string CoordinatePair(const PointRecord& p) const;

    std::unique_ptr<RoundaboutClass> roundaboutCopy_;
    std::filesystem::path dataFilename_;
    std::filesystem::path exportFilename_;
    PointClass_2D exportCentre_;
};

} // namespace tolve
