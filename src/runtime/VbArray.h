#pragma once

// Fixed arrays with inclusive bounds 0..Hi, as the program's data model defines them: an array
// (0 To 100) has 101 elements. Every index is checked; a bad one raises RunTimeError.
//
// The bounds are logical: storage is allocated in blocks as elements are used, so a large array
// costs only what its data needs. Writing access (the non-const operator()) allocates the block of
// its element; an element never reached reads as the array's fill value (the element type's
// default, or the value last given to fill). Blocks never move, so a reference to an element stays
// valid while other elements are reached, as it would in a fully allocated array.

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/RunTimeError.h"

namespace zelkor {

[[noreturn]] void throwSubscript(long index, long hi);

namespace detail {

// Storage for NRows rows of RowLen elements, allocated as rows are written. The rows live in
// blocks of 64 rows that never move, their pointers kept in the object itself, so reaching an
// element costs one load beyond a plain array's and an array holds at most 63 rows it does not
// use. A one-dimensional or small array is a single block, allocated whole on its first write.
// Nothing is allocated before then, so an unused array holds no memory beyond its fill value.
template <typename T, std::size_t RowLen, std::size_t NRows>
class Rows {
    // Rows per block: a one-dimensional array, or a small one, is a single block.
    static constexpr std::size_t Block = RowLen == 1 || NRows <= 128 ? NRows : 64;
    static constexpr std::size_t NBlocks = (NRows + Block - 1) / Block;
    static constexpr std::size_t start(std::size_t k) { return k * Block; }
    static constexpr std::size_t rowsIn(std::size_t k) {
        return std::min(NRows, start(k + 1)) - start(k);
    }
    static constexpr std::size_t blockOf(std::size_t row) {
        if constexpr (NBlocks == 1)
            return 0;
        else
            return row / Block;
    }

public:
    Rows() = default;
    Rows(const Rows& o) : m_fill(o.m_fill), m_filled(o.m_filled) { copyBlocks(o); }
    Rows& operator=(const Rows& o) {
        if (this != &o) {
            m_fill = o.m_fill;
            m_filled = o.m_filled;
            copyBlocks(o);
        }
        return *this;
    }
    Rows(Rows&&) noexcept = default;
    Rows& operator=(Rows&&) noexcept = default;

    // The common case, a block already there, stays small enough to be inlined into every access;
    // reaching a new block goes through reach().
    T& at(std::size_t row, std::size_t col) {
        const std::size_t k = blockOf(row);
        T* p = m_blocks[k].get();
        if (!p) [[unlikely]]
            p = reach(k);
        return p[(row - start(k)) * RowLen + col];
    }
    const T& get(std::size_t row, std::size_t col) const {
        const std::size_t k = blockOf(row);
        if (const T* p = m_blocks[k].get()) return p[(row - start(k)) * RowLen + col];
        return m_fill;
    }

    // The row's elements, contiguous; reaching its block as a write would. A loop over a row takes
    // this once instead of finding the block for every element.
    T* row(std::size_t r) {
        const std::size_t k = blockOf(r);
        T* p = m_blocks[k].get();
        if (!p) [[unlikely]]
            p = reach(k);
        return p + (r - start(k)) * RowLen;
    }
    // The row's elements, or nullptr while its block was never reached (every element reads as
    // fillValue()).
    const T* rowIfAny(std::size_t r) const {
        const std::size_t k = blockOf(r);
        const T* p = m_blocks[k].get();
        return p ? p + (r - start(k)) * RowLen : nullptr;
    }
    const T& fillValue() const { return m_fill; }

    // Elements colLo..colHi of the rows rowLo..rowHi become v, as writing each of them would
    // (their blocks are reached); runs of whole rows are filled in one piece.
    void fillRect(std::size_t rowLo, std::size_t rowHi, std::size_t colLo, std::size_t colHi,
                  const T& v) {
        for (std::size_t k = blockOf(rowLo); k <= blockOf(rowHi); ++k) {
            T* p = m_blocks[k] ? m_blocks[k].get() : reach(k);
            const std::size_t from = std::max(rowLo, start(k)) - start(k);
            const std::size_t to = std::min(rowHi + 1, start(k) + rowsIn(k)) - start(k);
            if (colLo == 0 && colHi + 1 == RowLen) {
                std::fill(p + from * RowLen, p + to * RowLen, v);
            } else {
                for (std::size_t r = from; r < to; ++r)
                    std::fill(p + r * RowLen + colLo, p + r * RowLen + colHi + 1, v);
            }
        }
    }

    // Every element becomes v. The blocks are set aside for the next ones reached (a record read
    // after another reuses them instead of allocating again); those set aside by the fill before
    // and not reused since are given back, so an array holds at most what its last two uses needed.
    void fill(const T& v) { fillFromRow(0, v); }
    // Elements of the rows from lo on become v; those before it keep their values.
    void fillFromRow(std::size_t lo, const T& v) {
        for (std::size_t k = 0; k < NBlocks; ++k) {
            if (start(k) < lo) {
                // A block holding a kept row: its elements from row lo on take the new value.
                T* p = m_blocks[k] ? m_blocks[k].get() : reach(k);
                const std::size_t from = std::max(lo, start(k)) - start(k);
                std::fill(p + from * RowLen, p + rowsIn(k) * RowLen, v);
            } else {
                m_spare[k] = std::move(m_blocks[k]);
            }
        }
        m_fill = v;
        m_filled = true;
    }

private:
    [[gnu::noinline]] T* reach(std::size_t k) {
        const std::size_t n = rowsIn(k) * RowLen;
        if (m_spare[k]) {
            m_blocks[k] = std::move(m_spare[k]);
            std::fill(m_blocks[k].get(), m_blocks[k].get() + n, m_fill);
        } else {
            m_blocks[k].reset(new T[n]());
            if (m_filled) std::fill(m_blocks[k].get(), m_blocks[k].get() + n, m_fill);
        }
        return m_blocks[k].get();
    }
    void copyBlocks(const Rows& o) {
        for (std::size_t k = 0; k < NBlocks; ++k) {
            if (!o.m_blocks[k]) {
                m_blocks[k].reset();
                continue;
            }
            const std::size_t n = rowsIn(k) * RowLen;
            if (!m_blocks[k]) m_blocks[k].reset(new T[n]);
            std::copy(o.m_blocks[k].get(), o.m_blocks[k].get() + n, m_blocks[k].get());
        }
    }

    std::array<std::unique_ptr<T[]>, NBlocks> m_blocks;
    std::array<std::unique_ptr<T[]>, NBlocks> m_spare;  // blocks a fill set aside, not yet reused
    T m_fill{};
    bool m_filled = false;  // m_fill was given, and may differ from the default
};

}  // namespace detail

template <typename T, long Hi>
class VbArray {
    static constexpr std::size_t size = static_cast<std::size_t>(Hi) + 1;

public:
    static constexpr long upper = Hi;

    T& operator()(long i) { return m_rows.at(check(i), 0); }
    const T& operator()(long i) const { return get(i); }
    // Reading without reaching: an element not used yet reads as the fill value.
    const T& get(long i) const { return m_rows.get(check(i), 0); }

    long ubound() const { return Hi; }
    void fill(const T& v) { m_rows.fill(v); }
    // Elements lo..hi become v, as writing each would; nothing when lo > hi.
    void fillRange(long lo, long hi, const T& v) {
        if (lo > hi) return;
        m_rows.fillRect(check(lo), check(hi), 0, 0, v);
    }
    // Elements lo..Hi become v; those below lo keep their values.
    void fillFrom(long lo, const T& v) { m_rows.fillFromRow(check(lo), v); }

private:
    static std::size_t check(long i) {
        if (i < 0 || i > Hi) throwSubscript(i, Hi);
        return static_cast<std::size_t>(i);
    }
    detail::Rows<T, 1, size> m_rows;
};

// Which index of a two-dimensional array picks a run: the elements of a run, along the other
// index, lie next to each other in storage.
enum class RunIndex { first, second };

// Two-dimensional (0..Hi1, 0..Hi2), indexed (i, j) with the first index named first. By default
// storage grows along the longer dimension, in whole runs of the shorter one, so that an array
// used in its low part (the first slices of an analysis, the first rows of a record) holds only
// that part. An array read a few columns at a time over the longer dimension (the ratio slots of
// every slice) takes its runs along the longer dimension instead: each column is one contiguous
// run, and the whole array is allocated on its first write.
template <typename T, long Hi1, long Hi2,
          RunIndex Runs = (Hi1 >= Hi2 ? RunIndex::first : RunIndex::second)>
class VbArray2 {
    static constexpr std::size_t n1 = static_cast<std::size_t>(Hi1) + 1;
    static constexpr std::size_t n2 = static_cast<std::size_t>(Hi2) + 1;
    static constexpr bool byFirst = Runs == RunIndex::first;  // the first index picks the run

public:
    static constexpr long upper1 = Hi1;
    static constexpr long upper2 = Hi2;
    static constexpr RunIndex runIndex = Runs;

    T& operator()(long i, long j) {
        check(i, j);
        if constexpr (byFirst)
            return m_rows.at(static_cast<std::size_t>(i), static_cast<std::size_t>(j));
        else
            return m_rows.at(static_cast<std::size_t>(j), static_cast<std::size_t>(i));
    }
    const T& operator()(long i, long j) const { return get(i, j); }
    const T& get(long i, long j) const {
        check(i, j);
        if constexpr (byFirst)
            return m_rows.get(static_cast<std::size_t>(i), static_cast<std::size_t>(j));
        else
            return m_rows.get(static_cast<std::size_t>(j), static_cast<std::size_t>(i));
    }

    void fill(const T& v) { m_rows.fill(v); }
    // Every element becomes the empty value; the storage is set aside for the next use.
    void clear() { m_rows.fill(T()); }

    // Elements (i1..i2, j1..j2) become v, as writing each would; nothing when a range is empty.
    void fillRange(long i1, long i2, long j1, long j2, const T& v) {
        if (i1 > i2 || j1 > j2) return;
        check(i1, j1);
        check(i2, j2);
        const auto u = [](long n) { return static_cast<std::size_t>(n); };
        if constexpr (byFirst)
            m_rows.fillRect(u(i1), u(i2), u(j1), u(j2), v);
        else
            m_rows.fillRect(u(j1), u(j2), u(i1), u(i2), v);
    }

    // The elements sharing index k of the index that picks the runs ((k, 0..Hi2) or (0..Hi1, k))
    // lie next to each other in storage: a loop over them takes them in one piece. Writing, as
    // operator() would.
    T* line(long k) { return m_rows.row(checkLine(k)); }
    // Reading: nullptr while that part of the array was never written, every element then reading
    // as lineFill().
    const T* lineIfAny(long k) const { return m_rows.rowIfAny(checkLine(k)); }
    const T& lineFill() const { return m_rows.fillValue(); }
    static constexpr long lineLength = static_cast<long>(byFirst ? n2 : n1);

private:
    static void check(long i, long j) {
        if (i < 0 || i > Hi1) throwSubscript(i, Hi1);
        if (j < 0 || j > Hi2) throwSubscript(j, Hi2);
    }
    static std::size_t checkLine(long k) {
        constexpr long hi = byFirst ? Hi1 : Hi2;
        if (k < 0 || k > hi) throwSubscript(k, hi);
        return static_cast<std::size_t>(k);
    }
    detail::Rows<T, byFirst ? n2 : n1, byFirst ? n1 : n2> m_rows;
};

// Reads a two-dimensional array whose slices (the first index) lie next to each other, element by
// element: at(i, j), or row(i)[j] for a loop that takes a slice's elements side by side. Each
// column is found once, when the reader is made; a column never written reads as the array's fill
// value.
template <typename Array>
class SliceCells {
    static_assert(Array::runIndex == RunIndex::second, "columns must run along the slices");

public:
    using T = std::remove_cvref_t<decltype(std::declval<const Array&>().lineFill())>;
    explicit SliceCells(const Array& a) {
        for (long j = 0; j <= Array::upper2; ++j) {
            const T* p = a.lineIfAny(j);
            if (!p) {
                if (m_fill.empty()) m_fill.assign(Array::lineLength, a.lineFill());
                p = m_fill.data();
            }
            m_column[static_cast<std::size_t>(j)] = p;
        }
    }

    // The elements (i, 0..upper2) of slice i.
    class Row {
    public:
        const T& operator[](long j) const { return m_column[static_cast<std::size_t>(j)][m_i]; }

    private:
        friend class SliceCells;
        Row(const T* const* column, long i) : m_column(column), m_i(i) {}
        const T* const* m_column;
        long m_i;
    };
    Row row(long i) const {
        if (i < 0 || i > Array::upper1) throwSubscript(i, Array::upper1);
        return Row(m_column.data(), i);
    }
    // Fails as row(i) would for the first slice of from..to outside the array; a loop over those
    // slices can then read columns unchecked.
    void checkSlices(long from, long to) const {
        if (from > to) return;
        if (from < 0 || from > Array::upper1) throwSubscript(from, Array::upper1);
        if (to > Array::upper1) throwSubscript(Array::upper1 + 1, Array::upper1);
    }
    // Column j, indexed by slice.
    const T* column(long j) const {
        if (j < 0 || j > Array::upper2) throwSubscript(j, Array::upper2);
        return m_column[static_cast<std::size_t>(j)];
    }

private:
    std::array<const T*, static_cast<std::size_t>(Array::upper2) + 1> m_column{};
    std::vector<T> m_fill;
};

}  // namespace zelkor
