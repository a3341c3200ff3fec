// A temporary settings store.
#include "support/forms/TemporarySettings.h"

#include "platform/store/Settings.h"

namespace forms::test {

// Remembers the store's current root before switching it to the temporary folder, and restores it
// on destruction.
TemporarySettings::TemporarySettings()
    : m_previous(store::root())
{
    store::setRoot(m_dir.path());
}

TemporarySettings::~TemporarySettings()
{
    store::setRoot(m_previous);
}

} // namespace forms::test
