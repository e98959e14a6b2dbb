#pragma once

// The element a sort would put at one place of a list, found without a sort and without jumps
// that depend on the values: on lists of thousands of scattered ratios the library's selection
// spends most of its time on mispredicted comparisons.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace zelkor::reduction {

// Moves the elements of v[lo, hi) that `front` accepts to the front of the range and returns
// where the others start.
template <typename T, typename Front>
std::size_t partitionFront(std::vector<T>& v, std::size_t lo, std::size_t hi, Front front) {
    std::size_t at = lo;
    for (std::size_t i = lo; i < hi; ++i) {
        const T x = v[i];
        v[i] = v[at];
        v[at] = x;
        at += front(x) ? 1 : 0;
    }
    return at;
}

// Puts at v[p] the element that a sort by `less` (a strict weak order) would put there, those
// that come before it ahead of it and the others after it, as std::nth_element does: a quickselect
// on the median of three, each round splitting its range into the elements before the pivot,
// equivalent to it and after it.
template <typename T, typename Less>
void selectPlace(std::vector<T>& v, std::size_t p, Less less) {
    std::size_t lo = 0, hi = v.size();
    // Sixty rounds finish any range that the pivots split fairly; a range still large then goes
    // to the library's selection, which bounds its own worst case.
    for (int round = 0; hi - lo > 16 && round < 60; ++round) {
        const T a = v[lo], b = v[lo + (hi - lo) / 2], c = v[hi - 1];
        const T& first = less(b, a) ? b : a;
        const T& second = less(b, a) ? a : b;
        const T pivot = less(c, second) ? (less(c, first) ? first : c) : second;
        const std::size_t equal =
            partitionFront(v, lo, hi, [&](const T& x) { return less(x, pivot); });
        const std::size_t after =
            partitionFront(v, equal, hi, [&](const T& x) { return !less(pivot, x); });
        if (p < equal)
            hi = equal;
        else if (p < after)
            return;
        else
            lo = after;
    }
    const auto at = [&v](std::size_t i) { return v.begin() + static_cast<std::ptrdiff_t>(i); };
    std::nth_element(at(lo), at(p), at(hi), less);
}

}  // namespace zelkor::reduction
