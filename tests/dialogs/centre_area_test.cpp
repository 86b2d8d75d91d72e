// The central area dialog: its field rules on their own, and the dialog
// driven as a user would.
#include <QtTest>

#include <QPushButton>
#include <QRadioButton>

#include "dialog_test_support.h"
#include "dialogs/centre_area_editor.h"
#include "dialogs/centre_area_form.h"

using namespace tolve;

namespace {

// Builds a description with one leg of type 1 carrying the given widths and lane counts. Its
// central area keeps its defaults, which the dialog tests below show as radius 10 and circulating
// width 7.
RoundaboutDataClass WithLeg(double entWidth, double exitWidth, int16_t entLanes, int16_t exitLanes)
{
    RoundaboutDataClass data;
    data.AddLeg();
    LegClass& leg = *data.Leg(1);
    leg.SetLegType(1);
    leg.SetEntRoadWidth(entWidth);
    leg.SetExitRoadWidth(exitWidth);
    leg.SetEntNoOfLanes(entLanes);
    leg.SetExitNoOfLanes(exitLanes);
    return data;
}

} // namespace

// The editor tests drive CentreAreaEditor field by field, with field 0 the island radius, field 1
// the circulating width and field 2 the lane count. The form tests drive CentreAreaForm with keys
// and mouse clicks.
class CentreAreaTest : public QObject {
    Q_OBJECT
private slots:
    // The radius must lie within 3 .. 200 and the width within 3.5 .. 50. Lanes must be a whole
    // number in 1 .. 2, so 2.5 is refused even though it lies between the limits.
    void refusals_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("range");
        QTest::newRow("radius 2") << 0 << "2" << "Value must be a numeric in the range 3 .. 200";
        QTest::newRow("radius 201") << 0 << "201" << "Value must be a numeric in the range 3 .. 200";
        QTest::newRow("radius abc") << 0 << "abc" << "Value must be a numeric in the range 3 .. 200";
        QTest::newRow("width 3.4") << 1 << "3.4" << "Value must be a numeric in the range 3.5 .. 50";
        QTest::newRow("width 51") << 1 << "51" << "Value must be a numeric in the range 3.5 .. 50";
        QTest::newRow("lanes 0") << 2 << "0" << "Value must be a numeric in the range 1 .. 2";
        QTest::newRow("lanes 3") << 2 << "3" << "Value must be a numeric in the range 1 .. 2";
        QTest::newRow("lanes 2.5") << 2 << "2.5" << "Value must be a numeric in the range 1 .. 2";
        QTest::newRow("lanes abc") << 2 << "abc" << "Value must be a numeric in the range 1 .. 2";
        QTest::newRow("lanes huge") << 2 << "99999999999" << "Value must be a numeric in the range 1 .. 2";
    }
    // A refusal shows exactly one message titled "Error", and its text after the first CR LF is
    // the range line. The field text goes back to what it was, and the field is not marked
    // modified.
    void refusals()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, range);
        test::ScriptedPrompt prompt;
        CentreAreaEditor e(prompt);
        RoundaboutDataClass data;
        e.Load(data);
        const std::string before = e.Text(field);
        e.SetText(field, text.toStdString());
        QVERIFY(!e.Commit(field));
        QCOMPARE(prompt.messages.size(), std::size_t(1));
        QCOMPARE(prompt.messages[0].title, std::string("Error"));
        const std::string msg = prompt.messages[0].text;
        QVERIFY(msg.substr(msg.find("\r\n") + 2) == range.toStdString());
        QCOMPARE(e.Text(field), before);
        QVERIFY(!e.Modified(field));
    }

    // Committing a width proposes a lane count. Widths 3.5, 7, 8 and 50 give 1, 1, 2 and 12 lanes.
    // With no legs, no question or message is ever raised.
    void acceptedValuesAndProposedLanes()
    {
        test::ScriptedPrompt prompt;
        CentreAreaEditor e(prompt);
        RoundaboutDataClass data;
        e.Load(data);
        for (auto [w, lanes] : {std::pair{"3.5", "1"}, {"7", "1"}, {"8", "2"}, {"50", "12"}}) {
            e.SetText(1, w);
            QVERIFY(e.Commit(1));
            QCOMPARE(e.Text(2), std::string(lanes));
        }
        // The proposed count counts as modified and is stored already.
        QVERIFY(e.Modified(2));
        QCOMPARE(e.Working().CentreArea().NoOfCirculatingLanes(), int16_t(12));
        // The width goes back to 7 first. A typed "2.0" is then taken as 2, unlike "2.5".
        e.SetText(1, "7");
        e.Commit(1);
        for (auto [text, lanes] : {std::pair{"1", 1}, {"2", 2}, {"2.0", 2}}) {
            e.SetText(2, text);
            QVERIFY(e.Commit(2));
            QCOMPARE(e.Working().CentreArea().NoOfCirculatingLanes(), int16_t(lanes));
        }
        QVERIFY(prompt.messages.empty() && prompt.questions.empty());
    }

    void widthQuestionBringsLegsIntoLine()
    {
        test::ScriptedPrompt prompt;
        CentreAreaEditor e(prompt);
        // An absent departure side still storing 5 m takes part.
        RoundaboutDataClass data = WithLeg(4.5, 5, 1, 1);
        e.Load(data);
        // A leg wider than the new circulating width raises one "Warning" question. Yes brings the
        // leg's sides down to 4.5, but only in the editor's working copy.
        prompt.answers = {true};
        e.SetText(1, "4.5");
        QVERIFY(e.Commit(1));
        QCOMPARE(prompt.questions.size(), std::size_t(1));
        QCOMPARE(prompt.questions[0].title, std::string("Warning"));
        QCOMPARE(e.Working().Leg(1)->ExitRoadWidth(), 4.5);
        QCOMPARE(e.Working().Leg(1)->EntRoadWidth(), 4.5);
        // The caller's description is untouched until OK.
        QCOMPARE(data.Leg(1)->ExitRoadWidth(), 5.0);

        // Lane cut: 3 m per lane tested, 3.5 m per lane given.
        RoundaboutDataClass three = WithLeg(7, 7, 3, 2);
        // Entry needs 3 lanes times 3 m, which is 9 m, more than 6.5 m, so it is cut to the whole
        // 3.5 m lanes that fit, which is 1. Exit needs 2 times 3 m, which is 6 m, so it is kept.
        e.Load(three);
        prompt.answers = {true};
        e.SetText(1, "6.5");
        QVERIFY(e.Commit(1));
        QCOMPARE(e.Working().Leg(1)->EntNoOfLanes(), int16_t(1));
        QCOMPARE(e.Working().Leg(1)->ExitNoOfLanes(), int16_t(2));

        // No: the width returns, the lanes text stays, no leg changes.
        RoundaboutDataClass again = WithLeg(7, 7, 1, 1);
        // The scripted answers are used up here, and the commit fails, as with No.
        e.Load(again);
        const std::string lanes = e.Text(2);
        e.SetText(1, "5");
        QVERIFY(!e.Commit(1));
        QCOMPARE(e.Text(1), std::string("7"));
        QCOMPARE(e.Text(2), lanes);
        QCOMPARE(e.Working().Leg(1)->EntRoadWidth(), 7.0);
    }

    // Going from 2 circulating lanes to 1 with a two-lane leg asks a question. Unanswered, it
    // restores "2". With yes, it cuts both leg sides to 1 lane but leaves their widths alone.
    void lanesQuestion()
    {
        test::ScriptedPrompt prompt;
        CentreAreaEditor e(prompt);
        RoundaboutDataClass data = WithLeg(7, 7, 2, 2);
        data.CentreArea().SetNoOfCirculatingLanes(2);
        e.Load(data);
        e.SetText(2, "1");
        QVERIFY(!e.Commit(2));
        QCOMPARE(e.Text(2), std::string("2"));
        prompt.answers = {true};
        e.SetText(2, "1");
        QVERIFY(e.Commit(2));
        QCOMPARE(e.Working().Leg(1)->EntNoOfLanes(), int16_t(1));
        QCOMPARE(e.Working().Leg(1)->ExitNoOfLanes(), int16_t(1));
        QCOMPARE(e.Working().Leg(1)->EntRoadWidth(), 7.0);
    }

    // A loaded radius of 2.5 lies outside 3 .. 200. Committing or focusing the untouched field
    // still raises no message and keeps 2.5.
    void unchangedFieldRunsNoRule()
    {
        test::ScriptedPrompt prompt;
        CentreAreaEditor e(prompt);
        RoundaboutDataClass data;
        data.CentreArea().SetCentreIslandRadius(2.5);
        e.Load(data);
        QVERIFY(e.Commit(0));
        e.Focus(0);
        QVERIFY(!e.Modified(0));
        QVERIFY(prompt.messages.empty());
        QCOMPARE(e.Working().CentreArea().CentreIslandRadius(), 2.5);
    }

    // ---- the dialog as a user drives it

    void typingTabAndOK()
    {
        test::ScriptedPrompt prompt;
        CentreAreaForm form(prompt);
        RoundaboutDataClass data = WithLeg(5, 5, 1, 1);
        data.SetDataChanged(false);
        form.SetRoundaboutData(&data);
        form.show();
        // Key events reach the fields only once the window is shown and active.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(form.txtData(0)->text(), QStringLiteral("10"));
        QCOMPARE(form.txtData(1)->text(), QStringLiteral("7"));
        QVERIFY(form.optData(0)->isChecked());
        form.txtData(0)->setFocus();
        // Ctrl+A selects the whole text, so the typed keys replace it instead of adding to it.
        QTest::keyClick(form.txtData(0), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(form.txtData(0), "12.5");
        // Enter does nothing: no commit, the dialog stays.
        QTest::keyClick(form.txtData(0), Qt::Key_Return);
        QVERIFY(form.isVisible());
        // Tab leaves the field and commits 12.5 to the working copy. The caller's description
        // still holds 10 until OK.
        QTest::keyClick(form.txtData(0), Qt::Key_Tab);
        QCOMPARE(form.Editor().Working().CentreArea().CentreIslandRadius(), 12.5);
        QCOMPARE(data.CentreArea().CentreIslandRadius(), 10.0);
        QTest::keyClick(&form, Qt::Key_Escape);
        QVERIFY(form.isVisible());
        // Option 1 is stored as edge type 2. OK copies the working copy into the description and
        // marks it changed.
        QTest::mouseClick(form.optData(1), Qt::LeftButton);
        QTest::mouseClick(form.cmdButton(0), Qt::LeftButton);
        QVERIFY(!form.isVisible());
        QCOMPARE(data.CentreArea().CentreIslandRadius(), 12.5);
        QCOMPARE(data.CentreArea().CentreIslandEdgeType(), int16_t(2));
        QVERIFY(data.DataChanged());
    }

    // Typing 99 exceeds the 50 limit. Clicking OK takes focus from the field, and that commit is
    // refused: one message appears, the text returns to 7 and the dialog stays open.
    void refusedValueKeepsOKFromClosing()
    {
        test::ScriptedPrompt prompt;
        CentreAreaForm form(prompt);
        RoundaboutDataClass data;
        form.SetRoundaboutData(&data);
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.txtData(1)->setFocus();
        QTest::keyClick(form.txtData(1), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(form.txtData(1), "99");
        QTest::mouseClick(form.cmdButton(0), Qt::LeftButton);
        QVERIFY(form.isVisible());
        QCOMPARE(prompt.messages.size(), std::size_t(1));
        QCOMPARE(form.txtData(1)->text(), QStringLiteral("7"));
        QCOMPARE(data.CentreArea().CirculatingRoadWidth(), 7.0);
        // The next OK closes.
        QTest::mouseClick(form.cmdButton(0), Qt::LeftButton);
        QVERIFY(!form.isVisible());
    }

    // Each pass reloads the form and answers yes to the warning about the 7 m leg, so the working
    // leg becomes 5 m. The first pass leaves with Cancel and the second with close, and both leave
    // the description at 7.
    void cancelAndCloseBoxDiscard()
    {
        test::ScriptedPrompt prompt;
        CentreAreaForm form(prompt);
        RoundaboutDataClass data = WithLeg(7, 7, 1, 1);
        for (int way = 0; way < 2; ++way) {
            form.SetRoundaboutData(&data);
            form.show();
            form.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&form));
            prompt.answers = {true};
            form.txtData(1)->setFocus();
            QTest::keyClick(form.txtData(1), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(form.txtData(1), "5");
            QTest::keyClick(form.txtData(1), Qt::Key_Tab);
            QCOMPARE(form.Editor().Working().Leg(1)->EntRoadWidth(), 5.0);
            if (way == 0) {
                QTest::mouseClick(form.cmdButton(1), Qt::LeftButton);
            } else {
                form.close();
            }
            QVERIFY(!form.isVisible());
            QCOMPARE(data.Leg(1)->EntRoadWidth(), 7.0);
            QCOMPARE(data.CentreArea().CirculatingRoadWidth(), 7.0);
        }
    }
};

QTEST_MAIN(CentreAreaTest)
#include "centre_area_test.moc"
