// Start-up and shut-down: the single-instance refusal, the version text,
// the splash wait, closing dialogs by name, and a whole silent run.

#include <QLabel>
#include <QLockFile>
#include <QtTest>

#include "app/main_module.h"
#include "app/splash_form.h"
#include "app_test_support.h"

using namespace tolve;
using tolve::test::ScriptedPrompt;
namespace fs = std::filesystem;

// Every case runs with one isolated data folder and a splash wait of "0". Cases that change
// process-wide state put it back before they return: the silent mode, the program version,
// TOLVE_SPLASH_SECONDS and the registered forms.
class StartUpTest : public QObject {
    Q_OBJECT

    std::unique_ptr<tolve::test::IsolatedDataFolder> data_;

private slots:
    void initTestCase()
    {
        // Made once for the whole class, so SingleInstanceFolder resolves under this folder's
        // Home(), as secondInstanceIsRefused checks.
        data_ = std::make_unique<tolve::test::IsolatedDataFolder>();
        // A zero wait keeps MainModule::Main from pausing on the splash in
        // silentExportRunEndsByItself.
        setenv("TOLVE_SPLASH_SECONDS", "0", 1);
    }

    void secondInstanceIsRefused()
    {
        // The lock stays held in `first` until the case ends, so the Main call below runs as a
        // second instance.
        const auto first = MainModule::LockSingleInstance(MainModule::SingleInstanceFolder());
        QVERIFY(first != nullptr);
        QCOMPARE(MainModule::SingleInstanceFolder(), data_->Home() / "TOLVE");
        ScriptedPrompt prompt;
        // The refusal returns 1 and gives exactly one message, titled "TOLVE - Previous Instance",
        // with no icon.
        QCOMPARE(MainModule::Main({}, &prompt), 1);
        QCOMPARE(prompt.messages.size(), std::size_t(1));
        QCOMPARE(prompt.messages[0].text, std::string("The TOLVE application is already running."));
        QCOMPARE(prompt.messages[0].title, std::string("TOLVE - Previous Instance"));
        QCOMPARE(prompt.messages[0].icon, AppPrompt::Icon::None);
    }

    void silentExportRunEndsByItself()
    {
        QTemporaryDir dir;
        const fs::path project = fs::path(dir.path().toStdString()) / "sample.rnd";
        fs::copy_file(tolve::test::SourceData("sample.rnd"), project);
        ScriptedPrompt prompt;
        // With "-E" and "-S", Main returns 0 without any message or question. It leaves "TOLVE
        // Geometry <stem>.12da" and "TOLVE Report <stem>.html" beside the project.
        QCOMPARE(MainModule::Main({project.string(), "-E", "-S"}, &prompt), 0);
        QVERIFY(fs::exists(project.parent_path() / "TOLVE Geometry sample.12da"));
        QVERIFY(fs::exists(project.parent_path() / "TOLVE Report sample.html"));
        QVERIFY(prompt.messages.empty());
        QVERIFY(prompt.questions.empty());
        QCOMPARE(VersionText(), std::string(" V1.00.00"));
        // Turned off again so that later cases' prompts are not silenced.
        SetSilentMode(false);
    }

    void versionTextAndSplash()
    {
        QCOMPARE(MakeVersionText({1, 3, 6}), std::string(" V1.03.06"));
        // A zero major number is left out: {0, 3, 6} gives " V.03.06", while minor and patch stay
        // two digits.
        QCOMPARE(MakeVersionText({0, 3, 6}), std::string(" V.03.06"));
        SetProgramVersion({1, 3, 6});
        SplashForm splash;
        QCOMPARE(splash.labAppName()->text(), QStringLiteral("TOLVE V1.03.06"));
        AboutForm about;
        QCOMPARE(about.windowTitle(), QStringLiteral("About TOLVE"));
        QCOMPARE(about.Label1()->text(), QStringLiteral("TOLVE V1.03.06"));
        // Puts back the built version, so other cases do not see 1.03.06.
        SetProgramVersion(MainModule::BuiltVersion());
    }

    void splashWaitMayOnlyBeShortened_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("seconds");
        // The default is 3 s. Only "1" and "0" replace it; "10", "2s" and "-1" all fall back to 3.
        QTest::newRow("unset") << QByteArray() << 3;
        QTest::newRow("shorter") << QByteArray("1") << 1;
        QTest::newRow("none") << QByteArray("0") << 0;
        QTest::newRow("longer") << QByteArray("10") << 3;
        QTest::newRow("not a number") << QByteArray("2s") << 3;
        QTest::newRow("negative") << QByteArray("-1") << 3;
    }
    void splashWaitMayOnlyBeShortened()
    {
        QFETCH(QByteArray, value);
        QFETCH(int, seconds);
        // A null QByteArray marks the "unset" row, so the variable is removed rather than set to
        // an empty value.
        if (value.isNull()) {
            unsetenv("TOLVE_SPLASH_SECONDS");
        } else {
            setenv("TOLVE_SPLASH_SECONDS", value.constData(), 1);
        }
        QCOMPARE(MainModule::SplashWaitSeconds(), seconds);
        setenv("TOLVE_SPLASH_SECONDS", "0", 1);
    }

    void unloadFormByName()
    {
        QWidget leg;
        QWidget paths;
        MainModule::RegisterForm("LegForm", &leg);
        MainModule::RegisterForm("SelectVehiclePathsForm", &paths);
        leg.show();
        paths.show();
        // Names are matched by case: "allforms" and an unregistered name hide nothing, while
        // "AllForms" hides every registered form.
        MainModule::UnloadFormByName("allforms");
        MainModule::UnloadFormByName("CentreAreaForm");
        QVERIFY(leg.isVisible() && paths.isVisible());
        MainModule::UnloadFormByName("LegForm");
        QVERIFY(!leg.isVisible() && paths.isVisible());
        leg.show();
        MainModule::UnloadFormByName("AllForms");
        QVERIFY(!leg.isVisible() && !paths.isVisible());
        // Both names are pointed at null before the stack widgets are destroyed at the end of the
        // case.
        MainModule::RegisterForm("LegForm", nullptr);
        MainModule::RegisterForm("SelectVehiclePathsForm", nullptr);
    }
};

QTEST_MAIN(StartUpTest)
#include "start_up_test.moc"
