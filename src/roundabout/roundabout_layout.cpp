#include "roundabout/roundabout.h"

#include "layout/layout_driver.h"

namespace tolve {

void RoundaboutClass::GenerateRoundaboutGeometry()
{
    // A new layout object: handles to the old one keep the old layout.
    geometry_ = std::make_shared<RoundaboutGeometryClass>();
    GenerateRoundaboutLayout(*data_, *geometry_, prompt_);
}

void RoundaboutClass::CalcLegIntersectPoints()
{
    tolve::CalcLegIntersectPoints(*data_);
}

} // namespace tolve
