// write_sample_projects: writes the sample project, the template projects
// and the ten-leg stress project into the source tree from their designs
// (tests/layout/sample_designs.h), with the project writer.

#include <filesystem>
#include <iostream>

#include "layout/sample_designs.h"
#include "model/project_file.h"

int main()
{
    namespace fs = std::filesystem;
    using namespace tolve;
    for (const SampleDesigns::ProjectDesign& design : SampleDesigns::Designs()) {
        RoundaboutDataClass data;
        SettingsClass settings;
        SampleDesigns::BuildProject(design, data, settings);
        const fs::path file = fs::path(TOLVE_SOURCE_DIR) / design.file;
        fs::create_directories(file.parent_path());
        ProjectFile::Save(file, data, settings);
        std::cout << "wrote " << file.string() << "\n";
    }
    return 0;
}
