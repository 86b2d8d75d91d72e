// The roundabout's save in the calling order of its callers: set the name,
// save, drop the file object. Nothing may wait unwritten in the object.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <stdlib.h>

#include "model/file_object.h"
#include "model/settings.h"
#include "roundabout/roundabout.h"

namespace tolve {
namespace {

TEST(RoundaboutSave, SaveDataToFileLeavesNothingWaitingInTheFileObject)
{
    std::string folder = (std::filesystem::temp_directory_path() / "tolve-rb-save-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const std::filesystem::path path = std::filesystem::path(folder) / "p.rnd";

    SettingsClass settings;
    RoundaboutClass source;
    source.SetSettings(&settings);
    source.RoundaboutData().CentreArea().SetCentreIslandRadius(12.5);
    {
        FileObject file;
        file.SetFileName(path);
        source.SaveDataToFile(file);
        EXPECT_FALSE(file.HasPendingIniWrites());
    } // without the flush the test build aborts here

    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("CentreIslandRadius=12.5\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[DEF_VIEW]"), std::string::npos) << text;
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace tolve
