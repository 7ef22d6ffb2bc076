#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>

namespace cc_engine {

// The one sort of the simulation: an unstable introsort (median-of-three partitioning with a
// depth budget, heap sort when the budget runs out, a final insertion sort). Every sort of
// units goes through it, because the order it leaves among equal units decides targets and so
// enters the state checksum: a library sort, however correct, would pick other targets.
// `less` is a strict weak ordering of the caller's choice.

// Ranges of at most this many items are left to the final insertion sort.
constexpr std::ptrdiff_t kIntrosortThreshold = 16;

namespace introsort_detail {

template <typename T, typename Less>
const T& median_of_three(const T& a, const T& b, const T& c, Less& less) {
    if (less(a, b)) {
        if (less(b, c)) return b;
        if (less(a, c)) return c;
        return a;
    }
    if (less(a, c)) return a;
    if (less(b, c)) return c;
    return b;
}

// Hoare partition around a pivot value; answers the first item of the right part.
template <typename T, typename Less>
T* partition(T* first, T* last, const T& pivot, Less& less) {
    for (;;) {
        while (less(*first, pivot)) ++first;
        --last;
        while (less(pivot, *last)) --last;
        if (!(first < last)) return first;
        std::swap(*first, *last);
        ++first;
    }
}

// Moves `value` down from `hole` to its place in the max-heap [first, first + length), then
// back up toward `top`.
template <typename T, typename Less>
void adjust_heap(T* first, std::ptrdiff_t hole, std::ptrdiff_t length, T value, Less& less) {
    const std::ptrdiff_t top = hole;
    std::ptrdiff_t child = hole;
    while (child < (length - 1) / 2) {
        child = 2 * (child + 1);
        if (less(first[child], first[child - 1])) --child;
        first[hole] = std::move(first[child]);
        hole = child;
    }
    if ((length & 1) == 0 && child == (length - 2) / 2) {
        child = 2 * (child + 1);
        first[hole] = std::move(first[child - 1]);
        hole = child - 1;
    }
    std::ptrdiff_t parent = (hole - 1) / 2;
    while (hole > top && less(first[parent], value)) {
        first[hole] = std::move(first[parent]);
        hole = parent;
        parent = (hole - 1) / 2;
    }
    first[hole] = std::move(value);
}

template <typename T, typename Less>
void unguarded_insert(T* at, Less& less, T* floor) {
    T value = std::move(*at);
    T* hole = at;
    // The floor is never reached when the partitioning ran first (a smaller or equal item always
    // stands before); it only keeps a misbehaving ordering inside the range.
    while (hole != floor && less(value, *(hole - 1))) {
        *hole = std::move(*(hole - 1));
        --hole;
    }
    *hole = std::move(value);
}

template <typename T, typename Less>
void insertion_sort(T* first, T* last, Less& less) {
    if (first == last) return;
    for (T* i = first + 1; i != last; ++i) {
        if (less(*i, *first)) {
            T value = std::move(*i);
            for (T* j = i; j != first; --j) *j = std::move(*(j - 1));
            *first = std::move(value);
        } else {
            unguarded_insert(i, less, first);
        }
    }
}

}  // namespace introsort_detail

// Heap sort of [first, last): a max-heap built from the last parent down, then the top moved to
// the end one item at a time. The introsort's fallback; among equal items it leaves the order
// this exact procedure gives.
template <typename T, typename Less>
void heap_sort(T* first, T* last, Less less) {
    const std::ptrdiff_t length = last - first;
    if (length < 2) return;
    for (std::ptrdiff_t parent = (length - 2) / 2;; --parent) {
        introsort_detail::adjust_heap(first, parent, length, std::move(first[parent]), less);
        if (parent == 0) break;
    }
    while (last - first > 1) {
        --last;
        T value = std::move(*last);
        *last = std::move(*first);
        introsort_detail::adjust_heap(first, std::ptrdiff_t{0}, last - first, std::move(value), less);
    }
}

// The partitioning loop over [first, last) with a depth budget: ranges above the threshold are
// split around the median of their first, middle and last items, the right part recursively,
// the left in the loop; a range met with the budget used up is heap-sorted. Ranges at or below
// the threshold are left for the final insertion sort.
template <typename T, typename Less>
void introsort_loop(T* first, T* last, int32_t budget, Less less) {
    while (last - first > kIntrosortThreshold) {
        if (budget == 0) {
            heap_sort(first, last, less);
            return;
        }
        --budget;
        const T pivot = introsort_detail::median_of_three(*first, *(first + (last - first) / 2), *(last - 1), less);
        T* cut = introsort_detail::partition(first, last, pivot, less);
        introsort_loop(cut, last, budget, less);
        last = cut;
    }
}

// The final pass: an insertion sort of the first 16 items, then each further item walks left
// while it is less than the one before it.
template <typename T, typename Less>
void final_insertion_sort(T* first, T* last, Less less) {
    if (last - first > kIntrosortThreshold) {
        introsort_detail::insertion_sort(first, first + kIntrosortThreshold, less);
        for (T* i = first + kIntrosortThreshold; i != last; ++i) introsort_detail::unguarded_insert(i, less, first);
    } else {
        introsort_detail::insertion_sort(first, last, less);
    }
}

// Sorts [first, last): the partitioning loop with a budget of 2 x floor(log2 n), then the final
// insertion sort.
template <typename T, typename Less>
void introsort(T* first, T* last, Less less) {
    const std::ptrdiff_t length = last - first;
    if (length <= 0) return;
    int32_t log2 = 0;
    for (std::ptrdiff_t n = length; n > 1; n >>= 1) ++log2;
    introsort_loop(first, last, 2 * log2, less);
    final_insertion_sort(first, last, less);
}

}  // namespace cc_engine
