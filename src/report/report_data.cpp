#include "report/report_data.h"

#include "geometry/run_time_error.h"

namespace tolve {

namespace {

template <typename Roundabout>
void RegenerateAccRates(Roundabout& roundabout)
{
    if constexpr (requires { roundabout.GenerateAccRates(); }) {
        roundabout.GenerateAccRates();
    } else {
        throw RunTimeError(ErrInvalidCall, "accident prediction is not available");
    }
}

} // namespace

void ReportDataClass::CopyFrom(const RoundaboutClass& roundabout, const SettingsClass& settings)
{
    roundabout.CopyDataTo(RoundaboutCopy);
    settings.CopyDataTo(SettingsCopy);
}

void ReportDataClass::PrepareReportData()
{
    LegAccTotals = LegAccTotalsClass(RoundaboutCopy.RoundaboutData().NoOfLegs());
    Costs = ReportAverageCosts::FromSettings(SettingsCopy);
    RoundaboutCopy.GenerateAllVehiclePaths();
    RegenerateAccRates(RoundaboutCopy);
    ExportCentre.SetX(RoundaboutCopy.RoundaboutData().CentreArea().ExportCentrePointX());
    ExportCentre.SetY(RoundaboutCopy.RoundaboutData().CentreArea().ExportCentrePointY());
}

} // namespace tolve
