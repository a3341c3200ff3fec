// Windows registered for the life of a scope.
#include "support/forms/ScopedWindows.h"

#include "platform/forms/RegisteredWindows.h"
#include "platform/forms/WindowLauncher.h"

namespace forms::test {

// Compares the registered names before and after the callback and keeps only the new ones, so a
// window that was registered earlier is left alone by the destructor.
ScopedWindows::ScopedWindows(const std::function<void()> &registerThem)
{
    const QStringList before = forms::registeredWindows();
    registerThem();
    for (const QString &name : forms::registeredWindows()) {
        if (!before.contains(name)) {
            m_added << name;
        }
    }
}

ScopedWindows::~ScopedWindows()
{
    for (const QString &name : m_added) {
        forms::unregisterWindow(name);
    }
}

} // namespace forms::test
