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

// A VbArray2 that knows the part of it that has been written: for each first index, the highest
// second index handed out for writing. Only that part can hold anything but the empty value, so a
// large, mostly empty array (the master record) is cleared there alone, however far apart the
// cells written lie.
template <typename T, long Hi1, long Hi2>
class ExtentVbArray2 : public VbArray2<T, Hi1, Hi2> {
    using Base = VbArray2<T, Hi1, Hi2>;

public:
    ExtentVbArray2() : m_used(static_cast<std::size_t>(Hi1 + 1), -1) {}

    T& operator()(long i, long j) {
        T& cell = Base::operator()(i, j);  // checks the indexes first
        long& used = m_used[static_cast<std::size_t>(i)];
        if (j > used) used = j;
        return cell;
    }
    const T& operator()(long i, long j) const { return Base::operator()(i, j); }

    // The highest second index written under first index i, -1 while none is.
    long used(long i) const { return m_used.at(static_cast<std::size_t>(i)); }

    // Empties the part written so far.
    void clear() {
        for (long i = 0; i <= Hi1; ++i) {
            long& used = m_used[static_cast<std::size_t>(i)];
            for (long j = 0; j <= used; ++j) Base::operator()(i, j) = T();
            used = -1;
        }
    }
    void fill(const T& v) {
        Base::fill(v);
        std::fill(m_used.begin(), m_used.end(), Hi2);
    }

private:
    std::vector<long> m_used;
};

}  // namespace zelkor
