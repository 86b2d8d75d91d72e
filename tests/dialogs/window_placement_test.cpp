// Where the windows that centre themselves stand: the arithmetic of the
// placement on rectangles with a stand-in frame (title bar and borders as a
// window manager draws them), and the flow dialog and the leg editor on
// every showing, through the modal showing the main window uses.
#include <QtTest>

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>

#include "centred_on.h"
#include "dialog_test_support.h"
#include "dialogs/leg_form.h"
#include "dialogs/speed_enviro_traffic_flow_form.h"
#include "dialogs/window_placement.h"

using namespace tolve;
using WindowPlacement::FramedWindow;
using WindowPlacement::FrameStyle;

Q_DECLARE_METATYPE(WindowPlacement::FrameStyle)
Q_DECLARE_METATYPE(std::vector<WindowPlacement::FramedWindow>)

namespace {

// The frames a window manager draws: a resizable main window with a resize
// handle along its bottom, a dialog of fixed size with a plain border.
const FrameStyle MainWindowStyle{true, false, true};
const FrameStyle DialogStyle{true, true, false};
const FrameStyle FramelessStyle{false, false, false};
const QMargins MainWindowFrame(1, 20, 1, 5);
const QMargins DialogFrame(1, 20, 1, 1);

// An owner window away from the middle of the screen, as the main window may be.
void ShowOwner(QWidget& owner, const QRect& place)
{
    owner.setGeometry(place);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
}

} // namespace

class WindowPlacementTest : public QObject {
    Q_OBJECT
private slots:
    // The frame a window is placed by: its own once it has been framed;
    // before that the frame of a framed window of its own style, else one
    // estimated for its style from a framed window of another style.
    void frameOfAWindow_data()
    {
        QTest::addColumn<FrameStyle>("style");
        QTest::addColumn<QMargins>("own");
        QTest::addColumn<std::vector<FramedWindow>>("framed");
        QTest::addColumn<QMargins>("frame");
        QTest::newRow("framed: its own") << DialogStyle << DialogFrame
                                         << std::vector<FramedWindow>{{MainWindowStyle, MainWindowFrame}}
                                         << DialogFrame;
        QTest::newRow("first dialog over the main window: no resize handle")
            << DialogStyle << QMargins() << std::vector<FramedWindow>{{MainWindowStyle, MainWindowFrame}}
            << DialogFrame;
        QTest::newRow("another dialog framed already")
            << DialogStyle << QMargins()
            << std::vector<FramedWindow>{{MainWindowStyle, MainWindowFrame}, {DialogStyle, DialogFrame}}
            << DialogFrame;
        QTest::newRow("main window beside a framed one")
            << MainWindowStyle << QMargins()
            << std::vector<FramedWindow>{{DialogStyle, DialogFrame}, {MainWindowStyle, MainWindowFrame}}
            << MainWindowFrame;
        QTest::newRow("frameless") << FramelessStyle << QMargins()
                                   << std::vector<FramedWindow>{{MainWindowStyle, MainWindowFrame}} << QMargins();
        QTest::newRow("nothing framed yet") << DialogStyle << QMargins() << std::vector<FramedWindow>{} << QMargins();
    }

    void frameOfAWindow()
    {
        QFETCH(FrameStyle, style);
        QFETCH(QMargins, own);
        QFETCH(std::vector<FramedWindow>, framed);
        QFETCH(QMargins, frame);
        QCOMPARE(WindowPlacement::FrameOf(style, own, framed), frame);
    }

    // The client area that centres a dialog's frame on its screen or its
    // owner's frame, kept wholly in the screen's available area, with its
    // title bar on it when the frame is larger than the area.
    void centredPlace_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QRect>("target");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("place");
        const QRect screen(0, 0, 1280, 1024);
        // A main window of 333 x 240 (its least size) in its frame.
        const QRect owner(0, 0, 335, 265);
        const QSize legEditor(822, 395);
        // The frame (824 x 416) centred on the screen: (1280 - 824) / 2,
        // (1024 - 416) / 2; the client area 1 right of and 20 below it.
        QTest::newRow("on the screen") << legEditor << screen << screen << QRect(QPoint(229, 324), legEditor);
        QTest::newRow("odd difference rounds toward the left")
            << QSize(401, 301) << screen << screen << QRect(QPoint(439, 371), QSize(401, 301));
        QTest::newRow("small owner at the top-left corner")
            << legEditor << owner << screen << QRect(QPoint(1, 20), legEditor);
        QTest::newRow("small owner at the bottom-right corner")
            << legEditor << owner.translated(945, 759) << screen << QRect(QPoint(457, 628), legEditor);
        QTest::newRow("owner below a panel at the top")
            << legEditor << owner.translated(0, 30) << screen.adjusted(0, 30, 0, 0)
            << QRect(QPoint(1, 50), legEditor);
        QTest::newRow("on a second screen")
            << legEditor << QRect(1280, 0, 1024, 768) << QRect(1280, 0, 1024, 768)
            << QRect(QPoint(1281 + 100, 20 + 176), legEditor);
        QTest::newRow("larger than the screen: title bar on it")
            << QSize(1400, 1100) << screen << screen << QRect(QPoint(1, 20), QSize(1400, 1100));
    }

    void centredPlace()
    {
        QFETCH(QSize, client);
        QFETCH(QRect, target);
        QFETCH(QRect, available);
        QFETCH(QRect, place);
        QCOMPARE(WindowPlacement::CentredPlace(client, DialogFrame, target, available), place);
    }

    void flowDialogCentredOnTheScreenEachOpening()
    {
        QWidget owner;
        ShowOwner(owner, QRect(30, 40, 900, 700));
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

    // Centred on its owner each showing; over a small owner at a corner of
    // the screen it stays wholly on the screen, in that corner.
    void legEditorCentredOnItsOwnerEachShowing_data()
    {
        QTest::addColumn<QRect>("owner");
        QTest::addColumn<bool>("centred");
        QTest::newRow("owner away from the middle") << QRect(30, 40, 900, 700) << true;
        QTest::newRow("small owner at the top-left corner") << QRect(0, 0, 320, 240) << false;
    }

    void legEditorCentredOnItsOwnerEachShowing()
    {
        QFETCH(QRect, owner);
        QFETCH(bool, centred);
        QWidget ownerWindow;
        ShowOwner(ownerWindow, owner);
        test::ScriptedPrompt prompt;
        LegForm form(prompt, &ownerWindow);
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
        const QRect available = form.screen()->availableGeometry();
        if (centred) {
            test::CentredOn(frames[0], ownerWindow.frameGeometry());
        } else {
            QVERIFY(frames[0].width() > ownerWindow.frameGeometry().width());
            QCOMPARE(frames[0].topLeft(), available.topLeft());
        }
        QVERIFY2(available.contains(frames[0]), qPrintable(QStringLiteral("frame at %1,%2 size %3x%4")
                                                               .arg(frames[0].x())
                                                               .arg(frames[0].y())
                                                               .arg(frames[0].width())
                                                               .arg(frames[0].height())));
        QCOMPARE(frames[1], frames[0]);
        QCOMPARE(frames[2], frames[0]);
    }
};

// On the offscreen platform, a screen of 1280 x 1024 (the platform's own is
// 800 x 800, narrower than the leg editor): one on which the leg editor can
// stand centred on its owner.
int main(int argc, char* argv[])
{
    QTemporaryDir folder;
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && folder.isValid()) {
        const QString config = folder.filePath(QStringLiteral("screen.json"));
        QFile file(config);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1280, "height": 1024}]})");
            file.close();
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
        }
    }
    QApplication app(argc, argv);
    WindowPlacementTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "window_placement_test.moc"
