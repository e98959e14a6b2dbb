#pragma once

// Fixed arrays with inclusive bounds 0..Hi, as the program's data model defines them: an array
// (0 To 100) has 101 elements. Every index is checked; a bad one raises RunTimeError.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "runtime/RunTimeError.h"

namespace zelkor {

[[noreturn]] void throwSubscript(long index, long hi);

template <typename T, long Hi>
class VbArray {
public:
    static constexpr long upper = Hi;

    VbArray() : m_data(static_cast<std::size_t>(Hi + 1)) {}

    T& operator()(long i) { return m_data[check(i)]; }
    const T& operator()(long i) const { return m_data[check(i)]; }

    long ubound() const { return Hi; }
    void fill(const T& v) { std::fill(m_data.begin(), m_data.end(), v); }
    std::vector<T>& raw() { return m_data; }
    const std::vector<T>& raw() const { return m_data; }

private:
    static std::size_t check(long i) {
        if (i < 0 || i > Hi) throwSubscript(i, Hi);
        return static_cast<std::size_t>(i);
    }
    std::vector<T> m_data;
};

// Two-dimensional (0..Hi1, 0..Hi2), indexed (i, j) with the first index named first. The second
// index runs fastest in memory, so a row of one slice is contiguous.
template <typename T, long Hi1, long Hi2>
class VbArray2 {
public:
    static constexpr long upper1 = Hi1;
    static constexpr long upper2 = Hi2;

    VbArray2() : m_data(static_cast<std::size_t>((Hi1 + 1) * (Hi2 + 1))) {}

    T& operator()(long i, long j) { return m_data[check(i, j)]; }
    const T& operator()(long i, long j) const { return m_data[check(i, j)]; }

    void fill(const T& v) { std::fill(m_data.begin(), m_data.end(), v); }

private:
    static std::size_t check(long i, long j) {
        if (i < 0 || i > Hi1) throwSubscript(i, Hi1);
        if (j < 0 || j > Hi2) throwSubscript(j, Hi2);
        return static_cast<std::size_t>(i * (Hi2 + 1) + j);
    }
    std::vector<T> m_data;
};

}  // namespace zelkor
