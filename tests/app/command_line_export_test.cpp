// The program itself run as an unattended export, "tolve <project> -E -S",
// with no display and no session run-time folder: every template, the
// sample and the stress project are exported and reported beside the
// project with nothing on standard error; a missing, unreadable or damaged
// project, and an export or report that cannot be written, end with a
// non-zero status and their reason on standard error, writing nothing; a
// project that lacks keys is exported with a warning on standard error.

#include <QProcess>
#include <QtTest>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <optional>

#include "app_test_support.h"

namespace fs = std::filesystem;

namespace {

const fs::path Program = fs::path(TOLVE_BINARY_DIR) / "tolve";

struct Run {
    int exitCode = -1;
    QString errors;
};

// A user to run the program as, with the folders it needs.
struct RunAs {
    uid_t uid = 0;
    gid_t gid = 0;
};

Run RunProgram(const QStringList& arguments, const fs::path& home, const fs::path& tmp = {},
               std::optional<RunAs> user = std::nullopt)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // No display and no session: what a scheduled job gets.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"}) {
        env.remove(name);
    }
    env.insert("XDG_DATA_HOME", QString::fromStdString(home.string()));
    if (!tmp.empty()) {
        env.insert("TMPDIR", QString::fromStdString(tmp.string()));
    }
    env.insert("TOLVE_SPLASH_SECONDS", "0");
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    QProcess process;
    process.setProcessEnvironment(env);
    if (user) {
        const RunAs as = *user;
        process.setChildProcessModifier([as] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(as.gid) != 0 || ::setuid(as.uid) != 0) {
                ::_exit(127);
            }
        });
    }
    process.start(QString::fromStdString(Program.string()), arguments);
    Run run;
    if (!process.waitForFinished(300000)) {
        process.kill();
        process.waitForFinished();
        run.errors = "did not finish";
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.errors = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteAll(const fs::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Every file of the folder with its bytes.
std::map<std::string, std::string> Contents(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        files[entry.path().filename().string()] = ReadAll(entry.path());
    }
    return files;
}

// True when every folder on the way to the program, and the program, can
// be entered and run by others.
bool OthersCanRunTheProgram()
{
    for (fs::path p = Program; !p.empty(); p = p.parent_path()) {
        struct stat info {};
        if (::stat(p.c_str(), &info) != 0 || (info.st_mode & S_IXOTH) == 0) {
            return false;
        }
        if (p == p.parent_path()) {
            break;
        }
    }
    return true;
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

        QTemporaryDir tmp;
        const fs::path tmpPath = tmp.path().toStdString();
        const Run run = RunProgram({QString::fromStdString(project.string()), "-E", "-S"}, Home(), tmpPath);
        QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors));
        QCOMPARE(run.exitCode, 0);
        // The run-time folder made for the run went with it.
        QVERIFY(fs::is_empty(tmpPath));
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

    // Damaged and foreign files are refused: standard error names the file
    // and the reason, and nothing beside the project is written or changed.
    void refusesWhatIsNotAWholeProject_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        const std::string sample = ReadAll(tolve::test::SourceData("sample.rnd"));
        QByteArray random;
        std::uint32_t seed = 2024;
        for (int i = 0; i < 1024; ++i) {
            seed = seed * 1664525u + 1013904223u;
            random.append(static_cast<char>(seed >> 24));
        }
        QTest::newRow("random bytes") << random << "is not a roundabout project";
        QByteArray utf16("\xFF\xFE", 2);
        for (const char c : sample) {
            utf16.append(c).append('\0');
        }
        QTest::newRow("UTF-16") << utf16 << "is not a roundabout project";
        const std::string header = "[Leg2]\r\n";
        const std::size_t cut = sample.find(header);
        QVERIFY(cut != std::string::npos);
        QTest::newRow("cut after a leg header")
            << QByteArray::fromStdString(sample.substr(0, cut + header.size())) << "[Leg3] is missing";
        QTest::newRow("NUL bytes in a key")
            << QByteArray::fromStdString(ReadAll(tolve::test::TestData("damaged/nul-bytes-in-key.rnd")))
            << "line 56 holds a NUL byte";
    }
    void refusesWhatIsNotAWholeProject()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const fs::path folder = dir.path().toStdString();
        const fs::path project = folder / "site.rnd";
        WriteAll(project, bytes.toStdString());
        WriteAll(folder / "TOLVE Geometry site.12da", "an earlier export\r\n");
        const auto before = Contents(folder);

        const Run run = RunProgram({QString::fromStdString(project.string()), "-E", "-S"}, Home());
        QVERIFY2(run.exitCode != 0, qPrintable(run.errors));
        QVERIFY2(run.errors.contains("The project file could not be read:"), qPrintable(run.errors));
        QVERIFY2(run.errors.contains(QString::fromStdString(project.string())), qPrintable(run.errors));
        QVERIFY2(run.errors.contains(reason), qPrintable(run.errors));
        QVERIFY(Contents(folder) == before);
    }

    // A file cut right after its [TrafficFlow] header reads every flow as 0:
    // the export and the report are still made, and the warning that the
    // file may be incomplete goes to standard error and error.log.
    void incompleteProjectIsWarnedOf()
    {
        QTemporaryDir home;
        QTemporaryDir dir;
        const fs::path project = fs::path(dir.path().toStdString()) / "cut.rnd";
        fs::copy_file(tolve::test::TestData("damaged/cut-after-flows-header.rnd"), project);
        const Run run = RunProgram({QString::fromStdString(project.string()), "-E", "-S"}, home.path().toStdString());
        QCOMPARE(run.exitCode, 0);
        const QString warning = "16 values are missing, the first in section [TrafficFlow], key Leg1_to_Leg1.";
        QVERIFY2(run.errors.contains(warning), qPrintable(run.errors));
        QVERIFY2(run.errors.contains("the file may be incomplete"), qPrintable(run.errors));
        QCOMPARE(run.errors.count(warning), 1);
        for (const char* written : {"TOLVE Geometry cut.12da", "TOLVE Report cut.xml", "TOLVE Report cut.html"}) {
            QVERIFY2(fs::is_regular_file(project.parent_path() / written), written);
        }
        const std::string log = ReadAll(fs::path(home.path().toStdString()) / "TOLVE" / "error.log");
        QVERIFY2(log.find(warning.toStdString()) != std::string::npos, log.c_str());
    }

    // An export into a folder the user cannot write fails with the reason
    // and the file on standard error, not only in error.log.
    void unwritableFolderSaysWhy()
    {
        std::optional<RunAs> user;
        QTemporaryDir home;
        QTemporaryDir dir;
        const fs::path folder = dir.path().toStdString();
        const fs::path project = folder / "site.rnd";
        fs::copy_file(tolve::test::SourceData("sample.rnd"), project);
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            if (nobody == nullptr || nobody->pw_uid == 0) {
                QSKIP("running as root with no ordinary user \"nobody\" to switch to");
            }
            if (!OthersCanRunTheProgram()) {
                QSKIP("the program cannot be run by an ordinary user from where it was built");
            }
            user = RunAs{nobody->pw_uid, nobody->pw_gid};
            // The user may read the project but not write its folder, and
            // has a data folder of its own.
            fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
            fs::permissions(project, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                         fs::perms::others_read);
            fs::permissions(home.path().toStdString(), fs::perms::all);
        } else {
            fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
            if (::access(folder.c_str(), W_OK) == 0) {
                fs::permissions(folder, fs::perms::owner_all);
                QSKIP("this user can write a read-only folder");
            }
        }
        const auto before = Contents(folder);
        const Run run =
            RunProgram({QString::fromStdString(project.string()), "-E", "-S"}, home.path().toStdString(), {}, user);
        fs::permissions(folder, fs::perms::owner_all);
        QVERIFY2(run.exitCode != 0, qPrintable(run.errors));
        QVERIFY2(run.errors.contains("Permission denied"), qPrintable(run.errors));
        QVERIFY2(run.errors.contains(QString::fromStdString((folder / "TOLVE Geometry site.12da").string())),
                 qPrintable(run.errors));
        QVERIFY(Contents(folder) == before);
    }

    // A report that fails says why on standard error: flows that each fit
    // the flow grid but whose total does not fit the report's counts.
    void reportFailureSaysWhy()
    {
        QTemporaryDir dir;
        const fs::path project = fs::path(dir.path().toStdString()) / "site.rnd";
        std::string sample = ReadAll(tolve::test::SourceData("sample.rnd"));
        const std::string key = "Leg1_to_Leg3=";
        const std::size_t at = sample.find(key);
        QVERIFY(at != std::string::npos);
        sample.replace(at, sample.find("\r\n", at) - at, key + "2147483647");
        WriteAll(project, sample);
        const Run run = RunProgram({QString::fromStdString(project.string()), "-E", "-S"}, Home());
        QVERIFY(run.exitCode != 0);
        const QString head = "Generate XML Report failed:\n" + QString::fromStdString(project.string()) + "\n";
        const qsizetype shown = run.errors.indexOf(head);
        QVERIFY2(shown >= 0, qPrintable(run.errors));
        // The reason follows the file name.
        QVERIFY2(run.errors.mid(shown + head.size()).trimmed().size() > 0, qPrintable(run.errors));
    }

    // A path the fitting cannot make is recorded in error.log with its legs
    // and type, not on standard error. The hand-made project lacks keys a
    // saved project holds, so the one thing the run says is that warning.
    void failedPathFitIsLoggedNotPrinted()
    {
        QTemporaryDir home;
        QTemporaryDir dir;
        const fs::path project = fs::path(dir.path().toStdString()) / "fit.rnd";
        fs::copy_file(tolve::test::TestData("failed_path_fit.rnd"), project);
        const Run run = RunProgram({QString::fromStdString(project.string()), "-E", "-S"}, home.path().toStdString());
        QCOMPARE(run.exitCode, 0);
        const QString warning = "TOLVE: Project file \"" + QString::fromStdString(project.string()) +
                                "\": 25 values are missing, the first in section [CentreArea], key "
                                "CentreIslandEdgeType.\r\nThey were read as default values; the file may be "
                                "incomplete.\n";
        QCOMPARE(run.errors, warning);
        const std::string log = ReadAll(fs::path(home.path().toStdString()) / "TOLVE" / "error.log");
        QVERIFY2(log.find("Description: Cannot generate CAL path from leg 2  to  1 - Feature not yet implemented\r\n") !=
                     std::string::npos,
                 log.c_str());
        QVERIFY2(log.find("FromLeg=2  ToLeg=1  PathType=1 (CAL)\r\n") != std::string::npos, log.c_str());
        QVERIFY(log.find("Description: unknown") == std::string::npos);
    }
};

QTEST_GUILESS_MAIN(CommandLineExportTest)
#include "command_line_export_test.moc"
