// Tab strip, list view and menus.
#include "platform/forms/Views.h"

#include "platform/forms/Keys.h"
#include "platform/forms/ModalSteps.h"
#include "platform/forms/Units.h"

#include <QAction>
#include <QCursor>
#include <QHeaderView>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace forms {

namespace {

// Shows the menu's QMenu with exec, which returns once the menu is closed. A Menu without entries
// has no QMenu, and nothing is shown.
class RealPopupMenu : public PopupMenuRunner
{
public:
    void popup(Menu &menu, const QPoint &globalPos) override
    {
        if (menu.menu()) {
            menu.menu()->exec(globalPos);
        }
    }
};

// Returns a reference so that setPopupMenuRunner can assign through it. Null stands for the real
// menu.
PopupMenuRunner *&installedRunner()
{
    static PopupMenuRunner *runner = nullptr;
    return runner;
}

Qt::Alignment alignmentOf(int alignment)
{
    switch (alignment) {
    case lvwColumnRight:
        return Qt::AlignRight | Qt::AlignVCenter;
    case lvwColumnCenter:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

// ---- tab strip

TabStrip::TabStrip(QWidget *parent)
    : QTabBar(parent)
{
    setExpanding(false);
    // The index is -1 once the last tab is gone, which is not a click. Changes made by code count
    // as clicks too, such as adding the first tab or setSelectedIndex with another tab.
    connect(this, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0) {
            emit Click();
        }
    });
}

// Tabs are numbered from 1 here and from 0 in QTabBar, so the methods subtract 1 after this check.
void TabStrip::check(int index) const
{
    if (index < 1 || index > count()) {
        throw std::out_of_range("Index out of bounds");
    }
}

// A negative index appends, and so does count() + 1; 0 is refused. With three tabs, index 2
// inserts at QTabBar position 1 and returns 2.
int TabStrip::Add(const QString &caption, int index)
{
    if (index < 0) {
        return addTab(caption) + 1;
    }
    if (index < 1 || index > count() + 1) {
        throw std::out_of_range("Index out of bounds");
    }
    return insertTab(index - 1, caption) + 1;
}

void TabStrip::Remove(int index)
{
    check(index);
    removeTab(index - 1);
}

void TabStrip::Clear()
{
    // Removing the current tab selects another one, which would emit Click for each step of the
    // loop.
    const QSignalBlocker block(this);
    while (count() > 0) {
        removeTab(count() - 1);
    }
}

QString TabStrip::Caption(int index) const
{
    check(index);
    return tabText(index - 1);
}

void TabStrip::setCaption(int index, const QString &caption)
{
    check(index);
    setTabText(index - 1, caption);
}

void TabStrip::setSelectedIndex(int index)
{
    check(index);
    setCurrentIndex(index - 1);
}

// ---- list view

ListView::ListView(QWidget *parent)
    : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setColumnCount(0);
    header()->setStretchLastSection(false);
    header()->setSectionsClickable(true);
    // There is no current item when the selection is cleared, so ItemClick is left out. It also
    // follows keyboard moves and setSelectedIndex, not just the mouse.
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current) {
        if (current) {
            emit ItemClick(indexOfTopLevelItem(current) + 1);
        }
    });
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this] { emit DblClick(); });
    connect(header(), &QHeaderView::sectionClicked, this, [this](int logical) {
        emit ColumnClick(logical + 1);
    });
    // The key code is passed on by reference, so a directly connected handler can change it.
    onKeyPress(this, [this](int &KeyAscii) { emit KeyPress(KeyAscii); });
}

void ListView::addColumn(const QString &caption, int widthTwips, int alignment)
{
    const int col = columnCount();
    setColumnCount(col + 1);
    auto *head = headerItem();
    head->setText(col, caption);
    head->setTextAlignment(col, alignmentOf(alignment));
    // Add reads the alignment back from the header for each new row; rows already present keep
    // theirs.
    head->setData(col, Qt::UserRole, alignment);
    setColumnWidth(col, twipsToPixels(widthTwips, this));
}

void ListView::clearColumns()
{
    clear();
    setColumnCount(0);
}

int ListView::Add(const QString &text)
{
    auto *row = new QTreeWidgetItem(this);
    row->setText(0, text);
    for (int c = 0; c < columnCount(); ++c) {
        row->setTextAlignment(c, alignmentOf(headerItem()->data(c, Qt::UserRole).toInt()));
    }
    // The new row goes to the end, so the row count is also its number, counted from 1.
    return topLevelItemCount();
}

void ListView::Clear()
{
    // Keeps the loss of the current row from being signalled to the window's handlers.
    const QSignalBlocker block(this);
    clear();
}

QTreeWidgetItem *ListView::item(int index) const
{
    if (index < 1 || index > topLevelItemCount()) {
        throw std::out_of_range("Index out of bounds");
    }
    return topLevelItem(index - 1);
}

QString ListView::ItemText(int index) const
{
    return item(index)->text(0);
}

// Column 0 is the text that ItemText returns; the further ones follow from 1.
QString ListView::SubItem(int index, int sub) const
{
    if (sub < 0 || sub >= columnCount()) {
        throw std::out_of_range("Index out of bounds");
    }
    return item(index)->text(sub);
}

void ListView::setSubItem(int index, int sub, const QString &text)
{
    if (sub < 0 || sub >= columnCount()) {
        throw std::out_of_range("Index out of bounds");
    }
    item(index)->setText(sub, text);
}

// Replaces the rows, so the columns must be added first. Fields beyond the last column are dropped
// and short rows leave cells empty: with 3 columns, a row of 5 fields shows fields 0 to 2.
void ListView::fill(const db::Rows &rows)
{
    Clear();
    for (const auto &row : rows) {
        const int index = Add(row.count() > 0 ? row[0].toText() : QString());
        for (int f = 1; f < row.count() && f < columnCount(); ++f) {
            setSubItem(index, f, row[f].toText());
        }
    }
}

int ListView::SelectedIndex() const
{
    const auto *current = currentItem();
    // Gives 0 when no row is current. The cast is there because indexOfTopLevelItem takes a
    // non-const pointer, though it only looks the item up.
    return current ? indexOfTopLevelItem(const_cast<QTreeWidgetItem *>(current)) + 1 : 0;
}

void ListView::setSelectedIndex(int index)
{
    // 0 clears the selection, matching what SelectedIndex returns for none; other numbers outside
    // the rows throw in item.
    if (index == 0) {
        setCurrentItem(nullptr);
        return;
    }
    setCurrentItem(item(index));
}

// ---- menus

Menu::Menu(const QString &caption, QWidget *window)
    : Menu(caption, window, nullptr)
{}

// An entry belongs to its parent menu and a top menu to the window, so deleting a menu deletes its
// entries too.
Menu::Menu(const QString &caption, QWidget *window, Menu *parent)
    : QObject(parent ? static_cast<QObject *>(parent) : window)
    , m_window(window)
{
    m_action = new QAction(caption, this);
    m_action->setShortcutContext(Qt::WindowShortcut);
    if (window) {
        window->addAction(m_action); // its shortcut works while the window is active
    }
    // Once the menu has entries, Click comes from aboutToShow in ensureMenu, so it is not emitted
    // here as well.
    connect(m_action, &QAction::triggered, this, [this] {
        if (!m_menu) {
            emit Click();
        }
    });
}

Menu *Menu::add(const QString &caption, const QKeySequence &shortcut)
{
    auto *entry = new Menu(caption, m_window, this);
    entry->m_action->setShortcut(shortcut);
    ensureMenu()->addAction(entry->m_action);
    m_entries.append(entry);
    return entry;
}

void Menu::addSeparator()
{
    ensureMenu()->addSeparator();
}

// Makes the QMenu when the first entry or separator arrives; until then the Menu is a plain action
// that can be clicked.
QMenu *Menu::ensureMenu()
{
    if (!m_menu) {
        m_menu = new QMenu(m_window);
        m_menu->setTitle(m_action->text());
        m_action->setMenu(m_menu);
        // Click comes before the entries appear, so a handler can still enable, hide or check
        // them.
        connect(m_menu, &QMenu::aboutToShow, this, &Menu::Click);
    }
    return m_menu;
}

QString Menu::Caption() const
{
    return m_action->text();
}

void Menu::setCaption(const QString &caption)
{
    m_action->setText(caption);
    // The title was copied from the action when the QMenu was made and does not follow it by
    // itself.
    if (m_menu) {
        m_menu->setTitle(caption);
    }
}

bool Menu::Enabled() const
{
    return m_action->isEnabled();
}

void Menu::setEnabled(bool on)
{
    m_action->setEnabled(on);
}

bool Menu::Visible() const
{
    return m_action->isVisible();
}

void Menu::setVisible(bool on)
{
    m_action->setVisible(on);
}

bool Menu::Checked() const
{
    return m_action->isChecked();
}

void Menu::setChecked(bool on)
{
    // QAction ignores setChecked while it is not checkable, so this has to come first. The blocker
    // keeps the change from being announced as a toggle.
    m_action->setCheckable(true);
    const QSignalBlocker block(m_action);
    m_action->setChecked(on);
}

// Uses the installed runner, or the real menu if there is none, and runs it inside modalStep at
// the mouse position.
void PopupMenu(Menu &menu)
{
    static RealPopupMenu real;
    PopupMenuRunner *runner = installedRunner() ? installedRunner() : &real;
    modalStep([&] { runner->popup(menu, QCursor::pos()); });
}

// Returns the runner it replaces, so the caller can put it back; null brings back the real menu.
// Only the pointer is kept, so the runner must live as long as it is installed.
PopupMenuRunner *setPopupMenuRunner(PopupMenuRunner *runner)
{
    PopupMenuRunner *previous = installedRunner();
    installedRunner() = runner;
    return previous;
}

// Returns the window's own menu bar, making it on the first call. Bars deeper in the window are
// not considered. Only a layout already set by that first call is given the bar to place above its
// content.
QMenuBar *menuBarOf(QWidget *window)
{
    if (auto *bar = window->findChild<QMenuBar *>(QString(), Qt::FindDirectChildrenOnly)) {
        return bar;
    }
    auto *bar = new QMenuBar(window);
    if (window->layout()) {
        window->layout()->setMenuBar(bar);
    }
    return bar;
}

} // namespace forms
