#include "paths/tangent_join.h"

namespace tolve {

bool IsTangentJoin(const ArcEdgeClass& /*first*/, const ArcEdgeClass& /*second*/)
{
    return false;
}

} // namespace tolve
