#pragma once

// The step every benchmark on an opened project starts from.

#include <filesystem>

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

} // namespace bench
