#include "geometry/edge_list.h"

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
    for (int i = 1; i <= NoOfLines(); ++i) {
        dest.AddLineEdge();
        LineEdge(i)->CopyDataTo(*dest.LineEdge(i));
    }
    for (int i = 1; i <= NoOfArcs(); ++i) {
        dest.AddArcEdge();
        ArcEdge(i)->CopyDataTo(*dest.ArcEdge(i));
    }
}

} // namespace tolve
