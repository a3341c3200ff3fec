// Controls made with the object name their window's handlers and tests find
// them by.
#pragma once

#include "platform/forms/Controls.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace forms {

inline TextBox *namedBox(QWidget *parent, const QString &name, int maxLength = 0)
{
    auto *box = new TextBox(parent);
    box->setObjectName(name);
    if (maxLength > 0) {
        box->setMaxLength(maxLength);
    }
    return box;
}

// A box that shows what the window puts there; the user does not type into it.
inline TextBox *lockedBox(QWidget *parent, const QString &name)
{
    auto *box = namedBox(parent, name);
    box->setLocked(true);
    return box;
}

inline QPushButton *namedButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

inline QGroupBox *namedFrame(QWidget *parent, const QString &name, const QString &caption)
{
    auto *f = new QGroupBox(caption, parent);
    f->setObjectName(name);
    return f;
}

inline QLabel *namedLabel(QWidget *parent, const QString &name, const QString &caption)
{
    auto *l = new QLabel(caption, parent);
    l->setObjectName(name);
    return l;
}

} // namespace forms
