// The leg editor and the approach curves dialog driven as a user would, and
// the control groups that the approach curves dialog switches.
#include <QtTest>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include <filesystem>

#include "dialog_test_support.h"
#include "dialogs/control_group.h"
#include "dialogs/leg_form.h"
#include "dialogs/reverse_curves_form.h"
#include "model/project_file.h"
#include "model/settings.h"

using namespace tolve;
using Field = LegEditorModel::Field;
using tolve::test::Activate;
using tolve::test::Type;

namespace {

// A dialog runner from a body that may use the test macros.
std::function<int(QDialog&)> Run(std::function<void(QDialog&)> body)
{
    // The runner always returns 0, whatever the body did. Yet escapeAndCloseBoxCancel sees
    // ShowDialog give 1 after Escape or the close box, so ShowDialog's result does not come from
    // this 0 alone.
    return [body](QDialog& d) {
        body(d);
        return 0;
    };
}

// Clicks an option button on its indicator.
void ClickOption(QAbstractButton* option)
{
    // The point is fixed 6 pixels in from the left edge and halfway down. For a 20-pixel-high
    // option it is (6, 10), so the click falls on the indicator and not on the label text further
    // right.
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

// The sample project's description in the editor, as the main window copies
// it in before a showing.
void LoadSample(LegForm& form)
{
    RoundaboutDataClass sample;
    SettingsClass settings;
    // The path is built from the TOLVE_SOURCE_DIR macro, so the sample is read from the source
    // tree, not from the build directory. The settings loaded with it are thrown away.
    ProjectFile::Load(std::filesystem::path(TOLVE_SOURCE_DIR) / "data" / "sample.rnd", sample, settings);
    // The copy comes after reInitialize, so the sample is what the editor holds at its next
    // showing.
    form.reInitialize();
    sample.CopyDataTo(*form.RoundaboutData());
}

// Keys go to the widget that has the focus, as a user's would.
void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget* focus = QApplication::focusWidget();
    // A failing QVERIFY returns from Key only; the calling test keeps going, with the failure
    // already recorded.
    QVERIFY(focus != nullptr);
    QTest::keyClick(focus, key, mods);
}

// Typed characters, each to the widget that has the focus; a tab character
// is the Tab key.
void Keys(const char* keys)
{
    // The focused widget is looked up again for each character, because a tab character moves the
    // focus. In "7\t2\t1.5\t", the 7 goes to the first field, the 2 to the next one, and so on.
    for (const char* c = keys; *c != '\0'; ++c) {
        if (*c == '\t') {
            Key(Qt::Key_Tab);
        } else {
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus != nullptr);
            QTest::keyClick(focus, *c);
        }
    }
}

// Tab until `to` has the focus, never more often than the dialog has controls.
void TabTo(QWidget* to)
{
    // The Tab key wraps round the dialog, so 40 presses is enough to reach any control in it. If
    // `to` is never reached, the QCOMPARE below fails and names the widget that has the focus
    // instead.
    for (int k = 0; k < 40 && QApplication::focusWidget() != to; ++k) {
        Key(Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), to);
}

// The focus is in `field`, its whole text selected.
void FocusedAndSelected(QLineEdit* field)
{
    QCOMPARE(QApplication::focusWidget(), field);
    // An empty field would pass the selection check below, because its empty selection would equal
    // its empty text, so non-empty text is required first.
    QVERIFY(!field->text().isEmpty());
    QCOMPARE(field->selectedText(), field->text());
}

} // namespace

// Each slot builds its own prompt and form and drives them through ShowDialog with a runner.
// Nothing carries over from one slot to the next.
class LegFormTest : public QObject {
    Q_OBJECT
private slots:
    void emptyRoundaboutGetsOneLegThatOKRemoves()
    {
        test::ScriptedPrompt prompt;
        LegForm form(prompt);
        form.reInitialize();
        // The roundabout was just reinitialised, so the editor shows a single leg with no
        // carriageway. The checks below find the Approach and Departure tabs, the bearing frame,
        // the offset field and Previous Leg all disabled.
        const int16_t result = form.ShowDialog(Run([&](QDialog& d) {
            Activate(d);
            QCOMPARE(form.lblCurrentLeg(0)->text(), QStringLiteral("Leg 1 of 1"));
            QCOMPARE(form.lblCurrentLeg(2)->text(), QStringLiteral("Leg 1 of 1"));
            QVERIFY(!form.ssTabMain()->isTabEnabled(1));
            QVERIFY(!form.ssTabMain()->isTabEnabled(2));
            QVERIFY(!form.fraLegBearing()->isEnabled());
            QVERIFY(!form.Text(Field::LegOffset)->isEnabled());
            QVERIFY(!form.cmdPrevLeg()->isEnabled());
            QTest::mouseClick(form.cmdOK(), Qt::LeftButton);
        }));
        QCOMPARE(result, int16_t(0));
        // OK leaves no legs behind, because the one leg shown was never given a carriageway.
        QCOMPARE(form.RoundaboutData()->NoOfLegs(), int16_t(0));
    }

    void buildTwoLegsByKeysAndClicks()
    {
        test::ScriptedPrompt prompt;
        LegForm form(prompt);
        form.reInitialize();
        const int16_t result = form.ShowDialog(Run([&](QDialog& d) {
            Activate(d);
            ClickOption(form.chkApproach());
            ClickOption(form.chkDeparture());
            QVERIFY(form.ssTabMain()->isTabEnabled(1) && form.ssTabMain()->isTabEnabled(2));
            QVERIFY(form.fraLegBearing()->isEnabled());
            // 370 comes back as 10, one full turn of 360 taken off, once Enter commits it. The
            // field keeps the focus and selects the new text.
            Type(form.Text(Field::LegBearing), "370");
            QTest::keyClick(form.Text(Field::LegBearing), Qt::Key_Return);
            QCOMPARE(form.Text(Field::LegBearing)->text(), QStringLiteral("10"));
            QVERIFY(form.Text(Field::LegBearing)->hasFocus());
            QCOMPARE(form.Text(Field::LegBearing)->selectedText(), QStringLiteral("10"));
            // Enter committed once: leaving commits nothing more.
            QVERIFY(!form.Text(Field::LegBearing)->Modified());
            form.ssTabMain()->setCurrentIndex(1);
            // A click into a field selects its own whole text.
            QTest::mouseClick(form.Text(Field::ApproachLanes), Qt::LeftButton);
            // The short wait lets queued events run before the selection is read.
            QTest::qWait(20);
            QCOMPARE(form.Text(Field::ApproachLanes)->selectedText(), QStringLiteral("1"));
            // 9 is outside 3 .. 7, so Tab brings up the range message and puts back the previous
            // width, 5. Typing 4 afterwards is accepted and stored in the current leg.
            Type(form.Text(Field::ApproachWidth), "9");
            QTest::keyClick(form.Text(Field::ApproachWidth), Qt::Key_Tab);
            QCOMPARE(prompt.LastText(), std::string("Data out of range. Must be in the range 3 .. 7"));
            QCOMPARE(form.Text(Field::ApproachWidth)->text(), QStringLiteral("5"));
            Type(form.Text(Field::ApproachWidth), "4");
            QTest::keyClick(form.Text(Field::ApproachWidth), Qt::Key_Tab);
            QCOMPARE(form.Model().CurrentLeg()->EntRoadWidth(), 4.0);
            // The tangent point labels use three decimals.
            QCOMPARE(form.TangentLabel(0, 0)->text(), QStringLiteral("-5.759"));
            ClickOption(form.EdgeTypeOption(1, 2));
            QCOMPARE(form.Model().CurrentLeg()->EntLeftEdgeType(), int16_t(2));
            // Next Leg: a new leg; tab 1 gives way to tab 0 (no carriageway).
            QTest::mouseClick(form.cmdNextLeg(), Qt::LeftButton);
            QCOMPARE(form.lblCurrentLeg(1)->text(), QStringLiteral("Leg 2 of 2"));
            QCOMPARE(form.ssTabMain()->currentIndex(), 0);
            // Leg 2 has neither box ticked, so leaving it is refused with an "Invalid Data"
            // message. Ticking Departure then makes it leg type 2.
            QTest::mouseClick(form.cmdPrevLeg(), Qt::LeftButton);
            QCOMPARE(prompt.messages.back().title, std::string("Invalid Data"));
            ClickOption(form.chkDeparture());
            Type(form.Text(Field::LegBearing), "180");
            QTest::mouseClick(form.cmdOK(), Qt::LeftButton);
        }));
        QCOMPARE(result, int16_t(0));
        RoundaboutDataClass& data = *form.RoundaboutData();
        QCOMPARE(data.NoOfLegs(), int16_t(2));
        QCOMPARE(data.Leg(1)->LegBearing(), 10.0);
        // In these tests approach alone gives type 1, departure alone type 2, and both type 3.
        QCOMPARE(data.Leg(1)->legType(), int16_t(3));
        QCOMPARE(data.Leg(2)->legType(), int16_t(2));
        QCOMPARE(data.Leg(2)->LegBearing(), 180.0);
    }

    // Ways of reaching a leg's approach page after the focus was left on
    // leg 1's approach page (at the right edge's Kerbing option); the
    // figures typed next go to the page's first field and on by Tab.
    void figuresTypedAfterAPageOrLegChangeLandInTheFirstField_data()
    {
        // way; the leg typed into, and its number in the sample
        QTest::addColumn<int>("way");
        QTest::addColumn<int>("leg");
        QTest::addColumn<int>("sampleLeg");
        QTest::newRow("Next Leg by Space") << 0 << 2 << 2;
        QTest::newRow("Next Leg by Enter") << 1 << 2 << 2;
        QTest::newRow("Next Leg clicked, Ctrl+Tab round the pages") << 2 << 2 << 2;
        QTest::newRow("Next Leg clicked, Ctrl+Shift+Tab round the pages") << 3 << 2 << 2;
        QTest::newRow("Next Leg clicked, tabs clicked") << 4 << 2 << 2;
        QTest::newRow("Previous Leg by Space from leg 3") << 5 << 2 << 2;
        // Removing leg 3 of the sample's four legs leaves three. The former leg 4 is then shown as
        // leg 3, which is why its sample number differs.
        QTest::newRow("Remove Leg clicked on leg 3") << 6 << 3 << 4;
    }

    void figuresTypedAfterAPageOrLegChangeLandInTheFirstField()
    {
        QFETCH(int, way);
        QFETCH(int, leg);
        QFETCH(int, sampleLeg);
        test::ScriptedPrompt prompt;
        LegForm form(prompt);
        LoadSample(form);
        RoundaboutDataClass before;
        // The legs as loaded are kept, so that only the three typed figures can be shown to have
        // changed.
        form.RoundaboutData()->CopyDataTo(before);
        form.ShowDialog(Run([&](QDialog& d) {
            Activate(d);
            QTabWidget* tabs = form.ssTabMain();
            QCOMPARE(tabs->currentIndex(), 0);
            Key(Qt::Key_Tab, Qt::ControlModifier);
            QCOMPARE(tabs->currentIndex(), 1);
            // Option (0, 1) is the right edge's Kerbing option, per the test's own comment. The
            // focus is left there before each way is tried.
            TabTo(form.EdgeTypeOption(0, 1));
            // Each page's first field, after Ctrl+Tab or Ctrl+Shift+Tab.
            const auto roundThePages = [&](Qt::KeyboardModifiers mods, const QList<int>& pages) {
                for (int page : pages) {
                    Key(Qt::Key_Tab, mods);
                    QCOMPARE(tabs->currentIndex(), page);
                    // The first field of each page is the bearing on page 0, the approach width on
                    // page 1 and the departure width on page 2.
                    const Field first = page == 0 ? Field::LegBearing
                                        : page == 1 ? Field::ApproachWidth
                                                    : Field::DepartureWidth;
                    FocusedAndSelected(form.Text(first));
                }
            };
            switch (way) {
            case 0:
            case 1:
                TabTo(form.cmdNextLeg());
                Key(way == 0 ? Qt::Key_Space : Qt::Key_Return);
                break;
            case 2:
                QTest::mouseClick(form.cmdNextLeg(), Qt::LeftButton);
                roundThePages(Qt::ControlModifier, {2, 0, 1});
                break;
            case 3:
                QTest::mouseClick(form.cmdNextLeg(), Qt::LeftButton);
                roundThePages(Qt::ControlModifier | Qt::ShiftModifier, {0, 2, 1});
                break;
            case 4:
                QTest::mouseClick(form.cmdNextLeg(), Qt::LeftButton);
                // The tabs are clicked in the order 0, 2, 1, so the approach page ends in front,
                // as in every other way.
                for (int page : {0, 2, 1}) {
                    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(page).center());
                    QCOMPARE(tabs->currentIndex(), page);
                }
                break;
            case 5:
                // Two Next Legs from leg 1 reach leg 3; Previous Leg by Space then lands on leg 2.
                QTest::mouseClick(form.cmdNextLeg(), Qt::LeftButton);
                QTest::mouseClick(form.cmdNextLeg(), Qt::LeftButton);
                TabTo(form.cmdPrevLeg());
                Key(Qt::Key_Space);
                break;
            case 6:
                QTest::mouseClick(form.cmdNextLeg(), Qt::LeftButton);
                QTest::mouseClick(form.cmdNextLeg(), Qt::LeftButton);
                QTest::mouseClick(form.cmdRemoveLeg(), Qt::LeftButton);
                break;
            }
            QCOMPARE(tabs->currentIndex(), 1);
            // The sample has four legs; only the Remove way leaves three.
            QCOMPARE(form.lblCurrentLeg(1)->text(), QStringLiteral("Leg %1 of %2").arg(leg).arg(way == 6 ? 3 : 4));
            FocusedAndSelected(form.Text(Field::ApproachWidth));
            // The three figures, each followed by Tab, fill the approach width, lanes and offset,
            // in that order of focus.
            Keys("7\t2\t1.5\t");
            // No message means all three figures were in range and accepted.
            QVERIFY(prompt.messages.empty());
            QTest::mouseClick(form.cmdOK(), Qt::LeftButton);
        }));
        const LegClass& typed = *form.RoundaboutData()->Leg(int16_t(leg));
        const LegClass& was = *before.Leg(int16_t(sampleLeg));
        QCOMPARE(typed.EntRoadWidth(), 7.0);
        QCOMPARE(typed.EntNoOfLanes(), int16_t(2));
        QCOMPARE(typed.EntOffset(), 1.5);
        // The right radius, the bearing and the departure values must equal the sample's, so the
        // figures went nowhere else.
        QCOMPARE(typed.EntRightRadius(), was.EntRightRadius());
        // Derived from the new width and offset, never a typed figure.
        QVERIFY(typed.EntLeftRadius() != 2.0 && typed.EntLeftRadius() != 1.5);
        QCOMPARE(typed.LegBearing(), was.LegBearing());
        QCOMPARE(typed.ExitRoadWidth(), was.ExitRoadWidth());
        QCOMPARE(typed.ExitNoOfLanes(), was.ExitNoOfLanes());
    }

    // The editor opens with the focus on the first control of the page in
    // front (the tab in front is kept between showings); a leg without a
    // carriageway, whose bearing and offset are disabled, gets it on
    // "An Approach Carriageway".
    void opensWithTheFocusOnThePagesFirstControl()
    {
        test::ScriptedPrompt prompt;
        LegForm form(prompt);
        LoadSample(form);
        form.ShowDialog(Run([&](QDialog& d) {
            Activate(d);
            // Leg 1 of the sample opens on page 0, with the focus on the approach check box.
            QCOMPARE(QApplication::focusWidget(), form.chkApproach());
            Key(Qt::Key_Space);
            QVERIFY(!form.chkApproach()->isChecked());
            // Unticking Approach leaves departure only, type 2. The second Space ticks it again,
            // so the leg is back to both.
            QCOMPARE(form.Model().CurrentLeg()->legType(), int16_t(2));
            Key(Qt::Key_Space);
            Key(Qt::Key_Tab, Qt::ControlModifier);
            QCOMPARE(form.ssTabMain()->currentIndex(), 1);
            // Escape cancels, but tab 1 stays in front for the next showing.
            Key(Qt::Key_Escape);
        }));
        form.ShowDialog(Run([&](QDialog& d) {
            Activate(d);
            QCOMPARE(form.ssTabMain()->currentIndex(), 1);
            FocusedAndSelected(form.Text(Field::ApproachWidth));
            // To a new leg: no carriageway, so page 0 in front.
            for (int k = 0; k < 4; ++k) {
                QTest::mouseClick(form.cmdNextLeg(), Qt::LeftButton);
            }
            QCOMPARE(form.lblCurrentLeg(0)->text(), QStringLiteral("Leg 5 of 5"));
            QCOMPARE(form.ssTabMain()->currentIndex(), 0);
            QCOMPARE(QApplication::focusWidget(), form.chkApproach());
            Key(Qt::Key_Space);
            QCOMPARE(form.Model().CurrentLeg()->legType(), int16_t(1));
            Key(Qt::Key_Tab, Qt::ControlModifier);
            QCOMPARE(form.ssTabMain()->currentIndex(), 1);
            FocusedAndSelected(form.Text(Field::ApproachWidth));
            Key(Qt::Key_Escape);
        }));
    }

    // A field shows the whole of a long derived value.
    void fieldsShowTheirWholeValue()
    {
        test::ScriptedPrompt prompt;
        LegForm form(prompt);
        for (LegForm::Field f : {LegForm::Field::EntryLeftRadius, LegForm::Field::ExitRightRadius,
                                 LegForm::Field::LegBearing}) {
            DialogField* field = form.Text(f);
            // Twelve characters of a large derived value must fit inside the contents rectangle
            // with the text margins taken off.
            field->setText(QStringLiteral("71428556.864"));
            const QRect room = field->contentsRect().marginsRemoved(field->textMargins());
            QVERIFY(room.width() > field->fontMetrics().horizontalAdvance(field->text()));
        }
    }

    void escapeAndCloseBoxCancel()
    {
        test::ScriptedPrompt prompt;
        LegForm form(prompt);
        form.reInitialize();
        for (int way = 0; way < 2; ++way) {
            const int16_t result = form.ShowDialog(Run([&](QDialog& d) {
                Activate(d);
                if (way == 0) {
                    QTest::keyClick(&d, Qt::Key_Escape);
                } else {
                    d.close();
                }
            }));
            // Both Escape and the close box give 1 and hide the editor.
            QCOMPARE(result, int16_t(1));
            QVERIFY(!form.isVisible());
        }
    }

    void approachCurvesLockTheLeftRadius()
    {
        test::ScriptedPrompt prompt;
        LegForm form(prompt);
        form.reInitialize();
        ReverseCurvesForm& curves = form.ApproachCurvesForm();
        // `action` selects what the curves runner does at each of the three openings: first it
        // builds two curves and keeps them, then it deletes one and closes by the box, then it
        // deletes both and keeps that.
        int action = 0;
        form.SetApproachCurvesRunner(Run([&](QDialog& d) {
            Activate(d);
            if (action == 0) {
                QCOMPARE(curves.labData0()->text(), QStringLiteral("Approach Curve 0 of 0 on Leg 1"));
                QCOMPARE(curves.txtData(1)->text(), QStringLiteral("N/A"));
                QVERIFY(!curves.cmdButton(4)->isEnabled());
                QVERIFY(!curves.fraData(2)->isEnabled());
                QTest::mouseClick(curves.cmdButton(3), Qt::LeftButton);
                // Two presses of button 3 give two curves, so the label reads 2 of 2.
                QTest::mouseClick(curves.cmdButton(3), Qt::LeftButton);
                QCOMPARE(curves.labData0()->text(), QStringLiteral("Approach Curve 2 of 2 on Leg 1"));
                QVERIFY(curves.txtData(1)->isEnabled() && !curves.txtData(1)->isReadOnly());
                QVERIFY(curves.txtData(5)->isReadOnly());
                QVERIFY(curves.optLeftEdgeType(1)->isEnabled());
                QVERIFY(!curves.optLeftCurveType(1)->isEnabled());
                // Text that is not a number is refused with a "Validation Error" message, and the
                // field shows 100 again.
                Type(curves.txtData(1), "abc");
                QTest::keyClick(curves.txtData(1), Qt::Key_Return);
                QCOMPARE(prompt.messages.back().title, std::string("Validation Error"));
                QCOMPARE(curves.txtData(1)->text(), QStringLiteral("100"));
                Type(curves.txtData(1), "80");
                QTest::keyClick(curves.txtData(1), Qt::Key_Return);
                QTest::mouseClick(curves.cmdButton(1), Qt::LeftButton);
                QVERIFY(!curves.optAutoCalc(2)->isEnabled());
                QVERIFY(curves.optAutoCalc(1)->isChecked());
                QTest::mouseClick(curves.cmdButton(5), Qt::LeftButton);
            } else if (action == 1) {
                // The close box keeps the leg as it was.
                QTest::mouseClick(curves.cmdButton(4), Qt::LeftButton);
                // The close box throws away the deletion just made, so the leg keeps both curves.
                d.close();
            } else {
                QTest::mouseClick(curves.cmdButton(4), Qt::LeftButton);
                QTest::mouseClick(curves.cmdButton(4), Qt::LeftButton);
                QTest::mouseClick(curves.cmdButton(5), Qt::LeftButton);
            }
        }));
        form.ShowDialog(Run([&](QDialog& d) {
            Activate(d);
            ClickOption(form.chkApproach());
            form.ssTabMain()->setCurrentIndex(1);
            QTest::mouseClick(form.cmdApproachCurves(), Qt::LeftButton);
            const LegClass& leg = *form.Model().CurrentLeg();
            QCOMPARE(leg.NoOfEntReverseCurves(), int16_t(2));
            QCOMPARE(leg.EntReverseCurve(2)->RightRadius(), 80.0);
            DialogField* left = form.Text(Field::EntryLeftRadius);
            // While the leg has approach curves, the entry left radius is read-only and its
            // tooltip says why.
            QVERIFY(left->isReadOnly());
            QCOMPARE(left->toolTip(), QStringLiteral("May not be changed while approach curves are present"));
            action = 1;
            QTest::mouseClick(form.cmdApproachCurves(), Qt::LeftButton);
            QCOMPARE(form.Model().CurrentLeg()->NoOfEntReverseCurves(), int16_t(2));
            action = 2;
            QTest::mouseClick(form.cmdApproachCurves(), Qt::LeftButton);
            // Once both curves are deleted and kept, the left radius is editable again and its
            // tooltip is empty.
            QCOMPARE(form.Model().CurrentLeg()->NoOfEntReverseCurves(), int16_t(0));
            QVERIFY(!left->isReadOnly());
            QVERIFY(left->toolTip().isEmpty());
            QTest::mouseClick(form.cmdOK(), Qt::LeftButton);
        }));
        QCOMPARE(form.RoundaboutData()->Leg(1)->NoOfEntReverseCurves(), int16_t(0));
    }

    void addDeleteBrowseUnderTheSanitizer()
    {
        test::ScriptedPrompt prompt;
        LegForm form(prompt);
        form.reInitialize();
        ReverseCurvesForm& curves = form.ApproachCurvesForm();
        form.SetApproachCurvesRunner(Run([&](QDialog& d) {
            d.show();
            QTest::mouseClick(curves.cmdButton(3), Qt::LeftButton);
            QTest::mouseClick(curves.cmdButton(1), Qt::LeftButton);
            QTest::mouseClick(curves.cmdButton(5), Qt::LeftButton);
        }));
        for (int showing = 0; showing < 3; ++showing) {
            RoundaboutDataClass copy;
            // The legs are copied out and back onto the same object, so CopyDataTo runs on a
            // target that already holds legs.
            form.RoundaboutData()->CopyDataTo(copy);
            copy.CopyDataTo(*form.RoundaboutData());
            form.ShowDialog(Run([&](QDialog& d) {
                d.show();
                for (int k = 0; k < 3; ++k) {
                    // If this click cleared a box that was ticked, a second click ticks it again.
                    // Either way the leg has an approach before the curves dialog is opened.
                    ClickOption(form.chkApproach());
                    if (!form.chkApproach()->isChecked()) {
                        ClickOption(form.chkApproach());
                    }
                    form.ssTabMain()->setCurrentIndex(1);
                    QTest::mouseClick(form.cmdApproachCurves(), Qt::LeftButton);
                    Type(form.Text(Field::ApproachWidth), "4");
                    QTest::keyClick(form.Text(Field::ApproachWidth), Qt::Key_Return);
                    QTest::mouseClick(form.cmdNextLeg(), Qt::LeftButton);
                }
                // After three new legs, legs are removed and the curves dialog is opened on
                // whichever leg is current then. OK must still leave at least one leg.
                QTest::mouseClick(form.cmdRemoveLeg(), Qt::LeftButton);
                QTest::mouseClick(form.cmdPrevLeg(), Qt::LeftButton);
                QTest::mouseClick(form.cmdRemoveLeg(), Qt::LeftButton);
                QTest::mouseClick(form.cmdApproachCurves(), Qt::LeftButton);
                QTest::mouseClick(form.cmdOK(), Qt::LeftButton);
            }));
            QVERIFY(form.RoundaboutData()->NoOfLegs() >= 1);
        }
        // The editor is reinitialised and its curves dialog unloaded, and it must still open and
        // give 1 on Cancel.
        form.reInitialize();
        form.UnloadApproachCurves();
        QCOMPARE(form.ShowDialog(Run([&](QDialog& d) {
            d.show();
            QTest::mouseClick(form.cmdCancel(), Qt::LeftButton);
        })), int16_t(1));
    }

    // ---- control groups

    void controlGroupModes()
    {
        QWidget window;
        auto* frame = new QGroupBox(&window);
        auto* edit = new QLineEdit(frame);
        auto* option = new QRadioButton(frame);
        auto* label = new QLabel(frame);
        auto* button = new QPushButton(frame);
        auto* innerFrame = new QGroupBox(frame);
        auto* innerEdit = new QLineEdit(innerFrame);
        ControlGroupClass inner;
        inner.SetFrameObj(innerFrame);
        inner.InsertControl(innerEdit);
        ControlGroupClass outer;
        outer.SetFrameObj(frame);
        for (QWidget* w : std::initializer_list<QWidget*>{edit, option, label, button}) {
            outer.InsertControl(w);
        }
        // The inner group is a member of the outer one, so four widgets and one group make five
        // nodes.
        outer.InsertControl(&inner);
        // The list keeps the order of insertion.
        int n = 0;
        // Each node's successor must point back at it, so the links run both ways.
        for (LinkedObjClass* node = outer.Head(); node; node = node->NextLinkedObj()) {
            ++n;
            if (node->NextLinkedObj()) {
                QCOMPARE(node->NextLinkedObj()->PrevLinkedObj(), node);
            }
        }
        QCOMPARE(n, 5);
        window.show();
        // Mode 0 leaves edits enabled but read-only and frameless, disables the option, leaves the
        // button enabled, and reaches the nested group's edit as well.
        outer.SetMode(0);
        QVERIFY(edit->isReadOnly() && !edit->hasFrame() && edit->isEnabled());
        QVERIFY(!option->isEnabled());
        QVERIFY(button->isEnabled() && innerEdit->isReadOnly());
        // A nested group switched after its outer group overrides it.
        inner.SetMode(1);
        QVERIFY(!innerEdit->isReadOnly() && innerEdit->hasFrame());
        QVERIFY(edit->isReadOnly());
        // Any other mode changes nothing.
        outer.SetMode(2);
        QVERIFY(edit->isReadOnly() && !innerEdit->isReadOnly());
        // Mode -2 disables the frame and the button, and edits stay read-only and frameless.
        outer.SetMode(-2);
        QVERIFY(!frame->isEnabled() && !button->isEnabled());
        QVERIFY(edit->isReadOnly() && !edit->hasFrame());
        outer.SetMode(1);
        QVERIFY(frame->isEnabled() && !edit->isReadOnly() && option->isEnabled());
        // Mode -1 hides the frame and every member, the nested group's edit included.
        outer.SetMode(-1);
        QVERIFY(frame->isHidden() && button->isHidden() && innerEdit->isHidden());
        // A group without a frame, and one without members.
        ControlGroupClass noFrame;
        noFrame.InsertControl(edit);
        noFrame.SetMode(1);
        // isHidden reads the widget's own flag only, so the frame that the outer group hid does
        // not count here.
        QVERIFY(!edit->isHidden());
        ControlGroupClass noMembers;
        noMembers.SetFrameObj(frame);
        // A group with a frame and no members still shows and enables its frame in mode 1, after
        // mode -1 had hidden it.
        noMembers.SetMode(1);
        QVERIFY(!frame->isHidden() && frame->isEnabled());
    }
};

// QTEST_MAIN creates the application and runs the slots in the order they are declared.
QTEST_MAIN(LegFormTest)
#include "leg_form_test.moc"
