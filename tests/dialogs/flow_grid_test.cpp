// The speed environment and traffic flow dialog: the grid editor's states
// on their own, and the dialog driven by keys and clicks.
#include <QtTest>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "dialog_test_support.h"
#include "dialogs/flow_grid_editor.h"
#include "dialogs/speed_enviro_traffic_flow_form.h"

using namespace tolve;

namespace {

class FakeClipboard : public FlowGridEditor::Clipboard {
public:
    std::string Text() const override { return text; }
    void SetText(const std::string& t) override { text = t; }
    std::string text;
};

RoundaboutDataClass Legs(std::initializer_list<int16_t> types)
{
    RoundaboutDataClass data;
    for (int16_t t : types) {
        data.AddLeg();
        data.Leg(data.NoOfLegs())->SetLegType(t);
    }
    return data;
}

// Keys go to the widget that has the focus, as a user's would.
void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus != nullptr);
    QTest::keyClick(focus, key, mods);
}

void Type(const QByteArray& text)
{
    for (char c : text) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus != nullptr);
        QTest::keyClick(focus, c);
    }
}

// Cancels the dialog when a check failed and returned early.
class CloseOnFailure {
public:
    explicit CloseOnFailure(QDialog& dialog) : dialog_(dialog) {}
    ~CloseOnFailure()
    {
        if (dialog_.isVisible()) {
            dialog_.reject();
        }
    }
    CloseOnFailure(const CloseOnFailure&) = delete;
    CloseOnFailure& operator=(const CloseOnFailure&) = delete;

private:
    QDialog& dialog_;
};

} // namespace

class FlowGridTest : public QObject {
    Q_OBJECT
private slots:
    void entryAndExitLegs()
    {
        FakeClipboard clip;
        FlowGridEditor e(clip);
        QVERIFY(!e.Load(nullptr));
        RoundaboutDataClass none = Legs({1, 1});
        QVERIFY(!e.Load(&none));
        RoundaboutDataClass one = Legs({3});
        QVERIFY(e.Load(&one));
        QCOMPARE(e.RowCount(), 1);
        QCOMPARE(e.CellText(0, 0), std::string("From Leg 1  To Leg 1"));
        QVERIFY(!e.NextEnabled() && !e.PreviousEnabled());

        RoundaboutDataClass mixed = Legs({3, 1, 3});
        QVERIFY(e.Load(&mixed));
        QCOMPARE(e.EntryLegs(), (std::vector<int16_t>{1, 2, 3}));
        QCOMPARE(e.RowCount(), 2);
        e.NextLeg();
        QCOMPARE(e.CurrentLeg(), int16_t(2));
        QCOMPARE(e.CellText(1, 0), std::string("From Leg 2  To Leg 3"));

        RoundaboutDataClass dep = Legs({3, 2, 3});
        QVERIFY(e.Load(&dep));
        QCOMPARE(e.RowCount(), 3);
        e.NextLeg();
        QCOMPARE(e.CurrentLeg(), int16_t(3));
        QVERIFY(!e.NextEnabled() && e.PreviousEnabled());
    }

    void speeds()
    {
        FakeClipboard clip;
        FlowGridEditor e(clip);
        RoundaboutDataClass data = Legs({3, 3});
        data.SetSpeedEnviro(1, 45);
        data.SetSpeedEnviro(2, 80);
        QVERIFY(e.Load(&data));
        QCOMPARE(e.SpeedIndex(), -1);
        // Leaving a leg without a choice stores 0.
        e.NextLeg();
        QCOMPARE(e.Working().SpeedEnviro(1), 0.0);
        QCOMPARE(e.SpeedIndex(), 4);
        e.PreviousLeg();
        QCOMPARE(e.Working().SpeedEnviro(2), 80.0);
        e.SelectSpeedIndex(9);
        e.OK(data);
        QCOMPARE(data.SpeedEnviro(1), 130.0);
        QCOMPARE(data.SpeedEnviro(2), 80.0);
    }

    void cellEditorStates()
    {
        FakeClipboard clip;
        FlowGridEditor e(clip);
        RoundaboutDataClass data = Legs({3, 3});
        data.SetTrafficFlow(1, 2, 12.5);
        QVERIFY(e.Load(&data));
        QCOMPARE(e.CellText(1, 1), std::string("12.5"));
        // Keys in column 0 do nothing.
        e.SetCurrentCell(0, 0);
        e.GridKeyPress('7');
        QVERIFY(!e.Editing());
        // Typing 1500 and Enter.
        e.SetCurrentCell(0, 1);
        e.GridKeyPress('1');
        QVERIFY(e.Editing() && e.EditorVisible());
        QCOMPARE(e.EditorText(), std::string("1"));
        QCOMPARE(e.EditorCaret(), 1);
        e.SetEditorText("1500");
        e.EditorEnter();
        QVERIFY(!e.Editing() && !e.EditorVisible());
        QCOMPARE(e.CellText(0, 1), std::string("1500"));
        QCOMPARE(e.Working().TrafficFlow(1, 1), 1500.0);
        QCOMPARE(data.TrafficFlow(1, 1), 0.0);
        // Esc after typing keeps the old value.
        e.GridKeyDown(FlowGridEditor::GridKey::F2);
        QVERIFY(e.EditorAllSelected());
        e.SetEditorText("99");
        e.EditorEscape();
        QCOMPARE(e.CellText(0, 1), std::string("1500"));
        QCOMPARE(e.Working().TrafficFlow(1, 1), 1500.0);
        // Empty text and Down: 0, and the row moves.
        e.GridKeyPress(13);
        e.SetEditorText("");
        e.EditorDown();
        QCOMPARE(e.CellText(0, 1), std::string("0"));
        QCOMPARE(e.CurrentRow(), 1);
        // Down on the last row commits and stays.
        e.GridKeyDown(FlowGridEditor::GridKey::Delete);
        QCOMPARE(e.EditorText(), std::string("0"));
        e.EditorDown();
        QCOMPARE(e.CurrentRow(), 1);
        QCOMPARE(e.Working().TrafficFlow(1, 2), 0.0);
        // Up from the first row commits and stays.
        e.GridClick(0, 1);
        e.SetEditorText("8");
        e.EditorUp();
        QCOMPARE(e.CurrentRow(), 0);
        QCOMPARE(e.CellText(0, 1), std::string("8"));
        // A click in column 0 commits.
        e.GridClick(0, 1);
        e.SetEditorText("");
        e.GridClick(0, 0);
        QVERIFY(!e.Editing());
        QCOMPARE(e.CellText(0, 1), std::string("0"));
    }

    void pasteCopyCut()
    {
        FakeClipboard clip;
        FlowGridEditor e(clip);
        RoundaboutDataClass data = Legs({3});
        QVERIFY(e.Load(&data));
        e.SetCurrentCell(0, 1);
        for (auto [text, shown] : {std::pair{"12.5", "12"}, {"13.5", "14"}, {"1e3", "1000"}}) {
            clip.text = text;
            e.GridKeyDown(FlowGridEditor::GridKey::CtrlV);
            QCOMPARE(e.EditorCaret(), int(std::string(text).size()));
            e.EditorEnter();
            QCOMPARE(e.CellText(0, 1), std::string(shown));
        }
        // Not a number, or negative: previous text back, the edit stays.
        for (const char* bad : {"abc", "-5"}) {
            clip.text = bad;
            e.GridKeyDown(FlowGridEditor::GridKey::CtrlV);
            e.EditorEnter();
            QVERIFY(e.Editing());
            QCOMPARE(e.EditorText(), std::string("1000"));
            e.EditorEscape();
        }
        QCOMPARE(e.Working().TrafficFlow(1, 1), 1000.0);
        // Out of the 32-bit range: cell restored, edit ended, nothing stored.
        clip.text = "9999999999";
        e.GridKeyDown(FlowGridEditor::GridKey::CtrlV);
        QVERIFY(!e.CommitCellEdit());
        QVERIFY(!e.Editing());
        QCOMPARE(e.CellText(0, 1), std::string("1000"));
        // Empty clipboard acts like F2.
        clip.text.clear();
        e.GridKeyDown(FlowGridEditor::GridKey::CtrlV);
        QCOMPARE(e.EditorText(), std::string("1000"));
        e.EditorEscape();
        e.GridKeyDown(FlowGridEditor::GridKey::CtrlC);
        QCOMPARE(clip.text, std::string("1000"));
        clip.text.clear();
        e.GridKeyDown(FlowGridEditor::GridKey::CtrlX);
        QCOMPARE(clip.text, std::string("1000"));
        QCOMPARE(e.CellText(0, 1), std::string("0"));
        QCOMPARE(e.Working().TrafficFlow(1, 1), 0.0);
        QVERIFY(!e.Editing());
        QVERIFY(FlowGridEditor::EditorCharPasses('5') && FlowGridEditor::EditorCharPasses(8));
        QVERIFY(!FlowGridEditor::EditorCharPasses('-') && !FlowGridEditor::EditorCharPasses('.'));
    }

    void changingLegOrOKCancelsAnInvalidEdit()
    {
        FakeClipboard clip;
        FlowGridEditor e(clip);
        RoundaboutDataClass data = Legs({3, 3});
        data.SetTrafficFlow(1, 1, 10);
        data.SetTrafficFlow(2, 1, 20);
        QVERIFY(e.Load(&data));
        e.SetCurrentCell(0, 1);
        clip.text = "abc";
        e.GridKeyDown(FlowGridEditor::GridKey::CtrlV);
        e.EditorLostFocus();
        QVERIFY(e.Editing());
        e.NextLeg();
        QVERIFY(!e.Editing() && !e.EditorVisible());
        QCOMPARE(e.CellText(0, 1), std::string("20"));
        e.PreviousLeg();
        QCOMPARE(e.CellText(0, 1), std::string("10"));
        // A later commit never lands in another leg's row.
        e.EditorEnter();
        QCOMPARE(e.Working().TrafficFlow(2, 1), 20.0);
        e.GridKeyDown(FlowGridEditor::GridKey::CtrlV);
        e.OK(data);
        QCOMPARE(data.TrafficFlow(1, 1), 10.0);
        QCOMPARE(data.TrafficFlow(2, 1), 20.0);
    }

    // ---- the dialog

    void dialogDrivenByKeys()
    {
        test::ScriptedPrompt prompt;
        SpeedEnviroTrafficFlowForm form(prompt);
        RoundaboutDataClass data = Legs({3, 1, 3});
        data.SetDataChanged(false);
        form.SetRoundaboutData(&data);
        QTimer::singleShot(0, &form, [&] {
            test::Activate(form);
            QCOMPARE(form.labLegNo()->text(), QStringLiteral("Leg 1"));
            QCOMPARE(form.cboSpeedEnviro()->count(), 10);
            QCOMPARE(form.cboSpeedEnviro()->currentIndex(), -1);
            QTableWidget* grid = form.MSFlexGrid1();
            QCOMPARE(grid->rowCount(), 2);
            QCOMPARE(grid->item(1, 0)->text(), QStringLiteral("From Leg 1  To Leg 3"));
            grid->setFocus();
            grid->setCurrentCell(1, 1);
            QTest::keyClick(grid, Qt::Key_4);
            QVERIFY(form.TxtDataEntry()->isVisible());
            QTest::keyClicks(form.TxtDataEntry(), "2x5");
            QCOMPARE(prompt.beeps, 1);
            QCOMPARE(form.TxtDataEntry()->text(), QStringLiteral("425"));
            QTest::keyClick(form.TxtDataEntry(), Qt::Key_Return);
            QVERIFY(!form.TxtDataEntry()->isVisible());
            QCOMPARE(grid->item(1, 1)->text(), QStringLiteral("425"));
            // Esc in the grid does nothing; in the editor it cancels.
            QTest::keyClick(grid, Qt::Key_Escape);
            QVERIFY(form.isVisible());
            QTest::keyClick(grid, Qt::Key_F2);
            QTest::keyClicks(form.TxtDataEntry(), "7");
            QTest::keyClick(form.TxtDataEntry(), Qt::Key_Escape);
            QCOMPARE(grid->item(1, 1)->text(), QStringLiteral("425"));
            form.cboSpeedEnviro()->setCurrentIndex(2);
            emit form.cboSpeedEnviro()->activated(2);
            QTest::mouseClick(form.cmdButton(1), Qt::LeftButton);
            QCOMPARE(form.labLegNo()->text(), QStringLiteral("Leg 2"));
            QVERIFY(form.cmdButton(2)->isEnabled());
            QTest::mouseClick(form.cmdButton(3), Qt::LeftButton);
        });
        QCOMPARE(form.exec(), int(QDialog::Accepted));
        QCOMPARE(data.TrafficFlow(1, 3), 425.0);
        QCOMPARE(data.SpeedEnviro(1), 60.0);
        QVERIFY(data.DataChanged());
    }

    // A Tab typed in the cell editor commits the edit and moves the focus
    // on, so later digits reach no cell.
    void tabCommitsTheCellEditAndMovesOn()
    {
        test::ScriptedPrompt prompt;
        SpeedEnviroTrafficFlowForm form(prompt);
        RoundaboutDataClass data = Legs({3, 3, 3});
        data.SetTrafficFlow(1, 2, 7);
        form.SetRoundaboutData(&data);
        QTimer::singleShot(0, &form, [&] {
            const CloseOnFailure close(form);
            test::Activate(form);
            QTableWidget* grid = form.MSFlexGrid1();
            QLineEdit* entry = form.TxtDataEntry();
            QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("From Leg 1  To Leg 1"));
            // Forward: click, 123, Tab, 45.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(0, 1)).center());
            QVERIFY(entry->isVisible());
            Type("123");
            Key(Qt::Key_Tab);
            QVERIFY(!entry->isVisible());
            QVERIFY(!form.Editor().Editing());
            QCOMPARE(QApplication::focusWidget(), form.cmdButton(1)); // Previous Leg is disabled on leg 1
            Type("45");
            QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("123"));
            QCOMPARE(grid->item(1, 1)->text(), QStringLiteral("7"));
            QCOMPARE(form.Editor().Working().TrafficFlow(1, 1), 123.0);
            QCOMPARE(form.Editor().Working().TrafficFlow(1, 2), 7.0);
            // Backward, and with Ctrl: the edit is committed, the focus goes
            // to the control before the grid or after it.
            const struct {
                Qt::Key key;
                Qt::KeyboardModifiers mods;
                QWidget* to;
            } ways[] = {{Qt::Key_Backtab, Qt::ShiftModifier, form.cboSpeedEnviro()},
                        {Qt::Key_Tab, Qt::ControlModifier, form.cmdButton(1)},
                        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, form.cboSpeedEnviro()}};
            int figure = 200;
            for (const auto& way : ways) {
                grid->setFocus();
                Key(Qt::Key_Down);
                Key(Qt::Key_Up);
                QCOMPARE(grid->currentRow(), 0);
                QCOMPARE(grid->currentColumn(), 1);
                Type(QByteArray::number(++figure));
                QVERIFY(entry->isVisible());
                Key(way.key, way.mods);
                QVERIFY(!entry->isVisible());
                QCOMPARE(QApplication::focusWidget(), way.to);
                QCOMPARE(grid->item(0, 1)->text(), QString::number(figure));
                QCOMPARE(grid->currentRow(), 0);
            }
            Key(Qt::Key_Escape);
            QVERIFY(form.isVisible());
            form.reject();
        });
        QCOMPARE(form.exec(), int(QDialog::Rejected));
        QCOMPARE(data.TrafficFlow(1, 1), 0.0);
    }

    // Tab and Shift+Tab walk the controls as they stand, Ctrl+Tab and
    // Ctrl+Shift+Tab likewise; the arrows move between the grid's cells;
    // Enter on a button presses it.
    void tabOrderAndArrows()
    {
        test::ScriptedPrompt prompt;
        SpeedEnviroTrafficFlowForm form(prompt);
        RoundaboutDataClass data = Legs({3, 3, 3});
        form.SetRoundaboutData(&data);
        QTimer::singleShot(0, &form, [&] {
            const CloseOnFailure close(form);
            test::Activate(form);
            QTableWidget* grid = form.MSFlexGrid1();
            QCOMPARE(QApplication::focusWidget(), grid);
            // To leg 2, where both leg buttons are enabled.
            Key(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), form.cmdButton(1));
            Key(Qt::Key_Return);
            QCOMPARE(form.labLegNo()->text(), QStringLiteral("Leg 2"));
            QCOMPARE(QApplication::focusWidget(), grid);
            const QList<QWidget*> order = {form.cboSpeedEnviro(), grid, form.cmdButton(2), form.cmdButton(1),
                                           form.cmdButton(3), form.cmdButton(4)};
            const struct {
                Qt::Key key;
                Qt::KeyboardModifiers mods;
                int step;
            } ways[] = {{Qt::Key_Tab, Qt::NoModifier, 1},
                        {Qt::Key_Backtab, Qt::ShiftModifier, -1},
                        {Qt::Key_Tab, Qt::ControlModifier, 1},
                        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, -1}};
            for (const auto& way : ways) {
                grid->setFocus();
                for (int k = 1; k <= order.size(); ++k) {
                    Key(way.key, way.mods);
                    const int at = ((1 + way.step * k) % int(order.size()) + int(order.size())) % int(order.size());
                    QCOMPARE(QApplication::focusWidget(), order[at]);
                }
                QCOMPARE(grid->currentRow(), 0);
                QVERIFY(!form.TxtDataEntry()->isVisible());
            }
            // Arrows on the grid.
            grid->setFocus();
            QCOMPARE(grid->currentColumn(), 1);
            Key(Qt::Key_Left);
            QCOMPARE(grid->currentColumn(), 0);
            Key(Qt::Key_Down);
            Key(Qt::Key_Right);
            QCOMPARE(grid->currentRow(), 1);
            QCOMPARE(grid->currentColumn(), 1);
            QCOMPARE(QApplication::focusWidget(), grid);
            // Previous Leg by Enter: the first row's flow cell again.
            form.cmdButton(2)->setFocus();
            Key(Qt::Key_Enter);
            QCOMPARE(form.labLegNo()->text(), QStringLiteral("Leg 1"));
            QCOMPARE(grid->currentRow(), 0);
            QCOMPARE(grid->currentColumn(), 1);
            form.cmdButton(4)->setFocus();
            Key(Qt::Key_Return);
        });
        QCOMPARE(form.exec(), int(QDialog::Rejected));
    }

    // Next Leg and Previous Leg, clicked or pressed by a key, leave the grid
    // with the focus on the first row's flow cell: digits typed at once go
    // there, and Enter opens that cell, also once the button has become
    // disabled, so Enter never reaches OK.
    void legChangeLeavesTheFocusOnTheFirstFlow_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<Qt::Key>("key"); // Qt::Key_unknown: a click
        QTest::newRow("Next Leg clicked") << 1 << Qt::Key_unknown;
        QTest::newRow("Next Leg by Enter") << 1 << Qt::Key_Return;
        QTest::newRow("Next Leg by Space") << 1 << Qt::Key_Space;
        QTest::newRow("Previous Leg clicked") << 2 << Qt::Key_unknown;
        QTest::newRow("Previous Leg by Enter") << 2 << Qt::Key_Enter;
    }

    void legChangeLeavesTheFocusOnTheFirstFlow()
    {
        QFETCH(int, button);
        QFETCH(Qt::Key, key);
        test::ScriptedPrompt prompt;
        SpeedEnviroTrafficFlowForm form(prompt);
        RoundaboutDataClass data = Legs({3, 2, 3, 3});
        form.SetRoundaboutData(&data);
        const bool forward = button == 1;
        const QList<int16_t> walk = forward ? QList<int16_t>{3, 4} : QList<int16_t>{3, 1};
        QTimer::singleShot(0, &form, [&] {
            const CloseOnFailure close(form);
            test::Activate(form);
            QTableWidget* grid = form.MSFlexGrid1();
            QPushButton* move = form.cmdButton(button);
            if (!forward) {
                form.cmdButton(1)->click();
                form.cmdButton(1)->click();
            }
            for (int16_t leg : walk) {
                // The current cell elsewhere, as a user may leave it.
                grid->setFocus();
                Key(Qt::Key_Down);
                Key(Qt::Key_Left);
                if (key == Qt::Key_unknown) {
                    QTest::mouseClick(move, Qt::LeftButton);
                } else {
                    for (int k = 0; k < 6 && QApplication::focusWidget() != move; ++k) {
                        Key(Qt::Key_Tab);
                    }
                    QCOMPARE(QApplication::focusWidget(), move);
                    Key(key);
                }
                QCOMPARE(form.labLegNo()->text(), QStringLiteral("Leg %1").arg(leg));
                QCOMPARE(QApplication::focusWidget(), grid);
                QCOMPARE(grid->currentRow(), 0);
                QCOMPARE(grid->currentColumn(), 1);
                Type(QByteArray::number(2200 + leg));
                Key(Qt::Key_Return);
                QCOMPARE(grid->item(0, 1)->text(), QString::number(2200 + leg));
            }
            QVERIFY(!move->isEnabled());
            // Enter once more: the first flow cell opens; the dialog stays.
            Key(Qt::Key_Return);
            QVERIFY(form.isVisible());
            QVERIFY(form.TxtDataEntry()->isVisible());
            QCOMPARE(QApplication::focusWidget(), form.TxtDataEntry());
            Key(Qt::Key_Return);
            QTest::mouseClick(form.cmdButton(3), Qt::LeftButton);
        });
        QCOMPARE(form.exec(), int(QDialog::Accepted));
        // Leg 2 has no approach; the first exit leg is leg 1.
        for (int16_t leg : walk) {
            QCOMPARE(data.TrafficFlow(leg, 1), double(2200 + leg));
            QCOMPARE(data.TrafficFlow(leg, 2), 0.0);
        }
    }

    // A whole 5-leg flow matrix keyed by keyboard only, every key sent to the
    // widget that has the focus, Tab and Shift+Tab between the controls:
    // after Enter, Down, Up and Esc in the cell editor the highlighted cell
    // stays the cell that the next digits edit. Keyed once and cancelled,
    // then keyed again in the same dialog object and accepted: each opening
    // starts on leg 1 with the first flow cell current.
    void wholeMatrixKeyedByKeyboard()
    {
        test::ScriptedPrompt prompt;
        SpeedEnviroTrafficFlowForm form(prompt);
        RoundaboutDataClass data = Legs({3, 3, 3, 3, 3});
        data.SetDataChanged(false);
        form.SetRoundaboutData(&data);
        for (int opening = 1; opening <= 2; ++opening) {
            const auto flow = [opening](int from, int to) { return opening * 10000 + 1000 * from + 10 * to; };
            form.SetRoundaboutData(&data);
            QTimer::singleShot(0, &form, [&] {
                const CloseOnFailure close(form);
                test::Activate(form);
                QTableWidget* grid = form.MSFlexGrid1();
                // The highlight is on the flow cell of `row` and the grid has the focus.
                const auto at = [&](int row) {
                    QCOMPARE(grid->currentRow(), row);
                    QCOMPARE(grid->currentColumn(), 1);
                    QCOMPARE(form.Editor().CurrentRow(), row);
                    QVERIFY(!form.TxtDataEntry()->isVisible());
                    QCOMPARE(QApplication::focusWidget(), grid);
                };
                // Tab or Shift+Tab until the focus is on `to`, never more
                // often than there are controls.
                const auto tabTo = [&](QWidget* to, bool forward) {
                    for (int k = 0; k < 6 && QApplication::focusWidget() != to; ++k) {
                        Key(forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
                    }
                    QCOMPARE(QApplication::focusWidget(), to);
                };
                for (int leg = 1; leg <= 5; ++leg) {
                    QCOMPARE(form.labLegNo()->text(), QStringLiteral("Leg %1").arg(leg));
                    at(0);
                    // A figure committed by Enter, then typed over.
                    Type("9");
                    Key(Qt::Key_Return);
                    at(0);
                    Type(QByteArray::number(flow(leg, 1)));
                    Key(Qt::Key_Return);
                    at(0);
                    QCOMPARE(grid->item(0, 1)->text(), QString::number(flow(leg, 1)));
                    // Down on the grid, then Down inside the editor twice.
                    Key(Qt::Key_Down);
                    at(1);
                    Type(QByteArray::number(flow(leg, 2)));
                    Key(Qt::Key_Down);
                    at(2);
                    Type(QByteArray::number(flow(leg, 3)));
                    Key(Qt::Key_Down);
                    at(3);
                    // Esc keeps the row and stores nothing; Up commits and moves up.
                    Type("77");
                    Key(Qt::Key_Escape);
                    at(3);
                    QCOMPARE(grid->item(3, 1)->text(), QStringLiteral("0"));
                    Type(QByteArray::number(flow(leg, 4)));
                    Key(Qt::Key_Up);
                    at(2);
                    // Enter on the grid opens the cell wholly selected: typing replaces it.
                    Key(Qt::Key_Return);
                    QVERIFY(form.TxtDataEntry()->isVisible());
                    Type(QByteArray::number(flow(leg, 3)));
                    Key(Qt::Key_Return);
                    at(2);
                    Key(Qt::Key_Down);
                    Key(Qt::Key_Down);
                    at(4);
                    // The last figure is left open: Tab commits it.
                    Type(QByteArray::number(flow(leg, 5)));
                    if (leg < 5) {
                        tabTo(form.cmdButton(1), true);
                        Key(Qt::Key_Space);
                        tabTo(grid, false);
                    }
                }
                tabTo(opening == 1 ? form.cmdButton(4) : form.cmdButton(3), true);
                Key(Qt::Key_Return);
            });
            QCOMPARE(form.exec(), int(opening == 1 ? QDialog::Rejected : QDialog::Accepted));
            for (int from = 1; from <= 5; ++from) {
                for (int to = 1; to <= 5; ++to) {
                    QCOMPARE(data.TrafficFlow(int16_t(from), int16_t(to)), opening == 1 ? 0.0 : double(flow(from, to)));
                }
            }
            QCOMPARE(data.DataChanged(), opening == 2);
        }
    }

    // The close box (Alt+F4 under a window manager) is Cancel, also while a
    // cell is being edited, and the next opening starts afresh.
    void closedWhileEditingReopensAfresh()
    {
        test::ScriptedPrompt prompt;
        SpeedEnviroTrafficFlowForm form(prompt);
        RoundaboutDataClass data = Legs({3, 3, 3});
        data.SetDataChanged(false);
        for (int opening = 1; opening <= 2; ++opening) {
            form.SetRoundaboutData(&data);
            QTimer::singleShot(0, &form, [&] {
                const CloseOnFailure close(form);
                test::Activate(form);
                QTableWidget* grid = form.MSFlexGrid1();
                QCOMPARE(form.labLegNo()->text(), QStringLiteral("Leg 1"));
                QCOMPARE(grid->currentRow(), 0);
                QCOMPARE(grid->currentColumn(), 1);
                QVERIFY(!form.TxtDataEntry()->isVisible());
                QCOMPARE(QApplication::focusWidget(), grid);
                // Leave it on leg 2, third row, an edit open.
                form.cmdButton(1)->click();
                grid->setFocus();
                Key(Qt::Key_Down);
                Key(Qt::Key_Down);
                Type("5");
                Key(Qt::Key_Return);
                Type("6");
                QVERIFY(form.TxtDataEntry()->isVisible());
                form.close();
            });
            QCOMPARE(form.exec(), int(QDialog::Rejected));
            QCOMPARE(data.TrafficFlow(2, 3), 0.0);
            QVERIFY(!data.DataChanged());
        }
    }

    void cancelCloseBoxAndNothingToEdit()
    {
        test::ScriptedPrompt prompt;
        SpeedEnviroTrafficFlowForm form(prompt);
        RoundaboutDataClass data = Legs({3});
        for (int way = 0; way < 2; ++way) {
            form.SetRoundaboutData(&data);
            QTimer::singleShot(0, &form, [&] {
                form.Editor().SetCurrentCell(0, 1);
                form.MSFlexGrid1()->setCurrentCell(0, 1);
                QTest::keyClick(form.MSFlexGrid1(), Qt::Key_9);
                QTest::keyClick(form.TxtDataEntry(), Qt::Key_Return);
                QCOMPARE(form.Editor().Working().TrafficFlow(1, 1), 9.0);
                if (way == 0) {
                    QTest::mouseClick(form.cmdButton(4), Qt::LeftButton);
                } else {
                    form.close();
                }
            });
            QCOMPARE(form.exec(), int(QDialog::Rejected));
            QCOMPARE(data.TrafficFlow(1, 1), 0.0);
        }
        RoundaboutDataClass approachOnly = Legs({1});
        form.SetRoundaboutData(&approachOnly);
        QCOMPARE(form.exec(), int(QDialog::Rejected));
        QVERIFY(!form.Loaded());
    }
};

QTEST_MAIN(FlowGridTest)
#include "flow_grid_test.moc"
