/*
 * Creates the Qt widget for each form control and keeps the two in step. Each widget class binds
 * one control: its sync copies the control's properties onto the widget, mostly only where they
 * differ, and its signal handlers pass the user's actions back through calls such as click, edit,
 * select and scrollTo. Widgets whose sync sets values that emit signals keep them from echoing
 * back with an m_syncing flag or a signal blocker. createWidget picks the class from the control's
 * type, records each binder and recurses into containers, while a tab strip builds its own pages;
 * syncCommon applies what all controls share.
 */
#include "qt/Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>

namespace zelkor::qt {

using namespace forms;

// ---- common -----------------------------------------------------------------------------------

int vbKeyCode(const QKeyEvent* e) {
    // Letters and digits already carry their ASCII codes in Qt, which the key codes reuse; other
    // keys go through the table.
    int k = e->key();
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return k;  // 65..90 as the key codes
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return k;
    switch (k) {
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Tab:
            return 9;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Shift:
            return 16;
        case Qt::Key_Control:
            return 17;
        case Qt::Key_Alt:
            return 18;
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_Space:
            return 32;
        case Qt::Key_PageUp:
            return 33;
        case Qt::Key_PageDown:
            return 34;
        case Qt::Key_End:
            return 35;
        case Qt::Key_Home:
            return 36;
        case Qt::Key_Left:
            return 37;
        case Qt::Key_Up:
            return 38;
        case Qt::Key_Right:
            return 39;
        case Qt::Key_Down:
            return 40;
        case Qt::Key_Insert:
            return 45;
        case Qt::Key_Delete:
            return 46;
        default:
            // F1 to F12 give 112 to 123; any other key keeps only its low 16 bits.
            if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return 112 + (k - Qt::Key_F1);
            return k & 0xFFFF;
    }
}

// Enter, Backspace and Escape give their control codes whatever their text; otherwise the single
// UTF-16 unit typed. Control characters other than Tab, an empty text and text of more than one
// unit give 0.
int vbAscii(const QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Escape:
            return 27;
        default:
            break;
    }
    QString t = e->text();
    if (t.size() != 1) return 0;
    char16_t ch = t.at(0).unicode();
    if (ch < 32 && ch != 9) return 0;
    return ch;
}

namespace {

// Sets `role` to `colour` in the active and inactive groups, and in the disabled group when
// `disabledToo`; true when a colour changed.
bool setColour(QPalette& pal, QPalette::ColorRole role, const QColor& colour, bool disabledToo) {
    bool changed = false;
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        if (g == QPalette::Disabled && !disabledToo) continue;
        // Equal colours are skipped, so the caller can leave out setPalette when nothing changed.
        if (pal.color(g, role) == colour) continue;
        pal.setColor(g, role, colour);
        changed = true;
    }
    return changed;
}

}  // namespace

// Each property is written only when it differs, since every sync runs this and setters can cause
// relayout and repaint.
void syncCommon(QWidget* w, const Control& c, bool paintBack, QPalette::ColorRole back,
                QPalette::ColorRole fore) {
    QRect r = pxRect(c.Left, c.Top, c.Width, c.Height);
    if (w->geometry() != r) w->setGeometry(r);
    // isHidden() equal to Visible means the two disagree.
    if (w->isHidden() == c.Visible()) w->setVisible(c.Visible);
    if (w->isEnabled() != c.Enabled()) w->setEnabled(c.Enabled);
    QString tip = qstr(c.ToolTipText);
    if (w->toolTip() != tip) w->setToolTip(tip);
    QFont f = qfont(w->font(), c.FontName, c.FontSize, c.FontBold, c.FontItalic);
    if (w->font() != f) w->setFont(f);
    QPalette pal = w->palette();
    bool paletteChanged = false;
    // A painted background (a label, frame or picture) is the control's own look in every state.
    // The colours that show the state, the text of every control and the field of one that takes
    // input, are set for the enabled groups only: a disabled control keeps the platform's disabled
    // drawing, so that a button that does nothing now does not look like one that does.
    if (paintBack)
        paletteChanged |= setColour(pal, back, qcolor(c.BackColor), back == QPalette::Window);
    paletteChanged |= setColour(pal, fore, qcolor(c.ForeColor), false);
    if (paletteChanged) w->setPalette(pal);
    // autoFillBackground makes Qt paint the background role; controls that do not paint theirs
    // leave it off.
    if (w->autoFillBackground() != paintBack) w->setAutoFillBackground(paintBack);
    // MousePointer 0 returns the widget to its inherited cursor; any other value sets the shape,
    // also when an inherited cursor only happens to have that shape.
    if (c.MousePointer == 0) {
        if (w->testAttribute(Qt::WA_SetCursor)) w->unsetCursor();
    } else if (w->cursor().shape() != cursorShape(c.MousePointer) ||
               !w->testAttribute(Qt::WA_SetCursor)) {
        w->setCursor(cursorShape(c.MousePointer));
    }
}

namespace {

// Top alignment keeps wrapped captions starting on the top line for every justification.
Qt::Alignment textAlignment(int a) {
    switch (a) {
        case vbRightJustify:
            return Qt::AlignRight | Qt::AlignTop;
        case vbCenter:
            return Qt::AlignHCenter | Qt::AlignTop;
        default:
            return Qt::AlignLeft | Qt::AlignTop;
    }
}

// A caption wider than its room breaks at its blanks onto further lines, as the buttons, check
// boxes and option buttons the windows were designed with did.
QString wrappedCaption(const QFont& font, int room, const QString& caption) {
    const QFontMetrics fm(font);
    // The inked extent, which can be a pixel wider than the advance.
    auto extent = [&](const QString& t) { return fm.boundingRect(t).width(); };
    if (extent(caption) <= room) return caption;
    QStringList lines;
    QString line;
    // Greedy: a word joins the current line while it still fits, otherwise starts the next, and a
    // word wider than the room stands alone unbroken; runs of blanks become one. Example: room 60,
    // words 40 and 30 wide with a 5-pixel blank: 75 exceeds 60, so two lines.
    for (const QString& word : caption.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && extent(longer) > room) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    lines << line;
    return lines.join(QLatin1Char('\n'));
}

// ---- simple controls --------------------------------------------------------------------------

class LabelWidget : public Bound<QLabel, Label> {
public:
    LabelWidget(Label& c, QWidget* parent) : Bound(c, parent) {
        setTextFormat(Qt::PlainText);
        setWordWrap(true);  // captions wrap at the label's width
        sync(nullptr);
    }
    void sync(const void*) override {
        // BackStyle 1 paints the back colour; any other value leaves the label transparent.
        syncCommon(this, *ctl, ctl->BackStyle == 1, QPalette::Window, QPalette::WindowText);
        setFrameStyle(ctl->BorderStyle == 1 ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
        // Lines of a caption are joined with a CR alone.
        const QString t = qlines(ctl->Caption);
        // Middle elision applies to a one-line caption only; a caption with line breaks keeps
        // wrapping, and word wrap is off while eliding.
        const bool elide = ctl->ElideMiddle && !t.contains(QLatin1Char('\n'));
        if (wordWrap() == elide) setWordWrap(!elide);
        const QString shown =
            elide ? fontMetrics().elidedText(t, Qt::ElideMiddle, contentsRect().width()) : t;
        if (text() != shown) setText(shown);
        // When syncCommon left no tooltip, the full caption becomes the tip of an elided label.
        if (shown != t && toolTip().isEmpty()) setToolTip(t);
        setAlignment(textAlignment(ctl->Alignment));
    }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QLabel::resizeEvent(e);
        // The elided text depends on the width, so a resize recomputes it.
        if (ctl && ctl->ElideMiddle) sync(nullptr);
    }
};

class ButtonWidget : public Bound<QPushButton, CommandButton> {
public:
    ButtonWidget(CommandButton& c, QWidget* parent) : Bound(c, parent) {
        // The click goes to the control; what it changes shows up at the next sync.
        connect(this, &QPushButton::clicked, this, [this] {
            if (ctl) ctl->click();
        });
        sync(nullptr);
    }
    void sync(const void*) override {
        syncCommon(this, *ctl, false, QPalette::Button, QPalette::ButtonText);
        QString t = wrapped(qstr(ctl->Caption));
        if (text() != t) setText(t);
        setDefault(ctl->Default);
    }

private:
    QString wrapped(const QString& caption) const {
        // buttonMarginPx comes off each side before wrapping.
        return wrappedCaption(font(), width() - 2 * buttonMarginPx, caption);
    }

protected:
    bool clicksOnRelease() const override { return false; }
    // Enter presses the button that has the focus, as Space does (outside a dialog Qt leaves it
    // to the window). Its KeyDown and KeyPress run first, and a handler may swallow it.
    void keyPressEvent(QKeyEvent* e) override {
        const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        // Keys other than Enter, or a widget with no control, go the usual way.
        if (!enter || !ctl) return Bound::keyPressEvent(e);
        // The key handlers can destroy this widget or unbind it, so both are checked after each; a
        // pressKey result of 0 cancels the press.
        QPointer<QWidget> self(this);
        ctl->keyDown(vbKeyCode(e), vbShift(e->modifiers()));
        if (!self || !ctl || ctl->pressKey(vbAscii(e)) == 0) return;
        if (self && ctl) click();
    }
};

// The box's state follows the control only: a click asks the control, which ticks or unticks.
class CheckWidget : public Bound<QCheckBox, CheckBox> {
public:
    CheckWidget(CheckBox& c, QWidget* parent) : Bound(c, parent) {
        // Tristate so sync can show Value 2 as partly checked.
        setTristate(true);
        connect(this, &QCheckBox::clicked, this, [this] {
            if (ctl) ctl->click();
            // Checked again because the click handler can unbind the widget; sync then shows the
            // Value the click left.
            if (ctl) sync(nullptr);
        });
        sync(nullptr);
    }
    void sync(const void*) override {
        syncCommon(this, *ctl, false, QPalette::Window, QPalette::WindowText);
        QString t = wrappedCaption(font(), width() - indicatorRoomPx, qstr(ctl->Caption));
        if (text() != t) setText(t);
        // Value 1 ticks, 2 shows partly checked, anything else unticked.
        Qt::CheckState s = ctl->Value == 1   ? Qt::Checked
                           : ctl->Value == 2 ? Qt::PartiallyChecked
                                             : Qt::Unchecked;
        if (checkState() != s) setCheckState(s);
    }

protected:
    // Empty, so a click never toggles the box on its own.
    void nextCheckState() override {}
    bool clicksOnRelease() const override { return false; }
};

class OptionWidget : public Bound<QRadioButton, OptionButton> {
public:
    OptionWidget(OptionButton& c, QWidget* parent) : Bound(c, parent) {
        setAutoExclusive(false);  // the control's container decides
        connect(this, &QRadioButton::clicked, this, [this] {
            if (ctl) ctl->click();
            if (ctl) sync(nullptr);
        });
        sync(nullptr);
    }
    void sync(const void*) override {
        syncCommon(this, *ctl, false, QPalette::Window, QPalette::WindowText);
        QString t = wrappedCaption(font(), width() - indicatorRoomPx, qstr(ctl->Caption));
        if (text() != t) setText(t);
        if (isChecked() != ctl->Value()) setChecked(ctl->Value);
    }

protected:
    void nextCheckState() override {}
    bool clicksOnRelease() const override { return false; }
};

class TextWidget : public Bound<QLineEdit, TextBox> {
public:
    TextWidget(TextBox& c, QWidget* parent) : Bound(c, parent) {
        // textEdited fires for the user's typing only, not for setText in sync, so nothing echoes
        // back.
        connect(this, &QLineEdit::textEdited, this, [this](const QString& t) {
            if (ctl) ctl->edit(str(t));
        });
        sync(nullptr);
    }
    void sync(const void*) override {
        syncCommon(this, *ctl, true, QPalette::Base, QPalette::Text);
        QString t = qstr(ctl->Text);
        if (text() != t) setText(t);
        setReadOnly(ctl->Locked);
        // A MaxLength of 0 or less falls back to 32767, Qt's own default limit.
        setMaxLength(ctl->MaxLength > 0 ? ctl->MaxLength() : 32767);
        setAlignment(ctl->Alignment == vbRightJustify ? Qt::AlignRight
                     : ctl->Alignment == vbCenter     ? Qt::AlignHCenter
                                                      : Qt::AlignLeft);
    }

protected:
    bool clicksOnRelease() const override { return true; }
};

// A text box of several lines; line breaks are CR LF in the control, LF in the editor.
class MultiLineWidget : public Bound<QPlainTextEdit, TextBox> {
public:
    MultiLineWidget(TextBox& c, QWidget* parent) : Bound(c, parent) {
        connect(this, &QPlainTextEdit::textChanged, this, [this] {
            // textChanged also fires for setPlainText, hence the m_syncing guard; editor LF breaks
            // become CR LF for the control.
            if (ctl && !m_syncing)
                ctl->edit(str(toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"))));
        });
        sync(nullptr);
    }
    void sync(const void*) override {
        m_syncing = true;
        syncCommon(this, *ctl, true, QPalette::Base, QPalette::Text);
        const QString t = qlines(ctl->Text);
        if (toPlainText() != t) setPlainText(t);
        setReadOnly(ctl->Locked);
        m_syncing = false;
    }

private:
    bool m_syncing = false;
};

template <class W>
void syncItems(W* w, const ListControl& c) {
    const auto& items = c.items();
    // The widget's list is rebuilt only when the count or any entry's text differs.
    bool same = w->count() == static_cast<int>(items.size());
    for (int i = 0; same && i < w->count(); ++i)
        same = str(w->itemText(i)) == items[static_cast<std::size_t>(i)];
    if (same) return;
    // Rebuilding loses the current index; the caller sets it again from ListIndex right after.
    w->clear();
    QStringList list;
    for (const auto& s : items) list << qstr(s);
    w->addItems(list);
}

class ComboWidget : public Bound<QComboBox, ComboBox> {
public:
    ComboWidget(ComboBox& c, QWidget* parent) : Bound(c, parent) {
        // With Style 2 the box has no text field: lineEdit() is null and the connections below are
        // skipped.
        setEditable(c.Style != 2);
        // Enter in the text field takes what was typed; it adds no entry to the list, which is
        // the control's to fill.
        setInsertPolicy(QComboBox::NoInsert);
        connect(this, &QComboBox::activated, this, [this](int i) {
            // A choice Qt reports while focus is leaving is dropped; see leave.
            if (m_leaving) return;
            if (ctl) ctl->select(i);
        });
        if (lineEdit()) {
            connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) {
                if (ctl) ctl->edit(str(t));
            });
            lineEdit()->installEventFilter(this);
        }
        sync(nullptr);
    }
    void sync(const void*) override {
        // Blocks the box's own signals while sync sets items, index and text, so none of it
        // reaches the control as a user choice.
        QSignalBlocker block(this);
        syncCommon(this, *ctl, true, QPalette::Base, QPalette::Text);
        syncItems(this, *ctl);
        if (currentIndex() != ctl->ListIndex) setCurrentIndex(ctl->ListIndex);
        if (isEditable() && currentText() != qstr(ctl->Text)) setEditText(qstr(ctl->Text));
    }

protected:
    bool clicksOnRelease() const override { return false; }

    // An editable combo box whose text equals an entry selects that entry when its text field
    // loses the focus, and reports it as activated. Leaving a box is no choice: the control keeps
    // its selection, its Click does not run, and the widget shows the control again.
    void focusOutEvent(QFocusEvent* e) override {
        // Focus leaving the box itself runs under the same guard as its text field.
        leave([&] { QComboBox::focusOutEvent(e); });
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        // The field's focus-out is delivered here under the guard instead of normally; the
        // m_leaving check keeps a focus-out arriving while the guard is up from nesting another.
        if (o == lineEdit() && e->type() == QEvent::FocusOut && !m_leaving) {
            leave([&] { lineEdit()->event(e); });
            return true;  // delivered inside the guard
        }
        return QComboBox::eventFilter(o, e);
    }

private:
    template <class F>
    void leave(F&& run) {
        QPointer<QComboBox> self(this);
        m_leaving = true;
        run();
        if (!self) return;
        m_leaving = false;
        if (ctl) sync(nullptr);
    }
    bool m_leaving = false;
};

class ListWidget : public Bound<QListWidget, ListBox> {
public:
    ListWidget(ListBox& c, QWidget* parent) : Bound(c, parent) {
        connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
            // A row change from the user selects in the control; one made by sync is not passed
            // back.
            if (ctl && !m_syncing) ctl->select(row);
        });
        connect(this, &QListWidget::itemDoubleClicked, this, [this] {
            if (ctl) ctl->dblClick();
        });
        sync(nullptr);
    }
    void sync(const void*) override {
        m_syncing = true;
        syncCommon(this, *ctl, true, QPalette::Base, QPalette::Text);
        const auto& items = ctl->items();
        bool same = count() == static_cast<int>(items.size());
        for (int i = 0; same && i < count(); ++i)
            same = str(item(i)->text()) == items[static_cast<std::size_t>(i)];
        // Same comparison as syncItems; the rebuild runs under m_syncing, so the row changes from
        // clear() and setCurrentRow do not select in the control.
        if (!same) {
            clear();
            for (const auto& s : items) addItem(qstr(s));
        }
        if (currentRow() != ctl->ListIndex) setCurrentRow(ctl->ListIndex);
        m_syncing = false;
    }

protected:
    // A list selects the pressed entry with the left button before its MouseDown runs, so that
    // the handler reads the entry pressed (a drag starts from it); other buttons leave the
    // selection as it was.
    void mousePressEvent(QMouseEvent* e) override {
        QPointer<QWidget> self(this);
        if (e->button() == Qt::LeftButton) QListWidget::mousePressEvent(e);
        // Runs after the selection moved; the guarded pointer covers a press whose handling
        // destroyed the widget.
        if (self && ctl)
            ctl->mouseDown(vbButton(e->button()), vbShift(e->modifiers()), tx(e), ty(e));
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override { QListWidget::mouseDoubleClickEvent(e); }
    bool clicksOnRelease() const override { return false; }

private:
    bool m_syncing = false;
};

class ScrollWidget : public Bound<QScrollBar, ScrollBar> {
public:
    ScrollWidget(ScrollBar& c, QWidget* parent, Qt::Orientation o) : Bound(c, parent) {
        setOrientation(o);
        connect(this, &QScrollBar::valueChanged, this, [this](int v) {
            if (ctl && !m_syncing) ctl->scrollTo(v);
        });
        sync(nullptr);
    }
    void sync(const void*) override {
        m_syncing = true;
        syncCommon(this, *ctl, false, QPalette::Window, QPalette::WindowText);
        // A scroll bar whose Min is above its Max runs the other way.
        bool inverted = ctl->Min > ctl->Max;
        setInvertedAppearance(inverted);
        setInvertedControls(inverted);
        // Example: Min 100, Max 0 gives range 0..100 drawn and keyed in reverse, so Value 100 sits
        // at the start.
        setRange(std::min<int>(ctl->Min, ctl->Max), std::max<int>(ctl->Min, ctl->Max));
        setSingleStep(ctl->SmallChange);
        setPageStep(ctl->LargeChange);
        // setRange and setValue can emit valueChanged, which m_syncing keeps from reaching
        // scrollTo.
        if (value() != ctl->Value) setValue(ctl->Value);
        m_syncing = false;
    }

protected:
    bool clicksOnRelease() const override { return false; }

private:
    bool m_syncing = false;
};

class FrameWidget : public Bound<QGroupBox, Frame> {
public:
    FrameWidget(Frame& c, QWidget* parent) : Bound(c, parent) { sync(nullptr); }
    void sync(const void*) override {
        syncCommon(this, *ctl, true, QPalette::Window, QPalette::WindowText);
        QString t = qstr(ctl->Caption);
        if (title() != t) setTitle(t);
        // BorderStyle 0 draws the group box flat.
        setFlat(ctl->BorderStyle == 0);
    }
};

// 0 draws nothing, 2 to 5 the broken styles, 1 and any other value solid.
Qt::PenStyle borderStyle(int style) {
    switch (style) {
        case 0:
            return Qt::NoPen;
        case 2:
            return Qt::DashLine;
        case 3:
            return Qt::DotLine;
        case 4:
            return Qt::DashDotLine;
        case 5:
            return Qt::DashDotDotLine;
        default:
            return Qt::SolidLine;
    }
}

class ShapeWidget : public Bound<QWidget, Shape> {
public:
    ShapeWidget(Shape& c, QWidget* parent) : Bound(c, parent) { sync(nullptr); }
    void sync(const void*) override {
        syncCommon(this, *ctl, false, QPalette::Window, QPalette::WindowText);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!ctl) return;
        QPainter p(this);
        // A width of 0 or less still draws one pixel; insetting by half the width keeps the whole
        // pen inside the widget, so a width of 4 insets 2 on each side.
        int bw = std::max<int>(1, ctl->BorderWidth);
        QRectF r = QRectF(rect()).adjusted(bw / 2.0, bw / 2.0, -bw / 2.0, -bw / 2.0);
        int kind = ctl->ShapeKind;
        if (kind == 1 || kind == 3 || kind == 5) {  // square and circle: the largest that fits
            double s = std::min(r.width(), r.height());
            // Centred in the inset rectangle.
            r = QRectF(r.center().x() - s / 2, r.center().y() - s / 2, s, s);
        }
        // FillStyle 0 fills with FillColor; otherwise BackStyle 1 fills with BackColor, else the
        // inside shows through.
        QBrush brush = ctl->FillStyle == 0   ? QBrush(qcolor(ctl->FillColor))
                       : ctl->BackStyle == 1 ? QBrush(qcolor(ctl->BackColor))
                                             : QBrush(Qt::NoBrush);
        QPen pen(qcolor(ctl->BorderColor), bw, borderStyle(ctl->BorderStyle));
        p.setPen(pen);
        p.setBrush(brush);
        // Kinds 2 and 3 draw ellipses, 4 and 5 rounded rectangles with corners an eighth of each
        // side, the others rectangles.
        if (kind == 2 || kind == 3)
            p.drawEllipse(r);
        else if (kind == 4 || kind == 5)
            p.drawRoundedRect(r, r.width() / 8, r.height() / 8);
        else
            p.drawRect(r);
    }
};

// A line widget covers the line's bounding box (and lets the mouse through).
class LineWidget : public Bound<QWidget, forms::Line> {
public:
    LineWidget(forms::Line& c, QWidget* parent) : Bound(c, parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        sync(nullptr);
    }
    void sync(const void*) override {
        // Only geometry and visibility are taken. The widget covers the end points' box widened by
        // the pen width on each side so thick ends are not clipped: (10,20) to (50,5) with width 2
        // gives corners (8,3) and (52,22).
        int bw = std::max<int>(1, ctl->BorderWidth);
        int x1 = px(ctl->X1), y1 = px(ctl->Y1), x2 = px(ctl->X2), y2 = px(ctl->Y2);
        QRect r = QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                        QPoint(std::max(x1, x2), std::max(y1, y2)))
                      .adjusted(-bw, -bw, bw, bw);
        if (geometry() != r) setGeometry(r);
        if (isHidden() == ctl->Visible()) setVisible(ctl->Visible);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!ctl) return;
        QPainter p(this);
        QPoint o = geometry().topLeft();
        p.setPen(QPen(qcolor(ctl->BorderColor), std::max<int>(1, ctl->BorderWidth),
                      borderStyle(ctl->BorderStyle)));
        // End points are in the parent's pixels; subtracting the widget's corner gives the
        // painter's coordinates.
        p.drawLine(QPoint(px(ctl->X1), px(ctl->Y1)) - o, QPoint(px(ctl->X2), px(ctl->Y2)) - o);
    }
};

class ImageWidget : public Bound<QLabel, Image> {
public:
    ImageWidget(Image& c, QWidget* parent) : Bound(c, parent) { sync(nullptr); }
    void sync(const void*) override {
        syncCommon(this, *ctl, false, QPalette::Window, QPalette::WindowText);
        // The pixmap reloads only when the path changes; an empty path clears it.
        if (m_path != ctl->Picture()) {
            m_path = ctl->Picture;
            setPixmap(m_path.empty() ? QPixmap() : QPixmap(qstr(m_path)));
        }
        // Stretch scales the picture to the label's size.
        setScaledContents(ctl->Stretch);
    }

private:
    std::string m_path;
};

// A tab strip: the tab row on top, one page widget per tab over the whole strip (so the controls
// of a page keep their twips positions from the strip's corner), only the page in front shown.
class TabWidget : public Bound<QWidget, TabStrip> {
public:
    TabWidget(TabStrip& c, QWidget* parent, std::vector<Binder*>& binders) : Bound(c, parent) {
        // Each page's controls are created onto it and their binders added to the same list; the
        // bar is made after the pages.
        for (int i = 0; i < c.Tabs(); ++i) {
            auto* page = new QWidget(this);
            page->setObjectName(qstr(c.name() + ".page" + std::to_string(i)));
            createChildren(c.page(i), page, binders);
            m_pages.push_back(page);
        }
        m_bar = new QTabBar(this);
        for (int i = 0; i < c.Tabs(); ++i) m_bar->addTab(qstr(c.TabCaption(i)));
        connect(m_bar, &QTabBar::currentChanged, this, [this](int i) {
            if (ctl && !m_syncing) ctl->selectTab(i);
        });
        sync(nullptr);
    }
    void sync(const void*) override {
        m_syncing = true;
        syncCommon(this, *ctl, true, QPalette::Window, QPalette::WindowText);
        for (int i = 0; i < ctl->Tabs(); ++i) {
            if (m_bar->tabText(i) != qstr(ctl->TabCaption(i)))
                m_bar->setTabText(i, qstr(ctl->TabCaption(i)));
            m_pages[static_cast<std::size_t>(i)]->setGeometry(rect());
            // Each page covers the whole strip, and only the page of the current Tab is shown.
            m_pages[static_cast<std::size_t>(i)]->setVisible(i == ctl->Tab);
        }
        // The bar takes the strip's width at its preferred height and is raised over the pages,
        // which sync may have just shown.
        m_bar->setGeometry(0, 0, width(), m_bar->sizeHint().height());
        m_bar->raise();
        if (m_bar->currentIndex() != ctl->Tab) m_bar->setCurrentIndex(ctl->Tab);
        m_syncing = false;
    }

protected:
    bool clicksOnRelease() const override { return false; }

private:
    QTabBar* m_bar = nullptr;
    std::vector<QWidget*> m_pages;
    bool m_syncing = false;
};

}  // namespace

// ---- creation ---------------------------------------------------------------------------------

QWidget* createWidget(Control& c, QWidget* parent, std::vector<Binder*>& binders) {
    QWidget* w = nullptr;
    Binder* b = nullptr;
    // Stores one new object as both its QWidget and its Binder pointer.
    auto make = [&](auto* widget) {
        w = widget;
        b = widget;
    };
    // The checks run in order and the first match wins: a TextBox with MultiLine set gets the
    // multi-line editor, and VScrollBar, which is also a ScrollBar, is tested before ScrollBar.
    if (auto* x = dynamic_cast<PictureBox*>(&c))
        make(new SurfaceWidget(*x, parent));
    else if (auto* x = dynamic_cast<Frame*>(&c))
        make(new FrameWidget(*x, parent));
    else if (auto* x = dynamic_cast<TabStrip*>(&c))
        make(new TabWidget(*x, parent, binders));
    else if (auto* x = dynamic_cast<Grid*>(&c))
        make(new GridWidget(*x, parent));
    else if (auto* x = dynamic_cast<CommandButton*>(&c))
        make(new ButtonWidget(*x, parent));
    else if (auto* x = dynamic_cast<CheckBox*>(&c))
        make(new CheckWidget(*x, parent));
    else if (auto* x = dynamic_cast<OptionButton*>(&c))
        make(new OptionWidget(*x, parent));
    else if (auto* x = dynamic_cast<TextBox*>(&c); x && x->MultiLine)
        make(new MultiLineWidget(*x, parent));
    else if (auto* x = dynamic_cast<TextBox*>(&c))
        make(new TextWidget(*x, parent));
    else if (auto* x = dynamic_cast<ComboBox*>(&c))
        make(new ComboWidget(*x, parent));
    else if (auto* x = dynamic_cast<ListBox*>(&c))
        make(new ListWidget(*x, parent));
    else if (auto* x = dynamic_cast<VScrollBar*>(&c))
        make(new ScrollWidget(*x, parent, Qt::Vertical));
    else if (auto* x = dynamic_cast<ScrollBar*>(&c))
        make(new ScrollWidget(*x, parent, Qt::Horizontal));
    else if (auto* x = dynamic_cast<Shape*>(&c))
        make(new ShapeWidget(*x, parent));
    else if (auto* x = dynamic_cast<forms::Line*>(&c))
        make(new LineWidget(*x, parent));
    else if (auto* x = dynamic_cast<Image*>(&c))
        make(new ImageWidget(*x, parent));
    else if (auto* x = dynamic_cast<Label*>(&c))
        make(new LabelWidget(*x, parent));
    // A control of none of these types gets no widget and no binder.
    if (!w) return nullptr;
    binders.push_back(b);
    // Container children go onto the new widget; a tab strip is skipped because its constructor
    // already put each page's children on the page widgets.
    if (auto* container = dynamic_cast<Container*>(&c); container && !dynamic_cast<TabStrip*>(&c))
        createChildren(*container, w, binders);
    return w;
}

void createChildren(Container& container, QWidget* parent, std::vector<Binder*>& binders) {
    for (Control* child : container.controls()) createWidget(*child, parent, binders);
}

}  // namespace zelkor::qt
