// The X-ray request of the entry fixture with the program's state a result
// window needs to open on it: the section, the components, the windows.
#pragma once

#include "support/TestDatabase.h"

namespace spellingtest {

class ResultWindowTest : public testsupport::DbTest
{
protected:
    void SetUp() override;
    void TearDown() override;
};

} // namespace spellingtest
