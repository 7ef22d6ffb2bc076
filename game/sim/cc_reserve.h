#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

namespace cc_engine {

// Makes room for at least `count` elements, at least doubling the room when it grows: a list
// kept from one tick to the next for every unit of a crowd that grows one landing at a time
// then reallocates a few times, not once per landing.
template <class T, class Allocator>
void reserve_growing(std::vector<T, Allocator>& list, std::size_t count) {
    if (list.capacity() < count) list.reserve(std::max(count, 2 * list.capacity()));
}

}  // namespace cc_engine
