#pragma once

// Fixed arrays with inclusive bounds 0..Hi, as the program's data model defines them: an array
// (0 To 100) has 101 elements. Every index is checked; a bad one raises RunTimeError.
//
// The bounds are logical: storage is allocated in blocks as elements are used, so a large array
// costs only what its data needs. Writing access (the non-const operator()) allocates the block of
// its element; an element never reached reads as the array's fill value (the element type's
// default, or the value last given to fill). Blocks never move, so a reference to an element stays
// valid while other elements are reached, as it would in a fully allocated array. The one
// exception is a two-dimensional array of a few long runs (the slices of each analyte): its runs
// lengthen, and move, when a write reaches past the elements they hold (see detail::LongRuns).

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

// Storage for NRuns runs of up to RunLen elements each, every run in one piece: the analytes or
// ratio slots of an analysis, each over its slices. A run is allocated when it is first written,
// and every run holds the same elements 0..reach()-1: as many as the analyses written so far
// needed, so that an array holds the slices and analytes of the largest file read, not its
// limits. A write past the reach lengthens every run at once (the runs move then); a writer that
// knows how far it goes says so first (reserve), and the runs are allocated once at that length.
// Elements never written, in a run or beyond the reach, read as the fill value.
template <typename T, std::size_t RunLen, std::size_t NRuns>
class LongRuns {
public:
    LongRuns() = default;
    LongRuns(const LongRuns& o) : m_reach(o.m_reach), m_fill(o.m_fill) { copyRuns(o); }
    LongRuns& operator=(const LongRuns& o) {
        if (this != &o) {
            m_reach = o.m_reach;
            m_fill = o.m_fill;
            m_runs = {};
            copyRuns(o);
        }
        return *this;
    }
    LongRuns(LongRuns&&) noexcept = default;
    LongRuns& operator=(LongRuns&&) noexcept = default;

    T& at(std::size_t run, std::size_t i) {
        T* p = m_runs[run].get();
        if (!p || i >= m_reach) [[unlikely]]
            p = reach(run, i + 1);
        return p[i];
    }
    const T& get(std::size_t run, std::size_t i) const {
        const T* p = m_runs[run].get();
        return p && i < m_reach ? p[i] : m_fill;
    }

    // The run's elements 0..n-1, contiguous, reached as writes would reach them.
    T* run(std::size_t r, std::size_t n) {
        T* p = m_runs[r].get();
        return p && n <= m_reach ? p : reach(r, n);
    }
    // The run's elements 0..reach()-1, or nullptr while the run was never written.
    const T* runIfAny(std::size_t r) const { return m_runs[r].get(); }
    std::size_t reach() const { return m_reach; }
    const T& fillValue() const { return m_fill; }

    // Every run, written or yet to be, holds elements 0..n-1.
    void reserve(std::size_t n) {
        if (n > m_reach) lengthen(n);
    }

    // Elements iLo..iHi of the runs runLo..runHi become v, as writing each of them would.
    void fillRect(std::size_t runLo, std::size_t runHi, std::size_t iLo, std::size_t iHi,
                  const T& v) {
        reserve(iHi + 1);
        for (std::size_t r = runLo; r <= runHi; ++r) {
            T* p = run(r, iHi + 1);
            std::fill(p + iLo, p + iHi + 1, v);
        }
    }
    // Every element becomes v; the runs keep their storage for the next analysis.
    void fill(const T& v) {
        m_fill = v;
        for (auto& p : m_runs)
            if (p) std::fill(p.get(), p.get() + m_reach, v);
    }

private:
    // A write past the reach takes half as many again as held, so that writes slice by slice
    // lengthen the runs a few times only.
    [[gnu::noinline]] T* reach(std::size_t r, std::size_t n) {
        if (n > m_reach) lengthen(std::max(n, m_reach + m_reach / 2));
        if (!m_runs[r]) m_runs[r] = filledRun();
        return m_runs[r].get();
    }
    // To n elements, in whole blocks of 64.
    [[gnu::noinline]] void lengthen(std::size_t n) {
        const std::size_t len = std::min(RunLen, (n + 63) / 64 * 64);
        for (auto& p : m_runs) {
            if (!p) continue;
            std::unique_ptr<T[]> longer(new T[len]);
            std::copy(p.get(), p.get() + m_reach, longer.get());
            std::fill(longer.get() + m_reach, longer.get() + len, m_fill);
            p = std::move(longer);
        }
        m_reach = len;
    }
    std::unique_ptr<T[]> filledRun() const {
        std::unique_ptr<T[]> p(new T[m_reach]);
        std::fill(p.get(), p.get() + m_reach, m_fill);
        return p;
    }
    void copyRuns(const LongRuns& o) {
        for (std::size_t r = 0; r < NRuns; ++r) {
            if (!o.m_runs[r]) continue;
            m_runs[r].reset(new T[m_reach]);
            std::copy(o.m_runs[r].get(), o.m_runs[r].get() + m_reach, m_runs[r].get());
        }
    }

    std::array<std::unique_ptr<T[]>, NRuns> m_runs;
    std::size_t m_reach = 0;  // elements held by every run
    T m_fill{};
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
// run, allocated when it is first written, and the runs hold as much of the longer dimension as
// the writes reached (detail::LongRuns): the slices of the analyses read, not the limit.
template <typename T, long Hi1, long Hi2,
          RunIndex Runs = (Hi1 >= Hi2 ? RunIndex::first : RunIndex::second)>
class VbArray2 {
    static constexpr std::size_t n1 = static_cast<std::size_t>(Hi1) + 1;
    static constexpr std::size_t n2 = static_cast<std::size_t>(Hi2) + 1;
    static constexpr bool byFirst = Runs == RunIndex::first;  // the first index picks the run
    static constexpr std::size_t runLength = byFirst ? n2 : n1;
    static constexpr std::size_t runCount = byFirst ? n1 : n2;

public:
    static constexpr long upper1 = Hi1;
    static constexpr long upper2 = Hi2;
    static constexpr RunIndex runIndex = Runs;
    // A few runs longer than their number: each lengthens as it is written.
    static constexpr bool longRuns = runLength > runCount;

    T& operator()(long i, long j) {
        check(i, j);
        if constexpr (byFirst)
            return m_store.at(static_cast<std::size_t>(i), static_cast<std::size_t>(j));
        else
            return m_store.at(static_cast<std::size_t>(j), static_cast<std::size_t>(i));
    }
    const T& operator()(long i, long j) const { return get(i, j); }
    const T& get(long i, long j) const {
        check(i, j);
        if constexpr (byFirst)
            return m_store.get(static_cast<std::size_t>(i), static_cast<std::size_t>(j));
        else
            return m_store.get(static_cast<std::size_t>(j), static_cast<std::size_t>(i));
    }

    void fill(const T& v) { m_store.fill(v); }
    // Every element becomes the empty value; the storage is set aside for the next use.
    void clear() { m_store.fill(T()); }

    // Elements (i1..i2, j1..j2) become v, as writing each would; nothing when a range is empty.
    void fillRange(long i1, long i2, long j1, long j2, const T& v) {
        if (i1 > i2 || j1 > j2) return;
        check(i1, j1);
        check(i2, j2);
        const auto u = [](long n) { return static_cast<std::size_t>(n); };
        if constexpr (byFirst)
            m_store.fillRect(u(i1), u(i2), u(j1), u(j2), v);
        else
            m_store.fillRect(u(j1), u(j2), u(i1), u(i2), v);
    }

    // The elements sharing index k of the index that picks the runs ((k, 0..Hi2) or (0..Hi1, k))
    // lie next to each other in storage: a loop over them takes them in one piece. Writing, as
    // operator() would.
    T* line(long k) requires(!longRuns) { return m_store.row(checkLine(k)); }
    // The same for a run that lengthens: its elements 0..last.
    T* line(long k, long last) requires longRuns {
        return m_store.run(checkLine(k), checkAlong(last) + 1);
    }
    // Reading: nullptr while that part of the array was never written, every element then reading
    // as lineFill(); otherwise elements 0..lineReach()-1 of the run.
    const T* lineIfAny(long k) const {
        if constexpr (longRuns)
            return m_store.runIfAny(checkLine(k));
        else
            return m_store.rowIfAny(checkLine(k));
    }
    const T& lineFill() const { return m_store.fillValue(); }
    static constexpr long lineLength = static_cast<long>(runLength);
    long lineReach() const {
        if constexpr (longRuns)
            return static_cast<long>(m_store.reach());
        else
            return lineLength;
    }
    // Every run holds its elements 0..last ahead of the writes that reach them: a writer that
    // knows its extent allocates each run once.
    void reserve(long last) requires longRuns { m_store.reserve(checkAlong(last) + 1); }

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
    static std::size_t checkAlong(long i) {
        constexpr long hi = byFirst ? Hi2 : Hi1;
        if (i < 0 || i > hi) throwSubscript(i, hi);
        return static_cast<std::size_t>(i);
    }
    std::conditional_t<longRuns, detail::LongRuns<T, runLength, runCount>,
                       detail::Rows<T, runLength, runCount>>
        m_store;
};

// Reads a two-dimensional array whose slices (the first index) lie next to each other, element by
// element: at(i, j), or row(i)[j] for a loop that takes a slice's elements side by side. Each
// column is found once, when the reader is made; a column never written reads as the array's fill
// value, and so do the slices beyond those the array holds.
template <typename Array>
class SliceCells {
    static_assert(Array::runIndex == RunIndex::second && Array::longRuns,
                  "columns must run along the slices");
    static constexpr std::size_t nColumns = static_cast<std::size_t>(Array::upper2) + 1;

public:
    using T = std::remove_cvref_t<decltype(std::declval<const Array&>().lineFill())>;
    SliceCells(const SliceCells&) = delete;  // the columns may point into the reader itself
    SliceCells& operator=(const SliceCells&) = delete;
    explicit SliceCells(const Array& a) : m_held(a.lineReach()), m_fillValue(a.lineFill()) {
        for (long j = 0; j <= Array::upper2; ++j) {
            const T* p = a.lineIfAny(j);
            if (!p) {
                if (m_fill.empty()) m_fill.assign(static_cast<std::size_t>(m_held), m_fillValue);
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
        if (i >= m_held) [[unlikely]]
            return Row(fillRow(), 0);
        return Row(m_column.data(), i);
    }
    // Fails as row(i) would for the first slice of from..to outside the array; a loop over those
    // slices can then read columns unchecked, also where the array holds fewer slices (those read
    // as the fill value).
    void checkSlices(long from, long to) const {
        if (from > to) return;
        if (from < 0 || from > Array::upper1) throwSubscript(from, Array::upper1);
        if (to > Array::upper1) throwSubscript(Array::upper1 + 1, Array::upper1);
        if (to >= m_held) [[unlikely]]
            widen(to + 1);
    }
    // Column j, indexed by slice: the slices the array holds, or up to the last one checkSlices
    // named.
    const T* column(long j) const {
        if (j < 0 || j > Array::upper2) throwSubscript(j, Array::upper2);
        return m_column[static_cast<std::size_t>(j)];
    }

private:
    // Every column as copies of n slices, those beyond the array's reading as the fill value: a
    // read past what any write reached, which the reduction does not make.
    void widen(long n) const {
        const auto held = static_cast<std::size_t>(m_held), len = static_cast<std::size_t>(n);
        std::vector<std::vector<T>> wider(nColumns, std::vector<T>(len, m_fillValue));
        for (std::size_t j = 0; j < nColumns; ++j) {
            if (held > 0) std::copy(m_column[j], m_column[j] + held, wider[j].begin());
            m_column[j] = wider[j].data();
        }
        m_widened = std::move(wider);
        m_held = n;
    }
    const T* const* fillRow() const {
        if (m_fillRow.empty()) m_fillRow.assign(nColumns, &m_fillValue);
        return m_fillRow.data();
    }

    mutable std::array<const T*, nColumns> m_column{};
    mutable long m_held;  // slices every column holds
    T m_fillValue;
    std::vector<T> m_fill;
    mutable std::vector<std::vector<T>> m_widened;
    mutable std::vector<const T*> m_fillRow;
};

}  // namespace zelkor
