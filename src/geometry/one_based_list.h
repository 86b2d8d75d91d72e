#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/run_time_error.h"

namespace tolve {

// A 1-based list of owned objects with 16-bit signed counts and indexes.
// Index 0 and indexes past the end read as nullptr; deletes there do nothing.
// Element objects keep their address while they stay in the list, so a
// caller may add an element and then fill it through Item(Count()).
// Copying the list copies every element (deep copy).
template <typename T>
class OneBasedList {
public:
    static constexpr int16_t MaxCount = 32767;

    OneBasedList() = default;
    OneBasedList(const OneBasedList& other) { CopyFrom(other); }
    OneBasedList& operator=(const OneBasedList& other)
    {
        if (this != &other) {
            items_.clear();
            CopyFrom(other);
        }
        return *this;
    }
    OneBasedList(OneBasedList&&) noexcept = default;
    OneBasedList& operator=(OneBasedList&&) noexcept = default;

    int16_t Count() const { return static_cast<int16_t>(items_.size()); }

    T* Item(int i) { return InRange(i) ? items_[static_cast<size_t>(i - 1)].get() : nullptr; }
    const T* Item(int i) const
    {
        return InRange(i) ? items_[static_cast<size_t>(i - 1)].get() : nullptr;
    }

    // Appends a new default element and returns it. Raises an overflow
    // error, leaving the list unchanged, when it already holds MaxCount.
    T& Add()
    {
        if (items_.size() >= static_cast<size_t>(MaxCount))
            throw RunTimeError(ErrOverflow, "Overflow");
        items_.push_back(std::make_unique<T>());
        return *items_.back();
    }

    // Removes element i (1-based); later elements move down one place.
    void Delete(int i)
    {
        if (InRange(i))
            items_.erase(items_.begin() + (i - 1));
    }

    void Clear() { items_.clear(); }

private:
    bool InRange(int i) const { return i >= 1 && i <= static_cast<int>(items_.size()); }

    void CopyFrom(const OneBasedList& other)
    {
        items_.reserve(other.items_.size());
        for (const auto& item : other.items_)
            items_.push_back(std::make_unique<T>(*item));
    }

    std::vector<std::unique_ptr<T>> items_;
};

} // namespace tolve
