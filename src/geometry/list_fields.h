#pragma once

#include "geometry/one_based_list.h"

namespace tolve {

// One field of element i of a 1-based list. A missing element (i outside
// 1..Count) reads as 0 / nullptr and a write to it is ignored.

template <typename T, typename F>
F ItemField(const OneBasedList<T>& list, int i, F T::*field)
{
    const T* item = list.Item(i);
    return item ? item->*field : F{};
}

template <typename T, typename F>
void SetItemField(OneBasedList<T>& list, int i, F T::*field, F value)
{
    if (T* item = list.Item(i))
        item->*field = value;
}

template <typename T, typename F>
F* ItemFieldPointer(OneBasedList<T>& list, int i, F T::*field)
{
    T* item = list.Item(i);
    return item ? &(item->*field) : nullptr;
}

template <typename T, typename F>
const F* ItemFieldPointer(const OneBasedList<T>& list, int i, F T::*field)
{
    const T* item = list.Item(i);
    return item ? &(item->*field) : nullptr;
}

} // namespace tolve
