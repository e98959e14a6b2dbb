#pragma once

// The program's own number and text rules, independent of any locale: the decimal point is
// always ".", month names are English, and nothing here reads the C or Qt locale (the Qt host sets
// the process locale, so printf/strtod are never used for numbers).

#include <string>
#include <string_view>
#include <vector>

#include "platform/Platform.h"

namespace zelkor::vb {

// --- Numbers ---------------------------------------------------------------------------------
// A NaN or an infinity handed to Round, Format or generalNumber raises RunTimeError (overflow):
// a step that produced one must stop, not show it.

// Rounds to k decimals (k >= 0), halves going to the even neighbour: Round(2.5, 0) = 2,
// Round(3.5, 0) = 4, Round(0.125, 2) = 0.12. The decision is taken on the number's shortest
// 15-digit decimal form, so a value that reads 2.675 rounds as 2.675 does, not as its binary
// neighbour. A negative k raises RunTimeError (invalid call).
double Round(double x, int k);

// Formats a number with a numeric pattern, halves going away from zero:
//   "0"            a digit always shown          Format(2.5, "0") = "3"
//   "#"            a digit shown when significant Format(0.2, "#") = ""
//   ","            thousands grouping            Format(1234567, "###,###,###") = "1,234,567"
//   "."            decimal point                 Format(1.25, "0.0") = "1.3"
//   "E-" / "E+"    exponent form; "-" signs only negative exponents, "+" every exponent
//                                                Format(123456, "0.0E-00") = "1.2E05"
// Characters before the first and after the last placeholder are copied as they stand. A value
// that rounds to zero is shown without a minus sign.
std::string Format(double x, const std::string& pattern);

// The general form of a number joined into a text: up to 15 significant digits, no trailing
// zeros, no decimal point for a whole value, exponent form "1E-05" / "1.5E+15" outside 1e-5..1e15.
// Every finite number has a text that reads back: the few largest doubles, whose 15 digits would
// round up beyond the double range, are written "1.79769313486231E+308" (Round and Format keep
// to the same digits).
std::string generalNumber(double x);
void appendGeneralNumber(std::string& out, double x);  // the same, added to the end of out

// Parses a complete number ("." decimals, optional sign and E exponent, surrounding blanks
// allowed). Returns false when the text is not a number in full, and also for a number beyond the
// double range, which then sets *outOfRange; never throws. A number too small to hold reads as 0.
// The value decides, however many digits it has and whatever the sign of its exponent:
// "1" and 400 zeros "E-10" is beyond the range, "0." and 400 zeros "1" is 0.
bool parseNumber(const std::string& text, double& out, bool* outOfRange = nullptr);

// A cell of a data table read whole: true with its value when the whole text, blanks around it
// allowed, is one number as parseNumber reads it. A text that holds more than a number ("19740,43",
// "12 5", "3.2abc") or none (empty text) is never read in part: false, and *outOfRange set for a
// number beyond the double range. Plain decimal forms are read without a copy.
bool wholeNumber(std::string_view text, double& out, bool* outOfRange = nullptr);

// The leading-number conversion: blanks, tabs and line feeds are dropped wherever they stand, then
// the number at the start is read (sign, digits, "." decimals, an exponent after E or D); reading
// stops at the first character that cannot continue it. A text that does not begin with a number
// gives 0: Val("1.5e3") = 1500, Val("12,5") = 12, Val("n.a.") = 0, Val(" 1 2") = 12. "&H" and "&O"
// introduce hexadecimal and octal whole numbers. A number beyond the double range raises
// RunTimeError (overflow); one too small to hold gives 0, both decided as parseNumber decides.
double Val(const std::string& text);

// --- Dates ---------------------------------------------------------------------------------------

// English month abbreviation, "Jan" to "Dec" (month 1 to 12).
std::string monthAbbr(int month);
// "d mmm. yyyy": the day without a leading zero, the abbreviated month, a full stop, the year in
// four digits: "3 Mar. 2021".
std::string dateText(const platform::DateTime& d);

// --- Text and files ------------------------------------------------------------------------------

// Files hold 8-bit Windows Western text (cp1252); the program works in UTF-8.
std::string cp1252ToUtf8(const std::string& bytes);
std::string cp1252ToUtf8(std::string&& bytes);  // plain ASCII is handed back without a copy
// Characters with no cp1252 code become "?".
std::string utf8ToCp1252(const std::string& text);
std::string utf8ToCp1252(std::string&& text);  // converts in place, without a second copy
// The same, and *misfit is the byte offset in text of the first character that became "?" (a
// character with no cp1252 code, or a byte that is no UTF-8), npos when none did. A writer that
// must not alter a text refuses the write when one did.
std::string utf8ToCp1252(std::string&& text, std::size_t* misfit);
// The byte offset of the first character of text that cp1252 cannot hold, npos when it holds all.
std::size_t cp1252Misfit(std::string_view text);
// Text read from a file: kept as it is when it is valid UTF-8 (a file saved by a modern editor),
// read as cp1252 otherwise (the files this program writes). Plain ASCII is the same either way.
std::string fileTextToUtf8(const std::string& bytes);
bool isValidUtf8(const std::string& bytes);

// Splits a text into lines ended by CR LF, a lone CR or a lone LF. A last line without an end is a
// line; a text ending in a line end has no empty line after it.
std::vector<std::string> splitLines(const std::string& text);
// The same lines as views into the text, which must outlive them.
std::vector<std::string_view> splitLineViews(std::string_view text);

}  // namespace zelkor::vb
