/*
 * Holds the central-area values of a roundabout: island radius, circulating width and lane count,
 * island edge type and an export centre point. Each setter stores its value and marks
 * dataChanged_. Initialize restores the defaults and clears the flag. CopyDataTo rebuilds the
 * destination through its setters.
 */
#include "model/centre_area.h"

namespace tolve {

void CentreAreaClass::Initialize()
{
    centreIslandRadius_ = DefaultIslandRadius;
    circulatingRoadWidth_ = DefaultCirculatingWidth;
    noOfCirculatingLanes_ = DefaultCirculatingLanes;
    // The island edge type resets to 1 directly rather than to a named default.
    centreIslandEdgeType_ = 1;
    // The flag is cleared last; the assignments above bypass the setters and so do not set it.
    dataChanged_ = false;
}

void CentreAreaClass::CopyDataTo(CentreAreaClass& dest) const
{
    // Resetting first and then setting every field leaves dest flagged as changed, whatever the
    // flag of the source, since the flag itself is not copied.
    dest.Initialize();
    dest.SetCentreIslandRadius(centreIslandRadius_);
    dest.SetCirculatingRoadWidth(circulatingRoadWidth_);
    dest.SetNoOfCirculatingLanes(noOfCirculatingLanes_);
    dest.SetCentreIslandEdgeType(centreIslandEdgeType_);
    dest.SetExportCentrePointX(exportCentrePointX_);
    dest.SetExportCentrePointY(exportCentrePointY_);
    dest.SetDataChanged(true);
}

void CentreAreaClass::SetCentreIslandRadius(double v)
{
    centreIslandRadius_ = v;
    dataChanged_ = true;
}

void CentreAreaClass::SetCirculatingRoadWidth(double v)
{
    circulatingRoadWidth_ = v;
    dataChanged_ = true;
}

void CentreAreaClass::SetNoOfCirculatingLanes(int16_t v)
{
    noOfCirculatingLanes_ = v;
    dataChanged_ = true;
}

void CentreAreaClass::SetCentreIslandEdgeType(int16_t v)
{
    centreIslandEdgeType_ = v;
    dataChanged_ = true;
}

void CentreAreaClass::SetExportCentrePointX(double v)
{
    exportCentrePointX_ = v;
    dataChanged_ = true;
}

void CentreAreaClass::SetExportCentrePointY(double v)
{
    exportCentrePointY_ = v;
    dataChanged_ = true;
}

} // namespace tolve
