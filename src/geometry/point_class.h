#pragma once

#include "geometry/point_record.h"

namespace tolve {

// A point object: metres east (X), metres north (Y) and a height (z) that
// is always 0 in this system. Edges own their points by value.
class PointClass {
public:
    void Initialize() { *this = PointClass(); }

    double X() const { return x_; }
    void SetX(double v) { x_ = v; }
    double Y() const { return y_; }
    void SetY(double v) { y_ = v; }
    double z() const { return z_; }
    void SetZ(double v) { z_ = v; }

private:
    double x_ = 0;
    double y_ = 0;
    double z_ = 0;
};

// The plane record of a point: X and Y copied, Z 0.
PointRecord ToPointRecord(const PointClass& p);
// Sets X and Y of dest from src; dest's z is left as it was.
void SetFromPointRecord(PointClass& dest, const PointRecord& src);
// A new point (z 0) at X and Y of src.
PointClass ToPointClass(const PointRecord& src);

// A plain two-dimensional point, used to hold the export centre.
class PointClass_2D {
public:
    double X() const { return x_; }
    void SetX(double v) { x_ = v; }
    double Y() const { return y_; }
    void SetY(double v) { y_ = v; }

    // Euclidean distance to other.
    double Distance(const PointClass_2D& other) const;
    // Arctangent of the slope towards other; 0 when both Y are equal, and
    // +/- pi/2 for a vertical direction.
    double Elevation(const PointClass_2D& other) const;

private:
    double x_ = 0;
    double y_ = 0;
};

} // namespace tolve
