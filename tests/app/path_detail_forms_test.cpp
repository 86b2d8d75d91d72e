// The path type detail dialogs: the lists they build, the lane rules of
// their check boxes, Cancel and the title-bar button, and the settings
// section the from-leg dialog writes to disk.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <fstream>

#include "app/main_module.h"
#include "app/path_detail_forms.h"
#include "app_test_support.h"
#include "model/file_object.h"
#include "model/process_globals.h"
#include "view_test_support.h"

using namespace tolve;
using tolve::test::Ids;
using tolve::test::ListOf;
using tolve::test::MakeDescription;
using tolve::test::PathId;
using tolve::test::RunShown;
using tolve::test::SetUpDetails;
namespace fs = std::filesystem;

namespace {

// Returns the whole file as raw bytes, so before/after comparisons see every byte the dialog
// writes.
std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads one key of the from-leg dialog's section; the "<missing>" default makes an absent key fail
// the comparison instead of matching an empty value.
std::string SectionValue(const fs::path& file, const char* key)
{
    FileObject ini;
    ini.SetFileName(file);
    return ini.KeyValueString(SelectAllVPathsFromLegDetailsForm::SettingsSection, key, "<missing>");
}

} // namespace

// Drives the types dialog and the from-leg dialog over descriptions built by MakeDescription,
// where leg type 1 is approach only, 2 departure only, 3 both and 0 neither, and the last argument
// is the number of circulating lanes.
class PathDetailFormsTest : public QObject {
    Q_OBJECT
private slots:
    // With no project file the from-leg dialog writes to default.ini, so the data folder is
    // isolated once for all tests.
    void initTestCase() { data_ = std::make_unique<tolve::test::IsolatedDataFolder>(); }

    void typesDialogGivesEveryMovementOfEveryCheckedType()
    {
        RoundaboutDataClass data;
        // Four legs with both approach and departure on two circulating lanes, so all three boxes
        // are enabled.
        MakeDescription(data, {3, 3, 3, 3}, 2);
        SelectAllVPathsDetailsForm form;
        // Starts non-empty to show that OK replaces the list: the results begin at (1,1,1) and the
        // (9,9,9) entry is gone.
        VPathIDListClass result = ListOf({{9, 9, 9}});
        SetUpDetails(form, data, result);
        RunShown(form, [&] {
            QCOMPARE(form.chkData(0)->text(), QStringLiteral("Cross All Lanes Paths"));
            QVERIFY(form.chkData(1)->isEnabled() && form.chkData(2)->isEnabled());
            for (int i = 0; i < 3; ++i) {
                form.chkData(i)->setChecked(true);
            }
            tolve::test::Click(form.cmdButton(0));
        });
        QCOMPARE(form.CommandButton(), form.OK());
        // 4 from legs × 4 to legs × 3 types = 48, ordered by from leg, then to leg, then type, as
        // ids[0] to ids[3] and ids[47] show.
        QCOMPARE(result.NoOfVPaths(), int16_t{48});
        const auto ids = Ids(result);
        QCOMPARE(ids[0], PathId(1, 1, 1));
        QCOMPARE(ids[1], PathId(1, 1, 2));
        QCOMPARE(ids[2], PathId(1, 1, 3));
        QCOMPARE(ids[3], PathId(1, 2, 1));
        QCOMPARE(ids[47], PathId(4, 4, 3));
        // After the showing ToRefresh is false, so a later showing keeps the controls as they were
        // left.
        QVERIFY(!form.ToRefresh());
    }

    void typesDialogPairsApproachesWithDepartures()
    {
        // Leg 1 approach only, leg 2 departure only, leg 3 both, leg 4 none.
        RoundaboutDataClass data;
        MakeDescription(data, {1, 2, 3, 0}, 2);
        SelectAllVPathsDetailsForm form;
        VPathIDListClass result;
        SetUpDetails(form, data, result);
        RunShown(form, [&] {
            form.chkData(1)->setChecked(true);
            tolve::test::Click(form.cmdButton(0));
        });
        // Approach legs 1 and 3 times departure legs 2 and 3, with type 2 only because only box 1
        // was checked; leg 4 contributes nothing.
        QCOMPARE(Ids(result), (std::vector<PathId>{{1, 2, 2}, {1, 3, 2}, {3, 2, 2}, {3, 3, 2}}));
    }

    void typesDialogOnOneLane()
    {
        RoundaboutDataClass data;
        MakeDescription(data, {3, 3}, 2);
        SelectAllVPathsDetailsForm form;
        VPathIDListClass result;
        SetUpDetails(form, data, result);
        // Boxes checked on two lanes are cleared when the roundabout drops to one.
        RunShown(form, [&] {
            form.chkData(1)->setChecked(true);
            form.chkData(2)->setChecked(true);
            // cmdButton(1) is Cancel: the checks stay in the controls but nothing is delivered.
            tolve::test::Click(form.cmdButton(1));
        });
        data.CentreArea().SetNoOfCirculatingLanes(1);
        // The refresh is what rebuilds the boxes for one lane and clears the checks left by the
        // cancelled showing.
        form.SetToRefresh(true);
        RunShown(form, [&] {
            QCOMPARE(form.chkData(0)->text(), QStringLiteral("Single Lane Roundabout Paths"));
            QVERIFY(form.chkData(0)->isEnabled());
            QVERIFY(!form.chkData(1)->isEnabled() && !form.chkData(1)->isChecked());
            QVERIFY(!form.chkData(2)->isEnabled() && !form.chkData(2)->isChecked());
            tolve::test::Click(form.cmdButton(0));
        });
        QCOMPARE(form.CommandButton(), form.OK());
        // Box 0 was not checked, so OK on one lane gives an empty list.
        QCOMPARE(result.NoOfVPaths(), int16_t{0});

        // Without a refresh the controls stay as the user left them.
        RunShown(form, [&] {
            form.chkData(0)->setChecked(true);
            tolve::test::Click(form.cmdButton(0));
        });
        // 2 approaches × 2 departures, with type 1 only.
        QCOMPARE(Ids(result), (std::vector<PathId>{{1, 1, 1}, {1, 2, 1}, {2, 1, 1}, {2, 2, 1}}));
    }

    void cancelAndTheCloseBoxLeaveTheListAlone()
    {
        RoundaboutDataClass data;
        MakeDescription(data, {3, 3}, 2);
        SelectAllVPathsDetailsForm form;
        // Starts with (1,2,3) so the lists after each cancel can be compared against a known list.
        VPathIDListClass result = ListOf({{1, 2, 3}});
        SetUpDetails(form, data, result);
        RunShown(form, [&] {
            form.chkData(0)->setChecked(true);
            tolve::test::Click(form.cmdButton(0));
        });
        // The first OK records 0; each close below must overwrite it with 1.
        QCOMPARE(form.CommandButton(), int16_t{0});
        const VPathIDListClass before = result;
        // The title-bar button after an earlier OK counts as Cancel, not as
        // the OK pressed last time.
        const int closed = RunShown(form, [&] {
            form.chkData(1)->setChecked(true);
            QVERIFY(form.close());
        });
        // RunShown returns the dialog's exec result.
        QCOMPARE(closed, int(QDialog::Rejected));
        QCOMPARE(form.CommandButton(), int16_t{1});
        QCOMPARE(Ids(result), Ids(before));
        // Esc cancels too.
        RunShown(form, [&] { QTest::keyClick(&form, Qt::Key_Escape); });
        QCOMPARE(form.CommandButton(), int16_t{1});
        QCOMPARE(Ids(result), Ids(before));
    }

    void fromLegDialogOnOneLaneWritesItsSectionToDefaultIni()
    {
        RoundaboutDataClass data;
        // One circulating lane; legs 1, 3 and 4 approach and legs 1, 2 and 4 depart.
        MakeDescription(data, {3, 2, 1, 3}, 1);
        SelectAllVPathsFromLegDetailsForm form;
        VPathIDListClass result;
        form.SetRoundaboutData(&data);
        form.SetVPathIDSelList(&result);
        // An empty file name sends the section to default.ini in the isolated data folder.
        form.SetDataFilename("");
        form.SetToRefresh(true);
        const fs::path ini = UserDataFile("default.ini");
        // Taken before the showing, so the write can be seen to grow the file rather than replace
        // it.
        const std::string before = ReadAll(ini);
        RunShown(form, [&] {
            // Approach legs only; a departure-only leg is no choice.
            QCOMPARE(form.cboData(0)->count(), 3);
            QCOMPARE(form.cboData(0)->itemText(0), QStringLiteral("1"));
            QCOMPARE(form.cboData(0)->itemText(1), QStringLiteral("3"));
            QCOMPARE(form.cboData(0)->itemText(2), QStringLiteral("4"));
            QVERIFY(!form.labTextInclude()->isEnabled());
            for (int i = 0; i < 3; ++i) {
                QVERIFY(!form.chkData(i)->isEnabled() && !form.chkData(i)->isChecked());
            }
            // Index 2 of the list 1, 3, 4 is leg 4.
            form.cboData(0)->setCurrentIndex(2);
            tolve::test::Click(form.cmdButton(0));
        });
        // Leg 4 to every leg with a departure (2, 4 and 1), CAL only.
        QCOMPARE(Ids(result), (std::vector<PathId>{{4, 1, 1}, {4, 2, 1}, {4, 4, 1}}));
        // On disk: the section was added and the rest of the file kept.
        QCOMPARE(SectionValue(ini, "FromLeg"), std::string("4"));
        // CALPaths is 1 even though its box was disabled and unchecked: on one lane CAL paths are
        // always produced.
        QCOMPARE(SectionValue(ini, "CALPaths"), std::string("1"));
        QCOMPARE(SectionValue(ini, "SIILPaths"), std::string("0"));
        QCOMPARE(SectionValue(ini, "SIOLPaths"), std::string("0"));
        const std::string after = ReadAll(ini);
        QVERIFY(after.find("[DEF_SelectAllVPathsFromLegDetailsForm]") != std::string::npos);
        QVERIFY(after.find("[DEF_VIEW]") != std::string::npos);
        QVERIFY(after.size() > before.size());
    }

    void fromLegDialogWritesIntoTheSavedProjectWithoutMarkingIt()
    {
        QTemporaryDir dir;
        const fs::path project = fs::path(dir.path().toStdString()) / "site.rnd";
        // Works on a copy so writing the section leaves the source sample untouched.
        fs::copy_file(tolve::test::SourceData("sample.rnd"), project);
        RoundaboutDataClass data;
        tolve::test::LoadProject(project, data);
        // Cleared after loading so the check further down shows that the section write alone does
        // not mark the description changed.
        data.SetDataChanged(false);
        QVERIFY(data.CentreArea().NoOfCirculatingLanes() >= 2);

        SelectAllVPathsFromLegDetailsForm form;
        VPathIDListClass result = ListOf({{1, 1, 1}});
        form.SetRoundaboutData(&data);
        form.SetVPathIDSelList(&result);
        form.SetDataFilename(project);
        form.SetToRefresh(true);
        RunShown(form, [&] {
            // With two or more lanes the include label and the box for the third type are enabled.
            QVERIFY(form.labTextInclude()->isEnabled() && form.chkData(2)->isEnabled());
            tolve::test::Click(form.cmdButton(0));
        });
        // No box checked on a multi-lane roundabout: an empty list, and the
        // section still written, with 0 for every type.
        QCOMPARE(result.NoOfVPaths(), int16_t{0});
        // With no choice made, the combo's first entry, leg 1, is written.
        QCOMPARE(SectionValue(project, "FromLeg"), std::string("1"));
        QCOMPARE(SectionValue(project, "CALPaths"), std::string("0"));
        QCOMPARE(SectionValue(project, "SIILPaths"), std::string("0"));
        QCOMPARE(SectionValue(project, "SIOLPaths"), std::string("0"));
        QVERIFY(!data.DataChanged());
        // The project still reads.
        RoundaboutDataClass again;
        tolve::test::LoadProject(project, again);
        QCOMPARE(again.NoOfLegs(), data.NoOfLegs());

        RunShown(form, [&] {
            form.cboData(0)->setCurrentIndex(1);
            form.chkData(1)->setChecked(true);
            form.chkData(2)->setChecked(true);
            tolve::test::Click(form.cmdButton(0));
        });
        // The chosen leg is read back from the combo rather than assumed from the index.
        const int16_t from = static_cast<int16_t>(form.cboData(0)->currentText().toInt());
        // Two checked types for each to leg, so twice the leg count means every leg of the sample
        // takes a departure.
        QCOMPARE(result.NoOfVPaths(), static_cast<int16_t>(2 * data.NoOfLegs()));
        // Within one to leg the types come in ascending order, 2 then 3.
        QCOMPARE(Ids(result)[0], PathId(from, 1, 2));
        QCOMPARE(Ids(result)[1], PathId(from, 1, 3));
        QCOMPARE(SectionValue(project, "FromLeg"), std::to_string(from));
        QCOMPARE(SectionValue(project, "SIOLPaths"), std::string("1"));

        // Cancel writes nothing.
        const std::string written = ReadAll(project);
        RunShown(form, [&] {
            form.chkData(1)->setChecked(false);
            tolve::test::Click(form.cmdButton(1));
        });
        QCOMPARE(form.CommandButton(), int16_t{1});
        QCOMPARE(ReadAll(project), written);
    }

    void fromLegDialogWithoutApproachLegs()
    {
        RoundaboutDataClass data;
        // Two departure-only legs on one lane, so no leg can be offered as a from leg.
        MakeDescription(data, {2, 2}, 1);
        SelectAllVPathsFromLegDetailsForm form;
        VPathIDListClass result;
        SetUpDetails(form, data, result);
        RunShown(form, [&] {
            QCOMPARE(form.cboData(0)->count(), 0);
            // OK is still accepted with an empty combo.
            tolve::test::Click(form.cmdButton(0));
        });
        // Entries from leg 0 generate no path.
        QCOMPARE(Ids(result), (std::vector<PathId>{{0, 1, 1}, {0, 2, 1}}));
        // Leg 0 is written when no leg could be chosen.
        QCOMPARE(SectionValue(UserDataFile("default.ini"), "FromLeg"), std::string("0"));
    }

    void closingTheHiddenDialogUnloadsIt()
    {
        RoundaboutDataClass data;
        MakeDescription(data, {3, 3}, 2);
        SelectAllVPathsFromLegDetailsForm form;
        VPathIDListClass result;
        SetUpDetails(form, data, result);
        RunShown(form, [&] {
            form.chkData(1)->setChecked(true);
            tolve::test::Click(form.cmdButton(0));
        });
        // Still loaded after OK: the dialog is only hidden.
        QVERIFY(form.IsLoaded());
        MainModule::UnloadFormByName("AllForms");
        QVERIFY(form.IsLoaded());  // not one of the main window's forms
        // Unload empties the combo, clears the boxes and the working list, as the next checks
        // show.
        form.Unload();
        QVERIFY(!form.IsLoaded());
        QCOMPARE(form.cboData(0)->count(), 0);
        QVERIFY(!form.chkData(1)->isChecked());
        QCOMPARE(form.WorkList().NoOfVPaths(), int16_t{0});
    }

private:
    // Created in initTestCase and kept until the test object is destroyed.
    std::unique_ptr<tolve::test::IsolatedDataFolder> data_;
};

QTEST_MAIN(PathDetailFormsTest)
#include "path_detail_forms_test.moc"
