#pragma once

// Helpers of the tests of the path display dialogs, the preferences, the
// export centre, printing and the View commands.

#include <QAbstractButton>
#include <QDialog>
#include <QtTest>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

#include "geometry/vehicle_path.h"
#include "model/centre_area.h"
#include "model/leg.h"
#include "model/project_file.h"
#include "model/roundabout_data.h"
#include "model/settings.h"
#include "roundabout/roundabout.h"

namespace tolve::test {

using PathId = std::tuple<int, int, int>;

inline std::vector<PathId> Ids(const VPathIDListClass& list)
{
    std::vector<PathId> out;
    for (int16_t i = 1; i <= list.NoOfVPaths(); ++i) {
        out.emplace_back(list.FromLeg(i), list.ToLeg(i), list.VPathType(i));
    }
    return out;
}

inline VPathIDListClass ListOf(std::initializer_list<PathId> ids)
{
    VPathIDListClass list;
    for (const auto& [from, to, type] : ids) {
        list.AddVPathID();
        list.SetFromLeg(list.NoOfVPaths(), static_cast<int16_t>(from));
        list.SetToLeg(list.NoOfVPaths(), static_cast<int16_t>(to));
        list.SetVPathType(list.NoOfVPaths(), static_cast<int16_t>(type));
    }
    return list;
}

// Hands a path detail dialog the description it reads and the list it fills,
// with a refresh asked for, as the path selection dialog does.
template <typename Dialog>
void SetUpDetails(Dialog& dialog, RoundaboutDataClass& data, VPathIDListClass& list)
{
    dialog.SetRoundaboutData(&data);
    dialog.SetVPathIDSelList(&list);
    dialog.SetToRefresh(true);
}

// A description with legs of the given types and that many circulating lanes.
inline void MakeDescription(RoundaboutDataClass& data, std::initializer_list<int> legTypes, int lanes)
{
    data = RoundaboutDataClass();
    data.CentreArea().SetNoOfCirculatingLanes(static_cast<int16_t>(lanes));
    for (int type : legTypes) {
        data.AddLeg();
        data.Leg(data.NoOfLegs())->SetLegType(static_cast<int16_t>(type));
    }
}

inline void LoadProject(const std::filesystem::path& file, RoundaboutDataClass& data)
{
    SettingsClass settings;
    ProjectFile::Load(file, data, settings);
}

// A project read as the main window opens it: with the legs' intersection
// points, which order the legs around the roundabout.
inline void LoadProject(const std::filesystem::path& file, RoundaboutClass& roundabout)
{
    LoadProject(file, roundabout.RoundaboutData());
    roundabout.CalcLegIntersectPoints();
    roundabout.RoundaboutData().SetDataChanged(false);
}

// Shows the dialog as the modal loop would (load and activation run), runs
// the test's steps on it and answers its result, as QDialog::exec would.
template <typename F>
int RunShown(QDialog& dialog, F&& steps)
{
    dialog.show();
    QCoreApplication::processEvents();
    steps();
    QCoreApplication::processEvents();
    const int result = dialog.result();
    if (dialog.isVisible()) {
        dialog.hide();
    }
    return result;
}

inline void Click(QAbstractButton* button)
{
    QVERIFY(button != nullptr);
    QVERIFY2(button->isEnabled(), qPrintable(button->text() + " is disabled"));
    button->click();
}

} // namespace tolve::test
