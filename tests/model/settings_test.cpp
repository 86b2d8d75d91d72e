/*
 * Tests SettingsClass reading and writing its INI file: the defaults when the file is missing, the
 * per-key rules for costs and view values, the exact text a save writes, round trips, failed
 * saves, dirty flags and copies. The fixture points the process-wide user data and program folders
 * at a fresh temporary folder, because the folder and help-file defaults are built from them, and
 * TearDown puts the saved folders back. Load writes the given text over default.ini and loads it,
 * so each call starts from only that text. The SettingsFlagsTest cases use no fixture and touch no
 * real file.
 */
#include "model/settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <unistd.h>

#include "geometry/constants.h"
#include "geometry/run_time_error.h"
#include "model/process_globals.h"
#include "model/utility_file_ops.h"
#include "temp_folder.h"

namespace tolve {
namespace {

namespace fs = std::filesystem;

// A data folder D with data/ and templates/, a program folder P, and
// default.ini in D; the process-wide folders are restored afterwards.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder name holds the process id and the test name, so every test starts from an
        // empty folder of its own.
        root_ = FreshTestFolder("tolve_settings_");
        data_ = root_ / "D";
        program_ = root_ / "P";
        fs::create_directories(data_ / "data");
        fs::create_directories(data_ / "templates");
        // The help folder exists so a test can add or remove TolveHelp.chm, and that file decides
        // which help file name is the default.
        fs::create_directories(program_ / "data" / "help");
        // Saved before the two setters below, or TearDown would restore the test's own folders
        // instead of the ones other tests expect.
        savedData_ = UserDataFolder();
        savedProgram_ = ProgramFolder();
        SetUserDataFolder(data_);
        SetProgramFolder(program_);
        // Only a path here; no file exists until Load or WriteBytes writes one.
        ini_ = data_ / "default.ini";
    }
    void TearDown() override
    {
        // The folders are restored before the files are removed, so no process-wide folder is left
        // pointing at a deleted place.
        SetUserDataFolder(savedData_);
        SetProgramFolder(savedProgram_);
        fs::remove_all(root_);
    }

    // Loads settings from an INI text with the given sections.
    SettingsClass Load(const std::string& text)
    {
        // Truncates and rewrites the file, so the cases of a loop never see an earlier case's
        // text.
        WriteBytes(ini_, text);
        SettingsClass s;
        s.SetDefFilename(ini_);
        s.LoadDataFromFile();
        return s;
    }

    fs::path root_, data_, program_, ini_, savedData_, savedProgram_;
};

TEST_F(SettingsTest, MissingDefaultIniGivesTheDefaults)
{
    // Both states are checked in one test because the help default is chosen from whether
    // TolveHelp.chm exists when the settings load.
    for (bool helpInstalled : {true, false}) {
        if (helpInstalled) {
            WriteBytes(program_ / "data" / "help" / "TolveHelp.chm", "chm");
        } else {
            fs::remove(program_ / "data" / "help" / "TolveHelp.chm");
        }
        SettingsClass s;
        // A cost set before a load that finds no file is expected to survive, while the costs not
        // set read as the built-in values.
        s.SetSideSwipeAccCost(1);
        s.SetDefFilename(data_ / "none.ini");
        s.LoadDataFromFile();
        EXPECT_EQ(s.DataDir(), data_ / "data");
        EXPECT_EQ(s.TemplateDir(), data_ / "templates");
        EXPECT_EQ(s.HelpFilename(), fs::path(helpInstalled ? "help/TolveHelp.chm" : "help/readme.htm"));
        EXPECT_EQ(s.Editor(), "notepad.exe");
        EXPECT_EQ(s.SideSwipeAccCost(), 1);
        EXPECT_EQ(s.OtherAccCost(), 139500);
        EXPECT_EQ(s.ViewSettings()->ScaleFactor(), 1000);
        EXPECT_EQ(s.ViewSettings()->Direction(), 0);
        EXPECT_TRUE(s.ViewSettings()->ShowNorth());
        EXPECT_TRUE(s.ViewSettings()->ShowLegNumbers());
        EXPECT_FALSE(s.IsDirty());
        // Loading never creates the file it could not find.
        EXPECT_FALSE(fs::exists(data_ / "none.ini"));
    }
}

TEST_F(SettingsTest, FirstRunDefaultIniReadsAsTheDefaults)
{
    WriteBytes(program_ / "data" / "help" / "TolveHelp.chm", "chm");
    // FirstRunDefaultIniText gives the text a first run writes; the two giveway costs are compared
    // with a freshly built SettingsClass rather than with literals.
    SettingsClass s = Load(UtilityFileOps::FirstRunDefaultIniText(data_));
    SettingsClass built;
    EXPECT_EQ(s.DataDir(), data_ / "data");
    EXPECT_EQ(s.TemplateDir(), data_ / "templates");
    EXPECT_EQ(s.HelpFilename(), fs::path("help/TolveHelp.chm"));
    EXPECT_EQ(s.Editor(), "notepad.exe");
    EXPECT_EQ(s.SVeh_PriorToGivewayLineAccCost(), built.SVeh_PriorToGivewayLineAccCost());
    EXPECT_EQ(s.SVeh_AfterTheGivewayLineAccCost(), built.SVeh_AfterTheGivewayLineAccCost());
    EXPECT_EQ(s.RearEndAccCost(), 29600);
    EXPECT_EQ(s.EntCirAccCost(), 70100);
    EXPECT_EQ(s.SideSwipeAccCost(), 75600);
    EXPECT_EQ(s.ExitCirAccCost(), 94900);
    EXPECT_EQ(s.OtherAccCost(), 139500);
    EXPECT_EQ(s.ViewSettings()->ScaleFactor(), 1000);
    EXPECT_EQ(s.ViewSettings()->Direction(), 0);
}

TEST_F(SettingsTest, FoldersThatDoNotExistLoadAsTheDataFolderDefaults)
{
    fs::create_directories(root_ / "mine");
    // DataDir names a folder that exists and TemplateDir one that does not, so only the template
    // folder falls back to its default; the editor name is trimmed of spaces.
    SettingsClass s = Load("[DEF_General]\r\nDataDir=" + (root_ / "mine").string() + "\r\nTemplateDir=" +
                           (root_ / "gone").string() + "\r\nDefaultEditor=  vi \r\n");
    EXPECT_EQ(s.DataDir(), root_ / "mine");
    EXPECT_EQ(s.TemplateDir(), data_ / "templates");
    EXPECT_EQ(s.Editor(), "vi");
}

TEST_F(SettingsTest, CostLoadRules)
{
    // Negative, non-numeric, empty, missing and comma-decimal values all give the built-in 29600,
    // while zero, an exponent form and a space-padded decimal are accepted as written.
    struct Case {
        const char* stored; // nullptr: key missing
        double cost;
    } cases[] = {{"-5", 29600}, {"word", 29600}, {"", 29600}, {nullptr, 29600},
                 {"0", 0},      {"2.5E5", 250000}, {" 1200.5 ", 1200.5}, {"1,5", 29600}};
    for (const Case& c : cases) {
        SettingsClass s =
            Load(c.stored ? "[DEF_AccidentCost]\r\nRearEnd_AccidentCost=" + std::string(c.stored) + "\r\n" : "");
        EXPECT_EQ(s.RearEndAccCost(), c.cost) << (c.stored ? c.stored : "(missing)");
        // Checked in every case to show that a bad RearEnd key leaves the other costs at their own
        // values.
        EXPECT_EQ(s.EntCirAccCost(), 70100);
    }
    // A key that is not usable keeps the cost held, not the built-in one.
    WriteBytes(ini_, "[DEF_AccidentCost]\r\nOther_AccidentCost=x\r\n");
    // The cost part is loaded on its own from a FileObject, so the 42 held before is what an
    // unusable key has to leave in place.
    FileObject f;
    f.SetFileName(ini_);
    AccidentSettingsClass costs;
    costs.SetOtherAccCost(42);
    costs.LoadDataFromFile(f);
    EXPECT_EQ(costs.OtherAccCost(), 42);
}

TEST_F(SettingsTest, ViewLoadRules)
{
    // A scale that is not above zero or that overflows gives 1000. A "0" or "-1" flag reads as
    // false, while a non-numeric, empty, "2" or "0.5" flag reads as true. A direction is brought
    // into the range 0 to 2 pi, so -0.5 becomes 2 pi - 0.5 and 7 becomes 7 - 2 pi. A value only a
    // few 1e-15 below 2 pi is expected within 1e-12 of 0. Spaces around "=" are accepted.
    struct Case {
        const char* lines;
        double scale;
        double direction;
        bool north;
        bool legNumbers;
    } cases[] = {
        {"", 1000, 0, true, true},
        {"Scale=-1\r\nShowNorth=0\r\nShowLegNo=-1\r\n", 1000, 0, false, false},
        {"Scale=0\r\nShowNorth=word\r\nShowLegNo=\r\n", 1000, 0, true, true},
        {"Scale=1e999\r\nDirection=1e999\r\n", 1000, 0, true, true},
        {"Scale=250.5\r\nDirection = 1.5\r\nShowNorth=2\r\nShowLegNo=0.5\r\n", 250.5, 1.5, true, true},
        {"Direction=-0.5\r\n", 1000, TwoPi - 0.5, true, true},
        {"Direction=7\r\n", 1000, 7 - TwoPi, true, true},
        {"Direction=6.28318530717958\r\n", 1000, 0, true, true},
    };
    for (const Case& c : cases) {
        SettingsClass s = Load("[DEF_VIEW]\r\n" + std::string(c.lines));
        const ViewSettingsClass& v = *s.ViewSettings();
        EXPECT_EQ(v.ScaleFactor(), c.scale) << c.lines;
        EXPECT_NEAR(v.Direction(), c.direction, 1e-12) << c.lines;
        EXPECT_EQ(v.ShowNorth(), c.north) << c.lines;
        EXPECT_EQ(v.ShowLegNumbers(), c.legNumbers) << c.lines;
        // A load is expected to leave the view part not dirty.
        EXPECT_FALSE(v.IsDirty());
    }
}

TEST_F(SettingsTest, NewDefaultIniHasThreeSectionsInOrderWithCrLf)
{
    // No file exists yet, so the save writes the three sections in a fixed order. Costs are
    // written as whole numbers (166600.4 gives 166600), the scale is rounded (562.5 gives 563),
    // the direction has ten decimals, and the flags are written as 1 or 0.
    SettingsClass s;
    s.SetDefFilename(ini_);
    s.SetDataDir("/d/data");
    s.SetTemplateDir("/d/templates");
    s.SetHelpFilename("help/readme.htm");
    s.SetEditor("notepad.exe");
    s.SetSVeh_AfterTheGivewayLineAccCost(166600.4);
    s.ViewSettings()->SetScaleFactor(562.5);
    s.ViewSettings()->SetDirection(0.12345678901234);
    s.ViewSettings()->SetShowLegNumbers(false);
    s.SaveDataToFile();
    EXPECT_EQ(ReadBytes(ini_), "[DEF_General]\r\n"
                               "DataDir=/d/data\r\n"
                               "TemplateDir=/d/templates\r\n"
                               "HelpFile=help/readme.htm\r\n"
                               "DefaultEditor=notepad.exe\r\n"
                               "[DEF_AccidentCost]\r\n"
                               "SVeh_AccidentCost_PriorToGiveway=285000\r\n"
                               "SVeh_AccidentCost_AfterTheGiveway=166600\r\n"
                               "RearEnd_AccidentCost=29600\r\n"
                               "EntCir_AccidentCost=70100\r\n"
                               "SideSwipe_AccidentCost=75600\r\n"
                               "ExitCir_AccidentCost=94900\r\n"
                               "Other_AccidentCost=139500\r\n"
                               "[DEF_VIEW]\r\n"
                               "Scale=563\r\n"
                               "Direction=0.1234567890\r\n"
                               "ShowNorth=1\r\n"
                               "ShowLegNo=0\r\n");
    EXPECT_TRUE(s.IsDirty()); // saving leaves the flags to the caller
}

TEST_F(SettingsTest, SavingRewritesKeysInPlaceAndKeepsOtherSections)
{
    // An unrelated section comes first. The keys of DEF_VIEW are expected to be rewritten where
    // they stand, without the spaces around "=", the missing flag keys are added to that section,
    // and the missing sections follow it.
    const std::string text = "[DEF_SelectAllVPathsFromLegDetailsForm]\r\nLeg=2\r\n"
                             "[DEF_VIEW]\r\nScale = 500\r\nDirection = 0.0\r\n";
    WriteBytes(ini_, text);
    SettingsClass s;
    s.SetDefFilename(ini_);
    s.LoadDataFromFile();
    s.SaveDataToFile();
    const std::string saved = ReadBytes(ini_);
    // rfind with start 0 matches only at position 0, so this checks that the saved text begins
    // with exactly this block.
    EXPECT_EQ(saved.rfind("[DEF_SelectAllVPathsFromLegDetailsForm]\r\nLeg=2\r\n"
                          "[DEF_VIEW]\r\nScale=500\r\nDirection=0.0000000000\r\nShowNorth=1\r\nShowLegNo=1\r\n"
                          "[DEF_General]\r\n",
                          0),
              0u)
        << saved;
    EXPECT_NE(saved.find("[DEF_AccidentCost]"), std::string::npos);
}

TEST_F(SettingsTest, NegativeNorthDirectionSurvivesARoundTrip)
{
    SettingsClass s;
    s.SetDefFilename(ini_);
    s.ViewSettings()->SetDirection(-Pi / 4);
    s.SaveDataToFile();
    // -pi/4 is written as 2 pi - pi/4 = 5.4977871438, the value brought into the range 0 to 2 pi.
    EXPECT_NE(ReadBytes(ini_).find("Direction=5.4977871438\r\n"), std::string::npos);
    EXPECT_EQ(s.ViewSettings()->Direction(), -Pi / 4); // saving does not change the value held

    SettingsClass back;
    back.SetDefFilename(ini_);
    back.LoadDataFromFile();
    // The tolerance is 1e-10 because the file keeps only ten decimals.
    EXPECT_NEAR(back.ViewSettings()->Direction(), TwoPi - Pi / 4, 1e-10);
}

// A scale that rounds to 0 (0.05) is written "1": "0" would read back as
// the default 1000, not as a scale.
TEST_F(SettingsTest, ScaleBelowOneHalfIsWrittenSoThatItReadsBackAsAScale)
{
    // A value with a leading dot is accepted, and 0.05 is above zero, so it stays as the scale.
    SettingsClass s = Load("[DEF_VIEW]\r\nScale=.05\r\n");
    ASSERT_EQ(s.ViewSettings()->ScaleFactor(), 0.05);
    s.SaveDataToFile();
    EXPECT_NE(ReadBytes(ini_).find("Scale=1\r\n"), std::string::npos);
    SettingsClass back;
    back.SetDefFilename(ini_);
    back.LoadDataFromFile();
    EXPECT_EQ(back.ViewSettings()->ScaleFactor(), 1);
}

TEST_F(SettingsTest, FailedSaveIsReportedAndLeavesFileAndFlags)
{
    WriteBytes(ini_, "[DEF_VIEW]\r\nScale=500\r\n");
    SettingsClass s;
    s.SetDefFilename(ini_);
    s.LoadDataFromFile();
    s.ViewSettings()->SetScaleFactor(200);
    s.AccidentSettings()->MakeDirty();

    // The folder does not exist, so opening the file fails and the error is expected to be
    // ErrPathFileAccess with the file name in its description.
    s.SetDefFilename(root_ / "nofolder" / "default.ini");
    try {
        s.SaveDataToFile();
        ADD_FAILURE() << "save into a missing folder succeeded";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.Number(), ErrPathFileAccess);
        EXPECT_NE(e.Description().find("default.ini"), std::string::npos);
    }
    // Both dirty flags set above stay set after the failed save.
    EXPECT_TRUE(s.IsDirty());

    // A value that cannot be written stops the save before the file changes.
    s.SetDefFilename(ini_);
    // An editor name with line breaks would add a section and a key to the file; such a value is
    // expected to stop the save.
    s.SetEditor("vi\r\n[DEF_VIEW]\r\nScale=1");
    EXPECT_THROW(s.SaveDataToFile(), RunTimeError);
    s.SetEditor("vi");
    // A NaN scale cannot be written as a number and is expected to stop the save as well.
    s.ViewSettings()->SetScaleFactor(std::numeric_limits<double>::quiet_NaN());
    EXPECT_THROW(s.SaveDataToFile(), RunTimeError);
    // The file still holds the text loaded at the start, so neither refused save wrote any of it.
    EXPECT_EQ(ReadBytes(ini_), "[DEF_VIEW]\r\nScale=500\r\n");
    EXPECT_TRUE(s.IsDirty());
}

TEST(SettingsFlagsTest, WhichChangesMarkTheSettingsChanged)
{
    SettingsClass s;
    // Setting a cost or a folder through SettingsClass is expected not to mark the settings dirty,
    // while a view change does.
    s.SetRearEndAccCost(1);
    s.SetDataDir("/x");
    EXPECT_FALSE(s.IsDirty());
    s.ViewSettings()->SetScaleFactor(500);
    EXPECT_TRUE(s.IsDirty());
    s.Clean();
    EXPECT_FALSE(s.IsDirty());
    s.AccidentSettings()->MakeDirty();
    EXPECT_TRUE(s.IsDirty());
    s.Clean();
    s.GeneralSettings()->MakeDirty();
    EXPECT_TRUE(s.IsDirty());
    // Initialize clears the dirty state as Clean does.
    s.Initialize();
    EXPECT_FALSE(s.IsDirty());
}

TEST(SettingsFlagsTest, CopiesCarryTheViewFlagOnly)
{
    ViewSettingsClass view;
    view.SetDirection(1.25);
    ViewSettingsClass viewCopy;
    // A view copy carries the dirty flag of its source, while a cost-part copy below does not.
    view.CopyDataTo(viewCopy);
    EXPECT_TRUE(viewCopy.IsDirty());
    EXPECT_EQ(viewCopy.Direction(), 1.25);

    AccidentSettingsClass costs;
    costs.SetExitCirAccCost(5);
    costs.MakeDirty();
    AccidentSettingsClass costsCopy;
    costs.CopyDataTo(costsCopy);
    EXPECT_FALSE(costsCopy.IsDirty());
    EXPECT_EQ(costsCopy.ExitCirAccCost(), 5);

    SettingsClass s;
    s.SetDefFilename("/d/default.ini");
    s.SetEditor("vi");
    s.SetOtherAccCost(7);
    s.ViewSettings()->SetShowNorth(false);
    SettingsClass dest;
    const std::shared_ptr<ViewSettingsClass> oldPart = dest.ViewSettings();
    // CopyDataTo gives dest new part objects rather than sharing the source's. The file name, the
    // editor and the costs come across, and dest is dirty because the view flag is carried.
    s.CopyDataTo(dest);
    EXPECT_NE(dest.ViewSettings(), oldPart); // dest got new parts
    EXPECT_NE(dest.ViewSettings(), s.ViewSettings());
    EXPECT_EQ(dest.DefFilename(), fs::path("/d/default.ini"));
    EXPECT_EQ(dest.Editor(), "vi");
    EXPECT_EQ(dest.OtherAccCost(), 7);
    EXPECT_FALSE(dest.ViewSettings()->ShowNorth());
    EXPECT_TRUE(dest.IsDirty());

    // A C++ copy is deep as well.
    SettingsClass copy = s;
    // A change to the copy leaves the source's cost as it was, so the copy owns separate parts.
    copy.SetOtherAccCost(8);
    EXPECT_EQ(s.OtherAccCost(), 7);
}

TEST(SettingsFlagsTest, InitializeAndLoadReplaceTheParts)
{
    SettingsClass s;
    const std::shared_ptr<GeneralSettingsClass> general = s.GeneralSettings();
    general->SetEditor("vi");
    s.SetDefFilename("/nowhere/default.ini");
    // Even a load that finds no file replaces the general part with a new one holding the
    // defaults.
    s.LoadDataFromFile();
    EXPECT_NE(s.GeneralSettings(), general);
    // The old shared_ptr keeps its own object alive and unchanged.
    EXPECT_EQ(general->Editor(), "vi"); // the old part is still valid
    EXPECT_EQ(s.Editor(), "notepad.exe");

    const std::shared_ptr<AccidentSettingsClass> costs = s.AccidentSettings();
    // Initialize replaces the cost part and clears the file name; the coded giveway cost is the
    // text "285000".
    s.Initialize();
    EXPECT_NE(s.AccidentSettings(), costs);
    EXPECT_EQ(s.DefFilename(), fs::path());
    EXPECT_EQ(s.AccidentSettings()->CODED_ACCIDENT_COST_SVEH_PRIORTOGIVEWAYLINE(), "285000");
}

} // namespace
} // namespace tolve
