/*
 * Runs the accident models in a fixed order over the path lists of one roundabout. results is
 * reset first. The number of circulating lanes, read from the description at each test, then picks
 * which Generate methods run and on which lists. Call order sets which lists are already filled
 * when a RunTimeError stops the ones after it.
 */
#include "accidents/acc_rates_driver.h"

#include "accidents/roundabout_acc.h"
#include "model/roundabout_data.h"
#include "paths/roundabout_vpath.h"

namespace tolve {

void GenerateAccRates(const RoundaboutDataClass& data, const RoundaboutVPathClass& paths,
                      RoundaboutAccClass& results, UserPrompt* prompt)
{
    results.Initialize();
    const auto lanes = [&data]() { return data.CentreArea().NoOfCirculatingLanes(); };
    if (lanes() == 1) {
        results.GenerateSVehAccRates(data, paths.CALVPathList());
        results.GenerateRearEndAccRates(data, paths.CALVPathList());
        results.GenerateEntCirAccRates(data, paths.CALVPathList());
    } else if (lanes() > 1) {
        results.GenerateSVehAccRates(data, paths.SIILVPathList());
        results.GenerateRearEndAccRates(data, paths.SIILVPathList());
        results.GenerateEntCirAccRates(data, paths.SIILVPathList());
        results.GenerateExitCirAccRates(data, paths.SIOLVPathList(), paths.SIILVPathList());
        results.GenerateSideSwipeAccRates(data, paths.CALVPathList(), paths.SIILVPathList(), prompt);
    }
    // A lane count of zero or less runs no model, so results stays as Initialize left it.
    if (lanes() > 0)
        results.GenerateOtherAccRates(data);
}

} // namespace tolve
