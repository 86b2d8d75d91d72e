#pragma once

namespace tolve {

// A point of the plan: X east, Y north, Z height (always 0 here), in metres.
struct PointRecord {
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
};

} // namespace tolve
