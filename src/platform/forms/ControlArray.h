// Control arrays: controls that share a name and are told apart by an index.
#pragma once

#include <QList>
#include <QMap>
#include <QPointer>

#include <stdexcept>
#include <string>

namespace forms {

// Controls that share a name and are told apart by their Index
// (optDepartment(3)). The elements are owned by their parent widget; the array
// only addresses them. Indexes need not be contiguous.
template <class T> class ControlArray
{
public:
    // Adds the control under index (one past the highest when -1) and returns it.
    // Throws std::invalid_argument when the index is taken.
    T *add(T *control, int index = -1)
    {
        if (index < 0) {
            index = m_items.isEmpty() ? 0 : m_items.lastKey() + 1;
        }
        if (m_items.contains(index)) {
            throw std::invalid_argument("Control array element already exists");
        }
        m_items.insert(index, control);
        return control;
    }
    // The element of that index. Throws std::out_of_range, as the original's
    // "Control array element doesn't exist", for an index without one.
    T &operator()(int index) const
    {
        const auto it = m_items.constFind(index);
        if (it == m_items.constEnd() || it.value().isNull()) {
            throw std::out_of_range("Control array element '" + std::to_string(index)
                                    + "' doesn't exist");
        }
        return *it.value();
    }
    bool exists(int index) const { return m_items.contains(index); }
    int Count() const { return int(m_items.size()); }
    // The lowest and highest index; -1 when empty.
    int LBound() const { return m_items.isEmpty() ? -1 : m_items.firstKey(); }
    int UBound() const { return m_items.isEmpty() ? -1 : m_items.lastKey(); }
    QList<int> indexes() const { return m_items.keys(); }
    // The index of an element; -1 when it is not one.
    int indexOf(const T *control) const
    {
        for (auto it = m_items.constBegin(); it != m_items.constEnd(); ++it) {
            if (it.value() == control) {
                return it.key();
            }
        }
        return -1;
    }

private:
    QMap<int, QPointer<T>> m_items;
};

} // namespace forms
