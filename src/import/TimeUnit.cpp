#include "import/TimeUnit.h"

#include <vector>

namespace zelkor::import {

namespace {

struct UnitWord {
    std::string_view word;  // lower case
    std::string_view unit;  // in words; empty for seconds
};

// The spellings instrument exports and laboratories use, in English and a few other languages.
// "m" is left out: it names metres as often as minutes.
constexpr UnitWord unitWords[] = {
    {"s", ""},
    {"sec", ""},
    {"secs", ""},
    {"second", ""},
    {"seconds", ""},
    {"sek", ""},
    {"sekunden", ""},
    {"seconde", ""},
    {"secondes", ""},
    {"segundo", ""},
    {"segundos", ""},
    {"ms", "milliseconds"},
    {"msec", "milliseconds"},
    {"msecs", "milliseconds"},
    {"millisec", "milliseconds"},
    {"millisecond", "milliseconds"},
    {"milliseconds", "milliseconds"},
    {"us", "microseconds"},
    {"\xC2\xB5s", "microseconds"},  // micro sign
    {"\xCE\xBCs", "microseconds"},  // Greek mu
    {"usec", "microseconds"},
    {"microsecond", "microseconds"},
    {"microseconds", "microseconds"},
    {"ns", "nanoseconds"},
    {"nanosecond", "nanoseconds"},
    {"nanoseconds", "nanoseconds"},
    {"min", "minutes"},
    {"mins", "minutes"},
    {"minute", "minutes"},
    {"minutes", "minutes"},
    {"minuten", "minutes"},
    {"h", "hours"},
    {"hr", "hours"},
    {"hrs", "hours"},
    {"hour", "hours"},
    {"hours", "hours"},
    {"stunden", "hours"},
};

// The words of a head: runs of letters (bytes above 127 count as letters, so that "µs" is one
// word), in lower case.
std::vector<std::string> wordsOf(std::string_view head) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : head) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || u >= 0x80) {
            word += c;
        } else if (u >= 'A' && u <= 'Z') {
            word += static_cast<char>(u - 'A' + 'a');
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

}  // namespace

std::string otherTimeUnit(std::string_view head) {
    bool seconds = false;
    std::string other;
    for (const std::string& w : wordsOf(head))
        for (const UnitWord& u : unitWords) {
            if (w != u.word) continue;
            if (u.unit.empty())
                seconds = true;
            else if (other.empty())
                other = u.unit;
        }
    return seconds ? std::string() : other;
}

}  // namespace zelkor::import
