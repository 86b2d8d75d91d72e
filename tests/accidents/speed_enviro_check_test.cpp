// Legs that carry traffic without a speed environment, and the warning
// that names them.
#include <gtest/gtest.h>

#include <vector>

#include "acc_fixtures.h"
#include "accidents/speed_enviro_check.h"
#include "model/user_prompt.h"

namespace tolve {
namespace {

TEST(SpeedEnviroCheck, NamesLegsWithTrafficBelowTheLowestSpeedRow)
{
    struct Case {
        double SE;
        double flow;  // leaving leg 2
        bool named;
    };
    const Case cases[] = {
        {0, 100, true},       // never chosen
        {39.99, 100, true},   // below the row of 40
        {40, 100, false},
        {130, 100, false},
        {0, 0, false},        // no traffic leaves the leg
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.SE);
        RoundaboutDataClass data = AccTest::RingData(3);
        data.SetSpeedEnviro(2, c.SE);
        data.SetTrafficFlow(2, 3, c.flow);
        data.SetTrafficFlow(1, 2, 50);  // traffic towards leg 2 alone does not count
        EXPECT_EQ(LegsWithoutSpeedEnviro(data), c.named ? std::vector<int16_t>{2} : std::vector<int16_t>{});

        RecordingPrompt prompt;
        WarnOfUnsetSpeedEnviro(data, &prompt);
        ASSERT_EQ(prompt.messages.size(), c.named ? 1u : 0u);
        WarnOfUnsetSpeedEnviro(data, nullptr);  // no prompt: nothing to tell, nothing fails
    }
}

TEST(SpeedEnviroCheck, MessageNamesEveryLeg)
{
    EXPECT_EQ(UnsetSpeedEnviroMessage({}), "");
    EXPECT_EQ(UnsetSpeedEnviroMessage({3}),
              "No speed environment is set for leg 3, which carries traffic.\r\n"
              "The speeds of its vehicle paths and its single vehicle, rear-end and sideswipe accident rates are 0.\r\n"
              "Choose a speed environment for every leg in Speed Environment & Traffic Flow Parameters.");
    EXPECT_EQ(UnsetSpeedEnviroMessage({1, 4, 10}).substr(0, 70),
              "No speed environment is set for legs 1, 4 and 10, which carry traffic.");
}

} // namespace
} // namespace tolve
