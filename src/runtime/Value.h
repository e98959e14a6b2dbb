#pragma once

// The loosely typed value of the store where kinds mix or emptiness matters: master-record cells,
// default-file settings, "n. c." texts, bounds that are empty text while not set.

#include <string>
#include <string_view>
#include <variant>

namespace zelkor {

// The text stored, written and shown outside the result window for a figure that cannot be
// computed. The result window shows "n.c." instead, and the common-lead shares are stored as
// "n.c.": texts of their own, without the blank.
inline constexpr const char* notComputable = "n. c.";

class Value {
public:
    enum class Kind { Empty, Number, Text, Logical };

    Value() = default;
    Value(double d) : m_v(d) {}
    Value(int i) : m_v(static_cast<double>(i)) {}
    Value(long i) : m_v(static_cast<double>(i)) {}
    Value(long long i) : m_v(static_cast<double>(i)) {}
    Value(bool b) : m_v(b) {}
    Value(std::string s) : m_v(std::move(s)) {}
    Value(const char* s) : m_v(std::string(s)) {}

    Kind kind() const { return static_cast<Kind>(m_v.index()); }
    bool isEmpty() const { return kind() == Kind::Empty; }
    bool isNumber() const { return kind() == Kind::Number; }
    bool isText() const { return kind() == Kind::Text; }
    bool isLogical() const { return kind() == Kind::Logical; }
    // Empty, or a text of length 0: what the program means by "not set".
    bool isBlank() const { return isEmpty() || (isText() && std::get<std::string>(m_v).empty()); }

    // Numeric value: empty is 0, True is -1, a text must hold a number in full ("." decimals);
    // any other text raises RunTimeError (type mismatch).
    double toDouble() const;
    // Whole number, rounding halves to even; raises RunTimeError when outside the 32-bit range.
    long toLong() const;
    // The text a value becomes when joined to text: numbers in their general form, logicals as
    // "True"/"False", empty as "".
    std::string toText() const;
    // Logical value: a number is True when not 0; a text must read "True"/"False" or a number.
    bool toBool() const;

    // Becomes the text t, reusing the storage of a text held already.
    void setText(std::string_view t) {
        if (auto* held = std::get_if<std::string>(&m_v))
            held->assign(t);
        else
            m_v.emplace<std::string>(t);
    }

    // Direct access when the kind is known.
    double number() const { return std::get<double>(m_v); }
    const std::string& text() const { return std::get<std::string>(m_v); }
    bool logical() const { return std::get<bool>(m_v); }

    // Comparison as the program compares values: a value compared with a number compares
    // numerically when it is a number (or empty, as 0); otherwise false. Text compares exactly.
    bool equals(double d) const;
    bool equals(const std::string& s) const;
    bool isTrue() const { return isLogical() && logical(); }
    bool isFalse() const { return isLogical() && !logical(); }

    friend bool operator==(const Value& a, const Value& b) { return a.m_v == b.m_v; }

private:
    std::variant<std::monostate, double, std::string, bool> m_v;
};

}  // namespace zelkor
