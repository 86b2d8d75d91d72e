/*
 * Names a file, gives cached INI access and manages numbered sequential text files. Ini() loads
 * the INI document on first use; changes stay in memory until Flush writes them. iniDirty_ blocks
 * DropIni, reached from SetFileName and Clear, while writes are unsaved; iniWritesNotFlushed_
 * feeds the destructor's debug check. Open streams live in openFiles_ keyed by file number, and
 * each text operation acts on the one under fileNumber_.
 */
#include "model/file_object.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <system_error>

#include "geometry/run_time_error.h"
#include "model/number_format.h"

namespace tolve {

namespace {

// Classic run-time error numbers of sequential file access.
constexpr int ErrBadFileNameOrNumber = 52;
constexpr int ErrBadFileMode = 54;
constexpr int ErrInputPastEndOfFile = 62;

// INI values are returned in a buffer of 1000 characters.
constexpr std::size_t MaxIniValueLength = 999;

std::size_t LastSeparator(const std::string& name) { return name.find_last_of("/\\"); }

// Both mode tests work by exclusion: IsWriteMode rejects only the three read-only actions and
// IsReadMode only the four write-only ones, so the read-write and append read-write actions pass
// both.
bool IsWriteMode(int16_t action)
{
    return action != FileActionBinaryRead && action != FileActionInput && action != FileActionRandomRead;
}

bool IsReadMode(int16_t action)
{
    return action != FileActionAppendWrite && action != FileActionBinaryWrite &&
           action != FileActionOutput && action != FileActionRandomWrite;
}

} // namespace

FileObject::FileObject() : uncaughtAtCreation_(std::uncaught_exceptions()) { Clear(); }

FileObject::~FileObject()
{
#ifndef NDEBUG
    // Keys written and never offered to Flush are lost: the job forgot its
    // Flush. Unwinding from an error (the job was cut short) and a Flush
    // that failed (its caller was told) are no such fault.
    if (iniWritesNotFlushed_ && std::uncaught_exceptions() <= uncaughtAtCreation_) {
        std::fprintf(stderr, "FileObject destroyed with INI keys written to %s that Flush was never asked to save\n",
                     fileName_.string().c_str());
        std::abort();
    }
#endif
}

void FileObject::SetFileName(const std::filesystem::path& name)
{
    // A new name drops the cached INI, which raises while writes are unsaved, and the old name
    // then stays; setting the same name keeps the cache.
    if (name != fileName_) {
        DropIni();
    }
    fileName_ = name;
    // Example: /a/b.ini gives title b.ini and path /a; a name without any separator gives both as
    // "".
    fileTitle_ = FileSuffix();
    filePath_ = FilePrefix();
}

void FileObject::SetFilePath(const std::string& path)
{
    filePath_ = path;
    if (filePath_.empty() || (filePath_.back() != '/' && filePath_.back() != '\\')) {
        // On POSIX the preferred separator is "/": "dir" becomes "dir/" and "" becomes "/".
        filePath_ += std::filesystem::path::preferred_separator;
    }
}

std::string FileObject::FileSuffix() const
{
    const std::string name = fileName_.string();
    std::size_t at = LastSeparator(name);
    return at == std::string::npos ? std::string() : name.substr(at + 1);
}

std::string FileObject::FilePrefix() const
{
    const std::string name = fileName_.string();
    std::size_t at = LastSeparator(name);
    return at == std::string::npos ? std::string() : name.substr(0, at);
}

bool FileObject::FileExists() const
{
    std::error_code ec;
    // file_size fails for a missing file and also for a folder, so both answer false.
    static_cast<void>(std::filesystem::file_size(fileName_, ec));
    return !ec;
}

void FileObject::DropIni()
{
    if (iniDirty_) {
        throw RunTimeError(ErrInvalidCall, "Invalid procedure call or argument: INI keys written to " +
                                               fileName_.string() + " were never saved");
    }
    ini_.reset();
    iniUnreadable_ = false;
    iniStartEmpty_ = false;
}

IniDocument& FileObject::Ini()
{
    if (!ini_) {
        if (iniStartEmpty_) {
            ini_.emplace();
        } else {
            IniDocument::LoadState state = IniDocument::LoadState::Missing;
            ini_ = IniDocument::Load(fileName_, &state);
            // An unreadable file is remembered so that Flush refuses to overwrite it.
            iniUnreadable_ = state == IniDocument::LoadState::Unreadable;
        }
    }
    return *ini_;
}

std::string FileObject::KeyValueString(std::string_view section, std::string_view key,
                                       std::string_view defaultValue)
{
    std::optional<std::string> value = Ini().Get(section, key);
    if (!value) {
        return std::string(defaultValue);
    }
    // Example: a 1200-character value comes back as its first 999 characters.
    if (value->size() > MaxIniValueLength) {
        value->resize(MaxIniValueLength);
    }
    return *value;
}

void FileObject::KeyValueWrite(std::string_view section, std::string_view key, std::string_view value)
{
    // The flags are set only after Set returns, so a rejected write leaves them as they were.
    Ini().Set(section, key, value);
    iniDirty_ = true;
    iniWritesNotFlushed_ = true;
}

int16_t FileObject::KeyValueInt(std::string_view section, std::string_view key, int16_t defaultValue)
{
    std::optional<std::string> value = Ini().Get(section, key);
    if (!value) {
        return defaultValue;
    }
    // A key present with an empty value still goes to TextToInteger; only a missing key gives the
    // default.
    return TextToInteger(*value);
}

void FileObject::StartEmptyIni()
{
    ini_.emplace();
    iniStartEmpty_ = true;
    iniUnreadable_ = false;
}

void FileObject::Flush()
{
    // Cleared first so that a Flush that raises still counts as offered for the destructor check.
    // iniDirty_ stays true on any failure, so Clear and SetFileName keep refusing.
    iniWritesNotFlushed_ = false;
    if (!iniDirty_ || !ini_) {
        return;
    }
    if (iniUnreadable_) {
        // Writing now would throw away whatever the file holds.
        throw RunTimeError(ErrPathFileAccess,
                           "Path/File access error: " + fileName_.string() + " (the file cannot be read)");
    }
    ini_->Save(fileName_);
    iniDirty_ = false;
}

void FileObject::FileOpen()
{
    int16_t number = 1;
    // Takes the lowest free number from 1: with 1 and 3 open this is 2.
    while (openFiles_.count(number) != 0) {
        ++number;
    }
    // The number is stored even when the action is out of range and nothing opens; a later text
    // operation then raises ErrBadFileNameOrNumber.
    fileNumber_ = number;
    if (action_ < FileActionAppendReadWrite || action_ > FileActionRandomWrite) {
        return;
    }

    std::error_code ec;
    const bool exists = std::filesystem::exists(fileName_, ec);
    using std::ios;
    ios::openmode mode = ios::binary;
    bool mustExist = false;
    switch (action_) {
    case FileActionAppendReadWrite:
        mode |= ios::in | ios::out | ios::app;
        break;
    case FileActionAppendWrite:
        mode |= ios::out | ios::app;
        break;
    case FileActionBinaryRead:
    case FileActionRandomRead:
    case FileActionInput:
        mode |= ios::in;
        mustExist = true;
        break;
    case FileActionOutput:
        mode |= ios::out | ios::trunc;
        break;
    default: // binary and random writing: created when missing, never emptied
        // An existing file opens in|out, which keeps its contents where out alone would empty it.
        // A missing one needs out|trunc to be created, since in|out requires an existing file.
        mode |= exists ? (ios::in | ios::out) : (ios::out | ios::trunc);
        if (action_ == FileActionBinaryReadWrite || action_ == FileActionRandomReadWrite) {
            mode |= ios::in;
        }
        break;
    }

    auto file = std::make_unique<OpenFile>();
    file->action = action_;
    errno = 0;
    file->stream.open(fileName_, mode);
    if (!file->stream.is_open()) {
        const int error = errno;
        if (mustExist && !exists) {
            throw RunTimeError(ErrFileNotFound, "File not found: " + fileName_.string());
        }
        std::string text = "Path/File access error: " + fileName_.string();
        if (error != 0) {
            text += " (" + std::string(std::strerror(error)) + ")";
        }
        throw RunTimeError(ErrPathFileAccess, text);
    }
    // Registered only after the stream opened, so a failed open leaves the number free.
    openFiles_.emplace(number, std::move(file));
}

FileObject::OpenFile& FileObject::OpenFileOrThrow(const char* operation)
{
    auto it = openFiles_.find(fileNumber_);
    if (it == openFiles_.end()) {
        throw RunTimeError(ErrBadFileNameOrNumber,
                           std::string("Bad file name or number: ") + operation + " without an open file");
    }
    return *it->second;
}

void FileObject::FileClose()
{
    OpenFile& file = OpenFileOrThrow("FileClose");
    file.stream.clear(); // a read past the end is no failure to close
    file.stream.close();
    const bool failed = file.stream.fail();
    // The entry goes even when closing failed, so the number is free again before the error is
    // raised.
    openFiles_.erase(fileNumber_);
    if (failed) {
        throw RunTimeError(ErrPathFileAccess, "Path/File access error: " + fileName_.string());
    }
}

void FileObject::WriteTextLine(const std::string& text)
{
    OpenFile& file = OpenFileOrThrow("WriteTextLine");
    if (!IsWriteMode(file.action)) {
        throw RunTimeError(ErrBadFileMode, "Bad file mode: " + fileName_.string() + " is open for reading");
    }
    // Seeking to the end on every write makes lines land after the contents even in modes that
    // open at the start.
    file.stream.seekp(0, std::ios::end);
    file.stream << text << "\r\n";
    if (!file.stream) {
        throw RunTimeError(ErrPathFileAccess, "Path/File access error: " + fileName_.string());
    }
}

std::string FileObject::ReadTextLine()
{
    OpenFile& file = OpenFileOrThrow("ReadTextLine");
    if (!IsReadMode(file.action)) {
        throw RunTimeError(ErrBadFileMode, "Bad file mode: " + fileName_.string() + " is open for writing");
    }
    std::string line;
    // A last line without a line end is still returned; the error comes only when nothing at all
    // is left.
    if (!std::getline(file.stream, line)) {
        throw RunTimeError(ErrInputPastEndOfFile, "Input past end of file: " + fileName_.string());
    }
    // WriteTextLine ends lines in CR LF and getline stops at LF, so the CR is removed here.
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return line;
}

void FileObject::AppendTextLine(const std::string& /*text*/) {}

void FileObject::Clear()
{
    // Runs first so that pending writes raise before any name is cleared.
    DropIni();
    fileName_.clear();
    filePath_.clear();
    fileTitle_.clear();
    fileSaved_ = true;
}

} // namespace tolve
