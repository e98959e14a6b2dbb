#pragma once

// The unit a time column's head names. The readers take the times as seconds whatever the head
// says; a head that names another unit ("Time [ms]", "Zeit (min)") must be told to the user where
// a value in seconds is placed on those times.

#include <string>
#include <string_view>

namespace zelkor::import {

// The unit, in words ("milliseconds", "minutes" ...), that `head` names when it names a unit of
// time other than seconds; empty text when it names seconds, no unit, or a unit not known here,
// and when it names seconds and another unit at once.
std::string otherTimeUnit(std::string_view head);

// Whether `head` names what the time head `timeHead` names, whatever unit each gives: it has a
// word that names no unit of time, and each such word, in any case, is one of `timeHead`'s ("Time
// [ms]" and "#time" name what "Time [Sec]" does; "Block 2 start time" names more).
bool namesTimeOf(std::string_view head, std::string_view timeHead);

// How a time head states its unit. `Unreadable` where a unit word stands beside a figure or beside
// another unit ("Time [10^-3 s]", "Time [Sec/1000]", "Time [s/ms]"): the figure scales the unit in
// a way the program does not read, and reading such times as the unit word alone says would take
// milliseconds for seconds.
struct StatedTimeUnit {
    enum Kind { None, Read, Unreadable } kind = None;
    std::string unit;  // when read: in words, as otherTimeUnit gives it (empty for seconds)
};
StatedTimeUnit statedTimeUnit(std::string_view head);

// How a note, words that are no time head ("Zeit [ms]", "Elapsed Time (ms)", "# units: ms"),
// states a unit of time: by a unit word marked as one (alone or after one word, in brackets of
// units and figures, after "in", ":", "=" or a figure, joined to the word before it), not by a
// word of its text that is also a unit's symbol ("measured by us", "min. signal", "He flow 0.8
// L/min", "h2o").
// A figure before the unit gives a span in it ("warm-up 20 s", "pause 2 min"): the note states
// that unit. `Unreadable` where a figure within the brackets scales the unit ("[10^-3 s]") or two
// units stand beside each other: the note may give the times after it in a unit the program
// cannot read.
StatedTimeUnit statedNoteUnit(std::string_view note);

}  // namespace zelkor::import
