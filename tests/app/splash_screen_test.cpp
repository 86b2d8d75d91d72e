// The splash of the real program on a real X server (Xvfb): one second after
// the start, during the three-second wait, the screen shows it. The program
// re-runs itself under xvfb-run; the picture is kept in the build folder as
// screenshots/splash-after-1s.png.

#include <QApplication>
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

const fs::path Program = fs::path(TOLVE_BINARY_DIR) / "tolve";

// Pixels of the rectangle near a colour.
int CountNear(const QImage& image, const QRect& area, QRgb colour)
{
    return tolve::test::CountNear(image, area, colour, 40);
}

} // namespace

class SplashScreenTest : public QObject {
    Q_OBJECT
private slots:
    void splashIsOnTheScreenDuringTheWait()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY2(fs::exists(Program), "build the tolve program first");
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", home.path());
        env.remove("TOLVE_SPLASH_SECONDS");
        env.insert("ASAN_OPTIONS", "detect_leaks=0");
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QString::fromStdString(Program.string()), {});
        QVERIFY(program.waitForStarted());
        QTest::qWait(1000);
        const QImage image = QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
            QImage::Format_RGB32);
        program.kill();
        program.waitForFinished();
        QVERIFY(!image.isNull());
        const fs::path folder = fs::path(TOLVE_BINARY_DIR) / "screenshots";
        fs::create_directories(folder);
        QVERIFY(image.save(QString::fromStdString((folder / "splash-after-1s.png").string())));

        // The splash picture (480 x 270) is centred: its dark blue ground, the
        // grey roads and the yellow title fill the middle of the screen.
        const QRect splash(image.width() / 2 - 240, image.height() / 2 - 135, 480, 270);
        const int area = splash.width() * splash.height();
        QVERIFY2(CountNear(image, splash, qRgb(16, 32, 72)) > area / 3, "no splash ground in the middle");
        QVERIFY2(CountNear(image, splash, qRgb(200, 200, 200)) > 2000, "no roads on the splash");
        QVERIFY2(CountNear(image, splash.adjusted(0, 0, 0, -200), qRgb(255, 255, 0)) > 200, "no title");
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
