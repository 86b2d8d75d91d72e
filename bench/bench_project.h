#pragma once

// The steps the benchmarks on an opened project start from.

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include "model/project_file.h"
#include "model/settings.h"
#include "model/user_prompt.h"
#include "roundabout/roundabout.h"

namespace bench {

// Wires roundabout to settings and prompt, reads file into it and lays it
// out (leg intersection points and geometry), as File > Open does.
inline void OpenProject(tolve::RoundaboutClass& roundabout, tolve::SettingsClass& settings,
                        tolve::RecordingPrompt& prompt, const std::filesystem::path& file)
{
    roundabout.SetSettings(&settings);
    roundabout.SetPrompt(&prompt);
    tolve::ProjectFile::Load(file, roundabout.RoundaboutData(), settings);
    roundabout.CalcLegIntersectPoints();
    roundabout.GenerateRoundaboutGeometry();
}

// A fresh folder under the system's temporary folder, named from prefix
// ("tolve-export-bench" -> "tolve-export-bench-a1B2c3"); removed with all it
// holds when the object goes.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix)
    {
        std::string name = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (mkdtemp(name.data()) == nullptr) {
            throw std::runtime_error("no temporary folder");
        }
        path_ = name;
    }
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace bench
