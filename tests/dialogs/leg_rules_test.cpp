// The leg editor's rules and edge geometry and the approach curves dialog's
// chain geometry and states, without widgets.
#include <QtTest>

#include <cmath>

#include "dialog_test_support.h"
#include "dialogs/dialog_numbers.h"
#include "dialogs/leg_editor_model.h"
#include "dialogs/reverse_curves_model.h"
#include "geometry/tolve_utility.h"

using namespace tolve;
using Field = LegEditorModel::Field;

namespace {

// Checks, without any widgets, how LegEditorModel accepts or refuses field text, derives radii and
// tangent points, moves between legs and deletes legs, and how ReverseCurvesModel builds its right
// and left arc chains and steps through its curves. Editor wires one ScriptedPrompt into a
// ReverseCurvesModel and a LegEditorModel, so every refusal either model raises is kept in
// prompt.messages. Each slot then reads the last message, the leg's stored values or the chains'
// arcs. Pi is used only for the quarter-circle length 25 * Pi, about 78.540.
constexpr double Pi = 3.14159265358979;

// Members are built in declaration order, so prompt exists before curves takes it and curves
// exists before model takes both. Reordering these fields would hand the models a prompt or curves
// model that is not yet built.
struct Editor {
    test::ScriptedPrompt prompt;
    ReverseCurvesModel curves{prompt};
    LegEditorModel model{prompt, curves};

    // reInitialize is followed by Activate, which leaves the model showing a current leg. Leg()
    // below dereferences that leg with no null check.
    Editor()
    {
        model.reInitialize();
        model.Activate();
    }
    LegClass& Leg() { return *model.CurrentLeg(); }
    // Sends the current entry and exit road widths back, formatted by DialogNumbers::General, as
    // the two width texts CommitField needs. A slot that wants other width texts calls
    // model.CommitField directly.
    bool Commit(Field f, const std::string& text)
    {
        const std::string w = DialogNumbers::General(Leg().EntRoadWidth());
        const std::string dw = DialogNumbers::General(Leg().ExitRoadWidth());
        return model.CommitField(f, text, w, dw);
    }
};

// The curves dialog's rules on a leg with one entry curve, round a default
// centre area.
struct OneCurve {
    // prompt is declared first because m is built from it in the member list.
    test::ScriptedPrompt prompt;
    LegClass leg;
    ReverseCurvesModel m{prompt};

    // The curve is added to leg before SetLeg and ReInitForm, so the model's first chains already
    // contain one entry curve after the entry arc.
    OneCurve()
    {
        leg.AddEntReverseCurve();
        m.SetCentreArea(CentreAreaClass());
        m.SetLeg(&leg);
        m.ReInitForm();
    }
};

// Absolute tolerance, 0.001 by default. Compared values are in the same units as the model's
// coordinates and radii.
bool Near(double a, double b, double tol = 1e-3) { return std::abs(a - b) <= tol; }

// Arcs are numbered from 1 to NoOfArcs. Any NaN or infinity in a radius, length, centre or start
// point makes the whole chain fail.
bool Finite(const EdgeListClass& chain)
{
    for (int16_t i = 1; i <= chain.NoOfArcs(); ++i) {
        const ArcEdgeClass& a = *chain.ArcEdge(i);
        for (double v : {a.Radius(), a.Length(), a.Centre().X(), a.Centre().Y(), a.StartPoint().X(), a.StartPoint().Y()}) {
            if (!std::isfinite(v)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

// Each private slot builds fresh models, so no state carries from one test to the next.
class LegRulesTest : public QObject {
    Q_OBJECT
private slots:
    // LeadingNumber reads the longest numeric prefix after leading spaces. "abc" gives 0, "1e"
    // drops the bare exponent and gives 1, "7,5" stops at the comma and gives 7, and "1e999"
    // overflows and gives no value. WholeNumber refuses "7,5" outright.
    void numberTexts()
    {
        using DialogNumbers::LeadingNumber;
        QCOMPARE(LeadingNumber("  12abc").value(), 12.0);
        QCOMPARE(LeadingNumber("abc").value(), 0.0);
        QCOMPARE(LeadingNumber("-.5x").value(), -0.5);
        QCOMPARE(LeadingNumber("1e3x").value(), 1000.0);
        QCOMPARE(LeadingNumber("1e").value(), 1.0);
        QCOMPARE(LeadingNumber("7,5").value(), 7.0);
        QVERIFY(!LeadingNumber("1e999").has_value());
        QVERIFY(!DialogNumbers::WholeNumber("7,5").has_value());
        QVERIFY(TOLVE_Utility::IsInteger("2.0"));
        QVERIFY(!TOLVE_Utility::IsInteger("2.5"));
        // An eleven-digit text is not taken as an integer even though it has no fraction.
        QVERIFY(!TOLVE_Utility::IsInteger("99999999999"));
        QCOMPARE(DialogNumbers::General(7.5), std::string("7.5"));
        QCOMPARE(DialogNumbers::General(99999999), std::string("99999999"));
        QCOMPARE(DialogNumbers::Fixed(-33.1662, 3), std::string("-33.166"));
        // 0.0125 to three decimals ties between 0.012 and 0.013, and half-even picks 0.012.
        QCOMPARE(DialogNumbers::RoundHalfEven(0.0125, 3), 0.012);
    }

    // The new leg's tangent points are checked in turn. The entry right point is at (0,
    // -sqrt(1100)), about (0, -33.166). The entry left point is at (-5, -33.166), and its derived
    // radius is 836 / 24, about 34.833. The exit points lie at y = -40, and the exit left radius
    // is 1336 / 24, about 55.667.
    void newLegTangentPointsAndDerivedLeftRadii()
    {
        Editor e;
        QCOMPARE(e.model.RoundaboutData()->NoOfLegs(), int16_t(1));
        QCOMPARE(e.model.LegLabel(), std::string("Leg 1 of 1"));
        QVERIFY(Near(e.model.EntRightTanPoint().X, 0));
        QVERIFY(Near(e.model.EntRightTanPoint().Y, -std::sqrt(1100.0)));
        QVERIFY(Near(e.model.EntLeftTanPoint().X, -5));
        QVERIFY(Near(e.model.EntLeftTanPoint().Y, -33.166));
        QVERIFY(Near(e.Leg().EntLeftRadius(), 836.0 / 24, 0.002));
        QVERIFY(Near(e.model.ExitRightTanPoint().X, 0));
        QVERIFY(Near(e.model.ExitRightTanPoint().Y, -40));
        QVERIFY(Near(e.model.ExitLeftTanPoint().X, 5));
        QVERIFY(Near(e.model.ExitLeftTanPoint().Y, -40));
        QVERIFY(Near(e.Leg().ExitLeftRadius(), 1336.0 / 24, 0.002));
        // Three decimals at most.
        QCOMPARE(e.Leg().EntLeftRadius(), DialogNumbers::RoundHalfEven(e.Leg().EntLeftRadius(), 3));
    }

    // The entry and exit right minima are equal and lie between 9.4 and 9.5. Text below the
    // minimum ("5"), above 99999999 ("100000000") or with no number ("x") is clamped silently and
    // the commit still succeeds.
    void minimumRadiiAndClamps()
    {
        Editor e;
        const double m = e.model.MinEntRightRadius();
        QCOMPARE(m, e.model.MinExitRightRadius());
        QVERIFY(m > 9.4 && m < 9.5);
        QVERIFY(e.Commit(Field::EntryRightRadius, "5"));
        QCOMPARE(e.Leg().EntRightRadius(), m);
        QVERIFY(e.Commit(Field::EntryRightRadius, "100000000"));
        QCOMPARE(e.Leg().EntRightRadius(), 99999999.0);
        // A text without a leading number reads as 0, clamped to the minimum.
        QVERIFY(e.Commit(Field::EntryRightRadius, "x"));
        QCOMPARE(e.Leg().EntRightRadius(), m);
        QVERIFY(e.prompt.messages.empty());
        // The left radius follows the right one.
        e.Commit(Field::EntryRightRadius, "60");
        // A smaller right radius (40 instead of 60) gives a smaller derived left radius.
        const double left60 = e.Leg().EntLeftRadius();
        e.Commit(Field::EntryRightRadius, "40");
        QVERIFY(e.Leg().EntLeftRadius() < left60);

        // The left radius has a hard lower bound of 0 instead of a clamp. "-1" is refused with a
        // TOLVE message and leaves the stored 0 untouched.
        QCOMPARE(e.model.MinEntLeftRadius(), 0.0);
        QVERIFY(e.Commit(Field::EntryLeftRadius, "0"));
        QCOMPARE(e.Leg().EntLeftRadius(), 0.0);
        QVERIFY(!e.Commit(Field::EntryLeftRadius, "-1"));
        QCOMPARE(e.prompt.LastText(), std::string("Data out of range. Must be in range 0 .. 99999999"));
        QCOMPARE(e.prompt.messages.back().title, std::string("TOLVE"));
        QCOMPARE(e.Leg().EntLeftRadius(), 0.0);
    }

    // The field is stored as int because the table column type is int, and it is cast back to
    // Field in fieldRefusalTable. The message texts are compared exactly, including "in range" on
    // the departure width row.
    void fieldRefusalTable_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("width 2") << int(Field::ApproachWidth) << "2" << "Data out of range. Must be in the range 3 .. 7";
        QTest::newRow("width 7.5") << int(Field::ApproachWidth) << "7.5" << "Data out of range. Must be in the range 3 .. 7";
        QTest::newRow("departure width 8") << int(Field::DepartureWidth) << "8" << "Data out of range. Must be in range 3 .. 7";
        QTest::newRow("offset -0.5") << int(Field::ApproachOffset) << "-0.5" << "Data out of range. Must be positive";
        QTest::newRow("exit offset -1") << int(Field::DepartureOffset) << "-1" << "Data out of range. Must be positive";
        QTest::newRow("lanes 0") << int(Field::ApproachLanes) << "0" << "Data out of range. Must be in the range 1 .. 1";
        // 70000 and -99999 lie outside int16_t. These rows check that they get the same 1 .. 1
        // refusal as "0" and are not stored as some other lane count.
        QTest::newRow("lanes beyond 16 bits") << int(Field::ApproachLanes) << "70000"
                                              << "Data out of range. Must be in the range 1 .. 1";
        QTest::newRow("exit lanes beyond 16 bits") << int(Field::DepartureLanes) << "-99999"
                                                   << "Data out of range. Must be in the range 1 .. 1";
    }
    void fieldRefusalTable()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        Editor e;
        // A full copy of the leg taken before the commit. Every checked field must still match it
        // after the refusal.
        LegClass before;
        e.Leg().CopyDataTo(before);
        QVERIFY(!e.Commit(static_cast<Field>(field), text.toStdString()));
        QCOMPARE(QString::fromStdString(e.prompt.LastText()), message);
        QCOMPARE(e.Leg().EntRoadWidth(), before.EntRoadWidth());
        QCOMPARE(e.Leg().ExitRoadWidth(), before.ExitRoadWidth());
        QCOMPARE(e.Leg().EntOffset(), before.EntOffset());
        QCOMPARE(e.Leg().EntNoOfLanes(), before.EntNoOfLanes());
        QCOMPARE(e.Leg().ExitNoOfLanes(), before.ExitNoOfLanes());
    }

    // Width 7 on the default single circulating lane still gives one entry lane.
    void acceptedValues()
    {
        Editor e;
        QVERIFY(e.Commit(Field::ApproachWidth, "7"));
        QCOMPARE(e.Leg().EntRoadWidth(), 7.0);
        QCOMPARE(e.Leg().EntNoOfLanes(), int16_t(1));
        // Bearings lose whole turns above 360 (370 gives 10, 720 gives 0), while -30 is kept as it
        // is.
        for (auto [text, bearing] : {std::pair{"370", 10.0}, {"-30", -30.0}, {"720", 0.0}}) {
            QVERIFY(e.Commit(Field::LegBearing, text));
            QCOMPARE(e.Leg().LegBearing(), bearing);
        }
        QVERIFY(e.Commit(Field::ApproachOffset, "0"));
        // "abc" has no leading number, so it reads as 0. It is accepted like "0", with no message.
        QVERIFY(e.Commit(Field::ApproachOffset, "abc"));
        QCOMPARE(e.Leg().EntOffset(), 0.0);
        QVERIFY(e.prompt.messages.empty());
    }

    // With a circulating road 10 wide and 2 lanes, the entry lane count follows the approach
    // width: 7 gives 2, 5.9 gives 1 and 9 gives 2. The departure width sets the exit lanes the
    // same way.
    void laneRulesWithTwoCirculatingLanes()
    {
        Editor e;
        e.model.RoundaboutData()->CentreArea().SetCirculatingRoadWidth(10);
        e.model.RoundaboutData()->CentreArea().SetNoOfCirculatingLanes(2);
        QVERIFY(e.Commit(Field::ApproachWidth, "7"));
        QCOMPARE(e.Leg().EntNoOfLanes(), int16_t(2));
        // Asking for 3 lanes is accepted but capped at 2 with no message. Asking for 0 is refused,
        // and the message shows the range 1 .. 2.
        QVERIFY(e.model.CommitField(Field::ApproachLanes, "3", "7", "5"));
        QCOMPARE(e.Leg().EntNoOfLanes(), int16_t(2));
        QVERIFY(e.prompt.messages.empty());
        QVERIFY(!e.model.CommitField(Field::ApproachLanes, "0", "7", "5"));
        QCOMPARE(e.prompt.LastText(), std::string("Data out of range. Must be in the range 1 .. 2"));
        QVERIFY(e.Commit(Field::ApproachWidth, "5.9"));
        QCOMPARE(e.Leg().EntNoOfLanes(), int16_t(1));
        QVERIFY(e.Commit(Field::ApproachWidth, "9"));
        QCOMPARE(e.Leg().EntNoOfLanes(), int16_t(2));
        QVERIFY(e.Commit(Field::DepartureWidth, "7"));
        QCOMPARE(e.Leg().ExitNoOfLanes(), int16_t(2));
    }

    // Leg offset -10 puts the entry right edge where only a straight fits. The radius becomes
    // 99999999 and the tangent point is (-10, -sqrt(189)), about (-10, -13.748).
    void geometryAtTheLimits()
    {
        Editor e;
        // The entry right edge on the island's tangent: only a straight fits.
        QVERIFY(e.Commit(Field::LegOffset, "-10"));
        QCOMPARE(e.Leg().EntRightRadius(), 99999999.0);
        QVERIFY(Near(e.model.EntRightTanPoint().X, -10));
        QVERIFY(Near(e.model.EntRightTanPoint().Y, -std::sqrt(189.0)));
        // Entry left edge lines wholly outside the outer circle.
        e.Leg().SetLegOffset(0);
        // The raw setters skip field validation, so widths of 25 and -25 reach the geometry
        // directly. They give left minima of 21.005 and 4.005.
        e.Leg().SetEntRoadWidth(25);
        QCOMPARE(e.model.MinEntLeftRadius(), 21.005);
        e.Leg().SetEntRoadWidth(-25);
        QCOMPARE(e.model.MinEntLeftRadius(), 4.005);
        e.Leg().SetExitRoadWidth(25);
        QCOMPARE(e.model.MinExitLeftRadius(), 21.005);
    }

    // The comparison is exact: CalcEntLeftTangentPoint must leave X and Y bit for bit as they were
    // when no fillet exists.
    void degenerateGeometryKeepsThePreviousPoint()
    {
        Editor e;
        const PointRecord before = e.model.EntLeftTanPoint();
        // A left radius smaller than the outer circle allows no internal
        // fillet: the point keeps its value and nothing undefined is read.
        e.Leg().SetEntRoadWidth(40);
        e.Leg().SetEntLeftRadius(1);
        e.model.CalcEntLeftTangentPoint();
        QCOMPARE(e.model.EntLeftTanPoint().X, before.X);
        QCOMPARE(e.model.EntLeftTanPoint().Y, before.Y);
    }

    // A leg with neither approach nor departure blocks both NextLeg and PrevLeg with an "Invalid
    // Data" message. The two checks look for different phrasings, "required" and "require".
    void navigationAndLimits()
    {
        Editor e;
        QCOMPARE(e.model.TabEnabled(1), false);
        QVERIFY(!e.model.AxisEnabled());
        QVERIFY(!e.model.NextLeg());
        QCOMPARE(e.prompt.messages.back().title, std::string("Invalid Data"));
        QVERIFY(e.prompt.LastText().find("required for this leg") != std::string::npos);
        QVERIFY(!e.model.PrevLeg());
        QVERIFY(e.prompt.LastText().find("require for this leg") != std::string::npos);
        // Each pass marks the current leg as an approach and moves on, which adds a leg. Nine
        // passes reach 10 legs.
        for (int k = 1; k <= 9; ++k) {
            e.model.SetApproach(true);
            QVERIFY(e.model.NextLeg());
        }
        QCOMPARE(e.model.LegLabel(), std::string("Leg 10 of 10"));
        // The new leg's left radii are the derived ones.
        QVERIFY(Near(e.Leg().EntLeftRadius(), 836.0 / 24, 0.002));
        // NextLegEnabled stays true at the limit. The refusal comes from NextLeg itself, and the
        // count stays 10.
        e.model.SetDeparture(true);
        QVERIFY(e.model.NextLegEnabled());
        QVERIFY(!e.model.NextLeg());
        QCOMPARE(e.prompt.LastText(), std::string("Cannot add more than 10 legs."));
        QCOMPARE(e.model.RoundaboutData()->NoOfLegs(), int16_t(10));
        // Tab after a move: tab 2 stays for a leg with a departure side.
        QCOMPARE(e.model.TabAfterMove(2), 2);
        QVERIFY(e.model.PrevLeg());
        QCOMPARE(e.model.TabAfterMove(2), 0);
        QCOMPARE(e.model.TabAfterMove(1), 1);
        // Unticking the approach disables its tab and keeps its values.
        e.model.SetApproach(true);
        e.Commit(Field::ApproachWidth, "6");
        e.model.SetApproach(false);
        QVERIFY(!e.model.TabEnabled(1));
        // Bit 1 of legType is the approach flag that SetApproach clears and sets.
        QCOMPARE(e.Leg().legType() & 1, 0);
        e.model.SetApproach(true);
        QVERIFY(e.model.TabEnabled(1));
        QCOMPARE(e.Leg().EntRoadWidth(), 6.0);
        QVERIFY(e.model.PrevLegEnabled());
        e.model.SetCurrentLegNumber(1);
        QVERIFY(!e.model.PrevLegEnabled());
    }

    // Three passes give legs 1 to 3 with an approach and leg 4 with none.
    void removeAndOK()
    {
        Editor e;
        for (int k = 0; k < 3; ++k) {
            e.model.SetApproach(true);
            e.model.NextLeg();
        }
        // Legs 1..3 approach only, leg 4 no carriageway.
        e.model.RoundaboutData()->Leg(3)->SetLegBearing(33);
        // Removing leg 2 of 4 shows the former leg 3, bearing 33, as leg 2 of 3. Removing the last
        // leg shown steps back to the one before it.
        e.model.SetCurrentLegNumber(2);
        e.model.RemoveLeg();
        QCOMPARE(e.model.LegLabel(), std::string("Leg 2 of 3"));
        QCOMPARE(e.Leg().LegBearing(), 33.0);
        e.model.SetCurrentLegNumber(3);
        e.model.RemoveLeg();
        QCOMPARE(e.model.LegLabel(), std::string("Leg 2 of 2"));
        // After two more removals a single leg remains, and its legType is 0.
        e.model.RemoveLeg();
        e.model.RemoveLeg();
        QCOMPARE(e.model.LegLabel(), std::string("Leg 1 of 1"));
        QCOMPARE(e.Leg().legType(), int16_t(0));
        // OK deletes every leg without a carriageway, from the last down.
        RoundaboutDataClass& data = *e.model.RoundaboutData();
        while (data.NoOfLegs() < 4) {
            data.AddLeg();
        }
        // Types 3, 0, 1, 0 set up OK. Legs 4 and 2 have no carriageway and are deleted, so the
        // former leg 3, bearing 120, becomes leg 2 of 2.
        data.Leg(1)->SetLegType(3);
        data.Leg(2)->SetLegType(0);
        data.Leg(3)->SetLegType(1);
        data.Leg(3)->SetLegBearing(120);
        data.Leg(4)->SetLegType(0);
        e.model.OK();
        QCOMPARE(e.model.Result(), int16_t(0));
        QCOMPARE(data.NoOfLegs(), int16_t(2));
        QCOMPARE(data.Leg(2)->LegBearing(), 120.0);
    }

    // With one leg, Activate pulls both 7 and -3 back to leg 1, so CurrentLeg is not null.
    void currentLegIsClampedWhenShown()
    {
        Editor e;
        e.model.SetCurrentLegNumber(7);
        e.model.Activate();
        QCOMPARE(e.model.CurrentLegNumber(), int16_t(1));
        e.model.SetCurrentLegNumber(-3);
        e.model.Activate();
        QCOMPARE(e.model.CurrentLegNumber(), int16_t(1));
        QVERIFY(e.model.CurrentLeg() != nullptr);
    }

    // ---- approach curve chains

    void entryArcsOfTheDefaultLeg()
    {
        // Type 3 with no curves: each chain's first arc is the entry arc, of curve type 1. The
        // right arc starts at (0, -33.166) about a centre at x = -50, and the left arc starts at
        // (-5, -sqrt(67^2 - 55^2)), about (-5, -38.262), about x = -55.
        test::ScriptedPrompt prompt;
        ReverseCurvesModel m(prompt);
        LegClass leg;
        leg.SetLegType(3);
        CentreAreaClass ca;
        m.SetCentreArea(ca);
        m.SetLeg(&leg);
        m.SetLegNbr(1);
        m.ReInitForm();
        const ArcEdgeClass& r = *m.RightChain().ArcEdge(1);
        QCOMPARE(r.CurveType(), int16_t(1));
        QVERIFY(Near(r.Centre().X(), -50));
        QVERIFY(Near(r.StartPoint().X(), 0));
        QVERIFY(Near(r.StartPoint().Y(), -33.166));
        const ArcEdgeClass& l = *m.LeftChain().ArcEdge(1);
        QCOMPARE(l.CurveType(), int16_t(1));
        QVERIFY(Near(l.Centre().X(), -55));
        QVERIFY(Near(l.StartPoint().X(), -5));
        QVERIFY(Near(l.StartPoint().Y(), -std::sqrt(67.0 * 67 - 55.0 * 55)));
        // No approach curve: the start tangent is that of the entry curve.
        QVERIFY(Near(m.Leg().EntReverseCurveList().FinalBearing(), 0) ||
                Near(m.Leg().EntReverseCurveList().FinalBearing(), 360));
        QVERIFY(Near(m.Leg().EntReverseCurveList().FinalOffset(), 0));
        // With no curve, the title shows 0 of 0, all eight fields read "N/A", the groups report
        // mode -2, and Delete, Previous and Next are off.
        QCOMPARE(m.Title(), std::string("Approach Curve 0 of 0 on Leg 1"));
        for (int i = 1; i <= 8; ++i) {
            QCOMPARE(m.FieldText(i), std::string("N/A"));
        }
        QCOMPARE(m.GroupModeOf(ReverseCurvesModel::RightEdgeGroup), -2);
        QCOMPARE(m.GroupModeOf(ReverseCurvesModel::LeftArcGroup), -2);
        QCOMPARE(m.GroupModeOf(ReverseCurvesModel::DefinedByGroup), -2);
        QVERIFY(!m.DeleteEnabled() && !m.PreviousEnabled() && !m.NextEnabled());
    }

    // With no approach curve, the final tangent simply repeats the leg's bearing of 30 and offset
    // of 2.
    void finalTangentOfAnOffsetLeg()
    {
        test::ScriptedPrompt prompt;
        ReverseCurvesModel m(prompt);
        LegClass leg;
        leg.SetLegBearing(30);
        leg.SetLegOffset(2);
        m.SetCentreArea(CentreAreaClass());
        m.SetLeg(&leg);
        m.ReInitForm();
        QVERIFY(Near(m.Leg().EntReverseCurveList().FinalBearing(), 30));
        QVERIFY(Near(m.Leg().EntReverseCurveList().FinalOffset(), 2));
    }

    void reverseAndCompoundCurves()
    {
        // sy is the y of the entry arc's start. The default reverse curve is centred level with
        // it, at x = 100, with radius 100 and length 100.
        OneCurve f;
        ReverseCurvesModel& m = f.m;
        const double sy = m.RightChain().ArcEdge(1)->StartPoint().Y();
        const ArcEdgeClass& rev = *m.RightChain().ArcEdge(2);
        QCOMPARE(rev.CurveType(), int16_t(2));
        QVERIFY(Near(rev.Centre().X(), 100));
        QVERIFY(Near(rev.Centre().Y(), sy));
        QCOMPARE(m.Leg().EntReverseCurve(1)->IsRightCurveCompound(), false);
        // The outer end lies 100 along the arc.
        QVERIFY(Near(m.Leg().EntReverseCurve(1)->RightLength(), 100));
        QCOMPARE(m.RightCurveType(), 1);
        // Switching the right curve to compound moves the centre to x = -100 and makes the arc
        // turn the same way (type 1). The left curve type group is then disabled (mode 0).
        m.ClickRightCurveType(2);
        const ArcEdgeClass& comp = *m.RightChain().ArcEdge(2);
        QCOMPARE(comp.CurveType(), int16_t(1));
        QVERIFY(Near(comp.Centre().X(), -100));
        QCOMPARE(m.Leg().EntReverseCurve(1)->IsRightCurveCompound(), true);
        QCOMPARE(m.GroupModeOf(ReverseCurvesModel::LeftCurveTypeGroup), 0);
        // The left edge keeps the approach width at the outer end.
        const PointRecord sr = ToPointRecord(m.RightChain().ArcEdge(2)->StartPoint());
        const PointRecord sl = ToPointRecord(m.LeftChain().ArcEdge(2)->StartPoint());
        // At the curve's start the left edge stays 5 from the right edge, which is the approach
        // width.
        QVERIFY(Near(std::hypot(sr.X - sl.X, sr.Y - sl.Y), 5));
        QCOMPARE(m.LeftChain().ArcEdge(2)->CurveType(), int16_t(1));
        // A curve of length 0 ends where it starts.
        m.SetFieldText(2, "0");
        QVERIFY(m.CommitField(2));
        const ArcEdgeClass& zero = *m.RightChain().ArcEdge(2);
        QVERIFY(Near(zero.StartPoint().X(), m.RightChain().ArcEdge(1)->StartPoint().X()));
        QVERIFY(Near(zero.StartPoint().Y(), sy));
    }

    // ClickAutoCalc(2) switches the right side to being defined by its end tangent: the tangent
    // group is enabled (1) and the arc group disabled (0).
    void quarterCircleFromAStartTangent()
    {
        OneCurve f;
        test::ScriptedPrompt& prompt = f.prompt;
        ReverseCurvesModel& m = f.m;
        const double sy = m.RightChain().ArcEdge(1)->StartPoint().Y();
        m.ClickAutoCalc(2);
        QCOMPARE(m.GroupModeOf(ReverseCurvesModel::RightTangentGroup), 1);
        QCOMPARE(m.GroupModeOf(ReverseCurvesModel::RightArcGroup), 0);
        m.SetFieldText(3, "90");
        // An end bearing of 90 with offset 50 - sy gives a radius of 50 centred on y = sy. The
        // length is a quarter of 100 * Pi, that is 25 * Pi, about 78.540.
        m.SetFieldText(4, DialogNumbers::General(-(sy - 50)));
        QVERIFY(m.CommitField(3));
        QVERIFY(prompt.messages.empty());
        const ReverseCurveDetailsClass& c = *m.Leg().EntReverseCurve(1);
        QVERIFY(Near(c.RightRadius(), 50));
        QVERIFY(Near(c.RightLength(), 25 * Pi));
        QCOMPARE(c.DefinedBy(), int16_t(2));
        const ArcEdgeClass& arc = *m.RightChain().ArcEdge(2);
        // Its centre lies on the normal at the end of the entry curve.
        QVERIFY(Near(arc.Centre().Y(), sy));
        QVERIFY(Near(std::abs(arc.Centre().X()), 50));
        // A start tangent parallel to the tangent at the end is refused.
        m.SetFieldText(3, "0");
        QVERIFY(!m.CommitField(3));
        QCOMPARE(prompt.LastText(), std::string("Value not valid. The bearing supplied generates an invalid result."));
        QCOMPARE(m.FieldText(3), std::string("90"));
        m.SetFieldText(3, "-10");
        QVERIFY(!m.CommitField(3));
        QCOMPARE(prompt.LastText(),
                 std::string("Value out of range for final bearing. A numeric value greater than or equal to 0 is expected"));
        m.SetFieldText(4, "x");
        QVERIFY(!m.CommitField(4));
        QCOMPARE(prompt.LastText(), std::string("Value out of range for final offset. A numeric value is expected"));
    }

    // A refused text is put back to the stored value and its changed flag is cleared.
    void fieldChecks()
    {
        OneCurve f;
        test::ScriptedPrompt& prompt = f.prompt;
        ReverseCurvesModel& m = f.m;
        m.SetFieldText(1, "abc");
        QVERIFY(!m.CommitField(1));
        QCOMPARE(prompt.messages.back().title, std::string("Validation Error"));
        QCOMPARE(m.FieldText(1), std::string("100"));
        QVERIFY(!m.FieldChanged(1));
        // A radius of 0 or less is refused like any value out of range.
        for (const char* text : {"0", "-5"}) {
            m.SetFieldText(1, text);
            QVERIFY(!m.CommitField(1));
            QCOMPARE(prompt.LastText(),
                     std::string("Value out of range for right curve radius. A numeric value greater than 0 is expected"));
            QCOMPARE(m.Leg().EntReverseCurve(1)->RightRadius(), 100.0);
        }
        // Radius 10 limits the length to one full turn, 2 * Pi * 10, about 62.832. 70 is refused
        // and 62.8 is kept exactly.
        m.SetFieldText(1, "10");
        m.SetFieldText(2, "10");
        QVERIFY(m.CommitField(1));
        m.SetFieldText(2, "70");
        QVERIFY(!m.CommitField(2));
        QCOMPARE(prompt.LastText(),
                 std::string("Value out of range for right curve length. A numeric value between 0 and 62.832 is expected"));
        m.SetFieldText(2, "62.8");
        QVERIFY(m.CommitField(2));
        QCOMPARE(m.Leg().EntReverseCurve(1)->RightLength(), 62.8);
        // No value anywhere is undefined.
        QVERIFY(Finite(m.RightChain()) && Finite(m.LeftChain()));
        // Leaving a field whose flag is clear commits nothing.
        prompt.Clear();
        // Only the changed flag matters: "zzz" overwritten by "10" commits cleanly. A second
        // commit with the flag clear succeeds without showing any message.
        m.SetFieldText(1, "zzz");
        m.SetFieldText(1, "10");
        QVERIFY(m.FieldChanged(1));
        QVERIFY(m.CommitField(1));
        QVERIFY(!m.FieldChanged(1));
        QVERIFY(m.CommitField(1));
        QVERIFY(prompt.messages.empty());
    }

    void statesWithThreeCurves()
    {
        test::ScriptedPrompt prompt;
        ReverseCurvesModel m(prompt);
        LegClass leg;
        m.SetCentreArea(CentreAreaClass());
        m.SetLeg(&leg);
        m.SetLegNbr(2);
        m.ReInitForm();
        // AddCurve makes the new curve current, with right radius and length 100, type 1 and
        // auto-calc mode 1. Its left radius is derived and so differs from 100.
        m.AddCurve();
        QCOMPARE(m.CurrentCurve(), int16_t(1));
        const ReverseCurveDetailsClass& first = *m.Leg().EntReverseCurve(1);
        QCOMPARE(first.RightRadius(), 100.0);
        QCOMPARE(first.RightLength(), 100.0);
        QCOMPARE(m.RightCurveType(), 1);
        QCOMPARE(m.RightEdgeType(), 1);
        QCOMPARE(m.AutoCalc(), 1);
        QVERIFY(first.LeftRadius() != 100.0);
        m.AddCurve();
        m.AddCurve();
        QCOMPARE(m.Title(), std::string("Approach Curve 3 of 3 on Leg 2"));
        // The end-tangent option is enabled only on the last curve; on curve 2 of 3 it is off.
        QVERIFY(!m.NextEnabled() && m.PreviousEnabled() && m.AutoCalc2Enabled());
        m.ShowPreviousCurve();
        m.ShowPreviousCurve();
        QCOMPARE(m.CurrentCurve(), int16_t(1));
        QVERIFY(m.NextEnabled() && !m.PreviousEnabled() && m.DeleteEnabled());
        m.ShowNextCurve();
        QCOMPARE(m.CurrentCurve(), int16_t(2));
        QVERIFY(m.NextEnabled() && m.PreviousEnabled());
        QVERIFY(!m.AutoCalc2Enabled());
        QCOMPARE(m.AutoCalc(), 1);
        QCOMPARE(m.GroupModeOf(ReverseCurvesModel::LeftEdgeGroup), 0);
        QCOMPARE(m.GroupModeOf(ReverseCurvesModel::LeftEdgeTypeGroup), 1);
        // Delete curve 2 of 3: the former curve 3 is shown as curve 2.
        ReverseCurveDetailsClass& third = *m.Leg().EntReverseCurve(3);
        third.SetRightRadius(77);
        m.DeleteCurve();
        QCOMPARE(m.CurrentCurve(), int16_t(2));
        QCOMPARE(m.NoOfCurves(), int16_t(2));
        QCOMPARE(m.FieldText(1), std::string("77"));
        // Delete the last curve shown: the one before is shown.
        m.DeleteCurve();
        QCOMPARE(m.CurrentCurve(), int16_t(1));
        m.DeleteCurve();
        QCOMPARE(m.CurrentCurve(), int16_t(0));
        QCOMPARE(m.FieldText(1), std::string("N/A"));
        QVERIFY(Finite(m.RightChain()) && Finite(m.LeftChain()));
    }

    void okCancelAndReInitialisation()
    {
        test::ScriptedPrompt prompt;
        ReverseCurvesModel m(prompt);
        LegClass leg;
        m.SetCentreArea(CentreAreaClass());
        m.SetLeg(&leg);
        m.ReInitForm();
        m.AddCurve();
        m.AddCurve();
        // Cancel leaves the caller's leg as it was, so the two added curves never reach it.
        m.Cancel();
        QCOMPARE(leg.NoOfEntReverseCurves(), int16_t(0));
        m.SetLeg(&leg);
        m.ReInitForm();
        QCOMPARE(m.NoOfCurves(), int16_t(0));
        // Field 1 is committed on curve 2, the last one added. OK then copies both curves into
        // leg.
        m.AddCurve();
        m.AddCurve();
        m.SetFieldText(1, "150");
        QVERIFY(m.CommitField(1));
        m.OK();
        QCOMPARE(leg.NoOfEntReverseCurves(), int16_t(2));
        QCOMPARE(leg.EntReverseCurve(2)->RightRadius(), 150.0);
        // The same leg again after OK: the curve shown stays.
        m.SetLeg(&leg);
        m.ReInitForm();
        QCOMPARE(m.CurrentCurve(), int16_t(2));
        // After Cancel the dialog starts again from the leg at curve 1.
        m.ShowPreviousCurve();
        m.Cancel();
        m.SetLeg(&leg);
        m.ReInitForm();
        QCOMPARE(m.CurrentCurve(), int16_t(1));
        QCOMPARE(leg.EntReverseCurve(2)->RightRadius(), 150.0);
    }

    void approachWidthRederivesCurvesAfterOK()
    {
        Editor e;
        e.model.SetApproach(true);
        // PrepareApproachCurves hands the current leg to e.curves before the curve is added and
        // confirmed.
        e.model.PrepareApproachCurves();
        e.curves.AddCurve();
        e.curves.OK();
        const double leftBefore = e.Leg().EntReverseCurve(1)->LeftRadius();
        // The dialog still holds this leg and is current; a width change
        // must refit the left edge all the same.
        QVERIFY(e.Commit(Field::ApproachWidth, "3.5"));
        const double leftAfter = e.Leg().EntReverseCurve(1)->LeftRadius();
        QVERIFY(!Near(leftBefore, leftAfter));
        // The same values as a fresh initialisation on the new width.
        test::ScriptedPrompt p2;
        ReverseCurvesModel fresh(p2);
        LegClass copy;
        e.Leg().CopyDataTo(copy);
        fresh.SetCentreArea(e.model.RoundaboutData()->CentreArea());
        fresh.SetLeg(&copy);
        fresh.ReInitForm();
        QCOMPARE(fresh.Leg().EntReverseCurve(1)->LeftRadius(), leftAfter);
        // With a curve in place, the editor reports the entry left radius as locked.
        QVERIFY(e.model.EntLeftRadiusLocked());
    }

    void degenerateEntryGeometryStaysDefined()
    {
        test::ScriptedPrompt prompt;
        ReverseCurvesModel m(prompt);
        LegClass leg;
        // The right edge line on the island's tangent (straight entry), and a
        // left radius that allows no fillet.
        leg.SetLegOffset(-10);
        leg.SetEntLeftRadius(2);
        leg.SetEntRoadWidth(40);
        leg.AddEntReverseCurve();
        leg.AddEntReverseCurve();
        leg.EntReverseCurve(2)->SetRightRadius(0);
        m.SetCentreArea(CentreAreaClass());
        m.SetLeg(&leg);
        m.ReInitForm();
        QCOMPARE(m.RightChain().ArcEdge(1)->CurveType(), int16_t(3));
        QVERIFY(Finite(m.RightChain()) && Finite(m.LeftChain()));
        for (int16_t i = 1; i <= 2; ++i) {
            const ReverseCurveDetailsClass& c = *m.Leg().EntReverseCurve(i);
            for (double v : {c.RightRadius(), c.RightLength(), c.LeftRadius(), c.LeftLength()}) {
                QVERIFY(std::isfinite(v));
            }
        }
        QVERIFY(std::isfinite(m.Leg().EntReverseCurveList().FinalBearing()));
        QVERIFY(std::isfinite(m.Leg().EntReverseCurveList().FinalOffset()));
        // No field text may show "nan", even on this degenerate geometry.
        for (int i = 1; i <= 8; ++i) {
            QVERIFY(m.FieldText(i).find("nan") == std::string::npos);
        }
    }

    // Add on a full list shows the list's own refusal and changes nothing;
    // OK then hands the caller's leg a list the project file can hold.
    void addRefusesTheCurveAFullListCannotHold()
    {
        test::ScriptedPrompt prompt;
        ReverseCurvesModel m(prompt);
        LegClass leg;
        // Fills the leg up to the list's own limit before the model sees it.
        while (leg.NoOfEntReverseCurves() < ReverseCurveListClass::MaxNoOfReverseCurves) {
            leg.AddEntReverseCurve();
        }
        m.SetCentreArea(CentreAreaClass());
        m.SetLeg(&leg);
        m.ReInitForm();
        const int16_t shown = m.CurrentCurve();
        const int arcs = m.RightChain().NoOfArcs();
        // The refused add gives exactly one message, the list's own text under the title
        // "Validation Error". The curve count, the curve shown and the arc count all stay as they
        // were.
        m.AddCurve();
        QCOMPARE(prompt.messages.size(), std::size_t(1));
        QCOMPARE(prompt.messages[0].text, ReverseCurveListClass::TooManyCurvesText());
        QCOMPARE(prompt.messages[0].title, std::string("Validation Error"));
        QCOMPARE(m.NoOfCurves(), ReverseCurveListClass::MaxNoOfReverseCurves);
        QCOMPARE(m.CurrentCurve(), shown);
        QCOMPARE(m.RightChain().NoOfArcs(), arcs);
        m.OK();
        QCOMPARE(leg.NoOfEntReverseCurves(), ReverseCurveListClass::MaxNoOfReverseCurves);
    }

    void addDeleteBrowseNeverHoldsALeg()
    {
        // Under AddressSanitizer: legs added, deleted and copied over while
        // the approach curves model has seen them.
        Editor e;
        // Each round adds, removes and moves between legs while e.curves holds one of them. It
        // then copies the whole roundabout over itself between BeginShowing and Activate.
        for (int round = 0; round < 3; ++round) {
            e.model.SetApproach(true);
            e.model.PrepareApproachCurves();
            e.curves.AddCurve();
            e.curves.OK();
            QVERIFY(e.model.NextLeg());
            e.model.SetApproach(true);
            e.model.PrepareApproachCurves();
            e.curves.AddCurve();
            e.model.RemoveLeg();
            e.model.PrevLeg();
            e.model.PrepareApproachCurves();
            e.curves.ShowNextCurve();
            e.curves.OK();
            e.Commit(Field::ApproachWidth, "4");
            RoundaboutDataClass copy;
            e.model.RoundaboutData()->CopyDataTo(copy);
            e.model.BeginShowing();
            copy.CopyDataTo(*e.model.RoundaboutData());
            e.model.Activate();
            e.model.PrepareApproachCurves();
            e.curves.OK();
        }
        // After the editor's OK and reInitialize, the curves model's OK and ReInitForm must leave
        // it holding no leg.
        e.model.OK();
        e.model.reInitialize();
        e.curves.OK();
        e.curves.ReInitForm();
        QVERIFY(!e.curves.HoldsLeg());
    }
};

// Runs the slots without creating a QApplication, which the widget-free models do not need.
QTEST_APPLESS_MAIN(LegRulesTest)
#include "leg_rules_test.moc"
