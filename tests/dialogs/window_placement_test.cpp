// Where the flow dialog and the leg editor stand on every showing: the flow
// dialog centred on the screen, the leg editor centred on its owner window,
// the same place each time, through the modal showing the main window uses.
#include <QtTest>

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include "centred_on.h"
#include "dialog_test_support.h"
#include "dialogs/leg_form.h"
#include "dialogs/speed_enviro_traffic_flow_form.h"

using namespace tolve;

namespace {

// An owner window away from the middle of the screen, as the main window may be.
void ShowOwner(QWidget& owner)
{
    owner.setGeometry(30, 40, 900, 700);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
}

} // namespace

class WindowPlacementTest : public QObject {
    Q_OBJECT
private slots:
    void flowDialogCentredOnTheScreenEachOpening()
    {
        QWidget owner;
        ShowOwner(owner);
        test::ScriptedPrompt prompt;
        SpeedEnviroTrafficFlowForm form(prompt, &owner);
        RoundaboutDataClass data;
        data.AddLeg();
        data.Leg(1)->SetLegType(3);
        const QRect screen = form.screen()->geometry();
        std::vector<QRect> frames;
        for (int opening = 0; opening < 3; ++opening) {
            form.SetRoundaboutData(&data);
            QTimer::singleShot(0, &form, [&] {
                QVERIFY(QTest::qWaitForWindowExposed(&form));
                frames.push_back(form.frameGeometry());
                if (opening == 1) {
                    // Moved by the user: the next opening is centred again.
                    form.move(form.pos() + QPoint(25, 35));
                }
                form.cmdButton(4)->click();
            });
            form.exec();
        }
        QCOMPARE(frames.size(), std::size_t(3));
        test::CentredOn(frames[0], screen);
        QCOMPARE(frames[1], frames[0]);
        QCOMPARE(frames[2], frames[0]);
    }

    void legEditorCentredOnItsOwnerEachShowing()
    {
        QWidget owner;
        ShowOwner(owner);
        test::ScriptedPrompt prompt;
        LegForm form(prompt, &owner);
        form.reInitialize();
        std::vector<QRect> frames;
        const auto runner = [&](QDialog& d) {
            QTimer::singleShot(0, &d, [&] {
                QVERIFY(QTest::qWaitForWindowExposed(&d));
                frames.push_back(d.frameGeometry());
                form.cmdCancel()->click();
            });
            return d.exec();
        };
        for (int showing = 0; showing < 3; ++showing) {
            form.ShowDialog(runner);
        }
        QCOMPARE(frames.size(), std::size_t(3));
        test::CentredOn(frames[0], owner.frameGeometry());
        QCOMPARE(frames[1], frames[0]);
        QCOMPARE(frames[2], frames[0]);
    }
};

QTEST_MAIN(WindowPlacementTest)
#include "window_placement_test.moc"
