/*
 * Moves settings between Value objects and form controls in load/take pairs. Each load function
 * writes a setting into a control. Its take function writes the control back only when the control
 * shows something other than what loading would have shown, so an untouched control leaves the
 * stored value and its type alone. settingNumber reads a setting as a double for the option and
 * list rules. The loaded... helpers work out what loading selects, and the take functions compare
 * against them.
 */
#include "settings/SettingControls.h"

#include <algorithm>

#include "core/Store.h"
#include "runtime/VbText.h"

namespace zelkor::settings {

double settingNumber(const Value& setting) {
    if (setting.isNumber()) return setting.number();
    double d = 0;
    // A text that vb::parseNumber accepts counts as its number, e.g. "3" gives 3; any other value
    // gives 0.
    if (setting.isText() && vb::parseNumber(setting.text(), d)) return d;
    return 0;
}

void loadCheck(forms::CheckBox& box, const Value& setting) {
    box.Value = setting.equals(1) ? 1 : 0;
}

// A box still showing what loading put there leaves the setting as it was read, also a value the
// box cannot show (-1, 5, a text).
void takeCheck(Value& setting, const forms::CheckBox& box) {
    const int shown = box.Value == 1 ? 1 : 0;
    if (shown == (setting.equals(1) ? 1 : 0)) return;
    setting = shown;
}

int selectedOption(OptionGroup& group) {
    // The first button in the group's iteration order whose Value is set is returned.
    for (auto& [index, button] : group)
        if (button->Value) return index;
    return -1;
}

int loadedOption(OptionGroup& group, const Value& setting) {
    const double v = settingNumber(setting);
    for (auto& [index, button] : group)
        if (v == index) return index;
    return -1;
}

void loadOption(OptionGroup& group, const Value& setting) {
    const int index = loadedOption(group, setting);
    if (index >= 0) group(index).Value = true;
}

void takeOption(Value& setting, OptionGroup& group) {
    const int index = selectedOption(group);
    // A selection equal to what loading chose keeps the setting as read, e.g. a stored text "2"
    // stays text while button 2 is still selected.
    if (index >= 0 && index != loadedOption(group, setting)) setting = index;
}

void loadText(forms::TextBox& box, const Value& setting) {
    box.Text = setting.toText();
}

void takeNumber(Value& setting, const forms::TextBox& box) {
    const std::string text = box.Text;
    if (text == setting.toText()) return;
    setting = vb::Val(text);
}

void takeText(Value& setting, const std::string& text) {
    if (text == setting.toText()) return;
    setting = text;
}

void takeNumberText(Value& setting, const std::string& text) {
    if (text == setting.toText()) return;
    double d = 0;
    if (vb::parseNumber(text, d))
        setting = d;
    else
        setting = text;
}

void fillList(forms::ListControl& list, const std::vector<std::string>& entries) {
    list.Clear();
    for (const auto& e : entries) list.AddItem(e);
}

int loadedListIndex(const forms::ListControl& list, const Value& setting, int offset) {
    if (list.ListCount() == 0) return -1;
    const double wanted = settingNumber(setting) - offset;
    // Example: setting 12, offset 0, 8 entries gives 12, clamped to 7; setting 1.7 becomes entry
    // 1, because the cast truncates the clamped, non-negative value.
    const double clamped = std::clamp(wanted, 0.0, static_cast<double>(list.ListCount() - 1));
    return static_cast<int>(clamped);
}

void loadListIndex(forms::ListControl& list, const Value& setting, int offset) {
    const int index = loadedListIndex(list, setting, offset);
    if (index >= 0) list.ListIndex = index;
}

void takeListIndex(Value& setting, const forms::ListControl& list, int offset) {
    // -1 means no selection, and the setting then keeps its value.
    if (list.ListIndex < 0) return;
    setting = list.ListIndex + offset;
}

void takeChangedListIndex(Value& setting, const forms::ListControl& list, int offset) {
    if (list.ListIndex == loadedListIndex(list, setting, offset)) return;
    takeListIndex(setting, list, offset);
}

std::vector<std::string> analyteNames(const Store& s) {
    std::vector<std::string> names;
    // Analytes are numbered from 1 to nAnalytes; zero or fewer give an empty list.
    for (int j = 1; j <= s.nAnalytes; ++j) names.push_back(s.analyteName(j));
    return names;
}

}  // namespace zelkor::settings
