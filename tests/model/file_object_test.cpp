/*
 * Tests FileObject, which carries a file name and either reads and writes INI-style keys or opens
 * the file for line-by-line text under a numbered handle. Keys are read from the file once per
 * object, and written keys are held in memory until Flush writes the whole file with CR LF line
 * ends. A rename while keys are pending is refused, and so is a value containing a line break.
 * Text access goes through SetAction, FileOpen, WriteTextLine or ReadTextLine, and FileClose, in
 * that order. Failures surface as RunTimeError numbers, which ErrorNumberOf extracts.
 */
#include "model/file_object.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "geometry/run_time_error.h"
#include "temp_folder.h"

namespace tolve {
namespace {

namespace fs = std::filesystem;

// Runs the action and returns the number of any RunTimeError it throws, or 0 if it throws none.
// Other exception types pass through to the caller.
template <typename Action>
int ErrorNumberOf(Action action)
{
    try {
        action();
    } catch (const RunTimeError& e) {
        return e.Number();
    }
    return 0;
}

class FileObjectTest : public TempFolderTest {
protected:
    // TempFolderTest is given the prefix for its temporary folder, which tests reach as dir_.
    FileObjectTest() : TempFolderTest("tolve_fo_") {}
};

TEST(FileObjectNameTest, NameSplitsAtTheLastSeparator)
{
    // The name is split at its last slash or backslash. With no separator, both path and title are
    // empty; a trailing separator gives an empty title and is removed from the path. FilePrefix
    // and FileSuffix must equal FilePath and FileTitle.
    struct Case {
        const char* name;
        const char* path;
        const char* title;
    } cases[] = {
        {"C:\\x\\y.ini", "C:\\x", "y.ini"},
        {"y.ini", "", ""},
        {"/home/u/TOLVE/default.ini", "/home/u/TOLVE", "default.ini"},
        {"C:\\data\\", "C:\\data", ""},
    };
    for (const Case& c : cases) {
        FileObject f;
        f.SetFileName(c.name);
        EXPECT_EQ(f.FilePath(), c.path) << c.name;
        EXPECT_EQ(f.FileTitle(), c.title) << c.name;
        EXPECT_EQ(f.FilePrefix(), c.path);
        EXPECT_EQ(f.FileSuffix(), c.title);
    }
    FileObject f;
    // SetFilePath adds a separator when none ends the path, so "/a" becomes "/a/", while "C:\\a\\"
    // is kept as given.
    f.SetFilePath("/a");
    EXPECT_EQ(f.FilePath(), "/a/");
    f.SetFilePath("C:\\a\\");
    EXPECT_EQ(f.FilePath(), "C:\\a\\");
    f.SetFileName("/a/b.rnd");
    f.SetFileSaved(false);
    // Clear resets the name and marks the file as saved, even after SetFileSaved(false).
    f.Clear();
    EXPECT_EQ(f.FileName(), fs::path());
    EXPECT_EQ(f.FilePath(), "");
    EXPECT_EQ(f.FileTitle(), "");
    EXPECT_TRUE(f.FileSaved());
}

TEST_F(FileObjectTest, ReadingKeys)
{
    FileObject missing;
    missing.SetFileName(dir_ / "none.ini");
    // A missing file gives the default for any key.
    EXPECT_EQ(missing.KeyValueString("DEF_VIEW", "Scale", "dflt"), "dflt");
    EXPECT_FALSE(missing.FileExists());

    const std::string longValue(1200, 'v');
    // Blanks around "=" are trimmed. An empty value comes back empty rather than as the default,
    // and long values are cut to 999 characters.
    WriteBytes(dir_ / "s.ini", "[DEF_VIEW]\r\nShowNorth = 1\r\nEmpty=\r\nLong=" + longValue + "\r\n");
    FileObject f;
    f.SetFileName(dir_ / "s.ini");
    EXPECT_TRUE(f.FileExists());
    EXPECT_EQ(f.KeyValueString("DEF_VIEW", "ShowNorth", "x"), "1");
    EXPECT_EQ(f.KeyValueString("DEF_VIEW", "Empty", "x"), "");
    EXPECT_EQ(f.KeyValueString("DEF_VIEW", "Long", "x"), longValue.substr(0, 999));
    EXPECT_EQ(f.KeyValueString("DEF_VIEW", "Missing", "x"), "x");
    EXPECT_EQ(f.KeyValueString("Other", "ShowNorth", "x"), "x");
    EXPECT_EQ(f.KeyValueInt("DEF_VIEW", "ShowNorth", 7), 1);
    EXPECT_EQ(f.KeyValueInt("DEF_VIEW", "Missing", 7), 7);
    // The long value is not a number, so KeyValueInt raises ErrTypeMismatch instead of returning
    // the default.
    EXPECT_EQ(ErrorNumberOf([&] { f.KeyValueInt("DEF_VIEW", "Long", 0); }), ErrTypeMismatch);
}

TEST_F(FileObjectTest, TheFileIsReadOncePerObject)
{
    const fs::path file = dir_ / "p.rnd";
    WriteBytes(file, "[LegDetails]\r\nNoOfLegs=2\r\n");
    FileObject f;
    f.SetFileName(file);
    EXPECT_EQ(f.KeyValueString("LegDetails", "NoOfLegs", "0"), "2");
    // The object keeps what it read first, so a change on disk is seen only by a new FileObject.
    WriteBytes(file, "[LegDetails]\r\nNoOfLegs=5\r\n");
    EXPECT_EQ(f.KeyValueString("LegDetails", "NoOfLegs", "0"), "2");

    FileObject fresh;
    fresh.SetFileName(file);
    EXPECT_EQ(fresh.KeyValueString("LegDetails", "NoOfLegs", "0"), "5");
}

TEST_F(FileObjectTest, WritingKeysPlacesThemAndSavesOnFlush)
{
    const fs::path file = dir_ / "new.ini";
    FileObject f;
    f.SetFileName(file);
    f.KeyValueWrite("DEF_General", "DataDir", "/d/data");
    EXPECT_FALSE(fs::exists(file)); // nothing reaches the disk before Flush
    // Pending keys are visible to reads on the same object before Flush.
    EXPECT_EQ(f.KeyValueString("DEF_General", "DataDir", ""), "/d/data");
    f.Flush();
    EXPECT_EQ(ReadBytes(file), "[DEF_General]\r\nDataDir=/d/data\r\n");

    f.KeyValueWrite("DEF_VIEW", "Scale", "1000");
    // Rewriting a key replaces its line in place. A new key in an existing section goes after that
    // section's last key, ahead of the next section.
    f.KeyValueWrite("DEF_General", "DataDir", "/e");      // same line, no new one
    f.KeyValueWrite("DEF_General", "TemplateDir", "/t");  // below DataDir, before DEF_VIEW
    EXPECT_TRUE(f.HasPendingIniWrites());
    f.Flush();
    EXPECT_FALSE(f.HasPendingIniWrites());
    EXPECT_EQ(ReadBytes(file), "[DEF_General]\r\nDataDir=/e\r\nTemplateDir=/t\r\n[DEF_VIEW]\r\nScale=1000\r\n");
}

TEST_F(FileObjectTest, StartEmptyIniDropsWhatTheOldFileHeld)
{
    const fs::path file = dir_ / "p.rnd";
    WriteBytes(file, "[DEF_SelectAllVPathsFromLegDetailsForm]\r\nx=1\r\n[CentreArea]\r\nCentreIslandRadius=3\r\n");
    FileObject f;
    f.SetFileName(file);
    // StartEmptyIni discards the keys already read, so the flushed file holds only the keys
    // written afterwards.
    f.StartEmptyIni();
    EXPECT_EQ(f.KeyValueString("CentreArea", "CentreIslandRadius", "10"), "10");
    f.KeyValueWrite("CentreArea", "CentreIslandRadius", "12.5");
    f.Flush();
    EXPECT_EQ(ReadBytes(file), "[CentreArea]\r\nCentreIslandRadius=12.5\r\n");
}

TEST_F(FileObjectTest, FailedSaveIsReportedAndKeepsTheOldFile)
{
    FileObject f;
    f.SetFileName(dir_ / "missing" / "default.ini");
    f.KeyValueWrite("S", "k", "v");
    // When the folder is missing, Flush fails with ErrPathFileAccess and the keys stay pending.
    EXPECT_EQ(ErrorNumberOf([&] { f.Flush(); }), ErrPathFileAccess);
    EXPECT_TRUE(f.HasPendingIniWrites());

    // A file that exists but cannot be read is not overwritten by the keys
    // of this object alone.
    fs::create_directories(dir_ / "adir");
    FileObject g;
    g.SetFileName(dir_ / "adir");
    g.KeyValueWrite("S", "k", "v");
    EXPECT_EQ(ErrorNumberOf([&] { g.Flush(); }), ErrPathFileAccess);
    EXPECT_TRUE(fs::is_directory(dir_ / "adir"));
}

TEST_F(FileObjectTest, LineBreaksInValuesAreRefusedBeforeAnythingIsWritten)
{
    const fs::path file = dir_ / "default.ini";
    WriteBytes(file, "[DEF_General]\r\nDefaultEditor=vi\r\n");
    FileObject f;
    f.SetFileName(file);
    // A CR or LF in a value is refused with ErrInvalidCall, so a value cannot add lines or
    // sections to the file. Nothing is queued, and the later Flush leaves the file unchanged.
    EXPECT_EQ(ErrorNumberOf([&] { f.KeyValueWrite("DEF_General", "DefaultEditor", "vi\r\n[DEF_VIEW]\r\nScale=1"); }),
              ErrInvalidCall);
    EXPECT_FALSE(f.HasPendingIniWrites());
    f.Flush();
    EXPECT_EQ(ReadBytes(file), "[DEF_General]\r\nDefaultEditor=vi\r\n");
}

TEST_F(FileObjectTest, RenamingWithUnsavedKeysIsRefused)
{
    FileObject f;
    f.SetFileName(dir_ / "a.ini");
    f.KeyValueWrite("S", "k", "v");
    // Changing the name while keys are pending is refused and the old name stays. After Flush the
    // rename is allowed, and the new file's keys are read afresh, so "k" in section "S" is not
    // found.
    EXPECT_EQ(ErrorNumberOf([&] { f.SetFileName(dir_ / "b.ini"); }), ErrInvalidCall);
    EXPECT_EQ(f.FileName(), dir_ / "a.ini");
    f.Flush();
    f.SetFileName(dir_ / "b.ini");
    EXPECT_EQ(f.KeyValueString("S", "k", "none"), "none");
}

TEST_F(FileObjectTest, TextOutputAppendsOrEmptiesWithCrLf)
{
    const fs::path file = dir_ / "error.log";
    WriteBytes(file, "first\r\n");
    FileObject f;
    f.SetFileName(file);
    // FileActionAppendWrite adds after the existing content, and the first FileOpen takes file
    // number 1.
    f.SetAction(FileActionAppendWrite);
    f.FileOpen();
    EXPECT_EQ(f.FileNumber(), 1);
    f.WriteTextLine("second");
    f.WriteTextLine("");
    f.FileClose();
    EXPECT_EQ(ReadBytes(file), "first\r\nsecond\r\n\r\n");

    FileObject g;
    g.SetFileName(file);
    // FileActionOutput empties the file before writing.
    g.SetAction(FileActionOutput);
    g.FileOpen();
    g.WriteTextLine("only");
    g.FileClose();
    EXPECT_EQ(ReadBytes(file), "only\r\n");

    g.SetAction(FileActionInput);
    g.FileOpen();
    EXPECT_EQ(g.ReadTextLine(), "only");
    // Reading past the last line raises 62, and writing to a file opened for input raises 54.
    EXPECT_EQ(ErrorNumberOf([&] { g.ReadTextLine(); }), 62);
    EXPECT_EQ(ErrorNumberOf([&] { g.WriteTextLine("x"); }), 54);
    g.FileClose();
}

TEST_F(FileObjectTest, FileNumbersAndFailuresToOpen)
{
    const fs::path file = dir_ / "t.12da";
    FileObject f;
    f.SetFileName(file);
    f.FileOpen(); // Action 0: a number is taken, nothing is opened
    EXPECT_EQ(f.FileNumber(), 1);
    // With no action set, FileOpen only takes a number. Writing or closing then raises 52, and no
    // file is created.
    EXPECT_EQ(ErrorNumberOf([&] { f.WriteTextLine("x"); }), 52);
    EXPECT_EQ(ErrorNumberOf([&] { f.FileClose(); }), 52);
    EXPECT_FALSE(fs::exists(file));

    f.SetAction(FileActionOutput);
    f.FileOpen();
    // Each FileOpen takes the next free number and makes it current. After closing number 2,
    // SetFileNumber selects number 1 again to write to and close the first file.
    f.FileOpen(); // a second file under the next free number
    EXPECT_EQ(f.FileNumber(), 2);
    f.FileClose();
    f.SetFileNumber(1);
    f.WriteTextLine("one");
    f.FileClose();
    EXPECT_EQ(ReadBytes(file), "one\r\n");

    FileObject missing;
    missing.SetFileName(dir_ / "none.txt");
    missing.SetAction(FileActionInput);
    EXPECT_EQ(ErrorNumberOf([&] { missing.FileOpen(); }), ErrFileNotFound);
    EXPECT_EQ(missing.FileNumber(), 1);
    missing.SetFileName(dir_ / "nofolder" / "x.12da");
    missing.SetAction(FileActionOutput);
    // Output into a folder that does not exist raises ErrPathFileAccess rather than
    // ErrFileNotFound.
    EXPECT_EQ(ErrorNumberOf([&] { missing.FileOpen(); }), ErrPathFileAccess);
}

// Keys written and never offered to Flush are lost silently in a release
// build; the test build reports the forgotten Flush. An error unwinding the
// job and a Flush that failed (its caller was told) are not reported.
#ifndef NDEBUG
TEST_F(FileObjectTest, DestroyedWithKeysNeverFlushedIsReported)
{
    const fs::path file = dir_ / "lost.ini";
    // Destroying an object with unflushed keys ends the process with a message naming the file.
    // EXPECT_DEATH runs this in a child process and checks that message.
    EXPECT_DEATH(
        {
            FileObject f;
            f.SetFileName(file);
            f.KeyValueWrite("S", "k", "v");
        },
        "lost.ini that Flush was never asked to save");
    // The keys never reached the disk before the process ended.
    EXPECT_FALSE(fs::exists(file));

    // An exception unwinding through the destructor, here from the refused value, must not trigger
    // the death report.
    EXPECT_EQ(ErrorNumberOf([&] {
                  FileObject f;
                  f.SetFileName(file);
                  f.KeyValueWrite("S", "k", "v");
                  f.KeyValueWrite("S", "bad", "a\nb");
              }),
              ErrInvalidCall);
    // After a failed Flush the destructor stays quiet, even though keys remain pending.
    FileObject failed;
    failed.SetFileName(dir_ / "missing" / "x.ini");
    failed.KeyValueWrite("S", "k", "v");
    EXPECT_EQ(ErrorNumberOf([&] { failed.Flush(); }), ErrPathFileAccess);
}
#endif

} // namespace
} // namespace tolve
