// The accident costs and file locations dialogs driven as a user would.
#include <QtTest>

#include <QPushButton>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>

#include "dialog_test_support.h"
#include "dialogs/acc_user_setup_form.h"
#include "dialogs/general_user_setup_form.h"
#include "model/file_object.h"

using namespace tolve;
namespace fs = std::filesystem;
using tolve::test::Activate;
using tolve::test::Type;

namespace {

std::string ReadFile(const fs::path& p)
{
    std::ifstream in(p);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace

class SetUpDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void costTexts()
    {
        for (auto [text, ok] : {std::pair{"0", true}, {"12.4", true}, {"1e3", true}, {" 5 ", true}, {"-1", false},
                                {"abc", false}, {"12abc", false}, {"", false}, {"1,000", false}}) {
            // Each row pairs an input with whether ParseCost accepts it: surrounding spaces and an
            // exponent are accepted, while a minus sign, trailing letters, an empty text and a
            // thousands comma are all rejected.
            QCOMPARE(AccUserSetupForm::ParseCost(text).has_value(), ok);
        }
        // CostText shows whole units, rounding half up: 12.4 gives "12" and 12.5 gives "13".
        QCOMPARE(AccUserSetupForm::CostText(12.4), std::string("12"));
        QCOMPARE(AccUserSetupForm::CostText(12.5), std::string("13"));
    }

    // In DefaultsSetup mode the form edits only the defaults object and saves it to its file on
    // OK, while the project object passed alongside stays unchanged.
    void defaultsShownInRowOrderAndEdited()
    {
        QTemporaryDir dir;
        test::ScriptedPrompt prompt;
        SettingsClass defaults;
        // The defaults file lies inside the temporary folder, so the save on OK writes there and
        // is removed with the folder.
        defaults.SetDefFilename(fs::path(dir.path().toStdString()) / "default.ini");
        SettingsClass project;
        AccUserSetupForm form(prompt);
        form.SetSetupType(AccUserSetupForm::DefaultsSetup);
        form.SetDefSettings(&defaults);
        form.SetOpSettings(&project);
        Activate(form);
        QCOMPARE(form.windowTitle(), QStringLiteral("TOLVE Default Setup - Accident Parameters"));
        // Button 2 reads Reset in defaults mode and Apply Defaults in project mode, as the project
        // test below checks.
        QCOMPARE(form.cmdButton(2)->text(), QStringLiteral("Reset"));
        // Top to bottom: rear-end, entering, single vehicle before and after,
        // sideswipe, exiting, other.
        QStringList shown;
        // Indices are visited in the order the rows appear on screen; index 2 is the top row and
        // may sit at y 0, so only it is allowed a zero position.
        for (int i : {2, 3, 0, 1, 4, 5, 6}) {
            QVERIFY(form.txtData(i)->y() > (i == 2 ? -1 : 0));
            shown << form.txtData(i)->text();
        }
        // A freshly constructed SettingsClass supplies these costs, one per row in screen order.
        QCOMPARE(shown.join(' '), QStringLiteral("29600 70100 285000 166600 75600 94900 139500"));
        QVERIFY(form.txtData(2)->y() < form.txtData(3)->y() && form.txtData(3)->y() < form.txtData(0)->y());
        QVERIFY(form.cmdButton(0)->hasFocus());

        // Return commits the field, and the shown text is rounded at once: 12.4 becomes "12", and
        // the stored cost is 12.0 after OK.
        Type(form.txtData(2), "12.4");
        QTest::keyClick(form.txtData(2), Qt::Key_Return);
        QCOMPARE(form.txtData(2)->text(), QStringLiteral("12"));
        // Tab commits the field as Return does, so "1e3" is shown as "1000".
        Type(form.txtData(3), "1e3");
        QTest::keyClick(form.txtData(3), Qt::Key_Tab);
        QCOMPARE(form.txtData(3)->text(), QStringLiteral("1000"));
        // Each rejected entry raises exactly one message and puts back the last valid value,
        // 75600, so the loop starts every pass from the same text.
        for (const char* bad : {"-1", "abc", "12abc", ""}) {
            prompt.Clear();
            Type(form.txtData(4), bad);
            QTest::keyClick(form.txtData(4), Qt::Key_Return);
            QCOMPARE(prompt.messages.size(), std::size_t(1));
            QCOMPARE(prompt.messages[0].text, std::string("Error: Invalid data. A positive numeric value is expected"));
            QCOMPARE(prompt.messages[0].title, std::string("Invalid Data"));
            QCOMPARE(form.txtData(4)->text(), QStringLiteral("75600"));
        }
        // Escape neither closes the form nor undoes the typed "0"; that value is still saved by OK
        // below.
        Type(form.txtData(6), "0");
        QTest::keyClick(form.txtData(6), Qt::Key_Escape);
        QVERIFY(form.isVisible());
        QTest::mouseClick(form.cmdButton(0), Qt::LeftButton);
        QVERIFY(!form.isVisible());
        QCOMPARE(defaults.RearEndAccCost(), 12.0);
        QCOMPARE(defaults.EntCirAccCost(), 1000.0);
        QCOMPARE(defaults.OtherAccCost(), 0.0);
        // OK writes the defaults file as well as the object, so the new entering cost 1000 is
        // found in its text.
        QVERIFY(ReadFile(defaults.DefFilename()).find("1000") != std::string::npos);
        // The project is not touched.
        QCOMPARE(project.RearEndAccCost(), 29600.0);
        QVERIFY(!project.IsDirty());
    }

    // Reset is undone by Cancel and by closing the window, and only kept by OK, which also creates
    // the defaults file.
    void resetCancelAndResetOK()
    {
        QTemporaryDir dir;
        test::ScriptedPrompt prompt;
        SettingsClass defaults;
        defaults.SetDefFilename(fs::path(dir.path().toStdString()) / "default.ini");
        defaults.SetRearEndAccCost(5);
        AccUserSetupForm form(prompt);
        form.SetDefSettings(&defaults);
        form.SetSetupType(AccUserSetupForm::DefaultsSetup);
        // Pass 0 ends with Cancel, pass 1 with close(), and pass 2 leaves the form open so the OK
        // click after the loop applies the reset.
        for (int way = 0; way < 3; ++way) {
            Activate(form);
            // Reset replaces the stored 5 with the built-in 29600 in the field only; the settings
            // object is not yet changed.
            QTest::mouseClick(form.cmdButton(2), Qt::LeftButton);
            QCOMPARE(form.txtData(2)->text(), QStringLiteral("29600"));
            if (way == 0) {
                QTest::mouseClick(form.cmdButton(1), Qt::LeftButton);
            } else if (way == 1) {
                form.close();
            }
            // After Cancel or close the object still holds 5 and no file has been written.
            if (way < 2) {
                QCOMPARE(defaults.RearEndAccCost(), 5.0);
                QVERIFY(!fs::exists(defaults.DefFilename()));
            }
        }
        QTest::mouseClick(form.cmdButton(0), Qt::LeftButton);
        QCOMPARE(defaults.RearEndAccCost(), 29600.0);
        QVERIFY(fs::exists(defaults.DefFilename()));
    }

    // In project mode Apply Defaults copies the defaults into the fields only; the project is
    // changed and marked dirty only when OK is clicked, and the defaults keep their value.
    void projectModeAppliesDefaultsAndMarksChanged()
    {
        test::ScriptedPrompt prompt;
        SettingsClass defaults;
        defaults.SetSideSwipeAccCost(1234);
        SettingsClass project;
        AccUserSetupForm form(prompt);
        form.SetSetupType(AccUserSetupForm::ProjectSetup);
        form.SetDefSettings(&defaults);
        form.SetOpSettings(&project);
        Activate(form);
        QCOMPARE(form.windowTitle(), QStringLiteral("Accident Parameters for this Project"));
        QCOMPARE(form.cmdButton(2)->text(), QStringLiteral("Apply Defaults"));
        QTest::mouseClick(form.cmdButton(2), Qt::LeftButton);
        QCOMPARE(form.txtData(4)->text(), QStringLiteral("1234"));
        // Applying defaults alone has not dirtied the project.
        QVERIFY(!project.IsDirty());
        QTest::mouseClick(form.cmdButton(0), Qt::LeftButton);
        QCOMPARE(project.SideSwipeAccCost(), 1234.0);
        QVERIFY(project.IsDirty());
        QCOMPARE(defaults.SideSwipeAccCost(), 1234.0);
    }

    // ---- file locations

    void folderChecksAndCreation()
    {
        QTemporaryDir dir;
        const fs::path root = dir.path().toStdString();
        test::ScriptedPrompt prompt;
        SettingsClass project;
        project.SetDataDir(root);
        project.SetTemplateDir(root);
        project.SetRearEndAccCost(1);
        // The project is made dirty beforehand, so the check at the end shows that saving the
        // folders keeps this earlier change.
        project.AccidentSettings()->MakeDirty();
        SettingsClass defaults;
        defaults.SetDefFilename(root / "default.ini");
        GeneralUserSetupForm form(prompt);
        form.SetSettings(&project);
        form.SetDefaults(&defaults);
        Activate(form);
        QCOMPARE(form.windowTitle(), QStringLiteral("TOLVE Default Setup - File Locations"));
        QCOMPARE(form.txtData(0)->text(), QString::fromStdString(root.string()));

        // Both invalid: only the data message, focus on the data field.
        Type(form.txtData(0), "");
        // This folder lies two levels below the temporary folder and neither level exists.
        Type(form.txtData(1), (root / "a" / "b").string().c_str());
        // The data folder is checked first and the check stops at the first failure, so one
        // message is shown, the form stays open and focus returns to the data field.
        QTest::mouseClick(form.cmdButton(0), Qt::LeftButton);
        QVERIFY(form.isVisible());
        QCOMPARE(prompt.messages.size(), std::size_t(1));
        QCOMPARE(prompt.messages[0].text, std::string("     Error: The specified data directory is invalid.     "));
        QCOMPARE(prompt.messages[0].title, std::string("Invalid Directory Name"));
        QVERIFY(form.txtData(0)->hasFocus());
        // Two levels below an existing folder: invalid.
        prompt.Clear();
        // With the data folder valid the template folder is now the one reported, and the check
        // creates no part of the missing path.
        Type(form.txtData(0), root.string().c_str());
        QTest::mouseClick(form.cmdButton(0), Qt::LeftButton);
        QCOMPARE(prompt.messages.at(0).text, std::string("     Error: The specified template directory is invalid.     "));
        QVERIFY(!fs::exists(root / "a"));

        // One level below: valid, nothing left behind by the check, then the
        // question; Yes creates it.
        prompt.Clear();
        const fs::path fresh = root / "new templates";
        // The path is padded with spaces; TemplateDir later equals the unpadded path, so the form
        // trims the text.
        Type(form.txtData(1), ("  " + fresh.string() + "  ").c_str());
        // The scripted answer true is Yes to the create question.
        prompt.answers = {true};
        QTest::mouseClick(form.cmdButton(0), Qt::LeftButton);
        QVERIFY(!form.isVisible());
        QCOMPARE(prompt.questions.size(), std::size_t(1));
        QCOMPARE(prompt.questions[0].text,
                 std::string("The specified template directory does not exist. Do you want to create it now?"));
        QVERIFY(fs::is_directory(fresh));
        // OK stores the template folder in both the project and the defaults, and writes the
        // defaults file.
        QCOMPARE(project.TemplateDir(), fresh);
        QCOMPARE(defaults.TemplateDir(), fresh);
        QVERIFY(ReadFile(root / "default.ini").find("new templates") != std::string::npos);
        // The project's other settings keep their change.
        QVERIFY(project.IsDirty());
        QCOMPARE(project.RearEndAccCost(), 1.0);
    }

    // Answering No to creating a missing template folder leaves it absent, an existing folder with
    // content is left as it was, and the new path is still stored.
    void checkRemovesOnlyAFolderItCreated()
    {
        QTemporaryDir dir;
        const fs::path root = dir.path().toStdString();
        const fs::path existing = root / "existing";
        fs::create_directory(existing);
        // A file inside the existing folder shows whether the check removes anything it did not
        // create.
        std::ofstream(existing / "keep.txt") << "x";
        test::ScriptedPrompt prompt;
        SettingsClass project;
        GeneralUserSetupForm form(prompt);
        form.SetSettings(&project);
        Activate(form);
        Type(form.txtData(0), existing.string().c_str());
        const fs::path fresh = root / "fresh";
        Type(form.txtData(1), fresh.string().c_str());
        prompt.answers = {false};
        QTest::mouseClick(form.cmdButton(0), Qt::LeftButton);
        QVERIFY(fs::exists(existing / "keep.txt"));
        QVERIFY(!fs::exists(fresh));
        // The path is stored even though the folder was not created.
        QCOMPARE(project.TemplateDir(), fresh);
    }

    // The browse buttons ask the prompt for a folder, starting from the field's current path, and
    // write its answer into the field; Escape does not close the form, and closing it keeps the
    // project's data folder.
    void browseAndCancel()
    {
        QTemporaryDir dir;
        test::ScriptedPrompt prompt;
        SettingsClass project;
        project.SetDataDir("/somewhere");
        GeneralUserSetupForm form(prompt);
        form.SetSettings(&project);
        Activate(form);
        // Button 2 browses for the data folder; with no answer scripted the field keeps its text.
        QTest::mouseClick(form.cmdButton(2), Qt::LeftButton);
        QCOMPARE(prompt.browseTitles.at(0), std::string("Select directory"));
        QCOMPARE(prompt.browseCurrent.at(0), fs::path("/somewhere"));
        QCOMPARE(form.txtData(0)->text(), QStringLiteral("/somewhere"));
        prompt.browseAnswer = fs::path(dir.path().toStdString());
        // Button 4 browses for the template folder and takes the scripted answer.
        QTest::mouseClick(form.cmdButton(4), Qt::LeftButton);
        QCOMPARE(form.txtData(1)->text(), dir.path());
        QTest::keyClick(&form, Qt::Key_Escape);
        QVERIFY(form.isVisible());
        form.close();
        QVERIFY(!form.isVisible());
        QCOMPARE(project.DataDir(), fs::path("/somewhere"));
    }
};

// QTEST_MAIN supplies main, which creates the application and runs each private slot as a test.
QTEST_MAIN(SetUpDialogsTest)
#include "set_up_dialogs_test.moc"
