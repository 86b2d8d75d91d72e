// The program itself run as an unattended export, "tolve <project> -E -S",
// with no display: every template, the sample and the stress project are
// exported and reported beside the project; a missing or unreadable project
// ends with a non-zero status and its message on standard error.

#include <QProcess>
#include <QtTest>

#include <fstream>

#include "app_test_support.h"

namespace fs = std::filesystem;

namespace {

const fs::path Program = fs::path(TOLVE_BINARY_DIR) / "tolve";

struct Run {
    int exitCode = -1;
    QString errors;
};

// Standard error without Qt's notes about the run-time folder.
QString Filtered(const QByteArray& bytes)
{
    QStringList kept;
    for (const QString& line : QString::fromLocal8Bit(bytes).split('\n', Qt::SkipEmptyParts)) {
        if (!line.startsWith("QStandardPaths:")) {
            kept << line;
        }
    }
    return kept.join('\n');
}

Run RunProgram(const QStringList& arguments, const fs::path& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        env.remove(name);
    }
    env.insert("XDG_DATA_HOME", QString::fromStdString(home.string()));
    env.insert("TOLVE_SPLASH_SECONDS", "0");
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QString::fromStdString(Program.string()), arguments);
    Run run;
    if (!process.waitForFinished(300000)) {
        process.kill();
        process.waitForFinished();
        run.errors = "did not finish";
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.errors = Filtered(process.readAllStandardError());
    return run;
}

} // namespace

class CommandLineExportTest : public QObject {
    Q_OBJECT

    QTemporaryDir home_;
    fs::path Home() const { return home_.path().toStdString(); }

private slots:
    void initTestCase()
    {
        QVERIFY2(fs::exists(Program), "build the tolve program first");
        QVERIFY(home_.isValid());
    }

    void exportsEveryProject_data()
    {
        QTest::addColumn<QString>("source");
        for (const auto& entry : fs::directory_iterator(fs::path(TOLVE_SOURCE_DIR) / "data" / "templates")) {
            const std::string name = entry.path().filename().string();
            QTest::newRow(name.c_str()) << QString::fromStdString(entry.path().string());
        }
        QTest::newRow("sample") << QString::fromStdString(tolve::test::SourceData("sample.rnd").string());
        QTest::newRow("stress") << QString::fromStdString(tolve::test::TestData("stress_10_legs.rnd").string());
    }
    void exportsEveryProject()
    {
        QFETCH(QString, source);
        QTemporaryDir dir;
        const fs::path from(source.toStdString());
        const fs::path project = fs::path(dir.path().toStdString()) / from.filename();
        fs::copy_file(from, project);
        const std::string base = project.stem().string();

        const Run run = RunProgram({QString::fromStdString(project.string()), "-E", "-S"}, Home());
        QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors));
        QCOMPARE(run.exitCode, 0);
        for (const std::string& written :
             {"TOLVE Geometry " + base + ".12da", "TOLVE Report " + base + ".xml", "TOLVE Report " + base + ".html"}) {
            const fs::path file = project.parent_path() / written;
            QVERIFY2(fs::is_regular_file(file) && fs::file_size(file) > 0, written.c_str());
        }
    }

    // The sample with leg 2's speed environment never chosen (0): the
    // export still succeeds, and the warning that names leg 2 goes to
    // standard error and error.log instead of a message box.
    void unsetSpeedEnvironmentIsWarnedOf()
    {
        QTemporaryDir dir;
        const fs::path project = fs::path(dir.path().toStdString()) / "no speed.rnd";
        std::ifstream in(tolve::test::SourceData("sample.rnd"), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t leg2 = text.find("[Leg2]");
        const std::size_t speed = text.find("SpeedEnvironment=60", leg2);
        QVERIFY(leg2 != std::string::npos && speed != std::string::npos && speed < text.find("[Leg3]"));
        text.replace(speed, std::string("SpeedEnvironment=60").size(), "SpeedEnvironment=0");
        std::ofstream(project, std::ios::binary) << text;

        const Run run = RunProgram({QString::fromStdString(project.string()), "-E", "-S"}, Home());
        QCOMPARE(run.exitCode, 0);
        const char* warning = "No speed environment is set for leg 2, which carries traffic.";
        QVERIFY2(run.errors.contains(warning), qPrintable(run.errors));
        QVERIFY(fs::is_regular_file(project.parent_path() / "TOLVE Report no speed.html"));
        std::ifstream log(Home() / "TOLVE" / "error.log");
        const std::string logged((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
        QVERIFY(logged.find(warning) != std::string::npos);
    }

    void missingProjectFails()
    {
        const fs::path missing = Home() / "no such project.rnd";
        const Run run = RunProgram({QString::fromStdString(missing.string()), "-E", "-S"}, Home());
        QVERIFY(run.exitCode != 0);
        QVERIFY2(run.errors.contains("Export requested but TOLVE data file not found:"), qPrintable(run.errors));
        QVERIFY(run.errors.contains(QString::fromStdString(missing.string())));
        std::ifstream log(Home() / "TOLVE" / "error.log");
        const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
        QVERIFY(text.find("Export requested but TOLVE data file not found:") != std::string::npos);
    }

    void unreadableProjectFails()
    {
        QTemporaryDir dir;
        const fs::path project = fs::path(dir.path().toStdString()) / "damaged.rnd";
        fs::copy_file(tolve::test::TestData("malformed/non_numeric_real.rnd"), project);
        const Run run = RunProgram({QString::fromStdString(project.string()), "-E", "-S"}, Home());
        QVERIFY(run.exitCode != 0);
        QVERIFY2(run.errors.contains("The project file could not be read:"), qPrintable(run.errors));
        QVERIFY(run.errors.contains("Export failed"));
        QVERIFY(!fs::exists(project.parent_path() / "TOLVE Geometry damaged.12da"));
        QVERIFY(!fs::exists(project.parent_path() / "TOLVE Report damaged.html"));
    }
};

QTEST_GUILESS_MAIN(CommandLineExportTest)
#include "command_line_export_test.moc"
