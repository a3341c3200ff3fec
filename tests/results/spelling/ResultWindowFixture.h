// The X-ray request of the entry fixture with the program's state a result
// window needs to open on it: the section, the components, the windows.
#pragma once

#include "support/TestDatabase.h"

#include <memory>

class frmResultEntry;

namespace spellingtest {

class ResultWindowTest : public testsupport::DbTest
{
protected:
    void SetUp() override;
    void TearDown() override;
};

// The result window on the fixture's request, its interpretation holding only
// text with the caret after it.
std::unique_ptr<frmResultEntry> openWindowHolding(const QString &text);

} // namespace spellingtest
