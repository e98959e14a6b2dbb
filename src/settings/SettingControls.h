#pragma once

// How the settings windows show a setting in a control and take it back. Each kind of control
// has one rule, so that every window treats its settings alike:
//   check   ticked for 1, cleared otherwise; taken back as 1 or 0;
//   option  the button whose index equals the setting; taken back as the selected index, and a
//           setting that no button stands for keeps its value while no button is selected;
//   number  the setting as text; a changed text is read by its leading number ("12abc" is 12,
//           text without a number is 0), an untouched one leaves the setting exactly as it was;
//   text    the setting as text; a changed text is stored as typed;
//   list    the entry whose index equals the setting (the nearest entry when the setting lies
//           outside the list, so a list always has a selection); taken back as the index.
// A check box or option group that still shows what loading put there leaves its setting exactly
// as it was read, so that an Apply without a change alters no value, not even one the control
// cannot show; takeChangedListIndex does the same for a list.

#include <string>
#include <vector>

#include "forms/ControlArray.h"
#include "forms/Controls.h"
#include "runtime/Value.h"

namespace zelkor {
struct Store;
}

namespace zelkor::settings {

using OptionGroup = forms::ControlArray<forms::OptionButton>;

void loadCheck(forms::CheckBox& box, const Value& setting);
void takeCheck(Value& setting, const forms::CheckBox& box);

// The index of the selected button of the group, -1 when none is selected.
int selectedOption(OptionGroup& group);
// The button loading selects for the setting, -1 when none stands for it.
int loadedOption(OptionGroup& group, const Value& setting);
void loadOption(OptionGroup& group, const Value& setting);
void takeOption(Value& setting, OptionGroup& group);

void loadText(forms::TextBox& box, const Value& setting);
void takeNumber(Value& setting, const forms::TextBox& box);
void takeText(Value& setting, const std::string& text);
// A text that stands for a number (a factor typed by the user): stored as a number when it is
// one in full, as the text otherwise.
void takeNumberText(Value& setting, const std::string& text);

void fillList(forms::ListControl& list, const std::vector<std::string>& entries);
// Selects entry setting - offset, brought into the list's range.
void loadListIndex(forms::ListControl& list, const Value& setting, int offset = 0);
// The entry loadListIndex selects for the setting, -1 for an empty list.
int loadedListIndex(const forms::ListControl& list, const Value& setting, int offset = 0);
// setting = selected index + offset; unchanged when nothing is selected.
void takeListIndex(Value& setting, const forms::ListControl& list, int offset = 0);
// The same, but a list that still shows the entry loading chose leaves the setting as it was read,
// also one beyond the list (12 decimals shown as 8) or between its entries.
void takeChangedListIndex(Value& setting, const forms::ListControl& list, int offset = 0);

// The analyte names of the data file read last, as the lists of analyte choices offer them.
std::vector<std::string> analyteNames(const Store& s);
// The whole-number setting of a value that holds a number (0 for anything else).
double settingNumber(const Value& setting);

}  // namespace zelkor::settings
