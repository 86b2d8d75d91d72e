// The New project dialog: its listing, label, buttons, list events and the
// close box.

#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <fstream>

#include "app_test_support.h"
#include "dialogs/new_project_form.h"

using namespace tolve;
namespace fs = std::filesystem;

// Each test builds its own NewForm over a fresh temporary folder, and the data folder is isolated
// once for the whole run, so the fallback listing in missingFolderListsTheUserDataFolder reads a
// test folder.
class NewProjectFormTest : public QObject {
    Q_OBJECT

    std::unique_ptr<tolve::test::IsolatedDataFolder> data_;
    // Replaced in init(), so every test starts from the same four files; the QTemporaryDir removes
    // the previous folder when it is destroyed.
    std::unique_ptr<QTemporaryDir> dir_;
    fs::path Dir() const { return dir_->path().toStdString(); }
    // Writes a one-line section header so each file is non-empty; the listing tests depend only on
    // the file names.
    void Touch(const std::string& name) { std::ofstream(Dir() / name) << "[CentreArea]\n"; }

    // Collects the rows top to bottom, so comparing the result also checks the order of the
    // listing.
    static QStringList Names(const NewForm& form)
    {
        QStringList names;
        for (int i = 0; i < form.lstviewNew()->count(); ++i) {
            names << form.lstviewNew()->item(i)->text();
        }
        return names;
    }

private slots:
    void initTestCase() { data_ = std::make_unique<tolve::test::IsolatedDataFolder>(); }
    // Two .rnd files, a .txt and a dot-prefixed .rnd; the expected listings show that the dot file
    // is left out and the .txt is kept.
    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        Touch("Urban 1.rnd");
        Touch("Rural 1.rnd");
        Touch("notes.txt");
        Touch(".hidden.rnd");
    }

    void listsTheFolderInNameOrder()
    {
        NewForm form;
        form.SetTemplatePath(Dir());
        QCOMPARE(form.windowTitle(), QStringLiteral("New "));
        // A case-insensitive name order: by character code 'R' sorts before 'n', yet "notes.txt"
        // comes first here.
        QCOMPARE(Names(form), (QStringList{"notes.txt", "Rural 1.rnd", "Urban 1.rnd"}));
        // Loading makes the first row current, which is what Return acts on when the user picks no
        // row.
        QCOMPARE(form.lstviewNew()->currentRow(), 0);
        form.lstviewNew()->setCurrentRow(1);
        // The label follows the current row and shows its full path, not just the name.
        QCOMPARE(form.labPath()->text().toStdString(), (Dir() / "Rural 1.rnd").string());
        form.cmdButton(NewForm::LoadSelection)->click();
        QCOMPARE(form.TemplateSelected(), Dir() / "Rural 1.rnd");
        // LoadSelection sets only the template; the Cancel and Open Existing flags stay false.
        QVERIFY(!form.CancelClicked() && !form.OpenExistingClicked());
        QCOMPARE(form.cmdButton(NewForm::StartWithBlank)->text(), QStringLiteral("Start with &Blank"));
        QCOMPARE(form.cmdButton(NewForm::OpenExisting)->text(), QStringLiteral("&Open Existing ..."));
    }

    void missingFolderListsTheUserDataFolder()
    {
        NewForm form;
        // A folder that does not exist gives the user data folder's listing rather than an empty
        // list; default.ini is present in the isolated data folder.
        form.SetTemplatePath(Dir() / "no such folder");
        QCOMPARE(form.ListedFolder(), UserDataFolder());
        // The label holds the current row's full path, so only its folder prefix is known here.
        QVERIFY(form.labPath()->text().startsWith(QString::fromStdString(UserDataFolder().string())));
        QVERIFY(Names(form).contains("default.ini"));
    }

    void emptyFolderDisablesLoading()
    {
        const fs::path empty = Dir() / "empty";
        fs::create_directory(empty);
        NewForm form;
        form.SetTemplatePath(empty);
        QCOMPARE(form.lstviewNew()->count(), 0);
        // With nothing to load, LoadSelection is disabled and the label shows only the folder.
        QVERIFY(!form.cmdButton(NewForm::LoadSelection)->isEnabled());
        QCOMPARE(form.labPath()->text().toStdString(), empty.string());
        // Return on an empty list neither picks a template nor counts as Cancel.
        QTest::keyClick(form.lstviewNew(), Qt::Key_Return);
        QVERIFY(form.TemplateSelected().empty());
        QVERIFY(!form.CancelClicked());
        // Loading again enables every button.
        form.SetTemplatePath(Dir());
        QVERIFY(form.cmdButton(NewForm::LoadSelection)->isEnabled());
    }

    void doubleClicksLoadOnlyAFile()
    {
        NewForm form;
        form.SetTemplatePath(Dir());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QListWidget* list = form.lstviewNew();
        // Row 2 is "Urban 1.rnd" under the name order checked in listsTheFolderInNameOrder.
        const QPoint onItem = list->visualItemRect(list->item(2)).center();
        // Near the viewport's bottom-right corner, below the three rows; the next line confirms no
        // item is there.
        const QPoint onSpace(list->viewport()->width() - 5, list->viewport()->height() - 5);
        QVERIFY(list->itemAt(onSpace) == nullptr);

        // Select an item, then click empty space: a double-click off every item must neither load
        // nor hide the dialog.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, onItem);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, onSpace);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, onSpace);
        QVERIFY(form.isVisible());
        QVERIFY(form.TemplateSelected().empty());

        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, onItem);
        QCOMPARE(form.labPath()->text().toStdString(), (Dir() / "Urban 1.rnd").string());
        // A double-click on the row loads that file and hides the dialog.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, onItem);
        QCOMPARE(form.TemplateSelected(), Dir() / "Urban 1.rnd");
        QVERIFY(!form.isVisible());
    }

    void enterInTheListLoadsTheSelection()
    {
        NewForm form;
        form.SetTemplatePath(Dir());
        // No row is picked by hand, so Return loads the first row, made current on loading.
        QTest::keyClick(form.lstviewNew(), Qt::Key_Return);
        QCOMPARE(form.TemplateSelected(), Dir() / "notes.txt");
    }

    void cancelKeepsTheEarlierTemplateAndBlankClearsIt()
    {
        NewForm form;
        form.SetTemplatePath(Dir());
        form.cmdButton(NewForm::LoadSelection)->click();
        const fs::path earlier = form.TemplateSelected();
        // Each SetTemplatePath starts a new showing; the template chosen before it survives a
        // Cancel.
        form.SetTemplatePath(Dir());
        form.cmdButton(NewForm::Cancel)->click();
        QVERIFY(form.CancelClicked());
        QCOMPARE(form.TemplateSelected(), earlier);
        form.SetTemplatePath(Dir());
        // A new showing clears the Cancel flag left by the previous one.
        QVERIFY(!form.CancelClicked());
        form.cmdButton(NewForm::StartWithBlank)->click();
        QVERIFY(form.TemplateSelected().empty());
        form.SetTemplatePath(Dir());
        form.cmdButton(NewForm::OpenExisting)->click();
        QVERIFY(form.OpenExistingClicked());
    }

    void closeBoxMeansCancel()
    {
        NewForm form;
        form.SetTemplatePath(Dir());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // close() returns true, so the close is accepted; it is recorded as Cancel, and no
        // template was loaded on this form.
        QVERIFY(form.close());
        QVERIFY(form.CancelClicked());
        QVERIFY(form.TemplateSelected().empty());
        // Esc presses nothing.
        form.SetTemplatePath(Dir());
        form.show();
        // The dialog stays shown and no flag is set.
        QTest::keyClick(&form, Qt::Key_Escape);
        QVERIFY(form.isVisible());
        QVERIFY(!form.CancelClicked());
    }
};

QTEST_MAIN(NewProjectFormTest)
#include "new_project_form_test.moc"
