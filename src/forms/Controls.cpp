/*
 * Implements the behaviour of the plain controls, menus and tab strips. Most controls react to
 * their own property changes in propertyChanged: they pass the change up first, then run the
 * matching Click or Change handler through fire. The user-side methods (type, edit, select,
 * scrollTo, selectTab) run inside the window manager's dispatch and set the same properties that
 * code sets, so handlers run the same way either way. A list control keeps its entries and item
 * data in two parallel vectors, and a tab strip owns its pages. Text is UTF-8, and the helpers
 * encode, decode and erase characters and estimate text size when no host measures it.
 */
#include "forms/Controls.h"

#include <algorithm>
#include <cmath>

#include "forms/Form.h"
#include "forms/WindowManager.h"
#include "runtime/RunTimeError.h"

namespace zelkor::forms {

namespace {

// Encodes a character as one to three UTF-8 bytes. For example, 233 gives 0xC0|(233>>6) = 0xC3,
// then 0x80|(233&0x3F) = 0xA9.
void appendUtf8(std::string& s, int code) {
    auto c = static_cast<unsigned>(code);
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Removes the last whole character. It pops continuation bytes (10xxxxxx) and stops after popping
// the lead byte, so "aé" (61 C3 A9) becomes "a".
void eraseLastUtf8(std::string& s) {
    while (!s.empty()) {
        unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}

// Decodes the next character of UTF-8 text (a stray byte counts as itself).
int nextUtf8(const std::string& s, std::size_t& i) {
    auto b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80) return b;
    // The lead byte's pattern gives the number of continuation bytes. A stray continuation byte
    // gets 0 and is returned as itself.
    int extra = (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : 0;
    int code = extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : extra == 3 ? (b & 0x07) : b;
    // Stops at the end of the string, so a cut-off sequence returns the bits read so far. For
    // example, C3 A9 gives (3<<6)|0x29 = 233.
    for (int k = 0; k < extra && i < s.size(); ++k) code = (code << 6) | (s[i++] & 0x3F);
    return code;
}

// A rough single-line extent for windows no host shows: half an em per character, 1.2 em per
// line (20 twips per point).
void estimateText(const Control& c, const std::string& text, float& width, float& height) {
    // One em in twips is the point size times 20, so 8.25 pt gives 165 twips.
    const float em = c.FontSize * 20.0f;
    std::size_t longest = 0, lines = 1, run = 0;
    for (std::size_t i = 0; i < text.size();) {
        const int code = nextUtf8(text, i);
        if (code == '\n') {
            ++lines;
            run = 0;
        } else if (code != '\r') {
            longest = std::max(longest, ++run);
        }
    }
    // For example, "Pb204" at 8.25 pt is 5×165×0.5 = 412.5 twips wide and 165×1.2 = 198 twips
    // high. A '\r' is skipped, so CRLF counts as one line break.
    width = static_cast<float>(longest) * em * (c.FontBold ? 0.55f : 0.5f);
    height = static_cast<float>(lines) * em * 1.2f;
}

}  // namespace

// Refits only while AutoSize is on and a property that changes the caption's extent has changed
// (nullptr stands for any). Width counts only with WordWrap, so the Width that fitCaption writes
// without WordWrap does not start another fit.
void Label::propertyChanged(const void* prop) {
    Control::propertyChanged(prop);
    if (AutoSize && (prop == nullptr || prop == &Caption || prop == &AutoSize ||
                     prop == &WordWrap || prop == &FontSize || prop == &FontBold ||
                     prop == &FontItalic || prop == &FontName || (WordWrap && prop == &Width)))
        fitCaption();
}

void Label::fitCaption() {
    float width = 0, height = 0;
    // Uses the host's measurement when there is a host and it answers; otherwise it falls back to
    // the estimate.
    Host* host = form().manager().host();
    if (!host || !host->measureText(*this, Caption, width, height))
        estimateText(*this, Caption, width, height);
    if (WordWrap) {
        // Each line of the caption breaks into as many rows as its width needs.
        const float rows = Width > 0 && width > Width ? std::ceil(width / Width) : 1.0f;
        Height = height * rows;
    } else {
        Width = width;
        Height = height;
    }
}

void CommandButton::click() {
    if (!Enabled) return;
    fire(&ElementEvents::onClick, &ArrayEvents::onClick);
}

// Toggles between 0 and 1, and a greyed 2 becomes 0. Click runs from propertyChanged, so code that
// writes Value raises it too.
void CheckBox::click() {
    if (!Enabled) return;
    Value = Value == 0 ? 1 : 0;
}

void CheckBox::propertyChanged(const void* prop) {
    Control::propertyChanged(prop);
    if (prop == &Value) fire(&ElementEvents::onClick, &ArrayEvents::onClick);
}

void OptionButton::click() {
    if (!Enabled) return;
    Value = true;
}

// Acts only when Value becomes true. It clears the other option buttons of the same container;
// their own propertyChanged returns early because they become false. Click then fires once, for
// this button only.
void OptionButton::propertyChanged(const void* prop) {
    Control::propertyChanged(prop);
    if (prop != &Value || !Value) return;
    for (Control* c : parent().controls()) {
        if (c == this) continue;
        if (auto* other = dynamic_cast<OptionButton*>(c)) other->Value = false;
    }
    fire(&ElementEvents::onClick, &ArrayEvents::onClick);
}

TextBox::TextBox(Container& parent, std::string name) : Control(parent, std::move(name)) {
    BackColor = windowBackground;
}

// The whole text is one dispatch. Each character goes through keyPress, which hands it to typed
// unless a handler swallowed it. Typing stops if a handler unloads the window.
void TextBox::type(const std::string& text) {
    form().manager().dispatch([&] {
        for (std::size_t i = 0; i < text.size() && form().loaded();) keyPress(nextUtf8(text, i));
    });
}

// A disabled or locked box ignores edits. The reported text replaces Text whole, which raises
// Change.
void TextBox::edit(const std::string& text) {
    if (!Enabled || Locked) return;
    form().manager().dispatch([&] { Text = text; });
}

// 8 erases one character, and 13 adds CRLF only in a multi-line box. Other control characters are
// ignored. MaxLength is compared with the byte length, so "hé" already counts as 3. The caret then
// moves to the end.
void TextBox::typed(int ascii) {
    if (Locked) return;
    std::string t = Text;
    if (ascii == 8) {
        eraseLastUtf8(t);
    } else if (ascii == 13) {
        if (!MultiLine) return;
        t += "\r\n";
    } else if (ascii >= 32) {
        if (MaxLength > 0 && static_cast<int>(t.size()) >= MaxLength) return;
        appendUtf8(t, ascii);
    } else {
        return;
    }
    Text = t;
    SelStart = static_cast<int>(t.size());
}

void TextBox::propertyChanged(const void* prop) {
    Control::propertyChanged(prop);
    if (prop == &Text) fire(&ElementEvents::onChange, &ArrayEvents::onChange);
}

ListControl::ListControl(Container& parent, std::string name) : Control(parent, std::move(name)) {
    BackColor = windowBackground;
}

void ListControl::checkIndex(int index) const {
    if (index < 0 || index >= ListCount())
        throw RunTimeError(RunTimeCode::InvalidCall,
                           name() + ": no entry " + std::to_string(index));
}

// Index -1 (or any negative index) appends. With Sorted, the entry goes after any equal entries:
// adding "b" to {"a","b","c"} puts it at 2. Index == ListCount appends, and a larger index raises
// an error.
void ListControl::AddItem(const std::string& item, int index) {
    int at = index;
    if (at < 0) {
        at = ListCount();
        if (Sorted) {
            at = static_cast<int>(std::upper_bound(m_items.begin(), m_items.end(), item) -
                                  m_items.begin());
        }
    } else if (at > ListCount()) {
        checkIndex(at);
    }
    m_items.insert(m_items.begin() + at, item);
    m_itemData.insert(m_itemData.begin() + at, 0);
    m_newIndex = at;
    // Setting it quietly raises no Click. For example, if entry 2 is selected and an entry is
    // inserted at 1, ListIndex becomes 3.
    if (ListIndex >= at) ListIndex.setQuietly(ListIndex + 1);  // the same entry stays selected
    Control::propertyChanged(&m_items);
}

// Setting -1 goes through propertyChanged and so runs Click. A quiet shift does not, for example 4
// becoming 3 after entry 1 is removed. The final notice tells the view either way.
void ListControl::RemoveItem(int index) {
    checkIndex(index);
    m_items.erase(m_items.begin() + index);
    m_itemData.erase(m_itemData.begin() + index);
    Control::propertyChanged(&m_items);
    // Removing the selected entry leaves nothing selected; entries behind it move up.
    if (ListIndex == index)
        ListIndex = -1;
    else if (ListIndex > index)
        ListIndex.setQuietly(ListIndex - 1);
    Control::propertyChanged(&ListIndex);
}

// Entries are cleared before ListIndex is set to -1; -1 passes the range check even on an empty
// list.
void ListControl::Clear() {
    m_items.clear();
    m_itemData.clear();
    Control::propertyChanged(&m_items);
    ListIndex = -1;
}

const std::string& ListControl::List(int index) const {
    static const std::string none;
    if (index < 0 || index >= ListCount()) return none;  // beyond the list reads as empty text
    return m_items[static_cast<std::size_t>(index)];
}

// Renaming the selected entry calls selectionChanged, so a combo box's Text follows the new text.
void ListControl::setList(int index, const std::string& item) {
    checkIndex(index);
    m_items[static_cast<std::size_t>(index)] = item;
    Control::propertyChanged(&m_items);
    if (ListIndex == index) selectionChanged();
}

long ListControl::ItemData(int index) const {
    checkIndex(index);
    return m_itemData[static_cast<std::size_t>(index)];
}

void ListControl::setItemData(int index, long data) {
    checkIndex(index);
    m_itemData[static_cast<std::size_t>(index)] = data;
}

// An out-of-range index throws from propertyChanged inside the dispatch.
void ListControl::select(int index) {
    if (!Enabled) return;
    form().manager().dispatch([&] { ListIndex = index; });
}

void ListControl::propertyChanged(const void* prop) {
    // A bad index is reset quietly to -1 and shown to the view before the error is raised, so no
    // Click runs for it.
    if (prop == &ListIndex && (ListIndex < -1 || ListIndex >= ListCount())) {
        ListIndex.setQuietly(-1);
        Control::propertyChanged(&ListIndex);
        throw RunTimeError(RunTimeCode::InvalidCall, name() + ": invalid ListIndex");
    }
    Control::propertyChanged(prop);
    if (prop == &ListIndex) {
        // selectionChanged runs before Click, so a combo box's Click handler already sees the new
        // Text.
        selectionChanged();
        fire(&ElementEvents::onClick, &ArrayEvents::onClick);
    }
}

ComboBox::ComboBox(Container& parent, std::string name) : ListControl(parent, std::move(name)) {}

void ComboBox::selectionChanged() {
    // The flag keeps Text from raising Change while it follows the selection; Click reports that
    // instead.
    m_followingSelection = true;
    Text = ListIndex >= 0 ? List(ListIndex) : std::string();
    m_followingSelection = false;
}

void ComboBox::edit(const std::string& text) {
    // Style 2 has no text field, so edits are ignored.
    if (!Enabled || Style == 2) return;
    form().manager().dispatch([&] { Text = text; });
}

void ComboBox::propertyChanged(const void* prop) {
    ListControl::propertyChanged(prop);
    if (prop == &Text && !m_followingSelection)
        fire(&ElementEvents::onChange, &ArrayEvents::onChange);
}

ListBox::ListBox(Container& parent, std::string name) : ListControl(parent, std::move(name)) {}

ScrollBar::ScrollBar(Container& parent, std::string name) : Control(parent, std::move(name)) {}

void ScrollBar::scrollTo(int value) {
    if (!Enabled) return;
    form().manager().dispatch([&] { Value = value; });
}

void ScrollBar::propertyChanged(const void* prop) {
    if (prop == &Value || prop == &Min || prop == &Max) {
        int lo = std::min<int>(Min, Max), hi = std::max<int>(Min, Max);
        if (Value < lo || Value > hi) {
            // Min may exceed Max, hence lo and hi. For example, with Min 0 and Max 100, a Value of
            // 150 becomes 100; the inner call raises Change, and the outer call returns without a
            // second one.
            Value = std::clamp<int>(Value, lo, hi);  // runs this again with the value inside
            return;
        }
    }
    Control::propertyChanged(prop);
    if (prop == &Value) fire(&ElementEvents::onChange, &ArrayEvents::onChange);
}

Shape::Shape(Container& parent, std::string name) : Control(parent, std::move(name)) {
    BackColor = windowBackground;
}

// A top-level menu registers with its window, which the destructor undoes.
Menu::Menu(Form& form, std::string name) : Element(form, std::move(name)), m_onWindow(true) {
    form.addMenu(this);
}

Menu::Menu(Menu& parent, std::string name)
    : Element(parent.form(), std::move(name)), m_parent(&parent) {
    parent.m_items.push_back(this);
}

Menu::~Menu() {
    // Items that outlive their menu (a menu array declared before it) must not reach back into it.
    for (Menu* item : m_items) item->m_parent = nullptr;
    // Takes itself off its parent's item list, or off the window's list for a top-level menu.
    if (m_parent) {
        auto& v = m_parent->m_items;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    } else if (m_onWindow) {
        form().removeMenu(this);
    }
}

// A hidden or disabled item ignores the choice.
void Menu::click() {
    if (!Enabled || !Visible) return;
    fire(&ElementEvents::onClick, &ArrayEvents::onClick);
}

Form& TabPage::containerForm() {
    return m_strip.form();
}

TabStrip::TabStrip(Container& parent, std::string name, int tabs)
    : Control(parent, std::move(name)) {
    for (int i = 0; i < tabs; ++i) {
        m_pages.push_back(std::make_unique<TabPage>(*this, i));
        // Captions default to "Tab 0", "Tab 1" and so on.
        m_captions.push_back("Tab " + std::to_string(i));
    }
}

TabPage& TabStrip::page(int index) {
    if (index < 0 || index >= Tabs())
        throw RunTimeError(RunTimeCode::SubscriptOutOfRange,
                           name() + " tab " + std::to_string(index));
    return *m_pages[static_cast<std::size_t>(index)];
}

const std::string& TabStrip::TabCaption(int index) const {
    if (index < 0 || index >= Tabs())
        throw RunTimeError(RunTimeCode::SubscriptOutOfRange,
                           name() + " tab " + std::to_string(index));
    return m_captions[static_cast<std::size_t>(index)];
}

void TabStrip::setTabCaption(int index, const std::string& caption) {
    // Called only to check the index, since it throws SubscriptOutOfRange for a bad one.
    page(index);
    m_captions[static_cast<std::size_t>(index)] = caption;
    Control::propertyChanged(&m_captions);
}

void TabStrip::selectTab(int index) {
    if (!Enabled) return;
    form().manager().dispatch([&] { Tab = index; });
}

void TabStrip::propertyChanged(const void* prop) {
    if (prop == &Tab) {
        // An invalid Tab is put back quietly to the page in front before the error.
        if (Tab < 0 || Tab >= Tabs()) {
            int bad = Tab;
            Tab.setQuietly(m_currentTab);
            throw RunTimeError(RunTimeCode::InvalidCall,
                               name() + ": no tab " + std::to_string(bad));
        }
        // For example, going from tab 0 to tab 2 sets PreviousTab 0 and m_currentTab 2 before the
        // view and Click hear of it.
        PreviousTab = m_currentTab;
        m_currentTab = Tab;
    }
    Control::propertyChanged(prop);
    if (prop == &Tab) fire(&ElementEvents::onClick, &ArrayEvents::onClick);
}

}  // namespace zelkor::forms
