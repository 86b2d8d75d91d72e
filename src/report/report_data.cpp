/*
 * Fills the report's private copies and derives everything the reports read from them. CopyFrom
 * must run before PrepareReportData, because preparation reads only the copies.
 */
#include "report/report_data.h"

#include "accidents/speed_enviro_check.h"

namespace tolve {

void ReportDataClass::CopyFrom(const RoundaboutClass& roundabout, const SettingsClass& settings)
{
    roundabout.CopyDataTo(RoundaboutCopy);
    settings.CopyDataTo(SettingsCopy);
}

void ReportDataClass::PrepareReportData()
{
    // Each call replaces the table, so totals from an earlier preparation are discarded.
    LegAccTotals = LegAccTotalsClass(RoundaboutCopy.RoundaboutData().NoOfLegs());
    Costs = ReportAverageCosts::FromSettings(SettingsCopy);
    RoundaboutCopy.GenerateAllVehiclePathsSilently();
    RoundaboutCopy.GenerateAccRates();
    WarnOfUnsetSpeedEnviro(RoundaboutCopy.RoundaboutData(), RoundaboutCopy.Prompt());
    ExportCentre.SetX(RoundaboutCopy.RoundaboutData().CentreArea().ExportCentrePointX());
    ExportCentre.SetY(RoundaboutCopy.RoundaboutData().CentreArea().ExportCentrePointY());
}

} // namespace tolve
