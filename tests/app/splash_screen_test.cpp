// The splash of the real program on a real X server (Xvfb): the screen is
// grabbed every 50 ms from the start until the splash's ground fills the
// middle (for 30 s at most, or until the program ends), and that picture
// must show the splash. The program re-runs itself under xvfb-run; the
// picture it stopped on is kept in the build folder as
// screenshots/splash-shown.png, or screenshots/no-splash-seen.png when the
// splash never came.
//
// TOLVE_SPLASH_TEST_PROGRAM names another program to start in place of
// tolve, to see the test fail on one that shows no splash; its picture is
// kept in screenshots/stand-in/.

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>

#include "app_test_support.h"

namespace fs = std::filesystem;

namespace {

const char* StandIn()
{
    return std::getenv("TOLVE_SPLASH_TEST_PROGRAM");
}

fs::path Program()
{
    return StandIn() != nullptr ? fs::path(StandIn()) : fs::path(TOLVE_BINARY_DIR) / "tolve";
}

fs::path ScreenshotFolder()
{
    const fs::path folder = fs::path(TOLVE_BINARY_DIR) / "screenshots";
    return StandIn() != nullptr ? folder / "stand-in" : folder;
}

// Pixels of the rectangle near a colour.
int CountNear(const QImage& image, const QRect& area, QRgb colour)
{
    return tolve::test::CountNear(image, area, colour, 40);
}

// The splash picture (480 x 270) is centred on the screen.
QRect SplashArea(const QImage& screen)
{
    return QRect(screen.width() / 2 - 240, screen.height() / 2 - 135, 480, 270);
}

// The splash's dark blue ground fills the middle of the screen.
bool GroundInTheMiddle(const QImage& screen)
{
    const QRect splash = SplashArea(screen);
    return CountNear(screen, splash, qRgb(16, 32, 72)) > splash.width() * splash.height() / 3;
}

QImage GrabScreen()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class SplashScreenTest : public QObject {
    Q_OBJECT
private slots:
    void splashIsOnTheScreenDuringTheWait()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        const fs::path program = Program();
        QVERIFY2(fs::exists(program), "build the tolve program first");
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", home.path());
        env.remove("TOLVE_SPLASH_SECONDS");
        env.insert("ASAN_OPTIONS", "detect_leaks=0");
        QProcess running;
        running.setProcessEnvironment(env);
        QElapsedTimer since;
        since.start();
        running.start(QString::fromStdString(program.string()), {});
        QVERIFY(running.waitForStarted());

        // Look until the splash is there, the program has ended, or 30 s
        // have gone by.
        const QDeadlineTimer deadline(30000);
        QImage image;
        bool ended = false;
        while (true) {
            image = GrabScreen();
            if (image.isNull() || GroundInTheMiddle(image) || ended || deadline.hasExpired()) {
                break;
            }
            QTest::qWait(50);
            ended = running.state() == QProcess::NotRunning;
        }
        const qint64 after = since.elapsed();
        running.kill();
        running.waitForFinished();
        QVERIFY(!image.isNull());
        const bool seen = GroundInTheMiddle(image);
        const fs::path folder = ScreenshotFolder();
        fs::create_directories(folder);
        fs::remove(folder / "splash-shown.png");
        fs::remove(folder / "no-splash-seen.png");
        const fs::path picture = folder / (seen ? "splash-shown.png" : "no-splash-seen.png");
        QVERIFY(image.save(QString::fromStdString(picture.string())));

        // The dark blue ground, the grey roads and the yellow title fill the
        // middle of the screen.
        const QRect splash = SplashArea(image);
        QVERIFY2(seen, qPrintable(QStringLiteral("no splash ground in the middle: %1 after %2 ms")
                                      .arg(ended ? QStringLiteral("the program had ended")
                                                 : QStringLiteral("still not there"))
                                      .arg(after)));
        QVERIFY2(CountNear(image, splash, qRgb(200, 200, 200)) > 2000, "no roads on the splash");
        QVERIFY2(CountNear(image, splash.adjusted(0, 0, 0, -200), qRgb(255, 255, 0)) > 200, "no title");
        qInfo("splash seen %lld ms after the start", static_cast<long long>(after));
    }
};

int main(int argc, char* argv[])
{
    tolve::test::RestartUnderXvfb(argc, argv);
    QApplication app(argc, argv);
    SplashScreenTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "splash_screen_test.moc"
