#pragma once

// The private data a safety report works on: its own deep copy of the
// roundabout and of the settings, with every vehicle path and accident rate
// regenerated on the copy, the average costs, the per-leg totals and the
// export centre. Shared by the XML and the text report.

#include "geometry/point_class.h"
#include "model/settings.h"
#include "report/leg_acc_totals.h"
#include "roundabout/roundabout.h"

namespace tolve {

class ReportDataClass {
public:
    // Takes deep copies of the caller's roundabout (sharing its settings
    // object, as RoundaboutClass::CopyDataTo does) and of the settings.
    // Nothing of the caller's objects changes.
    void CopyFrom(const RoundaboutClass& roundabout, const SettingsClass& settings);

    // Makes LegAccTotals anew (one zero row per leg of the copy), copies the
    // average costs from SettingsCopy, regenerates all vehicle paths and
    // then all accident rates on RoundaboutCopy (its layout as copied),
    // warns the copy's prompt of legs that carry traffic without a speed
    // environment, and takes the export centre of the copy's central area.
    void PrepareReportData();

    RoundaboutClass RoundaboutCopy;
    SettingsClass SettingsCopy;
    ReportAverageCosts Costs;
    LegAccTotalsClass LegAccTotals;
    PointClass_2D ExportCentre;
};

} // namespace tolve
