#pragma once

// Properties of windows and controls. A property reads like a plain value and is assigned like
// one; an assignment that changes the value tells the owner, which updates the screen and runs the
// change handler where the toolkit does (a check box's Click, a scroll bar's Change ...).
//
//     lblLow.Left = pict1.Left + s / nSlices * pict1.Width - lblLow.Width;
//     lblRemark.Caption = "n.c.";
//     if (chkHgCorr.Value == 1) ...
//     std::string name = lblUP.Caption;      // or lblUP.Caption() where a conversion is needed
//
// `auto x = ctl.Width;` does not compile on purpose: name the type you want.

#include <concepts>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

// The requires-clauses below are laid out by hand.
// clang-format off

namespace zelkor::forms {

template <class... A>
using Handler = std::function<void(A...)>;

class PropOwner {
public:
    // Called after a property of this owner changed its value.
    virtual void propertyChanged(const void* prop) = 0;

protected:
    ~PropOwner() = default;
};

template <class T>
class Prop {
public:
    explicit Prop(PropOwner* owner, T initial = T{}) : m_owner(owner), m_value(std::move(initial)) {}
    Prop(const Prop&) = delete;

    Prop& operator=(const T& v) {
        if (!(m_value == v)) {
            m_value = v;
            m_owner->propertyChanged(this);
        }
        return *this;
    }
    // Copying the value of another property (lblA.Caption = lblB.Caption).
    Prop& operator=(const Prop& other) { return *this = other.m_value; }
    // Numbers convert as in assignments between variables (a double into a twips position).
    template <class U>
        requires(std::is_arithmetic_v<T> && std::is_arithmetic_v<U> && !std::same_as<T, U>)
    Prop& operator=(U v) {
        return *this = static_cast<T>(v);
    }

    operator const T&() const { return m_value; }
    const T& operator()() const { return m_value; }
    // Sets the value without telling the owner (for owners that adjust their own state).
    void setQuietly(const T& v) { m_value = v; }

    template <class U>
        requires std::is_arithmetic_v<T>
    Prop& operator+=(U v) {
        return *this = static_cast<T>(m_value + v);
    }
    template <class U>
        requires std::is_arithmetic_v<T>
    Prop& operator-=(U v) {
        return *this = static_cast<T>(m_value - v);
    }
    Prop& operator+=(const std::string& s)
        requires std::same_as<T, std::string>
    {
        return *this = m_value + s;
    }

    // Text properties join and compare with text directly (std::string's own operators are
    // templates and would not see through the conversion).
    friend std::string operator+(const Prop& a, const std::string& b)
        requires std::same_as<T, std::string>
    {
        return a.m_value + b;
    }
    friend std::string operator+(const std::string& a, const Prop& b)
        requires std::same_as<T, std::string>
    {
        return a + b.m_value;
    }
    friend bool operator==(const Prop& a, const T& b)
        requires(!std::is_arithmetic_v<T>)
    {
        return a.m_value == b;
    }
    friend bool operator==(const Prop& a, const Prop& b) { return a.m_value == b.m_value; }

private:
    PropOwner* m_owner;
    T m_value;
};

} // namespace zelkor::forms

namespace zelkor::forms {

// A property whose value lives elsewhere (a grid's current cell, its size): reads and writes go
// through the owner's getter and setter.
template <class Owner, class T, auto Get, auto Set>
class Accessor {
public:
    explicit Accessor(Owner* owner) : m_owner(owner) {}
    Accessor(const Accessor&) = delete;

    Accessor& operator=(const T& v) {
        (m_owner->*Set)(v);
        return *this;
    }
    Accessor& operator=(const Accessor& other) { return *this = other(); }
    template <class U>
        requires(std::is_arithmetic_v<T> && std::is_arithmetic_v<U> && !std::same_as<T, U>)
    Accessor& operator=(U v) {
        return *this = static_cast<T>(v);
    }
    operator T() const { return (m_owner->*Get)(); }
    T operator()() const { return (m_owner->*Get)(); }

    friend std::string operator+(const Accessor& a, const std::string& b)
        requires std::same_as<T, std::string>
    {
        return a() + b;
    }
    friend std::string operator+(const std::string& a, const Accessor& b)
        requires std::same_as<T, std::string>
    {
        return a + b();
    }
    friend bool operator==(const Accessor& a, const T& b)
        requires(!std::is_arithmetic_v<T>)
    {
        return a() == b;
    }

private:
    Owner* m_owner;
};

// An indexed property (a grid's TextMatrix(row, col), ColWidth(col)): the proxy that a call
// returns, read and assigned like a value.
template <class Owner, class T, auto Get, auto Set, class... Index>
class IndexedRef {
public:
    IndexedRef(Owner& owner, Index... index) : m_owner(owner), m_index(index...) {}
    IndexedRef& operator=(const T& v) {
        std::apply([&](auto... i) { (m_owner.*Set)(i..., v); }, m_index);
        return *this;
    }
    IndexedRef& operator=(const IndexedRef& other) { return *this = other(); }
    template <class U>
        requires(std::is_arithmetic_v<T> && std::is_arithmetic_v<U> && !std::same_as<T, U>)
    IndexedRef& operator=(U v) {
        return *this = static_cast<T>(v);
    }
    T operator()() const {
        return std::apply([&](auto... i) { return (m_owner.*Get)(i...); }, m_index);
    }
    operator T() const { return (*this)(); }

    friend std::string operator+(const IndexedRef& a, const std::string& b)
        requires std::same_as<T, std::string>
    {
        return a() + b;
    }
    friend std::string operator+(const std::string& a, const IndexedRef& b)
        requires std::same_as<T, std::string>
    {
        return a + b();
    }
    friend bool operator==(const IndexedRef& a, const T& b)
        requires(!std::is_arithmetic_v<T>)
    {
        return a() == b;
    }

private:
    Owner& m_owner;
    std::tuple<Index...> m_index;
};

} // namespace zelkor::forms
// clang-format on
