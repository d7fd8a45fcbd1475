#pragma once

#include <cstddef>
#include <vector>

// Asks the system to back the room from `anfang` for `bytes` with large
// memory pages (2 MB instead of 4 KB) where it offers them. A table of
// tens of megabytes that is read in another order than it was written
// touches a new small page at nearly every cell, and each costs a walk
// through the page tables; with large pages a club of a hundred thousand
// members is walked as quickly per member as one of ten thousand. Only
// whole large pages inside the room are asked for, so nothing outside it
// changes. Asked before the room is first written, the pages come large
// at once.
void grosseSeitenErbitten(const void* anfang, std::size_t bytes);

// The room a vector has taken (its capacity), the same way.
template <class T>
void grosseSeitenErbitten(const std::vector<T>& v)
{
    grosseSeitenErbitten(v.data(), v.capacity() * sizeof(T));
}
