// Feeds arbitrary bytes to the project file reader and writer.
//
// An input is a project file, optionally followed by the line
// "=== old file ===" and the bytes of a file that the project is then saved
// over. A project that reads must save (over that old file, or into a new
// one), keep every section of the old file that the project does not own,
// read back, and save again to the same bytes. Any other outcome than a
// RunTimeError from the first read is a fault, and so is any report of the
// sanitizers (undefined behaviour included: it halts the run).

#include <stdlib.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "geometry/run_time_error.h"
#include "model/ini_file.h"
#include "model/project_file.h"
#include "model/roundabout_data.h"
#include "model/settings.h"

// Undefined behaviour ends the run like any other finding.
extern "C" const char* __ubsan_default_options() { return "halt_on_error=1:print_stacktrace=1"; }

namespace {

namespace fs = std::filesystem;

constexpr std::string_view OldFileMarker = "\n=== old file ===\n";

// The folder of this process's files, made once and removed at exit.
struct WorkFolder {
    fs::path path;
    WorkFolder()
    {
        std::string name = (fs::temp_directory_path() / "tolve-fuzz-XXXXXX").string();
        if (mkdtemp(name.data()) == nullptr) {
            std::perror("mkdtemp");
            abort();
        }
        path = name;
    }
    ~WorkFolder()
    {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

const fs::path& ProjectPath()
{
    static const WorkFolder folder;
    static const fs::path file = folder.path / "p.rnd";
    return file;
}

std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

void WriteBytes(const fs::path& file, std::string_view bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", file.c_str());
        abort();
    }
}

[[noreturn]] void Fault(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    abort();
}

// The sections a project save owns, whatever an old file held in them (the
// rule of the project writer, restated so that the harness checks it).
bool IsProjectSection(std::string name)
{
    for (char& c : name)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    for (const char* own : {"centrearea", "export", "legdetails", "trafficflow", "def_accidentcost", "def_view"})
        if (name == own)
            return true;
    auto digits = [](std::string_view t) { return !t.empty() && t.find_first_not_of("0123456789") == t.npos; };
    std::string_view rest(name);
    if (rest.substr(0, 3) != "leg")
        return false;
    rest.remove_prefix(3);
    const std::size_t sep = rest.find("_reversecurve");
    if (sep == rest.npos)
        return digits(rest);
    return digits(rest.substr(0, sep)) && digits(rest.substr(sep + 13));
}

// Every key of the old file's foreign sections, as readers see it, is in
// the saved file with the same value (keys holding a bare CR cannot be
// written and are left out).
void CheckForeignSectionsKept(std::string_view oldBytes, std::string_view savedBytes)
{
    const tolve::IniDocument old = tolve::IniDocument::Parse(oldBytes);
    std::optional<tolve::IniDocument> saved; // read only when there is something to look for
    for (const std::string& section : old.SectionNames()) {
        if (IsProjectSection(section))
            continue;
        for (const auto& [key, value] : old.Keys(section)) {
            if ((section + key + value).find('\r') != std::string::npos)
                continue;
            if (!saved)
                saved = tolve::IniDocument::Parse(savedBytes);
            if (saved->Get(section, key) != value)
                Fault("a section of the old file that the project does not own was not kept");
        }
    }
}

} // namespace

// Temporary files go to memory when the system offers it: every save is
// flushed to disk, which would otherwise set the pace of the run.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::error_code ec;
    if (std::getenv("TMPDIR") == nullptr && fs::is_directory("/dev/shm", ec))
        setenv("TMPDIR", "/dev/shm", 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(bytes), size);
    const std::size_t marker = input.find(OldFileMarker);
    const std::string_view project = input.substr(0, marker);
    const bool hasOldFile = marker != std::string_view::npos;
    const std::string_view oldBytes = hasOldFile ? input.substr(marker + OldFileMarker.size()) : std::string_view();

    tolve::RoundaboutDataClass data;
    tolve::SettingsClass settings;
    try {
        tolve::ProjectFile::ReadFromBytes(project, data, settings);
    } catch (const tolve::RunTimeError&) {
        return 0; // a clear error is a fine answer to bad input
    }

    const fs::path& file = ProjectPath();
    std::error_code ec;
    if (hasOldFile)
        WriteBytes(file, oldBytes);
    else
        fs::remove(file, ec);

    try {
        tolve::ProjectFile::Save(file, data, settings);
        const std::string first = ReadBytes(file);
        if (hasOldFile)
            CheckForeignSectionsKept(oldBytes, first);
        tolve::RoundaboutDataClass again;
        tolve::SettingsClass againSettings;
        tolve::ProjectFile::Load(file, again, againSettings);
        tolve::ProjectFile::Save(file, again, againSettings);
        if (ReadBytes(file) != first)
            Fault("a saved project does not save again to the same bytes");
    } catch (const tolve::RunTimeError& e) {
        std::fprintf(stderr, "a project that was read could not be saved and read back: %s\n", e.what());
        abort();
    }
    return 0;
}
