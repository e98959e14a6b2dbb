#pragma once

// Fixed arrays with inclusive bounds 0..Hi, as the program's data model defines them: an array
// (0 To 100) has 101 elements. Every index is checked; a bad one raises RunTimeError.
//
// The bounds are logical: storage is allocated in pages as elements are used, so a large array
// costs only what its data needs. Writing access (the non-const operator()) allocates the page of
// its element; an element never reached reads as the array's fill value (the element type's
// default, or the value last given to fill). Pages never move, so a reference to an element stays
// valid while other elements are reached, as it would in a fully allocated array.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "runtime/RunTimeError.h"

namespace zelkor {

[[noreturn]] void throwSubscript(long index, long hi);

namespace detail {

// Pages of PageSize elements, NPages of them at most; the table itself exists only once a page
// does, so an unused array holds no memory beyond its fill value.
template <typename T, std::size_t PageSize, std::size_t NPages>
class Pages {
public:
    Pages() = default;
    Pages(const Pages& o) : m_fill(o.m_fill), m_filled(o.m_filled) { copyPages(o); }
    Pages& operator=(const Pages& o) {
        if (this != &o) {
            m_fill = o.m_fill;
            m_filled = o.m_filled;
            m_table.clear();
            copyPages(o);
        }
        return *this;
    }
    Pages(Pages&&) noexcept = default;
    Pages& operator=(Pages&&) noexcept = default;

    // The common case, a page already there, stays small enough to be inlined into every access;
    // reaching a new page goes through reach().
    T& at(std::size_t page, std::size_t offset) {
        if (page < m_table.size()) {
            if (T* p = m_table[page].get()) [[likely]]
                return p[offset];
        }
        return reach(page)[offset];
    }
    const T& get(std::size_t page, std::size_t offset) const {
        if (page < m_table.size() && m_table[page]) return m_table[page][offset];
        return m_fill;
    }
    bool has(std::size_t page) const { return page < m_table.size() && m_table[page]; }

    // Every element becomes v. The pages are set aside for the next ones reached (a record read
    // after another reuses them instead of allocating again); those set aside by the fill before
    // and not reused since are given back, so an array holds at most what its last two uses needed.
    void fill(const T& v) {
        m_spare.clear();
        for (std::unique_ptr<T[]>& p : m_table)
            if (p) m_spare.push_back(std::move(p));
        m_fill = v;
        m_filled = true;
    }
    // Elements from the linear position lo on become v; those before it keep their values.
    void fillFrom(std::size_t lo, const T& v) {
        const std::size_t keep = (lo + PageSize - 1) / PageSize;  // pages holding a kept element
        for (std::size_t p = 0; p < keep; ++p) {
            T* page = &at(p, 0);
            for (std::size_t k = std::max(lo, p * PageSize) - p * PageSize; k < PageSize; ++k)
                page[k] = v;
        }
        m_spare.clear();
        if (!m_table.empty())
            for (std::size_t p = keep; p < NPages; ++p)
                if (m_table[p]) m_spare.push_back(std::move(m_table[p]));
        m_fill = v;
        m_filled = true;
    }

private:
    [[gnu::noinline]] T* reach(std::size_t page) {
        if (m_table.empty()) m_table.resize(NPages);
        std::unique_ptr<T[]>& p = m_table[page];
        if (!p) p = newPage();
        return p.get();
    }
    std::unique_ptr<T[]> newPage() {
        if (!m_spare.empty()) {
            std::unique_ptr<T[]> p = std::move(m_spare.back());
            m_spare.pop_back();
            std::fill(p.get(), p.get() + PageSize, m_fill);
            return p;
        }
        std::unique_ptr<T[]> p(new T[PageSize]());
        if (m_filled) std::fill(p.get(), p.get() + PageSize, m_fill);
        return p;
    }
    void copyPages(const Pages& o) {
        if (o.m_table.empty()) return;
        m_table.resize(NPages);
        for (std::size_t p = 0; p < NPages; ++p)
            if (o.m_table[p]) {
                m_table[p].reset(new T[PageSize]);
                std::copy(o.m_table[p].get(), o.m_table[p].get() + PageSize, m_table[p].get());
            }
    }

    std::vector<std::unique_ptr<T[]>> m_table;
    std::vector<std::unique_ptr<T[]>> m_spare;  // pages a fill set aside, not yet reused
    T m_fill{};
    bool m_filled = false;  // m_fill was given, and may differ from the default
};

}  // namespace detail

template <typename T, long Hi>
class VbArray {
    static constexpr std::size_t size = static_cast<std::size_t>(Hi) + 1;
    static constexpr std::size_t pageSize = size < 64 ? size : 64;
    static constexpr std::size_t nPages = (size + pageSize - 1) / pageSize;

public:
    static constexpr long upper = Hi;

    T& operator()(long i) {
        const std::size_t k = check(i);
        return m_pages.at(k / pageSize, k % pageSize);
    }
    const T& operator()(long i) const { return get(i); }
    // Reading without reaching: an element not used yet reads as the fill value.
    const T& get(long i) const {
        const std::size_t k = check(i);
        return m_pages.get(k / pageSize, k % pageSize);
    }

    long ubound() const { return Hi; }
    void fill(const T& v) { m_pages.fill(v); }
    // Elements lo..Hi become v; those below lo keep their values.
    void fillFrom(long lo, const T& v) { m_pages.fillFrom(check(lo), v); }

private:
    static std::size_t check(long i) {
        if (i < 0 || i > Hi) throwSubscript(i, Hi);
        return static_cast<std::size_t>(i);
    }
    detail::Pages<T, pageSize, nPages> m_pages;
};

// Two-dimensional (0..Hi1, 0..Hi2), indexed (i, j) with the first index named first. A page is a
// tile of whole second-index runs where they are short, and of 64 consecutive second indexes
// where they are long, so that an array used in its low corner (the first rows of a record, the
// first columns of an analysis) holds only that corner.
template <typename T, long Hi1, long Hi2>
class VbArray2 {
    static constexpr std::size_t n1 = static_cast<std::size_t>(Hi1) + 1;
    static constexpr std::size_t n2 = static_cast<std::size_t>(Hi2) + 1;
    static constexpr std::size_t tile2 = n2 < 64 ? n2 : 64;
    static constexpr std::size_t tile1 =
        std::min<std::size_t>(n1, std::max<std::size_t>(1, 64 / tile2));
    static constexpr std::size_t across = (n2 + tile2 - 1) / tile2;
    static constexpr std::size_t down = (n1 + tile1 - 1) / tile1;

public:
    static constexpr long upper1 = Hi1;
    static constexpr long upper2 = Hi2;

    T& operator()(long i, long j) {
        check(i, j);
        return m_pages.at(page(i, j), offset(i, j));
    }
    const T& operator()(long i, long j) const { return get(i, j); }
    const T& get(long i, long j) const {
        check(i, j);
        return m_pages.get(page(i, j), offset(i, j));
    }

    void fill(const T& v) { m_pages.fill(v); }
    // Every element becomes the empty value; the pages are given back.
    void clear() { m_pages.fill(T()); }

private:
    static void check(long i, long j) {
        if (i < 0 || i > Hi1) throwSubscript(i, Hi1);
        if (j < 0 || j > Hi2) throwSubscript(j, Hi2);
    }
    static std::size_t page(long i, long j) {
        return static_cast<std::size_t>(i) / tile1 * across + static_cast<std::size_t>(j) / tile2;
    }
    static std::size_t offset(long i, long j) {
        return static_cast<std::size_t>(i) % tile1 * tile2 + static_cast<std::size_t>(j) % tile2;
    }
    detail::Pages<T, tile1 * tile2, down * across> m_pages;
};

}  // namespace zelkor
