// A leg whose approach-curve list is full (32766 curves, the most a list
// holds) goes through layout and vehicle path fitting and the fitting ends:
// the loops over the stages and over the fitted elements count past the
// range of a 16-bit counter.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "geometry/run_time_error.h"
#include "model/file_object.h"
#include "model/leg.h"
#include "model/reverse_curve.h"
#include "model/roundabout_data.h"
#include "model/settings.h"
#include "paths/arrival_segments.h"
#include "roundabout/roundabout.h"

namespace tolve {
namespace {

namespace fs = std::filesystem;

TEST(FullCurveList, ArrivalFittingOverAFullListOfApproachCurvesEnds)
{
    SettingsClass settings;
    RoundaboutClass roundabout;
    roundabout.SetSettings(&settings);
    FileObject in;
    in.SetFileName(fs::path(TOLVE_SOURCE_DIR) / "data" / "sample.rnd");
    roundabout.LoadDataFromFile(in);
    LegClass& leg = *roundabout.RoundaboutData().Leg(1);
    while (leg.NoOfEntReverseCurves() < ReverseCurveListClass::MaxNoOfReverseCurves)
        leg.AddEntReverseCurve();
    ASSERT_EQ(leg.NoOfEntReverseCurves(), 32766);

    int fitted = 0;
    for (const int curves : {32766, 32764}) {
        SCOPED_TRACE(curves);
        while (leg.NoOfEntReverseCurves() > curves)
            leg.DeleteEntReverseCurve(leg.NoOfEntReverseCurves());
        // The layout may refuse a list that makes edge lists overflow.
        try {
            roundabout.CalcLegIntersectPoints();
            roundabout.GenerateRoundaboutGeometry();
        } catch (const RunTimeError& e) {
            EXPECT_EQ(e.Number(), ErrOverflow);
            continue;
        }
        for (int16_t pathType = 1; pathType <= 3; ++pathType) {
            int16_t segmentType = 0;
            std::vector<int16_t> curveIndex;
            try {
                const auto list = GenerateArrivalSegments(roundabout.RoundaboutData(), roundabout.RoundaboutGeometry(),
                                                          1, pathType, segmentType, curveIndex);
                if (list) {
                    EXPECT_LE(list->NoOfArcs(), curves + 1);
                }
                ++fitted;
            } catch (const RunTimeError& e) {
                EXPECT_EQ(e.Number(), ErrOverflow);
            }
        }
    }
    EXPECT_GT(fitted, 0) << "no list was fitted: the test reached no fitting";
}

} // namespace
} // namespace tolve
