#pragma once

// The table of reference materials, "Zelkor-standards.txt" in the defaults directory: six header
// lines kept word for word, then twenty tab-separated property lines, each a row label followed by
// one field per standard.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/store/ProgramArea.h"
#include "core/store/StandardsArea.h"
#include "runtime/VbArray.h"

namespace zelkor {

namespace platform {
class Platform;
}
}  // namespace zelkor

namespace zelkor::files {

inline constexpr const char* standardsFileName = "Zelkor-standards.txt";

// The twenty property arrays of the store (name, abbreviation, comment, mineral, U, Th and Pb
// contents, the four ratios and the age, each followed by its uncertainty) in file order. Element
// 0 of each holds the row label, element m standard m.
using StandardsProperty = VbArray<std::string, 100> StandardsArea::*;
extern const std::array<StandardsProperty, 20> standardsProperties;

// The table column of the standard called `name`: the first column that carries the name, 0 when
// none does, the name is empty or that material is not in force. Each standard is one column; a
// column repeating an earlier one's name is never in force.
int standardColumn(const StandardsArea& table, const std::string& name);

// Whether material m (a column of the table) is in force: it has a name and an abbreviation that
// no earlier column has, and each of its number cells holds a number or nothing (empty, or a word
// for no value such as "n.a."). A material with a cell that is neither ("600 (approx.)",
// "1,8502", "ca. 600") is held as it stands, so that the editor shows it and nothing of it is
// lost, but it is not recognised in file names, not offered, and gives the drift correction no
// nominal values: such a cell costs its own material, never the table. The reader, the writer and
// the editor judge a material by this one rule.
bool materialInForce(const StandardsArea& table, int m);
// Whether the nominal value of property p (a ratio or the age: the index of std68 ... stdAge in
// standardsProperties) of material m is in force: the material is, and the uncertainty beside the
// value is smaller than it (uncertaintyFigureRefusal). A pair whose uncertainty is as large as
// its value or larger (the two swapped, or a relative uncertainty) costs that value alone: the
// material's other values stay in force, and its data files are recognised.
bool nominalInForce(const StandardsArea& table, int m, std::size_t p);
// The indices in standardsProperties of the nominal values: the ratio k (0 206Pb/238U, 1
// 207Pb/235U, 2 208Pb/232Th, 3 207Pb/206Pb) and the age.
constexpr std::size_t ratioProperty(int k) {
    return 10 + 2 * static_cast<std::size_t>(k);
}
inline constexpr std::size_t ageProperty = 18;

// The row of the editor's grid (the property's index plus one) whose cell keeps material m, or a
// nominal value of it, out of force by these rules: 1 for a material without a name; 0 while
// everything of it is in force. The writer refuses the table while any such row is left.
int faultRow(const StandardsArea& table, int m);
// Each material of the table (by column, from 1) judged once, for the work that looks standards up
// row by row: judging a material reads all its cells.
std::vector<bool> materialsInForce(const StandardsArea& table);
// Each material judged once by nominalInForce for property p: standardColumn with these finds the
// column whose nominal value of p is in force, or 0.
std::vector<bool> nominalsInForce(const StandardsArea& table, std::size_t p);

// The cell that keeps the nominal value of property p of the material called `name` out of force:
// the fault of its column (materialInForce) or of the value's pair (nominalInForce), as the load's
// message names it. `line` is 0 where the value is in force, or no column carries the name.
struct NominalFault {
    int line = 0;      // the line of the table file that holds the cell
    int column = 0;    // the material's column
    std::string cell;  // "the 208Pb/232Th uncertainty of column 1 (91500)"
    std::string what;  // "Lines 21 and 22: the 208Pb/232Th uncertainty of column 1 ... line 22."
    bool ofValue = false;  // the fault keeps only this value out of force, not the material
};
NominalFault nominalFault(const StandardsArea& table, const std::string& name, std::size_t p);
// standardColumn with the materials so judged.
int standardColumn(const StandardsArea& table, const std::vector<bool>& inForce,
                   const std::string& name);

// The bytes (cp1252, CR LF line ends) of the table as the store holds it.
std::string standardsFileBytes(const StandardsArea& table);

// The properties (indices into standardsProperties, as bits) that a row label names by the words
// laboratories use: a ratio by its mass numbers ("206Pb/238U", "207/235"), the age by "age" or its
// unit "Ma", a content by its element ("U [ppm]"), the text lines by their first word; each as its
// uncertainty where the label speaks of one ("uncert.", "error", "2s", "sigma", "Fehler", a
// plus-minus sign).
// "206Pb/238U age [Ma]" names the 206Pb/238U ratio and the age. 0 for a label in other words.
std::uint32_t propertiesOfLabel(std::string_view label);
// Whether a label may stand on the line of property p: it names that property (a number line's
// value, and on an uncertainty line the value with words or signs of an uncertainty, in any of
// the languages tables are kept in: "Fehler", "Unsicherheit", "incertitude", "+/-", "2SE"), or
// none at all. Only a label that names other lines' properties and nothing of its own shows lines
// missing or swapped.
bool labelFitsLine(std::string_view label, std::size_t p);

// A field of a property line as the table holds it: a spreadsheet writes a text between quotation
// marks (its own doubled) where it holds a mark or a separator, and such a field is its text. A
// field that only begins or ends with a mark is held as it stands.
std::string tableCellText(std::string_view field);

// What a cell of a number line (the U content onwards) holds, as the reader and the editor take
// it: nothing, a number, a word that says there is no value ("n.a.", "n.d.", "N/A", "-", "nan",
// "?", "tbd" ...), a text without a number ("ca. 600", "~600") or a text that begins with a number
// but holds more ("1,8502", "80-120"), which the earlier program read in part. A word for no value
// means what an empty cell means, and is held and written back as it stands (every reader of a
// nominal value takes its leading number, which it has none of).
enum class NumberCell { Empty, Number, NoValue, NoNumber, PartNumber };
NumberCell numberCell(std::string_view cell);
// What is wrong with such a cell, after the words that name it ("the age of column 1 (91500)
// ... "): "holds 'x', which is not a number ...", or empty when it holds a number or no value.
std::string numberCellRefusal(std::string_view cell);
// What is wrong with a text for a cell of the table file, after the words that name it: a TAB or
// a line break, which would split its line; empty when the file holds it as it stands.
std::string cellBreakRefusal(std::string_view text);
// Why a row label cannot stand on the line of property p though it names it: it states a relative
// uncertainty on the uncertainty line of a ratio or the age, by a sign ("(%)", a per-mille sign)
// or in words ("rel.", "per cent", "pct", "v.H.", "parts per hundred", "Prozent", "pour cent" ...),
// whatever confidence level it names beside; or it gives years in another unit than Ma ("ka",
// "Ga", "years", "thousand million years", "[million years x 1000]") on an age line (the table
// holds absolute uncertainties and ages in Ma); empty when it can. A confidence level ("95% conf.",
// "[95% c.l.]", "95 per cent") states no unit, nor does a share denied ("(abs., not %)",
// "absolute (not relative)"); "million years", "Mio. Jahre", "[10^6 years]", "(millions of years)"
// and "[Ma = 10^6 yr]" are Ma; and the U, Th and Pb uncertainties enter no figure, whatever their
// label says.
std::string labelUnitRefusal(std::string_view label, std::size_t p);
// What each number property is, for the words that name a cell: "207Pb/235U ratio", "age".
std::string propertyWord(std::size_t p);
// What is wrong with the uncertainty of a ratio or the age beside its value (property p, the
// value's), after the words that name the uncertainty's cell: "is 0.2, as large as its ..." where
// it is as large as the value or larger, which no nominal value's uncertainty is (the two are
// swapped, or the uncertainty is relative); empty where it is smaller, or either cell holds no
// number. The U, Th and Pb uncertainties enter no figure and are not judged.
std::string uncertaintyFigureRefusal(std::string_view value, std::string_view uncertainty,
                                     std::size_t p);

// Why the table file in the defaults directory would be refused: the reader's words, which name
// the line; empty when it reads, or when there is no file.
std::string standardsFileRefusal(const ProgramArea& prog);

// Reads the table from the defaults directory, in the code page or as UTF-8 (settingsFileText).
// The name line states how many materials there are; a cell of a shorter line is empty; a cell
// between quotation marks, as a spreadsheet writes it, is its text. A file that cannot be read,
// whose lines are missing, swapped (where no material's uncertainty is smaller than its value: by
// their labels where each names the other's property, or by their figures where the uncertainties
// of two materials or more are as large as their values), labelled as relative uncertainties or
// years in another unit, or hold a cell beyond the named materials, is refused with a message that
// names the line, and the table in use stays as it was (saying so when that is no table at all, as
// at start-up). A material not in force (materialInForce), or a nominal value not in force
// (nominalInForce), is read as it stands: a message names its line, and the rest is in force.
// Returns true when the table was read.
bool Load_Standards(const ProgramArea& prog, StandardsArea& table, platform::Platform& platform);

// Writes the table to the defaults directory, replacing the file only after a complete write.
// Texts are written as they stand (between quotation marks where one begins with a mark, as the
// reader takes it back). A text that the file would hold altered (a character outside its code
// page, a TAB or a line break), a label or a pair of lines its reader would refuse, and a material
// or a nominal value its reader would not put in force, are refused, named in the message.
// Returns true when it was written; a failure shows its message.
bool Save_Standards(const ProgramArea& prog, const StandardsArea& table,
                    platform::Platform& platform);

}  // namespace zelkor::files
