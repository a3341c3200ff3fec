// Windows registered for the life of the object: on the way out it unregisters
// every window the registration added, so the next test in the same process
// finds the launcher as this one found it.
#pragma once

#include <QStringList>

#include <functional>

namespace forms::test {

class ScopedWindows
{
public:
    explicit ScopedWindows(const std::function<void()> &registerThem);
    ~ScopedWindows();
    ScopedWindows(const ScopedWindows &) = delete;
    ScopedWindows &operator=(const ScopedWindows &) = delete;

private:
    QStringList m_added;
};

} // namespace forms::test
