/*
 * Converts between point objects and plain point records, copying X and Y only, and measures the
 * distance and slope angle between two-dimensional points.
 */
#include "geometry/point_class.h"

#include <cmath>

#include "geometry/constants.h"

namespace tolve {

PointRecord ToPointRecord(const PointClass& p)
{
    PointRecord r;
    r.X = p.X();
    r.Y = p.Y();
    return r;
}

void SetFromPointRecord(PointClass& dest, const PointRecord& src)
{
    dest.SetX(src.X);
    dest.SetY(src.Y);
}

PointClass ToPointClass(const PointRecord& src)
{
    PointClass p;
    SetFromPointRecord(p, src);
    return p;
}

double PointClass_2D::Distance(const PointClass_2D& other) const
{
    const double dx = x_ - other.x_;
    const double dy = y_ - other.y_;
    return std::sqrt(dx * dx + dy * dy);
}

double PointClass_2D::Elevation(const PointClass_2D& other) const
{
    const double dy = other.y_ - y_;
    const double dx = other.x_ - x_;
    // Equal Y is tested first, so coincident points give 0 rather than a vertical angle; the dx
    // test then keeps atan from dividing by zero.
    if (dy == 0)
        return 0;
    if (dx == 0)
        return dy > 0 ? HalfPi : -HalfPi;
    return std::atan(dy / dx);
}

} // namespace tolve
