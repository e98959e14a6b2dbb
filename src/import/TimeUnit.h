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

}  // namespace zelkor::import
