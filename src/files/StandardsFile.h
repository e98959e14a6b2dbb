#pragma once

// The table of reference materials, "Zelkor-standards.txt" in the defaults directory: six header
// lines kept word for word, then twenty tab-separated property lines, each a row label followed by
// one field per standard.

#include <array>
#include <string>
#include <string_view>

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
// none does or the name is empty. Each standard is one column; should a table file name one twice,
// its first column is the standard, as the recognition in file names takes the first, and the
// later ones are never used.
int standardColumn(const StandardsArea& table, const std::string& name);

// The bytes (cp1252, CR LF line ends) of the table as the store holds it.
std::string standardsFileBytes(const StandardsArea& table);

// The property (an index into standardsProperties) that a row label names by its words, such as
// "207Pb/235U uncertainty", "    207/235 uncert." or "Age [Ma]"; -1 when it names none (an empty
// label, a label in other words).
int propertyOfLabel(std::string_view label);

// Reads the table from the defaults directory, in the code page or as UTF-8 (settingsFileText).
// The name line states how many materials there are; a cell of a shorter line is empty. A file
// that cannot be read, or whose lines are missing, swapped (by their labels), hold a cell beyond
// the named materials, a material without a name or a number that does not read whole, is
// refused with a message that names the line, and the table in use stays as it was.
// Returns true when the table was read.
bool Load_Standards(const ProgramArea& prog, StandardsArea& table, platform::Platform& platform);

// Writes the table to the defaults directory, replacing the file only after a complete write. A
// text that the file would hold altered (a character outside its code page) is refused, named in
// the message. Returns true when it was written; a failure shows its message.
bool Save_Standards(const ProgramArea& prog, const StandardsArea& table,
                    platform::Platform& platform);

}  // namespace zelkor::files
