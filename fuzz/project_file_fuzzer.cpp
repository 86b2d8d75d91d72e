// Feeds arbitrary bytes to the project file reader. A file that reads must
// also save, read back and save again to the same bytes; any other outcome
// than a RunTimeError is a fault.

#include <stdlib.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "geometry/run_time_error.h"
#include "model/project_file.h"
#include "model/roundabout_data.h"
#include "model/settings.h"

namespace {

namespace fs = std::filesystem;

// The round-trip file of this process, removed when the input is done.
struct RoundTripFile {
    fs::path path = fs::temp_directory_path() / ("tolve-fuzz-" + std::to_string(getpid()) + ".rnd");
    RoundTripFile()
    {
        std::error_code ec;
        fs::remove(path, ec);
    }
    ~RoundTripFile()
    {
        std::error_code ec;
        fs::remove(path, ec);
    }
};

std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int TotalCurves(const tolve::RoundaboutDataClass& data)
{
    int curves = 0;
    for (int16_t i = 1; i <= data.NoOfLegs(); ++i)
        curves += data.Leg(i)->NoOfEntReverseCurves();
    return curves;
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
    tolve::RoundaboutDataClass data;
    tolve::SettingsClass settings;
    try {
        tolve::ProjectFile::ReadFromBytes(std::string_view(reinterpret_cast<const char*>(bytes), size), data,
                                          settings);
    } catch (const tolve::RunTimeError&) {
        return 0; // a clear error is a fine answer to bad input
    }

    // Thousands of curves save slowly and prove nothing more.
    if (TotalCurves(data) > 200)
        return 0;
    const RoundTripFile roundTrip;
    const fs::path& file = roundTrip.path;
    try {
        tolve::ProjectFile::Save(file, data, settings);
        const std::string first = ReadBytes(file);
        tolve::RoundaboutDataClass again;
        tolve::SettingsClass againSettings;
        tolve::ProjectFile::Load(file, again, againSettings);
        tolve::ProjectFile::Save(file, again, againSettings);
        if (ReadBytes(file) != first) {
            std::fprintf(stderr, "a saved project does not save again to the same bytes\n");
            abort();
        }
    } catch (const tolve::RunTimeError& e) {
        std::fprintf(stderr, "a project that was read could not be saved and read back: %s\n", e.what());
        abort();
    }
    return 0;
}
