#pragma once

// A project file read into a roundabout as the report prepares it: Run()
// generates its layout, all its paths and then its accident rates.
#include <filesystem>

#include "model/project_file.h"
#include "model/settings.h"
#include "model/user_prompt.h"
#include "roundabout/roundabout.h"

namespace tolve::AccTest {

struct Generated {
    SettingsClass settings;
    RecordingPrompt prompt;
    RoundaboutClass rb;

    explicit Generated(const std::filesystem::path& file)
    {
        rb.SetSettings(&settings);
        rb.SetPrompt(&prompt);
        ProjectFile::Load(file, rb.RoundaboutData(), settings);
    }

    void Run()
    {
        rb.CalcLegIntersectPoints();
        rb.GenerateRoundaboutGeometry();
        rb.GenerateAllVehiclePaths();
        rb.GenerateAccRates();
    }
};

} // namespace tolve::AccTest
