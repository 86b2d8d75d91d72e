#pragma once

#include "geometry/one_based_list.h"

namespace tolve {

// CopyDataTo of a class whose members all copy deeply by value: dest is
// reset first and then takes a copy of src. Copying onto itself does nothing.
template <typename T>
void CopyDataByValue(const T& src, T& dest)
{
    if (&dest == &src)
        return;
    dest.Initialize();
    dest = src;
}

// Appends to dest a copy, made by the element's own CopyDataTo, of every
// element of src in order.
template <typename T>
void AppendElementCopies(const OneBasedList<T>& src, OneBasedList<T>& dest)
{
    for (int i = 1; i <= src.Count(); ++i)
        src.Item(i)->CopyDataTo(dest.Add());
}

} // namespace tolve
