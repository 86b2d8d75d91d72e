#include "paths/tangent_arc.h"

namespace tolve {

bool CalcTangentArc(const PointRecord& /*c1*/, double /*r1*/, int16_t /*k1*/, const PointRecord& /*c2*/,
                    double /*r2*/, int16_t /*k2*/, const PointRecord& /*c3*/, double /*r3*/, int16_t /*k3*/,
                    PointRecord& /*f*/, double& /*r*/, int16_t& /*k*/)
{
    return false;
}

} // namespace tolve
