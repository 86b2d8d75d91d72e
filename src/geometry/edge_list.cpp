/*
 * Empties both edge lists, and deep-copies a list by first emptying the destination.
 */
#include "geometry/edge_list.h"

#include "geometry/copy_data.h"

namespace tolve {

void EdgeListClass::Initialize()
{
    lines_.Clear();
    arcs_.Clear();
}

void EdgeListClass::CopyDataTo(EdgeListClass& dest) const
{
    CopyDataByValue(*this, dest);
}

} // namespace tolve
