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
    if (&dest == this)
        return;
    dest.Initialize();
    AppendElementCopies(lines_, dest.lines_);
    AppendElementCopies(arcs_, dest.arcs_);
}

} // namespace tolve
