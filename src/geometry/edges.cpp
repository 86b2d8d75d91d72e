/*
 * Copies line and arc edges by value and classifies arcs: IsStraight compares the radius with
 * StraightRadius, and ArcDirection measures the bearings from the centre to both end points and
 * compares them, rounded, with the stored angles.
 */
#include "geometry/edges.h"

#include "geometry/constants.h"
#include "geometry/copy_data.h"
#include "geometry/geometry_points.h"
#include "geometry/point_record.h"
#include "geometry/tolve_utility.h"

namespace tolve {

void LineEdgeClass::CopyDataTo(LineEdgeClass& dest) const
{
    CopyDataByValue(*this, dest);
}

void ArcEdgeClass::CopyDataTo(ArcEdgeClass& dest) const
{
    CopyDataByValue(*this, dest);
}

bool ArcEdgeClass::IsStraight() const
{
    return radius_ >= StraightRadius;
}

int16_t ArcEdgeClass::ArcDirection() const
{
    const PointRecord c = ToPointRecord(centre_);
    double dist = 0;
    double bs = 0;
    double be = 0;
    Geometry::CalcDistAndBearing(c, ToPointRecord(startPoint_), dist, bs);
    Geometry::CalcDistAndBearing(c, ToPointRecord(endPoint_), dist, be);
    // Rounding to 4 decimals absorbs small differences, e.g. 1.57079 and 1.570796 both become
    // 1.5708, but 0 and 2*pi still differ.
    const double rbs = TOLVE_Utility::RoundToDecimals(bs, 4);
    const double rbe = TOLVE_Utility::RoundToDecimals(be, 4);
    const double rsa = TOLVE_Utility::RoundToDecimals(startAngle_, 4);
    const double rea = TOLVE_Utility::RoundToDecimals(endAngle_, 4);
    if (rbs == rsa && rbe == rea)
        return 2;
    return 1;
}

} // namespace tolve
