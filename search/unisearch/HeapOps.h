#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace UniSearch {

// Binary-heap steps over a vector; `before(a, b)` is true when a belongs nearer the top.
template <class T, class Before>
void SiftDown(std::vector<T>& heap, size_t i, Before before)
{
    for (;;) {
        size_t best = i;
        const size_t left = 2 * i + 1, right = left + 1;
        if (left < heap.size() && before(heap[left], heap[best]))
            best = left;
        if (right < heap.size() && before(heap[right], heap[best]))
            best = right;
        if (best == i)
            return;
        std::swap(heap[i], heap[best]);
        i = best;
    }
}

template <class T, class Before>
void SiftUp(std::vector<T>& heap, size_t i, Before before)
{
    while (i > 0) {
        const size_t parent = (i - 1) / 2;
        if (!before(heap[i], heap[parent]))
            return;
        std::swap(heap[i], heap[parent]);
        i = parent;
    }
}

} // namespace UniSearch
