#pragma once

#include <cstdint>

#include "geometry/edges.h"
#include "geometry/one_based_list.h"

namespace tolve {

// Two independent 1-based lists of owned edges: line edges and arc edges.
// The order of the elements is the order in which the owner stores the
// pieces of an outline or a path. An add appends a default element that the
// caller then fills through LineEdge(NoOfLines()) or ArcEdge(NoOfArcs()).
class EdgeListClass {
public:
    // Empties both lists.
    void Initialize();
    // Deep copy into dest (dest is emptied first).
    void CopyDataTo(EdgeListClass& dest) const;

    int16_t NoOfLines() const { return lines_.Count(); }
    int16_t NoOfArcs() const { return arcs_.Count(); }

    // Element i (1-based) or nullptr outside 1..N.
    LineEdgeClass* LineEdge(int16_t i) { return lines_.Item(i); }
    const LineEdgeClass* LineEdge(int16_t i) const { return lines_.Item(i); }
    ArcEdgeClass* ArcEdge(int16_t i) { return arcs_.Item(i); }
    const ArcEdgeClass* ArcEdge(int16_t i) const { return arcs_.Item(i); }

    // Append a default element; an overflow error when the list is full.
    void AddLineEdge() { lines_.Add(); }
    void AddArcEdge() { arcs_.Add(); }

    // Remove element i when it exists; later elements move down one place.
    void DeleteLineEdge(int16_t i) { lines_.Delete(i); }
    void DeleteArcEdge(int16_t i) { arcs_.Delete(i); }

private:
    OneBasedList<LineEdgeClass> lines_;
    OneBasedList<ArcEdgeClass> arcs_;
};

} // namespace tolve
