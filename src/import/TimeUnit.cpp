#include "import/TimeUnit.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace zelkor::import {

namespace {

// How a spelling may be written. A unit's symbol in capitals often stands for something else in a
// head: "MS" the mass spectrometer ("MS Time"), "HR" high resolution, "Mn" manganese.
enum class Case {
    Any,
    NotCapitals,  // "ms" or "Ms", never "MS"
    Lower,        // only as written here
};

struct UnitWord {
    std::string_view word;  // lower case
    std::string_view unit;  // in words; empty for seconds
    Case written = Case::Any;
};

// The spellings instrument exports and laboratories use, in English and a few other languages.
// "m" is left out: it names metres as often as minutes; so are "heure", "hora" and "ora", which
// name the time of day as often as hours.
constexpr UnitWord unitWords[] = {
    {"s", ""},
    {"sec", ""},
    {"secs", ""},
    {"second", ""},
    {"seconds", ""},
    {"sek", ""},
    {"sekunde", ""},
    {"sekunden", ""},
    {"seconde", ""},
    {"secondes", ""},
    {"segundo", ""},
    {"segundos", ""},
    {"secondo", ""},
    {"secondi", ""},
    {"ms", "milliseconds", Case::NotCapitals},
    {"msec", "milliseconds"},
    {"msecs", "milliseconds"},
    {"millisec", "milliseconds"},
    {"millisecond", "milliseconds"},
    {"milliseconds", "milliseconds"},
    {"millisekunde", "milliseconds"},
    {"millisekunden", "milliseconds"},
    {"milliseconde", "milliseconds"},
    {"millisecondes", "milliseconds"},
    {"milisegundo", "milliseconds"},
    {"milisegundos", "milliseconds"},
    {"millisecondo", "milliseconds"},
    {"millisecondi", "milliseconds"},
    {"us", "microseconds", Case::NotCapitals},
    {"\xC2\xB5s", "microseconds"},  // micro sign
    {"\xCE\xBCs", "microseconds"},  // Greek mu
    {"usec", "microseconds"},
    {"microsecond", "microseconds"},
    {"microseconds", "microseconds"},
    {"mikrosekunde", "microseconds"},
    {"mikrosekunden", "microseconds"},
    {"microseconde", "microseconds"},
    {"microsecondes", "microseconds"},
    {"microsegundo", "microseconds"},
    {"microsegundos", "microseconds"},
    {"microsecondo", "microseconds"},
    {"microsecondi", "microseconds"},
    {"ns", "nanoseconds", Case::NotCapitals},
    {"nanosecond", "nanoseconds"},
    {"nanoseconds", "nanoseconds"},
    {"min", "minutes"},
    {"mins", "minutes"},
    {"mn", "minutes", Case::Lower},
    {"minute", "minutes"},
    {"minutes", "minutes"},
    {"minuten", "minutes"},
    {"minuto", "minutes"},
    {"minutos", "minutes"},
    {"minuti", "minutes"},
    {"h", "hours"},
    {"hr", "hours", Case::NotCapitals},
    {"hrs", "hours", Case::NotCapitals},
    {"hour", "hours"},
    {"hours", "hours"},
    {"stunde", "hours"},
    {"stunden", "hours"},
    {"heures", "hours"},
    {"horas", "hours"},
    {"ore", "hours"},
};

bool upper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool lower(char c) {
    return (c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0x80;
}

// The unit a word of a head names as it is written, or nothing.
const UnitWord* unitOf(std::string_view word) {
    std::string folded(word);
    bool capitals = true, lowerOnly = true;
    for (char& c : folded) {
        if (upper(c)) {
            c = static_cast<char>(c - 'A' + 'a');
            lowerOnly = false;
        } else {
            capitals = false;
        }
    }
    for (const UnitWord& u : unitWords) {
        if (folded != u.word) continue;
        if (u.written == Case::NotCapitals && capitals && word.size() > 1) return nullptr;
        if (u.written == Case::Lower && !lowerOnly) return nullptr;
        return &u;
    }
    return nullptr;
}

// The words of a head as written: runs of letters (bytes above 127 count as letters, so that "µs"
// is one word).
std::vector<std::string_view> wordsOf(std::string_view head) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= head.size(); ++i) {
        if (i < head.size() && (upper(head[i]) || lower(head[i]))) continue;
        if (i > start) words.push_back(head.substr(start, i - start));
        start = i + 1;
    }
    return words;
}

// A word joined of words, each begun by a capital ("TimeMs", "ElapsedTimeSec"), cut into them;
// a run of capitals stays one word ("MSTime": "MS", "Time").
std::vector<std::string_view> partsOf(std::string_view word) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 1; i < word.size(); ++i) {
        const bool begins =
            upper(word[i]) && (lower(word[i - 1]) || (i + 1 < word.size() && lower(word[i + 1])));
        if (!begins) continue;
        parts.push_back(word.substr(start, i - start));
        start = i;
    }
    parts.push_back(word.substr(start));
    return parts;
}

// The words of a head that name no unit of time, in lower case.
std::vector<std::string> quantityWords(std::string_view head) {
    std::vector<std::string> words;
    for (std::string_view w : wordsOf(head)) {
        if (unitOf(w) != nullptr) continue;
        for (std::string_view part : partsOf(w)) {
            if (unitOf(part) != nullptr) continue;
            std::string folded(part);
            for (char& c : folded)
                if (upper(c)) c = static_cast<char>(c - 'A' + 'a');
            words.push_back(std::move(folded));
        }
    }
    return words;
}

}  // namespace

bool namesTimeOf(std::string_view head, std::string_view timeHead) {
    const std::vector<std::string> words = quantityWords(head), ofTime = quantityWords(timeHead);
    return !words.empty() && std::all_of(words.begin(), words.end(), [&](const std::string& w) {
        return std::find(ofTime.begin(), ofTime.end(), w) != ofTime.end();
    });
}

namespace {

// Every unit word of a head, in the order written.
template <class Take>
void forEachUnit(std::string_view head, Take take) {
    for (std::string_view w : wordsOf(head)) {
        // A word as a whole first: "mSec" is milliseconds, not "m" and seconds.
        if (const UnitWord* u = unitOf(w)) {
            take(*u);
            continue;
        }
        for (std::string_view part : partsOf(w))
            if (const UnitWord* u = unitOf(part)) take(*u);
    }
}

}  // namespace

std::string otherTimeUnit(std::string_view head) {
    bool seconds = false;
    std::string other;
    forEachUnit(head, [&](const UnitWord& u) {
        if (u.unit.empty())
            seconds = true;
        else if (other.empty())
            other = u.unit;
    });
    return seconds ? std::string() : other;
}

StatedTimeUnit statedTimeUnit(std::string_view head) {
    StatedTimeUnit stated;
    forEachUnit(head, [&](const UnitWord& u) {
        if (stated.kind == StatedTimeUnit::None)
            stated = {StatedTimeUnit::Read, std::string(u.unit)};
        else if (stated.unit != u.unit)
            stated.kind = StatedTimeUnit::Unreadable;
    });
    if (stated.kind == StatedTimeUnit::Read &&
        head.find_first_of("0123456789") != std::string_view::npos)
        stated.kind = StatedTimeUnit::Unreadable;
    return stated;
}

namespace {

bool digit(char c) {
    return c >= '0' && c <= '9';
}

// The brackets around `at` in `text`: where "[" or "(" opens before it and "]" or ")" closes
// after it, none closing or opening between; npos where it stands in none.
std::pair<std::size_t, std::size_t> bracketAround(std::string_view text, std::size_t at) {
    std::size_t open = at;
    while (open > 0 && text[open - 1] != '[' && text[open - 1] != '(') {
        if (text[open - 1] == ']' || text[open - 1] == ')') return {std::string_view::npos, 0};
        --open;
    }
    if (open == 0) return {std::string_view::npos, 0};
    std::size_t close = at;
    while (close < text.size() && text[close] != ']' && text[close] != ')') {
        if (text[close] == '[' || text[close] == '(') return {std::string_view::npos, 0};
        ++close;
    }
    if (close == text.size()) return {std::string_view::npos, 0};
    return {open, close};
}

}  // namespace

StatedTimeUnit statedNoteUnit(std::string_view note) {
    const std::vector<std::string_view> words = wordsOf(note);
    auto offset = [&](std::string_view w) {
        return static_cast<std::size_t>(w.data() - note.data());
    };
    StatedTimeUnit stated;
    bool figure = false;
    auto take = [&](const UnitWord& u, bool besideFigure) {
        figure = figure || besideFigure;
        if (stated.kind == StatedTimeUnit::None)
            stated = {StatedTimeUnit::Read, std::string(u.unit)};
        else if (stated.unit != u.unit)
            stated.kind = StatedTimeUnit::Unreadable;
    };
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string_view w = words[i];
        const std::size_t at = offset(w);
        const UnitWord* u = unitOf(w);
        if (u == nullptr) {
            // A later part of a joined word ("ZeitMs", "ElapsedSec").
            const std::vector<std::string_view> parts = partsOf(w);
            for (std::size_t p = 1; p < parts.size(); ++p)
                if (const UnitWord* part = unitOf(parts[p])) take(*part, false);
            continue;
        }
        std::size_t b = at;
        while (b > 0 && note[b - 1] == ' ') --b;
        const char before = b > 0 ? note[b - 1] : '\0';
        const bool afterFigure = digit(before) || (before == '.' && b > 1 && digit(note[b - 2]));
        bool afterIn = false;
        if (i > 0 && offset(words[i - 1]) + words[i - 1].size() == b) {
            const std::string_view prev = words[i - 1];
            afterIn = prev.size() == 2 && (prev[0] == 'i' || prev[0] == 'I') &&
                      (prev[1] == 'n' || prev[1] == 'N');
        }
        // In brackets that hold units and figures alone ("(ms)", "[Sec/1000]", "(2 min)"), not in
        // the words of a note ("(retuned by us)").
        bool inBrackets = false, figureInBrackets = false;
        const std::pair<std::size_t, std::size_t> brackets = bracketAround(note, at);
        if (brackets.first != std::string_view::npos) {
            const std::size_t open = brackets.first, close = brackets.second;
            inBrackets = std::all_of(words.begin(), words.end(), [&](std::string_view other) {
                const std::size_t o = offset(other);
                return o < open || o >= close || unitOf(other) != nullptr;
            });
            figureInBrackets = note.substr(open, close - open).find_first_of("0123456789") !=
                               std::string_view::npos;
        }
        // Alone, or after one word as a head's unit ("Zeit ms"). After a figure outside brackets
        // it gives a span in that unit ("warm-up 20 s"), which states the unit as plainly as a
        // head does; a figure within the brackets scales it ("[10^-3 s]").
        const bool head = words.size() == 1 || (words.size() == 2 && i == 1);
        if (head || afterIn || afterFigure || inBrackets || before == '_' || before == ':' ||
            before == '=')
            take(*u, inBrackets && figureInBrackets);
    }
    if (stated.kind == StatedTimeUnit::Read && figure) stated.kind = StatedTimeUnit::Unreadable;
    return stated;
}

}  // namespace zelkor::import
