// A picture of the main window with the sample project and some of its
// vehicle paths, taken from a real X server (Xvfb): the program re-runs
// itself under xvfb-run. The picture is kept in the build folder as
// screenshots/main-window.png.

#include <QApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QtTest>

#include <cstdlib>

#include "app/roundabout_main_form.h"
#include "app_test_support.h"
#include "roundabout/roundabout.h"

using namespace tolve;
namespace fs = std::filesystem;

namespace {

int CountDark(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            n += (qRed(p) < 80 && qGreen(p) < 80 && qBlue(p) < 80) ? 1 : 0;
        }
    }
    return n;
}

// Pixels near a colour (lines are drawn smoothed, so few match exactly).
int CountNear(const QImage& image, QRgb colour)
{
    return tolve::test::CountNear(image, image.rect(), colour, 60);
}

// The layout (black), the CAL paths (light blue) and the north arrow
// (grey) are on the screen.
bool Drawn(const QImage& image)
{
    return CountDark(image) > 2000 && CountNear(image, qRgb(0, 0, 255)) > 100 &&
           CountNear(image, qRgb(128, 128, 128)) > 10;
}

} // namespace

class MainWindowScreenshotTest : public QObject {
    Q_OBJECT
private slots:
    void sampleWithPaths()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        tolve::test::IsolatedDataFolder data;
        QTemporaryDir dir;
        const fs::path project = fs::path(dir.path().toStdString()) / "sample.rnd";
        fs::copy_file(tolve::test::SourceData("sample.rnd"), project);

        tolve::test::ScriptedPrompt prompt;
        RoundaboutMainForm form(prompt);
        form.Load({project.string()});
        // CAL paths from leg 1 to the three others, one SIIL and one SIOL path.
        const int16_t ids[][3] = {{1, 2, 1}, {1, 3, 1}, {1, 4, 1}, {2, 4, 2}, {3, 2, 3}};
        VPathIDListClass& list = form.VPathIDSelList();
        for (const auto& id : ids) {
            list.AddVPathID();
            list.SetFromLeg(list.NoOfVPaths(), id[0]);
            list.SetToLeg(list.NoOfVPaths(), id[1]);
            list.SetVPathType(list.NoOfVPaths(), id[2]);
        }
        form.Roundabout()->GenerateSelectedVehiclePaths(list);
        const RoundaboutVPathClass& shown = form.Roundabout()->RoundaboutVPath();
        QVERIFY2(shown.CALVPathList().NoOfVPaths() >= 2 && shown.SIILVPathList().NoOfVPaths() == 1 &&
                     shown.SIOLVPathList().NoOfVPaths() == 1,
                 qPrintable(QString("%1 %2 %3").arg(shown.CALVPathList().NoOfVPaths()).arg(shown.SIILVPathList().NoOfVPaths()).arg(shown.SIOLVPathList().NoOfVPaths())));

        form.resize(1000, 760);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form, 30000));
        form.PicPreview_MouseMove(form.picPreview()->width() / 2 * form.TwipsPerPixelX(),
                                  form.picPreview()->height() / 2 * form.TwipsPerPixelY());
        // The X server shows the window once it is painted: look every 50 ms
        // until the drawing is there, for 30 s at most.
        const QDeadlineTimer deadline(30000);
        QImage image;
        do {
            QTest::qWait(50);
            image = form.screen()->grabWindow(form.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        } while (!image.isNull() && !Drawn(image) && !deadline.hasExpired());
        QVERIFY(!image.isNull());
        const fs::path folder = fs::path(TOLVE_BINARY_DIR) / "screenshots";
        fs::create_directories(folder);
        QVERIFY(image.save(QString::fromStdString((folder / "main-window.png").string())));

        // Each part of the drawing on its own, to tell which one is missing.
        QVERIFY(CountDark(image) > 2000);
        QVERIFY(CountNear(image, qRgb(0, 0, 255)) > 100);
        QVERIFY(CountNear(image, qRgb(128, 128, 128)) > 10);
        QVERIFY(prompt.messages.empty());
    }
};

int main(int argc, char* argv[])
{
    tolve::test::RestartUnderXvfb(argc, argv);
    QApplication app(argc, argv);
    MainWindowScreenshotTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "main_window_screenshot_test.moc"
