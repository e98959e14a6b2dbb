#pragma once

// The plain controls of the program's windows. Each keeps the properties its window code reads
// and writes; values set from code run the change handler exactly when the value changes (a
// check box's or option button's Click, a list's Click, a scroll bar's or text box's Change).

#include <memory>
#include <string>
#include <vector>

#include "forms/Control.h"

namespace zelkor::forms {

// Text alignment of labels and text boxes.
enum Alignment { vbLeftJustify = 0, vbRightJustify = 1, vbCenter = 2 };

class Label : public Control {
public:
    using Control::Control;
    Prop<std::string> Caption{this};
    Prop<int> Alignment{this, vbLeftJustify};
    Prop<int> BackStyle{this, 1};    // 0 transparent, 1 opaque
    Prop<int> BorderStyle{this, 0};  // 0 none, 1 fixed single
    // AutoSize fits the label to its caption whenever caption or font change: without WordWrap
    // its width and height, with WordWrap its height at the width it has. The left edge stays.
    Prop<bool> AutoSize{this}, WordWrap{this};
    // A one-line caption wider than the label loses its middle ("…") instead of its end, so that
    // both ends of a long file name stay in sight: its folder or first words and its spot number.
    // The whole caption is then the label's tip.
    Prop<bool> ElideMiddle{this};
    void propertyChanged(const void* prop) override;

private:
    void fitCaption();
};

class CommandButton : public Control {
public:
    using Control::Control;
    Prop<std::string> Caption{this};
    Prop<bool> Default{this}, Cancel{this};
    void click() override;
};

// Value: 0 unticked, 1 ticked, 2 greyed.
class CheckBox : public Control {
public:
    using Control::Control;
    Prop<std::string> Caption{this};
    Prop<int> Value{this, 0};
    void click() override;  // the user ticks or unticks it
    void propertyChanged(const void* prop) override;
};

// Selecting one option button clears the others of its container.
class OptionButton : public Control {
public:
    using Control::Control;
    Prop<std::string> Caption{this};
    Prop<bool> Value{this, false};
    void click() override;  // the user selects it
    void propertyChanged(const void* prop) override;
};

class TextBox : public Control {
public:
    TextBox(Container& parent, std::string name);
    Prop<std::string> Text{this};
    Prop<int> Alignment{this, vbLeftJustify};
    Prop<bool> MultiLine{this}, Locked{this};
    Prop<int> MaxLength{this, 0};  // 0: no limit
    Prop<int> SelStart{this}, SelLength{this};

    // The user types text, one key after the other (KeyDown, KeyPress, KeyUp each).
    void type(const std::string& text);
    // The user edited the text in place (the host reports the whole new text).
    void edit(const std::string& text);
    void propertyChanged(const void* prop) override;

protected:
    void typed(int ascii) override;
};

// The entries of a combo or list box. ListIndex -1 means nothing is selected; a new ListIndex,
// from code or from the user, runs Click.
class ListControl : public Control {
public:
    ListControl(Container& parent, std::string name);
    Prop<int> ListIndex{this, -1};
    Prop<bool> Sorted{this};

    void AddItem(const std::string& item, int index = -1);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const { return static_cast<int>(m_items.size()); }
    const std::string& List(int index) const;
    void setList(int index, const std::string& item);
    long ItemData(int index) const;
    void setItemData(int index, long data);
    int NewIndex() const { return m_newIndex; }
    const std::vector<std::string>& items() const { return m_items; }

    // The user picks an entry.
    void select(int index);
    void propertyChanged(const void* prop) override;

protected:
    virtual void selectionChanged() {}

private:
    void checkIndex(int index) const;
    std::vector<std::string> m_items;
    std::vector<long> m_itemData;
    int m_newIndex = -1;
};

// Style 0: a text field with a drop-down list; style 2: a drop-down list only. Text follows the
// selected entry; editing the text runs Change.
class ComboBox : public ListControl {
public:
    ComboBox(Container& parent, std::string name);
    Prop<int> Style{this, 0};
    Prop<std::string> Text{this};
    void edit(const std::string& text);  // the user edits the text field
    void propertyChanged(const void* prop) override;

protected:
    void selectionChanged() override;

private:
    bool m_followingSelection = false;
};

class ListBox : public ListControl {
public:
    ListBox(Container& parent, std::string name);
    Prop<int> TopIndex{this, 0};
};

// Value runs from Min to Max (a value outside is brought inside); every new Value runs Change.
class ScrollBar : public Control {
public:
    ScrollBar(Container& parent, std::string name);
    Prop<int> Min{this, 0}, Max{this, 32767}, Value{this, 0};
    Prop<int> SmallChange{this, 1}, LargeChange{this, 1};
    void scrollTo(int value);  // the user moves the thumb
    void propertyChanged(const void* prop) override;
};
class VScrollBar : public ScrollBar {
public:
    using ScrollBar::ScrollBar;
};
class HScrollBar : public ScrollBar {
public:
    using ScrollBar::ScrollBar;
};

class Frame : public Control, public Container {
public:
    using Control::Control;
    Prop<std::string> Caption{this};
    Prop<int> BorderStyle{this, 1};
    Form& containerForm() override { return form(); }
    Control* asControl() override { return this; }
};

// Shape: 0 rectangle, 1 square, 2 oval, 3 circle, 4 rounded rectangle, 5 rounded square.
// FillStyle 0 solid, 1 transparent; BackStyle 0 transparent, 1 opaque (BackColor).
class Shape : public Control {
public:
    Shape(Container& parent, std::string name);
    Prop<int> ShapeKind{this, 0};
    Prop<Color> BorderColor{this, windowText}, FillColor{this, vbBlack};
    Prop<int> BorderWidth{this, 1}, BorderStyle{this, 1}, FillStyle{this, 1}, BackStyle{this, 0};
};

// A line from (X1, Y1) to (X2, Y2), twips in its container. BorderStyle 0 transparent, 1 solid,
// 2 dash, 3 dot.
class Line : public Control {
public:
    using Control::Control;
    Prop<float> X1{this}, Y1{this}, X2{this}, Y2{this};
    Prop<Color> BorderColor{this, windowText};
    Prop<int> BorderWidth{this, 1}, BorderStyle{this, 1};
};

// A picture from a file (window icons, help pictures).
class Image : public Control {
public:
    using Control::Control;
    Prop<std::string> Picture{this};  // path of the image file, "" for none
    Prop<bool> Stretch{this};
};

// A menu title or item. Top-level menus belong to the window, items to their menu. A caption of
// "-" is a separator.
class Menu : public Element {
public:
    Menu(Form& form, std::string name);
    Menu(Menu& parent, std::string name);
    ~Menu() override;

    Prop<std::string> Caption{this};
    Prop<bool> Enabled{this, true}, Visible{this, true}, Checked{this};
    Prop<std::string> Shortcut{this};  // e.g. "Ctrl+O"

    Menu* parentMenu() const { return m_parent; }
    const std::vector<Menu*>& items() const { return m_items; }
    void click();  // the user chooses it (nothing happens while it is disabled)

private:
    Menu* m_parent = nullptr;
    bool m_onWindow = false;  // a top-level menu, listed by its window
    std::vector<Menu*> m_items;
};

class TabStrip;

class TabPage : public Container {
public:
    TabPage(TabStrip& strip, int index) : m_strip(strip), m_index(index) {}
    Form& containerForm() override;
    TabStrip& strip() const { return m_strip; }
    int index() const { return m_index; }

private:
    TabStrip& m_strip;
    int m_index;
};

// A tabbed container: pages 0 .. Tabs-1 with captions; Tab is the page in front. A new Tab, from
// code or from the user, runs Click (PreviousTab names the page that was in front).
class TabStrip : public Control {
public:
    TabStrip(Container& parent, std::string name, int tabs);
    Prop<int> Tab{this, 0};
    int Tabs() const { return static_cast<int>(m_pages.size()); }
    TabPage& page(int index);
    const std::string& TabCaption(int index) const;
    void setTabCaption(int index, const std::string& caption);
    int PreviousTab = 0;

    void selectTab(int index);  // the user clicks a tab
    void propertyChanged(const void* prop) override;

private:
    int m_currentTab = 0;
    std::vector<std::unique_ptr<TabPage>> m_pages;
    std::vector<std::string> m_captions;
};

}  // namespace zelkor::forms
