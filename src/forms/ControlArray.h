#pragma once

// A control array: like controls under one name, told apart by an index (lblAver(1) ..
// lblAver(15)). Its handlers receive the index first:
//
//     ControlArray<Label> lblAver{*this, "lblAver", 1, 15};
//     lblAver.onClick = [this](int index) { lblAver_Click(index); };
//     lblAver(7).Caption = "204Pb";
//
// An array whose elements sit in different containers, or whose indexes have gaps, starts empty
// and gets its elements in the window's constructor:
//
//     ControlArray<Label> lblRizsa{"lblRizsa"};
//     lblRizsa.add(0, picUP_elems);  lblRizsa.add(3, *this);  lblRizsa.add(9, pictTime);
//
// An index without an element raises the run-time error "Subscript out of range".

#include <map>
#include <memory>
#include <string>

#include "forms/Element.h"
#include "runtime/RunTimeError.h"

namespace zelkor::forms {

template <class T>
class ControlArray : public ArrayEvents {
public:
    // Elements lo..hi are created at once, in `parent` (a container, or a menu for menu items).
    template <class Parent>
    ControlArray(Parent& parent, std::string name, int lo, int hi) : m_name(std::move(name)) {
        for (int i = lo; i <= hi; ++i) add(i, parent);
    }
    explicit ControlArray(std::string name) : m_name(std::move(name)) {}

    // Creates element `index` in `parent` (a container, or a menu for menu items).
    template <class Parent>
    T& add(int index, Parent& parent) {
        if (exists(index))
            throw RunTimeError(RunTimeCode::InvalidCall,
                               m_name + "(" + std::to_string(index) + ") exists already");
        auto el = std::make_unique<T>(parent, m_name + "(" + std::to_string(index) + ")");
        el->attachArray(this, index);
        T& ref = *el;
        m_items.emplace(index, std::move(el));
        return ref;
    }
    ControlArray(const ControlArray&) = delete;
    ControlArray& operator=(const ControlArray&) = delete;

    T& operator()(int index) { return *find(index); }
    const T& operator()(int index) const { return *find(index); }
    T& operator[](int index) { return *find(index); }

    const std::string& name() const { return m_name; }
    bool exists(int index) const { return m_items.count(index) != 0; }
    int LBound() const { return m_items.empty() ? 0 : m_items.begin()->first; }
    int UBound() const { return m_items.empty() ? -1 : m_items.rbegin()->first; }
    int Count() const { return static_cast<int>(m_items.size()); }

    // Iterates the elements in index order: for (auto& [index, label] : lblAver) ...
    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }

private:
    T* find(int index) const {
        auto it = m_items.find(index);
        if (it == m_items.end())
            throw RunTimeError(RunTimeCode::SubscriptOutOfRange,
                               m_name + "(" + std::to_string(index) + ")");
        return it->second.get();
    }
    std::string m_name;
    std::map<int, std::unique_ptr<T>> m_items;
};

}  // namespace zelkor::forms
