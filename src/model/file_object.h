#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/ini_file.h"

namespace tolve {

// Open modes for FileObject::FileOpen.
enum FileAction : int16_t {
    FileActionAppendReadWrite = 1, // append; created when missing
    FileActionAppendWrite = 2,     // append; created when missing
    FileActionBinaryRead = 3,
    FileActionBinaryReadWrite = 4,
    FileActionBinaryWrite = 5,
    FileActionInput = 6,           // sequential text reading; must exist
    FileActionOutput = 7,          // sequential text writing; created or emptied
    FileActionRandomRead = 8,
    FileActionRandomReadWrite = 9,
    FileActionRandomWrite = 10,
};

// The handle on one file: its name split into folder and title, INI keys,
// and sequential text lines.
//
// INI access. The first KeyValueString / KeyValueWrite / KeyValueInt reads
// the whole file into memory once; later reads and writes work on that copy
// (a read sees the object's own earlier writes). Writes reach the disk only
// through Flush(), which replaces the file safely in one go and raises
// RunTimeError(ErrPathFileAccess) naming the file when it cannot be written
// (the old file then stays as it was). A job that writes keys must call
// Flush() at its end; the destructor writes nothing. Destroying an object
// whose written keys were never offered to Flush() is a programming error:
// builds with assertions (the test and fuzz builds) report it and abort,
// unless the object goes away while an error unwinds the job.
//
//     FileObject f;
//     f.SetFileName(dir / "default.ini");
//     f.KeyValueWrite("DEF_VIEW", "Scale", "1000");
//     f.Flush();
//
// StartEmptyIni() makes the object start from an empty INI document instead
// of the file's contents, so that the next Flush() writes a file holding only
// the keys written since (a save that must drop whatever the old file held).
//
// Text output: SetFileName, SetAction, FileOpen, WriteTextLine..., FileClose.
// Files still open when the object is destroyed are closed then.
class FileObject {
public:
    FileObject();
    ~FileObject();
    FileObject(const FileObject&) = delete;
    FileObject& operator=(const FileObject&) = delete;

    // Name: FileName set also sets FileTitle (the text after the last path
    // separator) and FilePath (the text before it, without the separator).
    // Both "/" and "\" count as separators.
    const std::filesystem::path& FileName() const { return fileName_; }
    void SetFileName(const std::filesystem::path& name);
    const std::string& FileTitle() const { return fileTitle_; }
    void SetFileTitle(const std::string& title) { fileTitle_ = title; }
    const std::string& FilePath() const { return filePath_; }
    // Stores the text with a separator appended when it does not end in one.
    void SetFilePath(const std::string& path);
    std::string FileSuffix() const;
    std::string FilePrefix() const;

    // True when the length of FileName can be read.
    bool FileExists() const;

    // INI keys (see above). KeyValueString returns at most 999 characters of
    // the value, "" for an empty value, the default when the file, section or
    // key is missing; it never raises. KeyValueWrite raises RunTimeError
    // (ErrInvalidCall) for a name or value holding CR or LF; nothing else.
    std::string KeyValueString(std::string_view section, std::string_view key, std::string_view defaultValue);
    void KeyValueWrite(std::string_view section, std::string_view key, std::string_view value);
    // The value as a whole number (halves to even); the default when the key
    // is missing. RunTimeError(ErrTypeMismatch) for a value that is not a
    // number, RunTimeError(ErrOverflow) when it does not fit 16 bits.
    int16_t KeyValueInt(std::string_view section, std::string_view key, int16_t defaultValue);
    // The INI sections as IniDocument::SectionNames and HasSection see them
    // (the file read as KeyValueString reads it).
    std::vector<std::string> SectionNames() { return Ini().SectionNames(); }
    bool HasSection(std::string_view section) { return Ini().HasSection(section); }
    // True when the section holds the key (KeyValueString then gives the
    // file's value, not the default).
    bool HasKey(std::string_view section, std::string_view key) { return Ini().Get(section, key).has_value(); }
    // The first line of the INI file holding the byte, as
    // IniDocument::FirstLineHolding counts it.
    std::optional<std::size_t> FirstLineHolding(char byte) { return Ini().FirstLineHolding(byte); }
    void StartEmptyIni();
    bool HasPendingIniWrites() const { return iniDirty_; }
    void Flush();

    // Sequential files.
    void SetAction(int16_t action) { action_ = action; }
    // Takes the lowest file number this object has not in use, stores it in
    // FileNumber and opens FileName in the mode of Action under it. With an
    // Action outside 1..10 nothing is opened. Raises RunTimeError naming the
    // file when it cannot be opened (ErrFileNotFound for a missing file that
    // must exist, ErrPathFileAccess otherwise).
    void FileOpen();
    // Closes the file open under FileNumber; raises when there is none.
    void FileClose();
    int16_t FileNumber() const { return fileNumber_; }
    void SetFileNumber(int16_t number) { fileNumber_ = number; }
    // Writes the text and CR LF at the end of the file open under FileNumber.
    void WriteTextLine(const std::string& text);
    // Reads the next line (without CR LF or LF) of the file open under
    // FileNumber; raises at the end of the file.
    std::string ReadTextLine();
    void AppendTextLine(const std::string& text);

    bool FileSaved() const { return fileSaved_; }
    void SetFileSaved(bool saved) { fileSaved_ = saved; }

    // Names := "", FileSaved := true; open files, Action and FileNumber stay.
    // Raises RunTimeError(ErrInvalidCall) while INI writes wait for Flush().
    void Clear();

private:
    struct OpenFile {
        std::fstream stream;
        int16_t action = 0;
    };

    IniDocument& Ini();
    OpenFile& OpenFileOrThrow(const char* operation);
    void DropIni();

    int16_t action_ = 0;
    std::filesystem::path fileName_;
    std::string filePath_;
    std::string fileTitle_;
    int16_t fileNumber_ = 0;
    bool fileSaved_ = true;

    std::optional<IniDocument> ini_;
    bool iniDirty_ = false;
    bool iniUnreadable_ = false;
    bool iniStartEmpty_ = false;
    bool iniWritesNotFlushed_ = false; // keys written since the last Flush call
    [[maybe_unused]] int uncaughtAtCreation_ = 0; // used by the check of the test build

    std::map<int16_t, std::unique_ptr<OpenFile>> openFiles_;
};

} // namespace tolve
