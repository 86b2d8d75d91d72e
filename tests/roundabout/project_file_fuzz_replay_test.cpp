// Replays every input of the fuzz corpus (the fuzzer's seeds, the inputs of
// faults it found, and the malformed project files) through the fuzz
// harness itself: the file round trip, then layout, vehicle paths, accident
// rates and the report document. Any input the fuzzer once failed on is so
// run again on every test run.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../../fuzz/project_file_harness.h"

namespace {

namespace fs = std::filesystem;

const fs::path SourceDir = TOLVE_SOURCE_DIR;

std::vector<fs::path> CorpusFiles()
{
    std::vector<fs::path> files;
    for (const fs::path& folder :
         {SourceDir / "fuzz" / "seeds", SourceDir / "fuzz" / "regressions", SourceDir / "tests" / "data" / "malformed"})
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file())
                files.push_back(entry.path());
    return files;
}

TEST(ProjectFileFuzzReplay, EveryCorpusInputPassesTheWholePipeline)
{
    const std::vector<fs::path> files = CorpusFiles();
    ASSERT_GT(files.size(), 40u);
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        EXPECT_EQ(tolve_fuzz::RunProjectFileInput(tolve_fuzz::ReadBytes(file)), "");
    }
}

// The shipped projects go all the way through: the harness would let a
// pipeline that refused every project pass unnoticed.
TEST(ProjectFileFuzzReplay, ShippedProjectsBuildTheirReportDocument)
{
    for (const fs::path& file : {SourceDir / "data" / "sample.rnd", SourceDir / "tests" / "data" / "full_10_leg.rnd"}) {
        SCOPED_TRACE(file.string());
        bool built = false;
        EXPECT_EQ(tolve_fuzz::RunProjectFileInput(tolve_fuzz::ReadBytes(file), &built), "");
        EXPECT_TRUE(built);
    }
}

} // namespace
