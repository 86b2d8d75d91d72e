// A new user's first project, through the main window and the dialogs:
// a blank project, the central area, four legs in the leg editor, an
// approach curve on one leg, speeds and flows, the accident costs and the
// file locations; then the layout and paths drawn in the main window. Each
// dialog is pictured as the user saw it, in user_walk/ of the build folder.
// Run under a real X server (xvfb-run) or offscreen.
#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>

#include "app/app_test_support.h"
#include "app/path_detail_forms.h"
#include "app/path_display_form.h"
#include "app/roundabout_main_form.h"
#include "app/view_commands.h"
#include "dialogs/acc_user_setup_form.h"
#include "dialogs/centre_area_form.h"
#include "dialogs/general_user_setup_form.h"
#include "dialogs/leg_form.h"
#include "dialogs/new_project_form.h"
#include "dialogs/reverse_curves_form.h"
#include "dialogs/speed_enviro_traffic_flow_form.h"
#include "roundabout/roundabout.h"

using namespace tolve;
using Field = LegEditorModel::Field;

namespace {

// The folder sits in the build tree; mkpath creates any missing parents and does nothing when the
// folder already exists, so every shot may call this.
QString ShotFolder()
{
    const QString folder = QStringLiteral(TOLVE_BINARY_DIR) + QStringLiteral("/user_walk");
    QDir().mkpath(folder);
    return folder;
}

// Pending events are processed and 50 ms allowed so that the latest paint is in the grab; a failed
// save fails the test, but QVERIFY returns only from this helper.
void Shot(QWidget& w, const QString& name)
{
    QCoreApplication::processEvents();
    QTest::qWait(50);
    QVERIFY(w.grab().save(ShotFolder() + "/" + name + ".png"));
}

// Only exposure is verified; activation is waited for but not required, since some platforms never
// activate a window.
void Expose(QWidget& w)
{
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    (void)QTest::qWaitForWindowActive(&w);
}

// Ctrl+A and Backspace clear the field, and the final Tab moves focus away so the field's
// edit-finished handling runs, as after a user's entry.
void Type(QLineEdit* field, const char* text)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
}

// The box is clicked only when its state differs, so calling this again keeps the state; the click
// lands near the left edge, where the indicator sits, not at the widget's centre.
void Tick(QAbstractButton* box, bool on)
{
    if (box->isChecked() != on) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
}

} // namespace

class UserWalkTest : public QObject {
    Q_OBJECT
private slots:
    // Every dialog the main window opens is answered by the scripted prompt's onDialog callback,
    // and the menu calls below then check what each dialog stored in the roundabout data.
    void firstProject()
    {
        test::IsolatedDataFolder home;
        test::ScriptedPrompt prompt;
        RoundaboutMainForm window(prompt);
        window.Load({});
        window.resize(1000, 760);
        Expose(window);

        // Each dialog as the user works it; answers its result.
        prompt.onDialog = [&](QDialog& d) -> int {
            // Each dialog is shown and exposed before it is used, so grabs and key events reach a
            // real window.
            Expose(d);
            const QString name = d.objectName();
            // The handler is chosen by the dialog's actual type; any dialog not listed is rejected
            // at the end.
            if (auto* f = qobject_cast<NewForm*>(&d)) {
                Shot(d, "1_new_project");
                f->cmdButton(NewForm::StartWithBlank)->click();
            } else if (auto* f = qobject_cast<CentreAreaForm*>(&d)) {
                // The island radius 15 is checked after the dialog closes, together with the two
                // circulating lanes.
                Type(f->txtData(0), "15");
                Type(f->txtData(1), "8");
                Shot(d, "2_central_area");
                QTest::mouseClick(f->cmdButton(0), Qt::LeftButton);
            } else if (auto* f = qobject_cast<LegForm*>(&d)) {
                // The four legs point north, east, south and west; leg 4's bearing of 270 is
                // checked after the dialog.
                const char* bearings[4] = {"0", "90", "180", "270"};
                for (int leg = 0; leg < 4; ++leg) {
                    Tick(f->chkApproach(), true);
                    Tick(f->chkDeparture(), true);
                    Type(f->Text(Field::LegBearing), bearings[leg]);
                    if (leg == 0) {
                        Shot(d, "3_leg_general");
                        // On the first leg the approach tab is used, and its curves button opens
                        // the reverse curves dialog through this same callback, so the leg form is
                        // exposed again once that nested dialog returns.
                        f->ssTabMain()->setCurrentIndex(1);
                        Type(f->Text(Field::EntryRightRadius), "40");
                        QTest::mouseClick(f->cmdApproachCurves(), Qt::LeftButton);
                        Expose(d);
                        Shot(d, "5_leg_approach");
                        f->ssTabMain()->setCurrentIndex(2);
                        Shot(d, "6_leg_departure");
                        f->ssTabMain()->setCurrentIndex(0);
                    }
                    // Next Leg moves on for the first three legs; the fourth is edited in place
                    // and the form closed with OK.
                    if (leg < 3) {
                        QTest::mouseClick(f->cmdNextLeg(), Qt::LeftButton);
                    }
                }
                QTest::mouseClick(f->cmdOK(), Qt::LeftButton);
            } else if (auto* f = qobject_cast<ReverseCurvesForm*>(&d)) {
                // One curve deflecting the approach by 15 degrees, given by
                // its start tangent: it meets the right edge line 20 m
                // upstream of the entry curve.
                QTest::mouseClick(f->cmdButton(3), Qt::LeftButton);
                // This choice of definition is stored as DefinedBy 2, and the resulting right
                // radius is checked to exceed 100.
                Tick(f->optAutoCalc(2), true);
                Type(f->txtData(3), "15");
                Type(f->txtData(4), "14.946");
                Shot(d, "4_approach_curves");
                QTest::mouseClick(f->cmdButton(5), Qt::LeftButton);
            } else if (auto* f = qobject_cast<SpeedEnviroTrafficFlowForm*>(&d)) {
                // One row per leg and one value per grid row; flows[0][1], 400, is read back later
                // as TrafficFlow(1, 2).
                const int flows[4][4] = {{50, 400, 600, 300}, {40, 350, 500, 250}, {60, 450, 550, 350}, {30, 300, 400, 200}};
                for (int leg = 0; leg < 4; ++leg) {
                    // setCurrentIndex does not emit activated, which Qt sends only on user choice,
                    // so it is emitted here to run the form's handler; index 2 is stored as speed
                    // environment 60.
                    f->cboSpeedEnviro()->setCurrentIndex(2);
                    emit f->cboSpeedEnviro()->activated(2);
                    QTableWidget* grid = f->MSFlexGrid1();
                    for (int row = 0; row < grid->rowCount(); ++row) {
                        grid->setFocus();
                        grid->setCurrentCell(row, 1);
                        const QString flow = QString::number(flows[leg][row]);
                        // The first digit typed into the grid opens the entry field, which takes
                        // the rest and commits on Return: for 400, "4" goes to the grid and "00"
                        // to the entry field.
                        QTest::keyClicks(grid, flow.left(1));
                        QTest::keyClicks(f->TxtDataEntry(), flow.mid(1));
                        QTest::keyClick(f->TxtDataEntry(), Qt::Key_Return);
                    }
                    if (leg == 0) {
                        Shot(d, "7_speed_and_flow");
                    }
                    // Button 1 moves to the next leg for the first three legs; button 3 ends the
                    // dialog after the fourth.
                    if (leg < 3) {
                        QTest::mouseClick(f->cmdButton(1), Qt::LeftButton);
                    }
                }
                QTest::mouseClick(f->cmdButton(3), Qt::LeftButton);
            } else if (auto* f = qobject_cast<AccUserSetupForm*>(&d)) {
                // The shot is named after the setup type, so the project and default cost forms
                // are kept apart.
                Shot(d, name == "AccUserSetupForm" && f->SetupType() == 1 ? "8_accident_costs" : "8_default_costs");
                QTest::mouseClick(f->cmdButton(0), Qt::LeftButton);
            } else if (auto* f = qobject_cast<GeneralUserSetupForm*>(&d)) {
                Shot(d, "9_file_locations");
                QTest::mouseClick(f->cmdButton(1), Qt::LeftButton);
            } else {
                d.reject();
            }
            // The form's own button has set the result, which is handed back as the dialog's
            // return value.
            return d.result();
        };

        // The menu calls run in the order a user would take: new project, central area, then legs.
        window.mnuFile_Click(1);
        window.mnuEdit_Click(1);
        QCOMPARE(window.Roundabout()->RoundaboutData().CentreArea().CentreIslandRadius(), 15.0);
        QCOMPARE(window.Roundabout()->RoundaboutData().CentreArea().NoOfCirculatingLanes(), int16_t(2));
        window.mnuEdit_Click(2);
        const RoundaboutDataClass& data = window.Roundabout()->RoundaboutData();
        QCOMPARE(data.NoOfLegs(), int16_t(4));
        QCOMPARE(data.Leg(1)->NoOfEntReverseCurves(), int16_t(1));
        QCOMPARE(data.Leg(1)->EntReverseCurve(1)->DefinedBy(), int16_t(2));
        QVERIFY(data.Leg(1)->EntReverseCurve(1)->RightRadius() > 100);
        QCOMPARE(data.Leg(4)->LegBearing(), 270.0);
        window.mnuMain_Click(2);
        // The flows menu is enabled only after the preceding main-menu step.
        QVERIFY(window.mnuEdit(3)->isEnabled());
        window.mnuEdit_Click(3);
        QCOMPARE(data.SpeedEnviro(4), 60.0);
        QCOMPARE(data.TrafficFlow(1, 2), 400.0);
        window.mnuEdit_Click(4);
        // Options > TOLVE Settings > File Locations and Default Accident Cost.
        QVERIFY(window.mnuDefault(1)->isEnabled() && window.mnuDefault(2)->isEnabled());
        // Both settings dialogs open and close without raising any message, and the cost dialog is
        // the last one recorded.
        window.mnuDefault(1)->trigger();
        window.mnuDefault(2)->trigger();
        QCOMPARE(prompt.dialogs.back(), std::string("AccUserSetupForm"));
        QCOMPARE(prompt.messages.size(), std::size_t(0));

        // View > Vehicle Paths: every path of the CAL type.
        bool detailsShown = false;
        // This handler replaces the first; detailsShown makes sure the details dialog is opened
        // from the path selection only once.
        prompt.onDialog = [&](QDialog& d) -> int {
            Expose(d);
            if (auto* f = qobject_cast<SelectAllVPathsDetailsForm*>(&d)) {
                detailsShown = true;
                Tick(f->chkData(0), true);
                Tick(f->chkData(1), false);
                Tick(f->chkData(2), false);
                Shot(d, "11_path_types");
                QTest::mouseClick(f->cmdButton(0), Qt::LeftButton);
            } else if (auto* f = qobject_cast<SelectVehiclePathsForm*>(&d)) {
                // All paths of one type are selected, and only the first type box is ticked in the
                // details, so CAL paths are built and SIOL paths are not.
                Tick(f->optData(SelectVehiclePathsForm::AllOfType), true);
                if (!detailsShown) {
                    QTest::mouseClick(f->cmdButton(SelectVehiclePathsForm::EditDetailsButton), Qt::LeftButton);
                }
                Expose(d);
                Shot(d, "10_vehicle_paths");
                QTest::mouseClick(f->cmdButton(SelectVehiclePathsForm::OKButton), Qt::LeftButton);
            } else {
                d.reject();
            }
            return d.result();
        };
        window.Commands().mnuView_Click(6);
        QVERIFY(window.Roundabout()->RoundaboutVPath().NoOfCALVPaths() > 0);
        QCOMPARE(window.Roundabout()->RoundaboutVPath().NoOfSIOLVPaths(), int16_t(0));
        // The main window is redrawn with the new paths before the final shot.
        window.Redraw();
        Shot(window, "12_main_window");
    }
};

// QTEST_MAIN supplies main, which creates the application and runs the test.
QTEST_MAIN(UserWalkTest)
#include "user_walk_test.moc"
