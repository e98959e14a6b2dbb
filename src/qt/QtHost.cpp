#include "qt/QtHost.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QIcon>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <cmath>

#include "qt/SurfaceWidget.h"
#include "qt/Widgets.h"

namespace zelkor::qt {

using namespace forms;

namespace {

// A menu title or item as a QAction (a title's action is its QMenu's).
class MenuBinder : public QObject, public Binder {
public:
    MenuBinder(Menu& m, QAction* action, QObject* parent)
        : QObject(parent), m_menu(&m), m_action(action) {
        m.view = this;
        QObject::connect(action, &QAction::triggered, this, [this] {
            if (m_menu) m_menu->click();
            if (m_menu) sync();
        });
        sync();
    }
    ~MenuBinder() override { detach(); }
    void detach() override {
        if (m_menu) m_menu->view = nullptr;
        m_menu = nullptr;
    }
    void changed(const void*) override { sync(); }

private:
    void sync() {
        if (!m_menu || !m_action) return;
        QString caption = qstr(m_menu->Caption);
        // A separator keeps no text: some styles draw a separator's text as a section title.
        const bool separator = caption == QLatin1String("-");
        m_action->setSeparator(separator);
        if (separator) caption.clear();
        if (m_action->text() != caption) m_action->setText(caption);
        m_action->setEnabled(m_menu->Enabled);
        m_action->setVisible(m_menu->Visible);
        if (m_menu->items().empty()) {
            m_action->setCheckable(m_menu->Checked);
            m_action->setChecked(m_menu->Checked);
        }
        if (!m_menu->Shortcut().empty())
            m_action->setShortcut(QKeySequence(qstr(m_menu->Shortcut)));
    }
    Menu* m_menu;
    QPointer<QAction> m_action;
};

void addMenuItems(QMenu* qmenu, Menu& menu, std::vector<Binder*>& binders) {
    for (Menu* item : menu.items()) {
        if (!item->items().empty()) {
            QMenu* sub = qmenu->addMenu(qstr(item->Caption));
            sub->setObjectName(qstr(item->name()));
            binders.push_back(new MenuBinder(*item, sub->menuAction(), sub));
            addMenuItems(sub, *item, binders);
        } else {
            QAction* a = qmenu->addAction(qstr(item->Caption));
            a->setObjectName(qstr(item->name()));
            binders.push_back(new MenuBinder(*item, a, a));
        }
    }
}

// The visible, enabled button marked Default (Enter) or Cancel (Escape), searched through the
// containers the user can see.
CommandButton* findButton(Container& container, bool cancel) {
    for (Control* c : container.controls()) {
        if (!c->Visible || !c->Enabled) continue;
        if (auto* b = dynamic_cast<CommandButton*>(c); b && (cancel ? b->Cancel() : b->Default()))
            return b;
        if (auto* inner = dynamic_cast<Container*>(c))
            if (CommandButton* b = findButton(*inner, cancel)) return b;
        if (auto* tabs = dynamic_cast<TabStrip*>(c))
            if (CommandButton* b = findButton(tabs->page(tabs->Tab), cancel)) return b;
    }
    return nullptr;
}

// While a control is dragged (Drag vbBeginDrag), the mouse release drops it on the control under
// the pointer; released elsewhere, the drag ends without a drop.
class DropFilter : public QObject {
public:
    explicit DropFilter(WindowManager& wm) : m_wm(wm) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::MouseButtonRelease || !m_wm.dragSource()) return false;
        auto* me = static_cast<QMouseEvent*>(e);
        QPoint global = me->globalPosition().toPoint();
        for (QWidget* w = QApplication::widgetAt(global); w; w = w->parentWidget()) {
            auto* binder = dynamic_cast<Binder*>(w);
            if (Control* target = binder ? binder->boundControl() : nullptr) {
                QPoint local = w->mapFromGlobal(global);
                target->dropHere(twips(local.x()), twips(local.y()));
                break;
            }
        }
        m_wm.setDragSource(nullptr);
        return true;
    }

private:
    WindowManager& m_wm;
};

// The inner area of a window, which shows the lines the program draws on the window itself
// behind the controls. It reaches as far as its visible controls within the size they were laid
// out for, so that a window the screen cuts short scrolls to them. What lies beyond that size
// was placed under the window's border and stays hidden; controls placed to the left of or above
// the area stay out of reach, as they always were.
class ClientArea : public QWidget {
public:
    explicit ClientArea(FormWindow* window) : QWidget(window), m_window(window) {}

    void setLaidOut(QSize size) {
        if (m_laidOut == size) return;
        m_laidOut = size;
        reach();
    }

    void reach() {
        const QRect held = childrenRect();
        const QSize reach = QSize(std::max(0, held.right() + 1), std::max(0, held.bottom() + 1))
                                .boundedTo(m_laidOut);
        if (minimumSize() != reach) setMinimumSize(reach);
    }

    // Where the controls are: a change tells whether the form laid itself out anew.
    std::vector<QRect> placement() const {
        std::vector<QRect> places;
        for (const QObject* o : children())
            if (o->isWidgetType()) places.push_back(static_cast<const QWidget*>(o)->geometry());
        return places;
    }

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::ChildAdded)
            static_cast<QChildEvent*>(e)->child()->installEventFilter(this);
        return QWidget::event(e);
    }
    bool eventFilter(QObject* watched, QEvent* e) override {
        const QEvent::Type t = e->type();
        if (watched->parent() == this &&
            (t == QEvent::Move || t == QEvent::Resize || t == QEvent::Show || t == QEvent::Hide))
            reach();
        return false;
    }
    void paintEvent(QPaintEvent*) override {
        const Form* form = m_window->form();  // none once the window has been unloaded
        if (!form || form->surface.ops().empty()) return;
        QPainter p(this);
        paintOps(p, form->surface.ops(), 0);
    }

private:
    FormWindow* m_window;
    QSize m_laidOut{0, 0};
};

ClientArea* area(QWidget* client) {
    return static_cast<ClientArea*>(client);
}

}  // namespace

// ---- one window -------------------------------------------------------------------------------

FormWindow::FormWindow(Form& form) : QWidget(nullptr), m_form(&form) {
    setObjectName(qstr(form.name()));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFont(qfont(font(), "MS Sans Serif", 8.25f, false, false));
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);  // the inner area fills the view, or scrolls beyond it
    m_client = new ClientArea(this);
    m_client->setObjectName(QStringLiteral("client"));
    m_client->setAutoFillBackground(true);
    m_scroll->setWidget(m_client);
    buildMenus();
    createChildren(form, m_client, m_binders);
    orderTabs();
    // The title bar's buttons, fixed when the window is made.
    Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint;
    if (form.ControlBox) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (form.ControlBox && form.MinButton) flags |= Qt::WindowMinimizeButtonHint;
    if (form.ControlBox && form.MaxButton && form.BorderStyle == vbSizable)
        flags |= Qt::WindowMaximizeButtonHint;
    if (form.BorderStyle == vbBSNone) flags = Qt::Window | Qt::FramelessWindowHint;
    setWindowFlags(flags);
    form.view = this;
    sync();
}

FormWindow::~FormWindow() {
    detach();
}

void FormWindow::buildMenus() {
    if (m_form->menus().empty()) return;
    m_menuBar = new QMenuBar(this);
    m_menuBar->setNativeMenuBar(false);  // the layout counts on it inside the window
    for (Menu* top : m_form->menus()) {
        if (top->items().empty()) {
            QAction* a = m_menuBar->addAction(qstr(top->Caption));
            a->setObjectName(qstr(top->name()));
            m_binders.push_back(new MenuBinder(*top, a, a));
        } else {
            QMenu* qm = m_menuBar->addMenu(qstr(top->Caption));
            qm->setObjectName(qstr(top->name()));
            m_binders.push_back(new MenuBinder(*top, qm->menuAction(), qm));
            addMenuItems(qm, *top, m_binders);
        }
    }
}

// The Tab key visits the controls in the order of their TabIndex (creation order among equals).
void FormWindow::orderTabs() {
    std::vector<std::pair<int, QWidget*>> chain;
    for (Binder* b : m_binders) {
        Control* c = b->boundControl();
        auto* w = dynamic_cast<QWidget*>(b);
        if (!c || !w || w->focusPolicy() == Qt::NoFocus) continue;
        if (!c->TabStop) {
            w->setFocusPolicy(Qt::ClickFocus);
            continue;
        }
        chain.emplace_back(c->TabIndex, w);
    }
    std::stable_sort(chain.begin(), chain.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1].second, chain[i].second);
}

void FormWindow::detach() {
    if (!m_form) return;
    for (Binder* b : m_binders) b->detach();
    m_binders.clear();
    m_form->view = nullptr;
    m_form = nullptr;
}

int FormWindow::menuHeight() const {
    if (!m_form || !m_menuBar) return 0;
    for (Menu* m : m_form->menus())
        if (m->Visible) return px(Form::menuBarTwips);
    return 0;
}

void FormWindow::changed(const void* prop) {
    if (m_form && prop == static_cast<const Surface*>(&m_form->surface)) {
        m_client->update();  // only the drawing on the window changed
        return;
    }
    sync();
    if (!prop && isVisible()) repaint();  // Refresh
}

void FormWindow::sync() {
    if (!m_form || m_syncing) return;
    m_syncing = true;
    const Form& f = *m_form;
    QString title = qstr(f.Caption);
    if (windowTitle() != title) setWindowTitle(title);
    int mh = menuHeight();
    QSize inner(px(f.ScaleWidth()), px(f.ScaleHeight()));
    // A size the program gives the form is the size its controls are placed for; the size the
    // window system gives it is, once the form has placed them anew.
    if (!m_adopting && inner != m_formInner) area(m_client)->setLaidOut(inner);
    m_formInner = inner;
    if (m_menuBar) {
        m_menuBar->setVisible(mh > 0);
        m_menuBar->setGeometry(0, 0, inner.width(), mh);
    }
    m_scroll->setGeometry(0, mh, inner.width(), inner.height());
    QSize outer(inner.width(), inner.height() + mh);
    // Windows with a fixed border keep the size the program gives them.
    bool fixed = f.BorderStyle != vbSizable && f.BorderStyle != 5;
    if (fixed) {
        setFixedSize(outer);
    } else {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    QPoint pos(px(f.Left), px(f.Top));
    if (f.WindowState == vbNormal) fitScreen(outer, pos);
    if (f.WindowState == vbNormal && size() != outer) {
        // The window system may still answer an earlier state of a shown window (a window
        // manager reports the size at which it mapped the window after the program has
        // resized it); that answer must not undo the program's size.
        if (isVisible() && !m_askedAt.isValid()) m_before = size();
        if (isVisible()) m_askedAt.start();
        m_asked = outer;
        resize(outer);
    }
    if (f.WindowState == vbNormal && this->pos() != pos) move(pos);
    QPalette pal = m_client->palette();
    if (pal.color(QPalette::Window) != qcolor(f.BackColor)) {
        pal.setColor(QPalette::Window, qcolor(f.BackColor));
        m_client->setPalette(pal);
    }
    setEnabled(f.Enabled);
    if (f.MousePointer == vbDefault)
        unsetCursor();
    else
        setCursor(cursorShape(f.MousePointer));
    if (!f.Icon().empty()) setWindowIcon(QIcon(qstr(f.Icon)));
    Qt::WindowStates want = f.WindowState == vbMaximized   ? Qt::WindowMaximized
                            : f.WindowState == vbMinimized ? Qt::WindowMinimized
                                                           : Qt::WindowNoState;
    if (isVisible() && (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)) != want)
        setWindowState(want);
    m_syncing = false;
    // A size the screen could not hold is the form's size now, so that its layout fits it.
    if (m_form && f.WindowState == vbNormal && size() == outer &&
        outer != QSize(inner.width(), inner.height() + mh))
        adoptSize();
}

// A window the program sizes or places stays within the screen's available area: larger than it,
// it takes the area's size and scrolls; reaching beyond it, it moves back inside.
void FormWindow::fitScreen(QSize& outer, QPoint& pos) const {
    const QScreen* sc = screen();
    if (!sc) return;
    const QRect area = sc->availableGeometry();
    const QSize frame = isVisible() ? frameGeometry().size() - size() : QSize(0, 0);
    const QSize room = area.size() - frame;
    if (room.width() <= 0 || room.height() <= 0) return;
    const bool lower = outer.height() > room.height(), narrower = outer.width() > room.width();
    outer = outer.boundedTo(room);
    // The scroll bar along a side cut short takes room across the other side: where the screen
    // has that room, the window takes it, so that only the side cut short scrolls.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroll);
    const QSize need = m_client->minimumSize(), shown(outer.width(), outer.height() - menuHeight());
    if (lower && !narrower && need.height() > shown.height())
        outer.setWidth(std::min(room.width(), std::max(outer.width(), need.width() + bar)));
    if (narrower && !lower && need.width() > shown.width())
        outer.setHeight(
            std::min(room.height(), std::max(outer.height(), need.height() + menuHeight() + bar)));
    const int right = area.right() + 1 - frame.width(), bottom = area.bottom() + 1 - frame.height();
    if (pos.x() + outer.width() > right) pos.setX(std::max(area.left(), right - outer.width()));
    if (pos.y() + outer.height() > bottom) pos.setY(std::max(area.top(), bottom - outer.height()));
}

// The form takes the window's present size (the frame around the inner area is the form's own).
void FormWindow::adoptSize() {
    const int mh = menuHeight();
    if (px(m_form->ScaleWidth()) == width() && px(m_form->ScaleHeight()) == height() - mh) return;
    float frameW = m_form->Width - m_form->ScaleWidth();
    float frameH = m_form->Height - m_form->ScaleHeight();
    const std::vector<QRect> before = area(m_client)->placement();
    m_adopting = true;
    m_form->resize(twips(width()) + frameW, twips(height() - mh) + frameH);
    m_adopting = false;
    if (m_form && area(m_client)->placement() != before)
        area(m_client)->setLaidOut(QSize(px(m_form->ScaleWidth()), px(m_form->ScaleHeight())));
}

void FormWindow::closeEvent(QCloseEvent* e) {
    // The window manager decides; the window goes when the form is unloaded.
    e->ignore();
    if (m_form) m_form->close();
}

void FormWindow::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (!m_form || m_syncing) return;
    int mh = menuHeight();
    if (m_menuBar) m_menuBar->setGeometry(0, 0, width(), mh);
    m_scroll->setGeometry(0, mh, width(), std::max(0, height() - mh));
    // The window system's late answer with the size the window had before the program's last
    // resize: ask again, once, for the program's size.
    const bool stale = m_askedAt.isValid() && m_askedAt.elapsed() < 2000 && size() == m_before &&
                       m_asked.isValid() && m_asked != size();
    m_askedAt.invalidate();
    if (stale) {
        resize(m_asked);
        return;
    }
    // A size the form already has (up to rounding to pixels) is no change.
    adoptSize();
}

void FormWindow::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    if (!m_form || m_syncing) return;
    if (px(m_form->Left) != x() || px(m_form->Top) != y()) m_form->moveTo(twips(x()), twips(y()));
}

void FormWindow::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (!m_form) return;
    // The user brought this window to the front. Returning from a message box or another
    // program reactivates the window already in front, which the manager ignores.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() &&
        !QApplication::activeModalWidget())
        m_form->activate();
    if (e->type() == QEvent::WindowStateChange && !m_syncing) {
        int state = (windowState() & Qt::WindowMinimized)   ? vbMinimized
                    : (windowState() & Qt::WindowMaximized) ? vbMaximized
                                                            : vbNormal;
        if (m_form->WindowState != state)
            m_form->manager().dispatch([&] { m_form->WindowState = state; });
    }
}

void FormWindow::keyPressEvent(QKeyEvent* e) {
    // Keys no control used: Enter presses the default button, Escape the cancel button.
    bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (m_form && (enter || e->key() == Qt::Key_Escape)) {
        if (CommandButton* b = findButton(*m_form, !enter)) {
            b->click();
            return;
        }
    }
    QWidget::keyPressEvent(e);
}

// ---- the host ---------------------------------------------------------------------------------

QtHost::QtHost(WindowManager& manager) : m_manager(manager) {
    m_manager.setHost(this);
    if (QCoreApplication::instance()) {
        m_dropper = std::make_unique<DropFilter>(manager);
        QCoreApplication::instance()->installEventFilter(m_dropper.get());
    }
}

// A label's own widget shows the caption in the control's font; one pixel more than the text's
// advance keeps the wrapping label from breaking it where twips round to a pixel less.
bool QtHost::measureText(const forms::Control& c, const std::string& text, float& width,
                         float& height) {
    if (!QCoreApplication::instance()) return false;
    const QFontMetricsF fm(qfont(QFont(), c.FontName, c.FontSize, c.FontBold, c.FontItalic));
    const QStringList lines = qstr(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    qreal longest = 0;
    for (const QString& line : lines) longest = std::max(longest, fm.horizontalAdvance(line));
    width = text.empty() ? 0.0f : twips(std::ceil(longest) + 1);
    height = twips(std::ceil(fm.height() * lines.size()));
    return true;
}

QtHost::~QtHost() {
    if (m_manager.host() == this) m_manager.setHost(nullptr);
    if (m_dropper && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(m_dropper.get());
    for (auto& [form, w] : m_windows) {
        if (w) {
            w->detach();
            delete w.data();
        }
    }
}

FormWindow* QtHost::ensureWindow(Form& form) {
    auto it = m_windows.find(&form);
    if (it != m_windows.end() && it->second) return it->second;
    auto* w = new FormWindow(form);
    m_windows[&form] = w;
    return w;
}

FormWindow* QtHost::windowOf(const Form& form) const {
    auto it = m_windows.find(&form);
    return it == m_windows.end() ? nullptr : it->second.data();
}

QWidget* QtHost::frontWindow() const {
    Form* f = m_manager.activeForm();
    return f ? windowOf(*f) : nullptr;
}

void QtHost::formShown(Form& form) {
    FormWindow* w = ensureWindow(form);
    w->changed(nullptr);
    if (form.WindowState == vbMaximized)
        w->showMaximized();
    else if (form.WindowState == vbMinimized)
        w->showMinimized();
    else
        w->show();
    // Shown, the window has its frame, which the screen's area must hold too.
    if (form.WindowState == vbNormal && w->frameGeometry().size() != w->size()) w->changed(nullptr);
}

void QtHost::formHidden(Form& form) {
    if (FormWindow* w = windowOf(form)) w->hide();
}

void QtHost::formUnloaded(Form& form) {
    m_displayWaits.erase(&form);
    auto it = m_windows.find(&form);
    if (it == m_windows.end()) return;
    if (FormWindow* w = it->second) {
        w->detach();
        w->hide();
        w->deleteLater();  // the window may be inside one of its own events
    }
    m_windows.erase(it);
}

void QtHost::formActivated(Form& form) {
    if (FormWindow* w = windowOf(form); w && w->isVisible()) {
        w->raise();
        w->activateWindow();
    }
}

void QtHost::eventFinished() {
    if (quitWhenNoWindow && m_manager.visibleForms().empty() && QCoreApplication::instance())
        QTimer::singleShot(0, &m_context, [this] {
            if (m_manager.visibleForms().empty()) QCoreApplication::quit();
        });
}

void QtHost::displayRequested(forms::Form& form) {
    // The window draws what the event left before the user can take it in; a click that comes
    // sooner than a double click's interval after the event (its second half, or a click queued
    // while the event ran) was not aimed at it. A later request of the same window starts the
    // wait again.
    const forms::Form* key = &form;
    const unsigned wait = ++m_displayWaits[key];
    QTimer::singleShot(QApplication::doubleClickInterval(), &m_context, [this, key, wait] {
        const auto it = m_displayWaits.find(key);
        if (it == m_displayWaits.end() || it->second != wait) return;
        m_displayWaits.erase(it);
        for (forms::Form* f : m_manager.loadedForms())
            if (f == key) f->displayed();
    });
}

void QtHost::endProgram() {
    if (QCoreApplication::instance()) QCoreApplication::quit();
}

}  // namespace zelkor::qt
