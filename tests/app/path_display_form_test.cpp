// The path display selection dialog: the accident builders on hand-made
// accident records and on whole projects, the enabling of its options and
// buttons, the detail dialogs behind "Edit Details...", Cancel, the
// title-bar button, the reset after New and Open, and the note at its top.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextLayout>
#include <QtTest>

#include "accidents/roundabout_acc.h"
#include "app/main_module.h"
#include "app/path_detail_forms.h"
#include "app/path_display_form.h"
#include "app/single_path_grid_form.h"
#include "app_test_support.h"
#include "roundabout/roundabout.h"
#include "view_test_support.h"

using namespace tolve;
using tolve::test::Ids;
using tolve::test::ListOf;
using tolve::test::MakeDescription;
using tolve::test::PathId;
using tolve::test::RunShown;
using Form = SelectVehiclePathsForm;

namespace {

// Accident records as the accident prediction would leave them:
// single vehicle (1,2) (1,3) (2,1); entering/circulating (1,3) conflicting
// with (2,4) and (4,1), and (2,1) with none; exiting/circulating (4,2)
// passing exit 3 where (1,3) and (2,3) leave, and (1,4) with no conflict;
// sideswipe (1,3) whose arrival element lists (1,3) and (2,3), circulating
// element lists (1,3), departure element nothing, and (2,3) listing itself.
RoundaboutAccClass HandMadeRecords()
{
    // Record lists are 1-based: each Add appends, and the newest record sits at the index equal to
    // the new count.
    RoundaboutAccClass acc;
    // Three single-vehicle records; leg 1 has two, leg 2 one, leg 4 none.
    for (auto [from, to] : {std::pair{1, 2}, {1, 3}, {2, 1}}) {
        acc.AddSVehAcc();
        acc.SVehAcc(acc.NoOfSVehAcc())->SetFromLeg(static_cast<int16_t>(from));
        acc.SVehAcc(acc.NoOfSVehAcc())->SetToLeg(static_cast<int16_t>(to));
    }
    // First entering/circulating record, (1,3), gets two conflicting paths.
    acc.AddEntCirAcc();
    EntCirAccClass* entCir = acc.EntCirAcc(1);
    entCir->SetFromLeg(1);
    entCir->SetToLeg(3);
    // The conflict path just added is again reached through its count.
    for (auto [from, to] : {std::pair{2, 4}, {4, 1}}) {
        entCir->AddConflictPath();
        entCir->ConflictPath(entCir->NoOfConflictPaths())->SetFromLeg(static_cast<int16_t>(from));
        entCir->ConflictPath(entCir->NoOfConflictPaths())->SetToLeg(static_cast<int16_t>(to));
    }
    // A second entering record, (2,1), with no conflict paths, so its selection holds only its own
    // movement.
    acc.AddEntCirAcc();
    acc.EntCirAcc(2)->SetFromLeg(2);
    acc.EntCirAcc(2)->SetToLeg(1);

    // The exiting record (4,2) has conflict paths leaving at exit 3.
    acc.AddExitCirAcc();
    ExitCirAccClass* exitCir = acc.ExitCirAcc(1);
    exitCir->SetFromLeg(4);
    exitCir->SetToLeg(2);
    for (auto [from, to] : {std::pair{1, 3}, {2, 3}}) {
        exitCir->AddConflictPath();
        exitCir->ConflictPath(exitCir->NoOfConflictPaths())->SetFromLeg(static_cast<int16_t>(from));
        exitCir->ConflictPath(exitCir->NoOfConflictPaths())->SetToLeg(static_cast<int16_t>(to));
    }
    // An exiting record with no conflict paths; no exit leg selects it.
    acc.AddExitCirAcc();
    acc.ExitCirAcc(2)->SetFromLeg(1);
    acc.ExitCirAcc(2)->SetToLeg(4);

    // part picks the element list: 0 arrival, 1 circulating, anything else departure; each listed
    // movement becomes a conflict path of the new element.
    auto addElement = [](SideSwipeAccClass& record, int part, std::initializer_list<std::pair<int, int>> movements) {
        SideSwipeAccDetailClass* element = nullptr;
        if (part == 0) {
            record.AddArrivalAcc();
            element = record.ArrivalAcc(record.NoOfArrivalAcc());
        } else if (part == 1) {
            record.AddCirAcc();
            element = record.CirAcc(record.NoOfCirAcc());
        } else {
            record.AddDepartAcc();
            element = record.DepartAcc(record.NoOfDepartAcc());
        }
        for (auto [from, to] : movements) {
            element->AddConflictPath();
            element->SetConflictFromLeg(element->NoOfConflictPaths(), static_cast<int16_t>(from));
            element->SetConflictToLeg(element->NoOfConflictPaths(), static_cast<int16_t>(to));
        }
    };
    acc.AddSideSwipeAcc();
    SideSwipeAccClass* swipe = acc.SideSwipeAcc(1);
    swipe->SetFromLeg(1);
    swipe->SetToLeg(3);
    // Arrival lists (1,3) and (2,3), circulating lists (1,3), departure lists nothing.
    addElement(*swipe, 0, {{1, 3}, {2, 3}});
    addElement(*swipe, 1, {{1, 3}});
    addElement(*swipe, 2, {});
    // A second sideswipe record, (2,3), whose only element is a departure element listing its own
    // movement.
    acc.AddSideSwipeAcc();
    SideSwipeAccClass* other = acc.SideSwipeAcc(2);
    other->SetFromLeg(2);
    other->SetToLeg(3);
    addElement(*other, 2, {{2, 3}});
    return acc;
}

// Presses a button of a detail dialog shown through the prompt.
std::function<int(QDialog&)> DetailAnswer(int button, std::function<void(QDialog&)> before = {})
{
    // Used as the prompt's dialog handler: runs the detail dialog shown, applies the optional
    // change, then clicks the button by object name, and returns the dialog's exec result.
    return [button, before](QDialog& dialog) {
        return RunShown(dialog, [&] {
            if (before) {
                before(dialog);
            }
            // The detail dialogs' buttons are found by the names "cmdButton0", "cmdButton1" and so
            // on.
            auto* pressed = dialog.findChild<QPushButton*>(QStringLiteral("cmdButton%1").arg(button));
            tolve::test::Click(pressed);
        });
    };
}

} // namespace

// Checks the static builders on hand-made records and on loaded projects, then drives the dialog
// through the ScriptedPrompt, whose onDialog handler answers each detail dialog and whose dialogs
// list records the class names shown.
class PathDisplayFormTest : public QObject {
    Q_OBJECT
private slots:
    // Created once, so settings files written by the detail dialogs go to a test folder.
    void initTestCase() { data_ = std::make_unique<tolve::test::IsolatedDataFolder>(); }

    void buildersWalkTheAccidentRecords()
    {
        const RoundaboutAccClass acc = HandMadeRecords();
        // Both single-vehicle records from leg 1, each given the requested path type 2.
        QCOMPARE(Ids(Form::BuildSVehSelection(acc, 1, 2)), (std::vector<PathId>{{1, 2, 2}, {1, 3, 2}}));
        QCOMPARE(Ids(Form::BuildSVehSelection(acc, 2, 1)), (std::vector<PathId>{{2, 1, 1}}));
        // Leg 4 has no single-vehicle record.
        QCOMPARE(Ids(Form::BuildSVehSelection(acc, 4, 1)), (std::vector<PathId>{}));
        // One path, (1,3), which is the movement of the entering/circulating record from leg 1,
        // not the first single-vehicle record (1,2).
        QCOMPARE(Ids(Form::BuildRearEndSelection(acc, 1, 2)), (std::vector<PathId>{{1, 3, 2}}));
        // The record's own movement first, then each conflict path in the order stored, all with
        // the requested type.
        QCOMPARE(Ids(Form::BuildEntCirSelection(acc, 1, 1)), (std::vector<PathId>{{1, 3, 1}, {2, 4, 1}, {4, 1, 1}}));
        // The (2,1) record has no conflicts, so only its own movement is returned.
        QCOMPARE(Ids(Form::BuildEntCirSelection(acc, 2, 2)), (std::vector<PathId>{{2, 1, 2}}));
        // The exit leg is that of the first inner-lane path leaving there.
        QCOMPARE(Ids(Form::BuildExitCirSelection(acc, 3)), (std::vector<PathId>{{4, 2, 3}, {1, 3, 2}, {2, 3, 2}}));
        // Leg 2 is the exiting record's own exit, yet gives nothing.
        QCOMPARE(Ids(Form::BuildExitCirSelection(acc, 2)), (std::vector<PathId>{}));
        // Leg 4 is the exit of the record without conflict paths, which selects nothing.
        QCOMPARE(Ids(Form::BuildExitCirSelection(acc, 4)), (std::vector<PathId>{}));
        // The CAL path, then one SIIL entry per element listing the movement.
        QCOMPARE(Ids(Form::BuildSideSwipeSelection(acc, 1, 3)), (std::vector<PathId>{{1, 3, 1}, {1, 3, 2}, {1, 3, 2}}));
        // Only the (2,3) record's own departure element counts; the (1,3) record's arrival element
        // that also lists (2,3) adds nothing here.
        QCOMPARE(Ids(Form::BuildSideSwipeSelection(acc, 2, 3)), (std::vector<PathId>{{2, 3, 1}, {2, 3, 2}}));
        // No sideswipe record for the movement (1,2).
        QCOMPARE(Ids(Form::BuildSideSwipeSelection(acc, 1, 2)), (std::vector<PathId>{}));
        // Leg 0 (an empty leg list) gives nothing.
        QCOMPARE(Form::BuildSVehSelection(acc, 0, 1).NoOfVPaths(), int16_t{0});
        QCOMPARE(Form::BuildSideSwipeSelection(acc, 1, 0).NoOfVPaths(), int16_t{0});
        // A default-constructed description with leg 0 yields an empty list.
        QCOMPARE(Form::BuildAccidentSelection(RoundaboutDataClass(), Form::SingleVehicle, 0, 0, nullptr).NoOfVPaths(),
                 int16_t{0});
    }

    void accidentPathsOfWholeProjects_data()
    {
        QTest::addColumn<QString>("project");
        QTest::addColumn<int>("entryType");
        // entryType is the path type the builders give: 2 on the two-lane sample, 1 on the
        // one-lane template.
        QTest::newRow("two lanes") << "sample.rnd" << 2;
        QTest::newRow("one lane") << "templates/Urban 1.rnd" << 1;
    }

    void accidentPathsOfWholeProjects()
    {
        QFETCH(QString, project);
        QFETCH(int, entryType);
        RoundaboutClass opened;
        tolve::test::LoadProject(tolve::test::SourceData(project.toStdString()), opened);
        RoundaboutDataClass& data = opened.RoundaboutData();
        int16_t entry = 0;
        // Takes the first leg whose type has the approach bit; the loop stops once entry is
        // non-zero.
        for (int16_t i = 1; i <= data.NoOfLegs() && entry == 0; ++i) {
            entry = (data.Leg(i)->legType() & 1) != 0 ? i : int16_t{0};
        }
        // Each project must have at least one approach leg for the rest to mean anything.
        QVERIFY(entry > 0);
        const auto sveh = Form::BuildAccidentSelection(data, Form::SingleVehicle, entry, 0, nullptr);
        // Every single-vehicle path starts at the entry leg, with the project's type and a valid
        // to leg.
        QVERIFY(sveh.NoOfVPaths() >= 2);
        for (const auto& [from, to, type] : Ids(sveh)) {
            QCOMPARE(from, int(entry));
            QCOMPARE(type, entryType);
            QVERIFY(to >= 1 && to <= data.NoOfLegs());
        }
        const auto rearEnd = Form::BuildAccidentSelection(data, Form::RearEnd, entry, 0, nullptr);
        // Rear-end gives exactly one path, and it is the first entry of the entering/circulating
        // list.
        QCOMPARE(rearEnd.NoOfVPaths(), int16_t{1});
        const auto entCir = Form::BuildAccidentSelection(data, Form::EnteringCirculating, entry, 0, nullptr);
        QVERIFY(entCir.NoOfVPaths() >= 2);
        QCOMPARE(Ids(entCir)[0], Ids(rearEnd)[0]);
        // Every entry names a path that the project can draw.
        RoundaboutClass live;
        // The geometry is generated on a copy, so the description under test stays unchanged.
        data.CopyDataTo(live.RoundaboutData());
        live.GenerateRoundaboutGeometry();
        live.GenerateSelectedVehiclePaths(entCir);
        const RoundaboutVPathClass& drawn = live.RoundaboutVPath();
        // The CAL and SIIL counts drawn must add up to the entries, so every entry produced a
        // drawn path.
        QCOMPARE(int(drawn.CALVPathList().NoOfVPaths() + drawn.SIILVPathList().NoOfVPaths()), int(entCir.NoOfVPaths()));
        // The description is only read.
        QVERIFY(!data.DataChanged());

        // Sideswipe and exiting/circulating selections are checked only on the two-lane project.
        if (entryType == 2) {
            const auto swipe = Form::BuildAccidentSelection(data, Form::Sideswipe, 1, 3, nullptr);
            QVERIFY(swipe.NoOfVPaths() >= 1);
            QCOMPARE(Ids(swipe)[0], PathId(1, 3, 1));
            // Ids is 0-based while the path count runs from 1, hence the i - 1.
            for (int16_t i = 2; i <= swipe.NoOfVPaths(); ++i) {
                QCOMPARE(Ids(swipe)[static_cast<std::size_t>(i - 1)], PathId(1, 3, 2));
            }
            bool anyExit = false;
            for (int16_t leg = 1; leg <= data.NoOfLegs(); ++leg) {
                const auto exitCir = Form::BuildAccidentSelection(data, Form::ExitingCirculating, leg, 0, nullptr);
                // Legs with no exiting records are skipped; anyExit then requires at least one leg
                // to have some.
                if (exitCir.NoOfVPaths() == 0) {
                    continue;
                }
                anyExit = true;
                // The record's own path is type 3 and every conflict path after it is type 2.
                QCOMPARE(std::get<2>(Ids(exitCir)[0]), 3);
                for (int16_t i = 2; i <= exitCir.NoOfVPaths(); ++i) {
                    QCOMPARE(std::get<2>(Ids(exitCir)[static_cast<std::size_t>(i - 1)]), 2);
                }
                // The second entry, the first conflict path, leaves at the leg queried.
                QCOMPARE(std::get<1>(Ids(exitCir)[1]), int(leg));
            }
            QVERIFY(anyExit);
        }
    }

    void optionsSevenAndEightNeedTwoLanes()
    {
        tolve::test::ScriptedPrompt prompt;
        RoundaboutDataClass data;
        // Legs 1 and 2 approach, legs 1 and 3 depart, leg 4 is neither; two circulating lanes.
        MakeDescription(data, {3, 1, 2, 0}, 2);
        VPathIDListClass shown;
        Form form(prompt);
        form.SetRoundaboutData(&data);
        form.SetVPathIDSelList(&shown);
        form.Init_WkData();
        // A first Init_WkData starts at option 0 with all nine options enabled.
        QCOMPARE(form.PathSelectionOption(), int16_t{0});
        QCOMPARE(form.windowTitle(), QStringLiteral("Select Vehicle Paths to be Displayed"));
        for (int i = 0; i < 9; ++i) {
            QVERIFY(form.optData(i)->isEnabled());
        }
        // Leg lists by leg type: approaches 1 and 2, departures 1 and 3.
        for (int list : {0, 1, 2, 4}) {
            QCOMPARE(form.cboData(list)->count(), 2);
            QCOMPARE(form.cboData(list)->currentText(), QStringLiteral("1"));
        }
        QCOMPARE(form.cboData(3)->itemText(1), QStringLiteral("3"));
        // The sixth list also holds two legs; leg 3 is the second departure in list 3.
        QCOMPARE(form.cboData(5)->count(), 2);
        // Option 7 chosen, then the roundabout drops to one lane.
        form.optData(7)->click();
        // Option 7 enables only its own list and frame, and needs no detail dialog, so OK is
        // enabled and Edit Details is not.
        QVERIFY(form.cboData(3)->isEnabled() && form.fraData(3)->isEnabled());
        QVERIFY(!form.cboData(0)->isEnabled());
        QVERIFY(form.cmdButton(Form::OKButton)->isEnabled());
        QVERIFY(!form.cmdButton(Form::EditDetailsButton)->isEnabled());
        data.CentreArea().SetNoOfCirculatingLanes(1);
        form.SetRoundaboutData(&data);
        // After the lane change Init_WkData resets the choice to option 0, since option 7 is no
        // longer available.
        form.Init_WkData();
        QCOMPARE(form.PathSelectionOption(), int16_t{0});
        QVERIFY(!form.optData(7)->isEnabled() && !form.optData(8)->isEnabled());
        QVERIFY(!form.fraData(3)->isEnabled() && !form.fraData(4)->isEnabled());
        QVERIFY(!form.cboData(4)->isEnabled() && !form.cboData(5)->isEnabled());
        // Option 6 stays available on one lane.
        QVERIFY(form.optData(6)->isEnabled());
    }

    // The note across the top says what is drawn, and shows all its text
    // above the options: inside the dialog, each wrapped line within its
    // width and all lines within its height.
    void noteSaysLeftTurnsAreDrawn()
    {
        tolve::test::ScriptedPrompt prompt;
        RoundaboutDataClass data;
        MakeDescription(data, {3, 1, 2, 0}, 2);
        VPathIDListClass shown;
        Form form(prompt);
        form.SetRoundaboutData(&data);
        form.SetVPathIDSelList(&shown);
        form.Init_WkData();
        RunShown(form, [&] {
            QLabel* note = form.Label1();
            QCOMPARE(note->text(), QStringLiteral("Left turn vehicle paths are drawn and used like any other path.  "
                                                  "A movement whose path cannot be fitted is not drawn or used."));
            QVERIFY(note->isVisible());
            // The label lies wholly inside the dialog.
            QVERIFY(form.rect().contains(note->geometry()));
            const QRect room = note->contentsRect();
            // Lays the text out again with the label's font and wrap mode at its contents width,
            // to measure each line and the total height.
            QTextLayout layout(note->text(), note->font());
            QTextOption wrap;
            wrap.setWrapMode(note->wordWrap() ? QTextOption::WordWrap : QTextOption::ManualWrap);
            layout.setTextOption(wrap);
            qreal height = 0;
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(room.width());
                // On failure the message shows the text of the line that overflows.
                QVERIFY2(line.naturalTextWidth() <= room.width(),
                         qPrintable(note->text().mid(line.textStart(), line.textLength())));
                height += line.height();
            }
            layout.endLayout();
            QVERIFY(height <= room.height());
            // The label's own preferred height at its width must fit its actual height too.
            QVERIFY(note->heightForWidth(note->width()) <= note->height());
            for (int i = 0; i < 9; ++i) {
                // The note's bottom edge is above the top of every option, in dialog coordinates.
                QVERIFY(note->geometry().bottom() < form.optData(i)->mapTo(&form, QPoint(0, 0)).y());
            }
            // Closing ends the showing started by RunShown.
            QVERIFY(form.close());
        });
    }

    void detailOptionsNeedTheirDialogsOK()
    {
        tolve::test::ScriptedPrompt prompt;
        RoundaboutDataClass data;
        MakeDescription(data, {3, 3, 3}, 2);
        // Three legs with approach and departure; the starting (3,3,3) entry is replaced by OK.
        VPathIDListClass shown = ListOf({{3, 3, 3}});
        Form form(prompt);
        form.SetRoundaboutData(&data);
        form.SetVPathIDSelList(&shown);
        form.Init_WkData();
        // Option 1 depends on a detail dialog, so OK stays disabled until that dialog returns OK;
        // choosing it also asks the detail dialog to refresh.
        form.optData(1)->click();
        QVERIFY(!form.cmdButton(Form::OKButton)->isEnabled());
        QVERIFY(form.cmdButton(Form::EditDetailsButton)->isEnabled());
        QVERIFY(form.AllDetailsForm().ToRefresh());

        // Cancel in the detail dialog leaves OK disabled.
        prompt.onDialog = DetailAnswer(1);
        // The handler presses cmdButton1, Cancel.
        form.cmdButton(Form::EditDetailsButton)->click();
        QVERIFY(!form.cmdButton(Form::OKButton)->isEnabled());
        // OK there enables it, with the list the detail dialog built.
        prompt.onDialog = DetailAnswer(0, [](QDialog& d) {
            d.findChild<QCheckBox*>(QStringLiteral("chkData2"))->setChecked(true);
        });
        form.cmdButton(Form::EditDetailsButton)->click();
        // The dialogs list records the class name of each detail dialog shown.
        QCOMPARE(prompt.dialogs.back(), std::string("SelectAllVPathsDetailsForm"));
        QVERIFY(form.cmdButton(Form::OKButton)->isEnabled());
        const int result = RunShown(form, [&] { tolve::test::Click(form.cmdButton(Form::OKButton)); });
        QCOMPARE(result, int(QDialog::Accepted));
        // Only the third box is checked: 3 approaches × 3 departures × 1 type = 9.
        QCOMPARE(shown.NoOfVPaths(), int16_t{9});
        // The first path has from leg 1, to leg 1 and type 3, the third box.
        QCOMPARE(Ids(shown)[0], PathId(1, 1, 3));

        // Shown again without a reset: option 1 stays and OK is enabled at once.
        form.Init_WkData();
        // Without a reset the next showing keeps option 1, and OK is enabled because its details
        // were already accepted.
        QCOMPARE(form.PathSelectionOption(), int16_t{1});
        QVERIFY(form.cmdButton(Form::OKButton)->isEnabled());

        // Options 2 and 3 open their own dialogs.
        form.optData(2)->click();
        prompt.onDialog = DetailAnswer(0);
        form.cmdButton(Form::EditDetailsButton)->click();
        QCOMPARE(prompt.dialogs.back(), std::string("SelectAllVPathsFromLegDetailsForm"));
        form.optData(3)->click();
        prompt.onDialog = DetailAnswer(1);
        form.cmdButton(Form::EditDetailsButton)->click();
        QCOMPARE(prompt.dialogs.back(), std::string("SelectVPathsDetailsForm"));
        // Cancelling option 3's dialog leaves OK disabled.
        QVERIFY(!form.cmdButton(Form::OKButton)->isEnabled());
    }

    void okBuildsTheAccidentSelectionAndCancelStartsAfresh()
    {
        tolve::test::ScriptedPrompt prompt;
        RoundaboutClass opened;
        tolve::test::LoadProject(tolve::test::SourceData("sample.rnd"), opened);
        RoundaboutDataClass& data = opened.RoundaboutData();
        VPathIDListClass shown;
        Form form(prompt);
        form.SetRoundaboutData(&data);
        form.SetVPathIDSelList(&shown);
        form.Init_WkData();
        // Option 8 with its two lists set; index 2 of the sixth list is the third entry.
        form.optData(8)->click();
        form.cboData(4)->setCurrentIndex(0);
        form.cboData(5)->setCurrentIndex(2);
        // OK builds the selection from the loaded project's accident records.
        RunShown(form, [&] { tolve::test::Click(form.cmdButton(Form::OKButton)); });
        QVERIFY(shown.NoOfVPaths() >= 1);
        QCOMPARE(Ids(shown)[0], PathId(1, 3, 1));
        // busyDepth is back at 0, so every busy state the prompt was given during the build was
        // ended.
        QCOMPARE(prompt.busyDepth, 0);

        // Cancel keeps the caller's list and resets the next showing.
        const auto before = Ids(shown);
        // After an OK, the next showing keeps option 8 and the list choice.
        form.Init_WkData();
        QCOMPARE(form.PathSelectionOption(), int16_t{8});
        QCOMPARE(form.cboData(5)->currentIndex(), 2);
        // A different option is chosen before Cancel; the caller's list must not change.
        form.optData(4)->click();
        RunShown(form, [&] { tolve::test::Click(form.cmdButton(Form::CancelButton)); });
        QCOMPARE(Ids(shown), before);
        // Cancel marks the dialog fresh, so the next Init_WkData returns to option 0 and the first
        // list entries.
        QVERIFY(form.IsFresh());
        form.Init_WkData();
        QCOMPARE(form.PathSelectionOption(), int16_t{0});
        QCOMPARE(form.cboData(5)->currentIndex(), 0);

        // The title-bar button is Cancel too.
        form.optData(4)->click();
        // close() is accepted and acts as Cancel: list untouched, dialog fresh.
        RunShown(form, [&] { QVERIFY(form.close()); });
        QCOMPARE(Ids(shown), before);
        QVERIFY(form.IsFresh());

        // Option 0 delivers an empty list.
        form.Init_WkData();
        // Fresh dialog at option 0: OK delivers an empty list.
        RunShown(form, [&] { tolve::test::Click(form.cmdButton(Form::OKButton)); });
        QCOMPARE(shown.NoOfVPaths(), int16_t{0});
    }

    void aChangedLegTypeAloneDoesNotReset()
    {
        tolve::test::ScriptedPrompt prompt;
        RoundaboutDataClass data;
        // Two legs with approach and departure; the MakeDescription description carries no
        // accident records.
        MakeDescription(data, {3, 3}, 2);
        VPathIDListClass shown = ListOf({{1, 2, 1}});
        Form form(prompt);
        form.SetRoundaboutData(&data);
        form.SetVPathIDSelList(&shown);
        form.Init_WkData();
        form.optData(4)->click();
        // Leg 2 is chosen in the first list before its type changes.
        form.cboData(0)->setCurrentIndex(1);
        // Leg 2 becomes departure only, yet the next Init_WkData keeps both the list and option 4.
        data.Leg(2)->SetLegType(2);
        form.Init_WkData();
        // The old entry stays, and choosing it finds no records.
        QCOMPARE(form.cboData(0)->count(), 2);
        QCOMPARE(form.PathSelectionOption(), int16_t{4});
        RunShown(form, [&] { tolve::test::Click(form.cmdButton(Form::OKButton)); });
        QCOMPARE(shown.NoOfVPaths(), int16_t{0});
        // A new leg resets the dialog.
        data.AddLeg();
        data.Leg(3)->SetLegType(1);
        form.Init_WkData();
        QCOMPARE(form.PathSelectionOption(), int16_t{0});
        QCOMPARE(form.cboData(0)->count(), 2);
        QCOMPARE(form.cboData(0)->itemText(1), QStringLiteral("3"));
    }

    void allFormsUnloadsTheDialogs()
    {
        tolve::test::ScriptedPrompt prompt;
        RoundaboutDataClass data;
        MakeDescription(data, {3, 3}, 2);
        VPathIDListClass shown;
        Form form(prompt);
        form.SetRoundaboutData(&data);
        form.SetVPathIDSelList(&shown);
        form.Init_WkData();
        // Option 1 is answered with the first box checked: 2 approaches × 2 departures × type 1 =
        // 4 paths.
        form.optData(1)->click();
        prompt.onDialog = DetailAnswer(0, [](QDialog& d) {
            d.findChild<QCheckBox*>(QStringLiteral("chkData0"))->setChecked(true);
        });
        form.cmdButton(Form::EditDetailsButton)->click();
        RunShown(form, [&] { tolve::test::Click(form.cmdButton(Form::OKButton)); });
        QCOMPARE(shown.NoOfVPaths(), int16_t{4});
        form.Init_WkData();
        QCOMPARE(form.PathSelectionOption(), int16_t{1});

        // "AllForms" unloads this dialog and its types dialog, whose check boxes are cleared.
        MainModule::UnloadFormByName("AllForms");
        QVERIFY(!form.IsLoaded());
        QVERIFY(!form.AllDetailsForm().IsLoaded());
        QVERIFY(!form.AllDetailsForm().chkData(0)->isChecked());
        // Loaded again at the next use: fresh, option 0, the lists refilled.
        form.Init_WkData();
        // Init_WkData loads the dialog again; it starts fresh, with an empty working list and
        // refilled lists.
        QVERIFY(form.IsLoaded());
        QCOMPARE(form.PathSelectionOption(), int16_t{0});
        QCOMPARE(form.WorkList().NoOfVPaths(), int16_t{0});
        QCOMPARE(form.cboData(0)->count(), 2);
        // The reloaded types dialog is asked to refresh at its next showing.
        QVERIFY(form.AllDetailsForm().ToRefresh());
        // Unloading leaves the list already delivered to the caller.
        QCOMPARE(shown.NoOfVPaths(), int16_t{4});
    }

private:
    // Created in initTestCase and kept until the test object is destroyed.
    std::unique_ptr<tolve::test::IsolatedDataFolder> data_;
};

QTEST_MAIN(PathDisplayFormTest)
#include "path_display_form_test.moc"
