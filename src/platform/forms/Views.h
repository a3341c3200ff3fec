// The tab strip, the report-style list view and menus with their pop-up form.
// Items and tabs are numbered from 1, as the original's collections were.
#pragma once

#include "platform/db/Row.h"

#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QTabBar>
#include <QTreeWidget>

class QAction;
class QMenu;
class QMenuBar;

namespace forms {

class TabStrip : public QTabBar
{
    Q_OBJECT
public:
    explicit TabStrip(QWidget *parent = nullptr);

    int Count() const { return count(); }
    // Adds a tab at the end or before tab index (1-based); returns its index.
    int Add(const QString &caption, int index = -1);
    // Throws std::out_of_range for a tab that is not there.
    void Remove(int index);
    void Clear();
    QString Caption(int index) const;
    void setCaption(int index, const QString &caption);
    // The selected tab (1-based; 0 when there is none). Selecting another one
    // raises Click, as the user's click does.
    int SelectedIndex() const { return currentIndex() + 1; }
    void setSelectedIndex(int index);

signals:
    void Click();

private:
    void check(int index) const;
};

// List view alignments of a column.
inline constexpr int lvwColumnLeft = 0;
inline constexpr int lvwColumnRight = 1;
inline constexpr int lvwColumnCenter = 2;

// A list view in report form: columns with headers, one row per item; the first
// column is the item's text, the others its sub-items 1, 2, ...
class ListView : public QTreeWidget
{
    Q_OBJECT
public:
    explicit ListView(QWidget *parent = nullptr);

    // Column headers; widths in twips.
    void addColumn(const QString &caption, int widthTwips, int alignment = lvwColumnLeft);
    void clearColumns();
    int ColumnCount() const { return columnCount(); }

    // Items (1-based). Add returns the new item's index.
    int Add(const QString &text);
    void Clear();
    int ItemCount() const { return topLevelItemCount(); }
    QString ItemText(int index) const;
    // Sub-item 0 is the item's text. Throws std::out_of_range outside the list.
    QString SubItem(int index, int sub) const;
    void setSubItem(int index, int sub, const QString &text);
    // Every field of every row as text (null empty), the first field the item's
    // text; the columns must be there already.
    void fill(const db::Rows &rows);

    // The selected item (1-based; 0 for none). Selecting raises ItemClick.
    int SelectedIndex() const;
    void setSelectedIndex(int index);

signals:
    void ItemClick(int Index);
    void DblClick();
    void ColumnClick(int ColumnIndex); // 1-based
    void KeyPress(int &KeyAscii);

private:
    QTreeWidgetItem *item(int index) const;
};

// A menu entry: a command, or a menu of entries. Its action carries the caption,
// shortcut, Enabled, Visible and Checked; choosing it raises Click. A window keeps
// its menus as members named as the original's (mnuFile, mnuSaveAs).
class Menu : public QObject
{
    Q_OBJECT
public:
    // A menu of the window; its entries' shortcuts work in the window whether
    // the menu is on the menu bar or only pops up.
    Menu(const QString &caption, QWidget *window);

    // Adds an entry under this menu (which becomes a menu of entries).
    Menu *add(const QString &caption, const QKeySequence &shortcut = {});
    void addSeparator();

    QString Caption() const;
    void setCaption(const QString &caption);
    bool Enabled() const;
    void setEnabled(bool on);
    bool Visible() const;
    void setVisible(bool on);
    // A checked entry shows a tick; setting it raises no Click.
    bool Checked() const;
    void setChecked(bool on);

    QAction *action() const { return m_action; }
    // The drop-down of entries; nullptr for a command.
    QMenu *menu() const { return m_menu; }
    const QList<Menu *> &entries() const { return m_entries; }

signals:
    void Click();

private:
    Menu(const QString &caption, QWidget *window, Menu *parent);
    QMenu *ensureMenu();

    QPointer<QWidget> m_window;
    QAction *m_action = nullptr;
    QMenu *m_menu = nullptr;
    QList<Menu *> m_entries;
};

// Pop-up menus go through a runner, so a test can choose an entry without a
// real menu: the runner shows the menu's entries and triggers the one chosen,
// whose Click runs before popup returns.
class PopupMenuRunner
{
public:
    virtual ~PopupMenuRunner() = default;
    virtual void popup(Menu &menu, const QPoint &globalPos) = 0;
};

// Shows a menu of entries at the mouse and raises the chosen entry's Click
// before returning (the original's PopupMenu).
void PopupMenu(Menu &menu);
// Installs a runner (not owned) and returns the previous one; nullptr restores
// the real menu.
PopupMenuRunner *setPopupMenuRunner(PopupMenuRunner *runner);

// The menu bar of a window, made on first use and put at the top of the window's
// layout (set the layout first).
QMenuBar *menuBarOf(QWidget *window);

} // namespace forms
