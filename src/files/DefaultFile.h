#pragma once

// The default file (".def"): a user's processing settings as 288 lines in a fixed order, written
// item by item (texts quoted, numbers with ".", logicals as #TRUE#/#FALSE#, empty as nothing) and
// read back by position. The layout is one table, shared by the writer and the reader.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/store/SettingsArea.h"
#include "runtime/Value.h"

namespace zelkor {

struct ProgramArea;
struct SettingsArea;
struct Store;
namespace platform {
class Platform;
}
}  // namespace zelkor

namespace zelkor::files {

// What a setting read from a default file may hold, as the window that sets it takes it: any
// value (a text), or a number within bounds, whole where the window offers a choice. A number may
// stand quoted ("2.5", as a tool that quotes every cell writes it) when the text is a number in
// full; an empty item, a setting never set, is always taken.
struct ValueRule {
    bool number = false;
    bool whole = false;
    double lo = -1e308;
    double hi = 1e308;
    std::vector<int> only;  // when not empty, the whole numbers allowed

    bool accepts(const Value& v) const;
    // The value the setting takes from an item it accepts. Where a number is needed, a quoted
    // number is that number and a quoted nothing ("") is empty: the steps that read the setting
    // test its kind, and a text "1" is not the switch 1. Where any value is taken, the item stands
    // as written, a quoted "12" a text (a name, an extension).
    Value taken(const Value& v) const;
    // What the setting needs, for a message: "a number", "a whole number from 0 to 4" ...
    std::string expected() const;
};

// One item of a default-file line: either a setting or a fixed item (a key text, a
// filler, a header sentence) that is written as it stands and dropped when read.
struct DefaultItem {
    Value fixed;
    std::function<Value(const SettingsArea&)> get;         // empty for a fixed item
    std::function<void(SettingsArea&, const Value&)> set;  // empty: the item is read and dropped
    std::string name;      // the setting's name, for messages ("UU8_5er", "dwellTime(3)")
    ValueRule rule;        // what a setting read into `set` may hold
    bool checked = false;  // a fixed item that the reader compares: a key, a list row's offset
};

struct DefaultLine {
    std::vector<DefaultItem> items;
    bool readWhole = false;  // the reader drops the whole line unread (the pre-selection prompt)
    std::string name;        // the line's key, or what it holds, for messages
    int slot = 0;            // the analyte slot of a slot line (its label is its second item)
};

// The isotope of an analyte slot that the program knows by itself ("206Pb" for slot 6), nullptr
// for the user analytes' slots 9 to 15 and slot 20.
const char* slotIsotope(int slot);

// The labels of the analyte slots: element s holds the label of slot s (1 to 20).
using SlotLabels = std::array<Value, 21>;
SlotLabels slotLabels(const SettingsArea& settings);

// Whether the label of an analyte slot fits the slot among the labels of the slots before it. The
// slots of the isotopes the program knows (1 to 8, 16 to 19) carry no key: their label is what
// tells their lines apart, so it must name the slot's isotope in a spelling the program knows it
// by (labelNamesIsotope: "206Pb", "Pb206", "pb-206", "206" ...), or be empty as the settings hold
// it before any file was read. The user analytes' labels (slots 9 to 15) are free, and so is that
// of slot 20, which no window edits and nothing reads, except that it names a known isotope only
// where that isotope's own slot carries a label: else it may be that slot's line out of its place.
bool slotLabelFits(int slot, const SlotLabels& labels);

// Whether a key read from a file names the key of the layout: the names before any comment or
// blank, compared without regard to case ("set_68 " and "SET_68" agree; "setUserAver(1), setDec(1)"
// is known by "setUserAver(1)").
bool sameKey(const std::string& read, const std::string& layout);

// Why a default file cannot hold a settings text as it stands, in words that follow "cannot be
// stored in a default file as it stands: ", or empty text when it can. Its texts stand between
// double quotes, so a double quote within one would end it early; a TAB or a line break, and a
// character beyond Windows Western (code page 1252), would come back as another text. The import
// window, the writer and the reader refuse by this one rule, so that a name (an analyte's head in
// the data files) is never saved as another than the one typed.
std::string defaultFileTextMisfit(std::string_view text);

inline constexpr int defaultFileLineCount = 288;

// The lines of a default file in file order; element 0 is line 1.
const std::vector<DefaultLine>& defaultFileLayout();

// The exact bytes (cp1252, CR LF line ends) of a default file holding the settings.
std::string defaultFileBytes(const SettingsArea& settings);

// Writes the default file to path, asking before it replaces an existing file. A settings text
// that the file would hold altered (defaultFileTextMisfit) is refused with a message naming it,
// before the question. Returns true when the file was written.
bool Save_Defaults(const ProgramArea& prog, const SettingsArea& settings,
                   platform::Platform& platform, const std::string& path);

// A default file read while a master record is open: the settings as the file states them, and
// those the record's titles, units and header state that stayed as it states them, described.
struct KeptForRecord {
    SettingsArea said;
    std::vector<std::string> stated;
};

// Reads the default file at path into the settings, in the code page or as UTF-8 (see
// settingsFileText). Each line must carry its layout's items and key, and each setting a value its
// rule takes. A file of a refused version, of another kind or version (a key that does not agree,
// a line with items too many or too few, a file that ends early), a value that its setting does
// not take (a text the file cannot hold as written: defaultFileTextMisfit), and a missing file
// show a message naming the line, and leave every setting as it
// was; `defaultFileName` then goes back to previousName (the name the caller replaced).
// Returns true when the settings were taken from the file.
// While a master record is open, the settings its column titles, units and header state stay
// as it states them (each row of a column is computed and given alike), and a message says which;
// with `kept`, the caller says it instead (in one message with what else it keeps), and learns
// there what the file states and what was kept.
// Takes the store: it sets the settings, the file's name, the plot scale and the new-file flag.
bool Load_Defaults(Store& s, platform::Platform& platform, const std::string& path,
                   const std::string& previousName, KeptForRecord* kept = nullptr);

}  // namespace zelkor::files
