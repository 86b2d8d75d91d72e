#pragma once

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

} // namespace tolve
